/*
 * Drives the dialog that adds or edits one line of a folio, by setting its fields and calling its
 * handlers or clicking its buttons, then reading back the dialog, the folio, the chart and the
 * journals. Each test starts from a fresh book with three journal rows, which feed the description
 * type-ahead. Modal prompts and notices are answered by actions queued beforehand, so the answer
 * has to be in place before the step that brings the prompt up. Lines reach the folio through the
 * Add button, and the journals only when the folio is posted.
 */
#include "FolioFixture.h"

#include "accounts/Chart.h"
#include "book/Money.h"
#include "folios/Folio.h"
#include "folios/FolioEntry.h"
#include "folios/FolioList.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "support/Harness.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace foliotest;

namespace {
// The item dialog opened for a new line of a new folio, without waiting.
FolioEntry* openDialog() {
    // The folio is handed over as the target before Show, so the dialog has its folio by the time
    // it appears.
    Folio* f = Folio::newFolio(QDate::currentDate());
    FolioEntry* d = FolioEntry::instance();
    d->target = f;
    d->Show();
    return d;
}

// Reads the list of the box and not its edit text, so a test can tell what is offered from what is
// typed.
QStringList offers(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out.append(box->itemText(i));
    return out;
}

// Queues the answer to the quantity prompt and returns at once. The quantity is captured by value
// because the action runs later, when the argument may be gone.
void answerQuantity(const QString& quantity) {
    whenModal([quantity](QWidget* w) {
        setFieldText(w, QStringLiteral("EditField1"), quantity);
        click(w, QStringLiteral("PushButton1"));
    });
}
} // namespace

