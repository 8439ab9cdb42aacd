#include "EntryFixture.h"

#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "entry/GenItem.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "support/FiguresLeft.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace entrytest;

namespace {
const QList<Account> kChart{{"101", "Cash"}, {"4100", "Sales"}, {"6100", "Rent Expense"}};
} // namespace

// A general entry item's debit or credit, however it is left (Tab, a click into the title,
// Return, which is Add; the dialog has no check box and no button that does nothing), is
// the amount the entry's list shows and balances, and prints.
class GeneralFiguresLeftTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(kChart); }
    void cleanup() {
        closeEntryWindows();
        QCOMPARE(pendingModalActions(), 0);
    }

    void everyFieldEveryWay_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QStringList>("row"); // description, account, debit, credit
        QTest::addColumn<QString>("balance");
        struct Case {
            const char* name;
            const char* field;
            const char* typed;
            const char* left;
            QStringList row;
            const char* balance;
        };
        const Case cases[] = {
            {"a grouped debit", "Debit", "1,234.5", "1234.50", {"Rent", "6100", "1234.50", ""}, "1234.50"},
            // 56.785 is kept to the cent, half away from zero: 56.79.
            {"a credit of three decimals",
             "Credit",
             "$56.785",
             "56.79",
             {"Rent", "6100", "", "56.79"},
             "(56.79)"},
        };
        for (const Case& c : cases)
            for (const auto& [way, how] : leavingWays())
                if (how == Leaving::Tab || how == Leaving::OtherField || how == Leaving::Return)
                    QTest::addRow("%s, %s", c.name, way)
                        << QString::fromLatin1(c.field) << QString::fromLatin1(c.typed)
                        << QString::fromLatin1(c.left) << c.row << QString::fromLatin1(c.balance);
    }
    void everyFieldEveryWay() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QFETCH(QStringList, row);
        QFETCH(QString, balance);
        const Leaving how = wayOfDataRow();
        GenEntry* entry = GenEntry::newEntry();
        QVERIFY(entry);
        entry->Reference->setText(QStringLiteral("J-7"));
        GenItem* d = GenItem::instance();
        d->Description->setEditText(QStringLiteral("Rent"));
        d->Account->setEditText(QStringLiteral("6100"));
        d->setTitleText(QStringLiteral("Rent Expense"));
        auto* f = childAs<QLineEdit>(d, field);
        QVERIFY(typeAndLeave(f, typed, how, {nullptr, d->TitleField, nullptr, {}}));
        // Return is Add; any other way leaves the field, showing the amount as kept.
        if (how != Leaving::Return) {
            QCOMPARE(f->text(), left);
            QVERIFY(d->AddButton->isEnabled());
            QTest::mouseClick(d->AddButton, Qt::LeftButton);
            spin();
        }
        QCOMPARE(entry->Entry->rowCount(), 1);
        QCOMPARE(QStringList({entry->Entry->cell(0, 0), entry->Entry->cell(0, 1), entry->Entry->cell(0, 2),
                              entry->Entry->cell(0, 3)}),
                 row);
        QCOMPARE(entry->Balance->text(), balance);

        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("entry.pdf")));
        entry->PrintButton_Pressed();
        const QString text = printedText(pdf);
        QVERIFY2(text.contains(left), qPrintable(text));
        entry->Changed = false;
    }
};

// A bank item's check or deposit, however it is left (Tab, a click on the Mail box, a click
// into the reference, a click on Delete, which does nothing for a new item, Return, which
// is Enter), shows as kept and is the amount Enter writes; text that is no number, or a
// negative amount, is refused once, also by Return, which is Enter.
class BankFiguresLeftTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(kChart); }
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        closeEntryWindows();
    }

    void everyFieldEveryWay_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("cell"); // the bank row's column the amount goes to
        struct Case {
            const char* name;
            const char* field;
            const char* typed;
            const char* left;
            int cell;
        };
        const Case cases[] = {
            {"a grouped check", "CheckAmt", "1,234.5", "1234.50", JnlBox::Debit},
            {"a deposit in dollars", "DepAmt", "$ 99.995", "100.00", JnlBox::Credit},
        };
        for (const Case& c : cases)
            for (const auto& [way, how] : leavingWays())
                QTest::addRow("%s, %s", c.name, way)
                    << QString::fromLatin1(c.field) << QString::fromLatin1(c.typed)
                    << QString::fromLatin1(c.left) << c.cell;
    }
    void everyFieldEveryWay() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QFETCH(int, cell);
        const Leaving how = wayOfDataRow();
        EntryWindow* w = item();
        auto* f = childAs<QLineEdit>(w, field);
        QVERIFY(typeAndLeave(f, typed, how, places(w)));
        // Return is Enter; a click on Delete keeps the focus in the field.
        if (how != Leaving::Return) {
            QCOMPARE(f->text(), how == Leaving::InertButton ? typed : left);
            w->EnterButton_Pressed();
        }
        JnlBox* cash = LedgerWindow::instance()->Cash;
        QCOMPARE(cash->rowCount(), 1);
        QCOMPARE(cash->cell(0, cell), left);
    }

    // One Return in a field holding text that is no number, or a negative check, gives one
    // notice, however the field was reached.
    void oneReturnOneNotice_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("kept"); // the field's text after the refusal
        QTest::newRow("a deposit in words") << "DepAmt"
                                            << "abc"
                                            << "The Deposit Amount \"abc\" is not an amount."
                                            << "abc";
        QTest::newRow("a first group of zeros") << "CheckAmt"
                                                << "0,500"
                                                << "The Check Amount \"0,500\" is not an amount."
                                                << "0,500";
        QTest::newRow("a negative check") << "CheckAmt"
                                          << "-50"
                                          << "A Check or Deposit Amount cannot be negative."
                                          << "-50.00";
    }
    void oneReturnOneNotice() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, said);
        QFETCH(QString, kept);
        EntryWindow* w = item();
        auto* f = childAs<QLineEdit>(w, field);
        QStringList lines;
        answerRecording(QStringLiteral("OKButton"), &lines);
        // A second notice would find this answer.
        answerRecording(QStringLiteral("OKButton"), &lines);
        QVERIFY(typeAndLeave(f, typed, Leaving::Return, places(w)));
        QCOMPARE(lines.value(0), said);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(pendingModalActions(), 1);
        clearModalActions();
        QCOMPARE(f->text(), kept);
        QCOMPARE(LedgerWindow::instance()->Cash->rowCount(), 0);
    }

  private:
    static EntryWindow* item() {
        EntryWindow* w = EntryWindow::blankOpening();
        w->DescriptionField->setEditText(QStringLiteral("Landlord"));
        w->AccountField->setEditText(QStringLiteral("6100"));
        w->TitleField->setText(QStringLiteral("Rent Expense"));
        return w;
    }
    static LeavingPlaces places(EntryWindow* w) { return {w->CheckBox1, w->RefField, w->DeleteButton, {}}; }
};

KESTOL_TEST(GeneralFiguresLeftTest)
KESTOL_TEST(BankFiguresLeftTest)
#include "FiguresLeftTest.moc"
