#include "SalesFixture.h"

#include "book/DateText.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "sales/Receipts.h"
#include "support/FiguresLeft.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace salestest;

// The cash receipts' ending cash and short (over) follow the deposit and the cash counted
// however each is left: Tab, a click into the reference, a click on the Remove button
// (which does nothing without a selection), Return (the item dialog, cancelled); the form
// has no check box. Items of 200.00 and 50.00 and a paid-out of 30.00 leave 220.00 of cash
// before the deposit; the printed report and the posted short (over) are the figures shown.
class ReceiptsFiguresLeftTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The paid-out items' expense account is one of the chart's: these cases post.
    void init() { freshBook(standardChart() + QList<Account>{{"620", "Cleaning"}}); }
    void cleanup() {
        closeSalesWindows();
        QCOMPARE(pendingModalActions(), 0);
    }

    void everyFieldEveryWay_data() {
        QTest::addColumn<QString>("deposit"); // typed first, and left by Tab
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<qint64>("shortOver");
        struct Case {
            const char* name;
            const char* deposit;
            const char* field;
            const char* typed;
            const char* left;
            QStringList shown;
            QStringList printed;
            qint64 shortOver;
        };
        const Case cases[] = {
            // 250.00 - 30.00 - 1,234.50 = -1,014.50 expected, nothing counted.
            {"a deposit",
             "",
             "Deposit",
             "1,234.5",
             "1234.50",
             {"Available=250.00", "EndCash=(1014.50)", "ShortOver=0.00"},
             {"Deposit: 1234.50", "Ending Cash: (1014.50)", "Short (Over): 0.00"},
             0},
            // 220.00 - 200.00 = 20.00 expected; 15.00 counted is 5.00 short.
            {"the cash counted",
             "200",
             "EndCash",
             "15",
             "15.00",
             {"ShortOver=5.00"},
             {"Deposit: 200.00", "Ending Cash: 15.00", "Short (Over): 5.00"},
             500},
            // 20.00 expected, 22.5 counted: 2.50 over.
            {"more cash counted than expected",
             "200",
             "EndCash",
             "22.5",
             "22.50",
             {"ShortOver=(2.50)"},
             {"Ending Cash: 22.50", "Short (Over): (2.50)"},
             -250},
        };
        for (const Case& c : cases)
            for (const auto& [way, how] : leavingWays())
                if (how != Leaving::CheckBox)
                    QTest::addRow("%s, %s", c.name, way)
                        << QString::fromLatin1(c.deposit) << QString::fromLatin1(c.field)
                        << QString::fromLatin1(c.typed) << QString::fromLatin1(c.left) << c.shown << c.printed
                        << c.shortOver;
    }
    void everyFieldEveryWay() {
        QFETCH(QString, deposit);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, printed);
        QFETCH(qint64, shortOver);
        const Leaving how = wayOfDataRow();
        Receipts* r = aDay();
        const LeavingPlaces places = placesOf(r);
        if (!deposit.isEmpty()) QVERIFY(typeAndLeave(r->Deposit, deposit, Leaving::Tab, places));
        auto* f = childAs<QLineEdit>(r, field);
        QVERIFY(typeAndLeave(f, typed, how, places));
        QCOMPARE(f->text(), leavesTheField(places, how) ? left : typed);
        QCOMPARE(shownOtherwise(r, shown), QStringList());

        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("receipts.pdf")));
        QVERIFY(r->printForm());
        QCOMPARE(shownOtherwise(r, shown), QStringList());
        const QString text = printedText(pdf);

        // The short (over) posted is the one shown and printed: a debit of the short. The
        // posting is judged before the printout, so a printout that cannot be read leaves
        // it judged.
        r->PostButton_Pressed();
        spin();
        QCOMPARE(postedCents(LedgerWindow::instance()->Retail, QStringLiteral("609")), shortOver);
        QCOMPARE(missingFrom(text, printed), QStringList());
    }

    // The ending cash the form proposes is selected whole when clicked into: the count
    // typed replaces it.
    void aClickIntoTheProposedCashTypesOverIt() {
        Receipts* r = aDay();
        const LeavingPlaces places = placesOf(r);
        QVERIFY(typeAndLeave(r->Deposit, QStringLiteral("200"), Leaving::Tab, places));
        r->Reference->setFocus();
        QCOMPARE(r->EndCash->text(), QStringLiteral("20.00"));
        QTest::mouseClick(r->EndCash, Qt::LeftButton, {}, QPoint(4, r->EndCash->height() / 2));
        QCOMPARE(r->EndCash->selectedText(), QStringLiteral("20.00"));
        QTest::keyClicks(r->EndCash, QStringLiteral("19"));
        QCOMPARE(r->EndCash->text(), QStringLiteral("19"));
        QCOMPARE(r->ShortOver->text(), QStringLiteral("1.00"));
    }

    // A count that is no number leaves the short (over) empty; Print and Post refuse it,
    // once each.
    void aCountThatIsNoNumber_data() {
        QTest::addColumn<int>("way");
        for (const auto& [way, how] : leavingWays())
            if (how != Leaving::CheckBox) QTest::addRow("%s", way) << int(how);
    }
    void aCountThatIsNoNumber() {
        QFETCH(int, way);
        Receipts* r = aDay();
        const LeavingPlaces places = placesOf(r);
        QVERIFY(typeAndLeave(r->Deposit, QStringLiteral("200"), Leaving::Tab, places));
        QVERIFY(typeAndLeave(r->EndCash, QStringLiteral("0,500"), Leaving(way), places));
        QCOMPARE(r->EndCash->text(), QStringLiteral("0,500"));
        QCOMPARE(r->ShortOver->text(), QString());
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("receipts.pdf")));
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        QVERIFY(!r->printForm());
        QVERIFY(!QFile::exists(pdf.path()));
        answerRecording(QStringLiteral("OKButton"), &said);
        QVERIFY(!r->postEntry());
        const QString refusal = notAnAmountText(QStringLiteral("Ending Cash on Hand"), u"0,500");
        QCOMPARE(said, (QStringList{refusal, howFiguresAreWritten(), refusal, howFiguresAreWritten()}));
        QCOMPARE(LedgerWindow::instance()->Retail->rowCount(), 0);
    }

  private:
    static Receipts* aDay() {
        Receipts* r = Receipts::blankOpening(parseDate(QStringLiteral("5/8/2026")));
        r->Entry->addRow({"Coffee beans-4-50.00", "4010", "200.00", "Product Sales", ""}, true);
        r->Entry->addRow({"Payment Harbour Supply", "110", "50.00", "Receivables", ""});
        r->PettyCash->addRow({"Window cleaner", "620", "30.00"});
        r->totalForm();
        r->checkForBlanks();
        return r;
    }
    static LeavingPlaces placesOf(Receipts* r) {
        r->Entry->clearSelection();
        return {nullptr, r->Reference, r->BevelButton2, [] { answerNext(QStringLiteral("CancelButton")); }};
    }
};

KESTOL_TEST(ReceiptsFiguresLeftTest)
#include "FiguresLeftTest.moc"
