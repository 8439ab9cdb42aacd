/*
 * Enters two bank items and a general entry through their windows, saves the book to a file, opens
 * that file and checks that both journals read as they did before. The snapshots are taken from
 * the posted rows, so what is compared is the stored form of each item, not the text typed.
 */
#include "EntryFixture.h"

#include "app/App.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace entrytest;

namespace {
// The cleared mark is kept outside the cells, so it is added to the text; otherwise its loss in
// the file would go unseen.
QStringList journalLines(const QString& name) {
    JnlBox* j = LedgerWindow::instance()->journal(name);
    QStringList lines;
    for (int r = 0; r < j->rowCount(); ++r)
        lines.append(rowCells(name, r).join(u'|') +
                     (j->cellCheck(r) ? QStringLiteral("|cleared") : QString()));
    return lines;
}
} // namespace

class RoundTripTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() { closeEntryWindows(); }

    void enteredItemsSurviveSaveAndReopen() {
        TempAppData data;
        LedgerWindow* main =
            freshBook({{"101", "Cash"}, {"4100", "Sales"}, {"5100", "Supplies"}, {"6100", "Rent Expense"}});
        EntryWindow* w = EntryWindow::blankOpening();
        w->DateField->setText(QStringLiteral("3/5/2026"));
        w->RefField->setText(QStringLiteral("1001"));
        w->DescriptionField->setEditText(QStringLiteral("Landlord"));
        w->AccountField->setEditText(QStringLiteral("6100"));
        w->CheckAmt->setText(QStringLiteral("900"));
        // The cleared mark, the two-line address and the job give the file more to carry than the
        // plain amounts do.
        w->CheckBox1->setChecked(true);
        w->AddressField->setPlainText(QStringLiteral("9 Elm St\nOldtown"));
        w->JobRef->setText(QStringLiteral("March"));
        w->EnterButton_Pressed();
        // The second item goes into the same window after Enter, this time as a deposit and
        // without a new date.
        w->PopupMenu1->setCurrentText(QStringLiteral("Dep"));
        w->DescriptionField->setEditText(QStringLiteral("Counter sales"));
        w->AccountField->setEditText(QStringLiteral("4100"));
        w->DepAmt->setText(QStringLiteral("1250.5"));
        w->EnterButton_Pressed();
        QCOMPARE(main->Cash->rowCount(), 2);

        GenEntry* g = GenEntry::newEntry();
        g->DateField->setText(QStringLiteral("3/6/2026"));
        g->Reference->setText(QStringLiteral("1"));
        g->Journal->setText(QStringLiteral("General"));
        g->Entry->addRow({"Paint", "5100", "40.00", "", "Supplies"});
        g->Entry->addRow({"Paint", "101", "", "40.00", "Cash"});
        g->entryBalance();
        g->checkForBlanks();
        g->PostButton_Pressed();
        QCOMPARE(main->General->rowCount(), 2);

        // Taken before the save, as opening the file replaces what the journals hold.
        const QStringList cash = journalLines(QStringLiteral("Cash"));
        const QStringList general = journalLines(QStringLiteral("General"));
        const QString path = data.path(QStringLiteral("Round Trip.ldg"));
        {
            // The path is queued before SaveFile asks for one, so no real file dialog waits for a
            // user. The braces end the stub before the book is opened again.
            FileChooserStub chooser;
            chooser.queue(path);
            main->SaveFile(main->windowTitle(), true);
        }
        QVERIFY2(QFileInfo::exists(path), "the save wrote no company file");
        // A finished save must also leave the book marked as unchanged.
        QVERIFY(!main->Changed);

        // From here on the journals are looked up by name again, so nothing read below comes from
        // a list held since before the opening.
        openBookFile(path);
        QCOMPARE(journalLines(QStringLiteral("Cash")), cash);
        QCOMPARE(journalLines(QStringLiteral("General")), general);
    }
};

KESTOL_TEST(RoundTripTest)
#include "RoundTripTest.moc"