// Qt Test runs init and cleanup around every test function and again for each data row, so no row
// sees the folio or chart left by another.
class FolioEntryTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        freshBook();
        LedgerWindow* main = LedgerWindow::instance();
        // The description carries quantity and price behind it: 2 at 30 makes the 60.00 of the
        // row. The next row has the same description but for letter case and the tail, with
        // another account (410 against 401), so the account filled in shows which journal was
        // used.
        main->Folios->addRow({"1/1/2026", "Lawn mowing-2-30", "3", "401", "", "60.00", "Folios", "Sales"});
        main->Sales->addRow({"1/2/2026", "lawn mowing-1-30", "9", "410", "", "30.00", "Sales", "Service"});
        main->Retail->addRow({"1/3/2026", "Hedges", "4", "410", "", "5.00", "Cash", "Service"});
    }
    void cleanup() {
        // An answer still queued means that a prompt the test expected never came up, which fails
        // the test here.
        QCOMPARE(pendingModalActions(), 0);
        closeFolioWindows();
    }

    // A beginning of a description only narrows the offers. The account and title are filled in
    // once the whole description matches, letter case aside, and the two lawn mowing rows make a
    // single offer without their tails.
    void descriptionTypeAhead() {
        FolioEntry* d = openDialog();
        d->Description->setEditText(QStringLiteral("L"));
        QCOMPARE(offers(d->Description), QStringList{"Lawn mowing"});
        QCOMPARE(d->Account->currentText(), QString());
        d->Description->setEditText(QStringLiteral("LAWN MOWING"));
        // The Folios journal wins over a later sale.
        QCOMPARE(d->Account->currentText(), QStringLiteral("401"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Sales"));
        QCOMPARE(offers(d->Description), QStringList{"Lawn mowing"});
        d->Description->setEditText(QStringLiteral("Hed"));
        QCOMPARE(offers(d->Description), QStringList{"Hedges"});
        // The offer is not completed into the field: the typed text stays as it is.
        QCOMPARE(d->Description->currentText(), QStringLiteral("Hed"));
    }

    void accountChoice() {
        FolioEntry* d = openDialog();
        d->Account->setEditText(QStringLiteral("4"));
        // A beginning of a number offers the titles of the accounts that start with it, here 401,
        // 402 and 410, and leaves the title field empty until the number is complete.
        QCOMPARE(offers(d->Account), (QStringList{"Sales", "Discounts", "Service"}));
        QCOMPARE(d->TitleField->text(), QString());
        d->Account->setEditText(QStringLiteral("401"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Sales"));
        // A title chosen from the list brings its account.
        d->Account->setEditText(QStringLiteral("4"));
        // Index 2 is the third offer, Service. The box must end up showing its number, 410, and
        // not the title that was picked.
        d->Account->setCurrentIndex(2);
        d->Account_SelectionChanged();
        QCOMPARE(d->Account->currentText(), QStringLiteral("410"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Service"));
    }

    void titleTypeAhead_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("result"); // account, title, caret
        // Both 401 Sales and 410 Service start with "S" too, but 220 comes first by number. The
        // caret stays behind the typed letter, so a following "e" can go on to Service as in the
        // next row.
        QTest::newRow("first title wins") << "S" << QStringList{"220", "Sales Tax", "1"};
        QTest::newRow("on to another") << "Se" << QStringList{"410", "Service", "2"};
        QTest::newRow("letter case aside") << "disc" << QStringList{"402", "Discounts", "4"};
        QTest::newRow("no title") << "Sx" << QStringList{"", "Sx", "2"};
    }
    void titleTypeAhead() {
        QFETCH(QString, typed);
        QFETCH(QStringList, result);
        FolioEntry* d = openDialog();
        d->TitleField->setText(typed);
        d->TitleField->setCursorPosition(int(typed.size()));
        d->TitleField_SelectionChanged();
        QCOMPARE((QStringList{d->Account->currentText(), d->TitleField->text(),
                              QString::number(d->TitleField->cursorPosition())}),
                 result);
        // Backspace over the whole title empties both.
        d->TitleField->selectAll();
        // The handler is called directly and no key event reaches the field, so the emptying seen
        // below is the handler's work.
        d->TitleField_KeyDown(Qt::Key_Backspace);
        QCOMPARE(d->TitleField->text(), QString());
        QCOMPARE(d->Account->currentText(), QString());
    }

    void newAccountTitleIsFree() {
        FolioEntry* d = openDialog();
        // While the account is new, typing a title completes nothing.
        d->Account->setEditText(QStringLiteral("499"));
        // With the account empty, the same "S" would become "Sales Tax" and bring 220, as
        // titleTypeAhead shows.
        d->TitleField->setText(QStringLiteral("S"));
        d->TitleField->setCursorPosition(1);
        d->TitleField_SelectionChanged();
        QCOMPARE(d->Account->currentText(), QStringLiteral("499"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("S"));
    }

    // An account of no class is refused with a notice naming it; the folio gains no line
    // and the chart no account.
    void anAccountOfNoClassIsRefused() {
        Folio* f = Folio::newFolio(QDate::currentDate());
        FolioEntry* d = FolioEntry::instance();
        d->target = f;
        d->Show();
        const int rows = Chart::instance()->AccountChart->rowCount();
        d->Description->setEditText(QStringLiteral("Gravel"));
        // The first digit gives the class, and 0 lies outside 1 to 9.
        d->Account->setEditText(QStringLiteral("0500"));
        d->TitleField->setText(QStringLiteral("Misc"));
        d->Qty->setText(QStringLiteral("3"));
        d->Amount->setText(QStringLiteral("12"));
        // The button is enabled, so the refusal has to come from the click.
        QVERIFY(d->AddButton->isEnabled());
        QStringList notice;
        whenModal([&notice](QWidget* w) {
            notice << labelText(w, QStringLiteral("StaticText1"))
                   << labelText(w, QStringLiteral("StaticText2"));
            click(w, QStringLiteral("OKButton"));
        });
        d->AddButton->click();
        spin();
        // value() gives an empty string if no notice came up, so the test fails on the comparison
        // and not on an index out of range.
        QCOMPARE(notice.value(0), QStringLiteral("Enter an account number of class 1 to 9."));
        QVERIFY2(notice.value(1).startsWith(QStringLiteral("The account \"0500\" is no account number")),
                 qPrintable(notice.value(1)));
        QCOMPARE(Chart::instance()->AccountChart->rowCount(), rows);
        QCOMPARE(f->Entry->rowCount(), 0);
        QVERIFY(d->Account->currentText().isEmpty());
    }

    // An account the chart lacks stays out of it while the folio is written; the folio's
    // posting asks about it, Cancel (the default) keeps the folio open for the number to
    // be mended, Create adds it in its place by number, and a folio discarded adds nothing.
    void aNewAccountWaitsForThePosting() {
        const QStringList before = chartTexts();
        const int folioRows = LedgerWindow::instance()->Folios->rowCount();
        Folio* f = Folio::newFolio(QDate::currentDate());
        f->Customer->setText(QStringLiteral("Ann Lee"));
        f->Reference->setText(QStringLiteral("12"));
        FolioEntry* d = FolioEntry::instance();
        d->target = f;
        d->Show();
        d->Description->setEditText(QStringLiteral("Gravel"));
        d->Account->setEditText(QStringLiteral("405"));
        d->TitleField->setText(QStringLiteral("Materials"));
        d->Qty->setText(QStringLiteral("3"));
        d->Amount->setText(QStringLiteral("12"));
        QVERIFY(d->AddButton->isEnabled());
        d->AddButton->click();
        spin();
        QCOMPARE(chartTexts(), before);
        QVERIFY(!LedgerWindow::instance()->Changed);
        QCOMPARE(f->Entry->rowCount(), 1);
        // The credit is quantity times price: 3 at 12 is 36.00.
        QCOMPARE(f->Entry->lines()->item(0).credit, QStringLiteral("36.00"));
        QCOMPARE(f->Entry->lines()->item(0).title, QStringLiteral("Materials"));
        QVERIFY(!f->Entry->lines()->item(0).taxable);

        // The text asked is filled in while the posting runs, so it is read only after the click
        // and spin.
        auto asked = answerNewAccount(QString());
        f->PostButton->click();
        spin();
        QCOMPARE(*asked, QStringLiteral("The account 405 \"Materials\" does not exist. Create it?|Cancel"));
        QCOMPARE(Folio::existing(), f);
        QCOMPARE(chartTexts(), before);
        QCOMPARE(LedgerWindow::instance()->Folios->rowCount(), folioRows);

        asked = answerNewAccount(QStringLiteral("OKButton"));
        f->PostButton->click();
        spin();
        QVERIFY(!asked->isEmpty());
        QStringList after = before;
        // Index 5 puts 405 behind the five accounts with lower numbers and ahead of 410.
        after.insert(5, QStringLiteral("405 Materials"));
        QCOMPARE(chartTexts(), after);
        QVERIFY(LedgerWindow::instance()->Folios->rowCount() > folioRows);
        QVERIFY(LedgerWindow::instance()->Changed);
    }

    void quantityMustBeAboveZero_data() {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("said");
        const QString aboveZero = QStringLiteral("The quantity must be a number greater than zero.");
        QTest::newRow("zero") << "0" << aboveZero;
        QTest::newRow("negative") << "-2" << aboveZero;
        QTest::newRow("not a number") << "two" << notAnAmountText(QStringLiteral("Quantity"), u"two");
        // A comma is taken only as a thousands separator, as in the "$1,234.5" of fieldMasks, so
        // "1,5" is refused and not read as 15.
        QTest::newRow("a comma for a point") << "1,5" << notAnAmountText(QStringLiteral("Quantity"), u"1,5");
    }
    void quantityMustBeAboveZero() {
        QFETCH(QString, qty);
        QFETCH(QString, said);
        Folio* f = Folio::newFolio(QDate::currentDate());
        FolioEntry* d = FolioEntry::instance();
        d->target = f;
        d->Show();
        d->Description->setEditText(QStringLiteral("Gravel"));
        d->Account->setEditText(QStringLiteral("401"));
        d->Amount->setText(QStringLiteral("5"));
        d->Qty->setText(qty);
        QString notice;
        whenModal([&](QWidget* w) {
            notice = labelText(w, QStringLiteral("StaticText1"));
            click(w, QStringLiteral("OKButton"));
        });
        d->AddButton->click();
        QCOMPARE(notice, said);
        // The refused quantity stays in the field and the dialog stays open, so the entry can be
        // corrected.
        QCOMPARE(d->Qty->text(), qty);
        QCOMPARE(f->Entry->rowCount(), 0);
        QVERIFY(FolioEntry::existing());
    }

    // The quantity mask shows one decimal and the amount mask two. So 2.50 becomes 2.5 and 1,234.5
    // becomes 1234.50, while 0.3333 and 12.3456 stay as typed, and an empty amount stays empty
    // instead of turning into zero.
    void fieldMasks() {
        FolioEntry* d = openDialog();
        // The masks show a figure only where they drop no decimal typed.
        d->Qty->setText(QStringLiteral("0.3333"));
        d->Qty_FocusLost();
        QCOMPARE(d->Qty->text(), QStringLiteral("0.3333"));
        d->Qty->setText(QStringLiteral("2.50"));
        d->Qty_FocusLost();
        QCOMPARE(d->Qty->text(), QStringLiteral("2.5"));
        d->Amount->setText(QStringLiteral("12.3456"));
        d->Amount_FocusLost(false);
        QCOMPARE(d->Amount->text(), QStringLiteral("12.3456"));
        d->Amount->setText(QStringLiteral("$1,234.5"));
        d->Amount_FocusLost(false);
        QCOMPARE(d->Amount->text(), QStringLiteral("1234.50"));
        d->Amount->clear();
        d->Amount_FocusLost(false);
        QCOMPARE(d->Amount->text(), QString());
    }

    // The amount is the total, and the prompt divides it by the quantity for the price in the
    // description: 10 / 4 = 2.50 and 10 / 1.6 = 6.25. An empty answer leaves the description
    // alone.
    void quantityPrompt_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("description");
        QTest::newRow("four") << "4"
                              << "Widget-4-2.50";
        QTest::newRow("fraction keeps its decimals") << "1.6"
                                                     << "Widget-1.6-6.25";
        QTest::newRow("nothing given") << ""
                                       << "Widget";
    }
    void quantityPrompt() {
        QFETCH(QString, quantity);
        QFETCH(QString, description);
        FolioEntry* d = openDialog();
        d->Description->setEditText(QStringLiteral("Widget"));
        d->Amount->setText(QStringLiteral("10"));
        answerQuantity(quantity);
        // Passing true lets the quantity prompt come up; fieldMasks passes false and queues no
        // answer.
        d->Amount_FocusLost(true);
        QCOMPARE(d->Description->currentText(), description);
        QCOMPARE(d->Amount->text(), QStringLiteral("10.00"));
        // The quantity given goes into the description only, and the Qty field stays empty.
        QCOMPARE(d->Qty->text(), QString());
    }

    void quantityNotAboveZeroIsRefused() {
        FolioEntry* d = openDialog();
        d->Description->setEditText(QStringLiteral("Widget"));
        d->Amount->setText(QStringLiteral("10"));
        answerQuantity(QStringLiteral("0"));
        QString notice;
        // Two modals follow each other, the prompt and then the notice, so their answers are
        // queued in that order.
        whenModal([&](QWidget* w) {
            notice = labelText(w, QStringLiteral("StaticText1"));
            click(w, QStringLiteral("OKButton"));
        });
        // A click on "Qty:" asks as well.
        QTest::mouseClick(d->StaticText4, Qt::LeftButton);
        QCOMPARE(notice, QStringLiteral("The quantity must be a number greater than zero."));
        QCOMPARE(d->Description->currentText(), QStringLiteral("Widget"));
    }

    void closeBoxWritesNothing() {
        Folio* f = folioWith("Ann", {{"3/1/2026", "1.0", "Job", "5.00", "410"}});
        // Cleared after the folio is filled, so that the last check speaks for the dialog alone.
        f->Changed = false;
        // The Edit button works on the selected line, so one is selected before the click.
        f->Entry->setListIndex(0);
        f->BevelButton3->click();
        FolioEntry* d = FolioEntry::existing();
        QVERIFY(d);
        d->Qty->setText(QStringLiteral("9"));
        pressCloseBox(d);
        spin();
        QVERIFY(!FolioEntry::existing());
        QCOMPARE(f->Entry->lines()->item(0).quantity, QStringLiteral("1.0"));
        QVERIFY(!f->Changed);
    }

    void returnKeyOpensTheDialog() {
        Folio* f = Folio::newFolio(QDate::currentDate());
        bool opened = false;
        // Queued before the key is sent, because sendEvent returns only once the event has been
        // handled. The cast tells the item dialog from any other modal.
        whenModal([&](QWidget* w) {
            opened = qobject_cast<FolioEntry*>(w) != nullptr;
            click(w, QStringLiteral("CancelButton"));
        });
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(f, &key);
        QVERIFY(opened);
        QCOMPARE(f->Entry->rowCount(), 0);
    }
};

KESTOL_TEST(FolioEntryTest)
#include "FolioEntryTest.moc"
