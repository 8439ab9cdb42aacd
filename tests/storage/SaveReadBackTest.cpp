// The reading back of every save reaches the saves the windows make.

#include "StorageSupport.h"

#include "book/Book.h"
#include "ledger/LedgerWindow.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "support/SaveCheck.h"

#include <QTest>

using namespace storagetest;

class SaveReadBackTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { clearModalActions(); }

    // A bank row changed where no signal of its model tells the save: Save writes only the
    // rows marked changed, and the reading back finds the row; Save As writes the book
    // whole, and what it wrote reads back as the book.
    void theWindowsSavesAreReadBack_data() {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("File > Save") << true;
        QTest::newRow("File > Save As") << false;
    }
    void theWindowsSavesAreReadBack() {
        QFETCH(bool, inPlace);
        TempAppData data;
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        w->Changed = true;
        {
            savecheck::Findings findings;
            saveAs(w, data.path(QStringLiteral("Shop.ldg")));
            QCOMPARE(findings.checked(), 1);
            QCOMPARE(findings.found().join(u'\n'), QString());
        }
        const_cast<TypedRow&>(w->book().Cash->typedRow(0)).description =
            QStringLiteral("Changed past the signals");
        w->Changed = true;
        savecheck::Findings findings;
        if (inPlace)
            w->SaveFile(w->windowTitle(), false);
        else
            saveAs(w, data.path(QStringLiteral("Other.ldg")));
        QVERIFY(!w->Changed);
        QCOMPARE(findings.checked(), 1);
        if (inPlace) {
            QCOMPARE(findings.found().size(), 1);
            QVERIFY2(findings.found().first().contains(QStringLiteral("the Cash table: row 1 reads back")),
                     qPrintable(findings.found().first()));
        } else {
            QCOMPARE(findings.found().join(u'\n'), QString());
        }
    }
};

KESTOL_TEST(SaveReadBackTest)
#include "SaveReadBackTest.moc"
