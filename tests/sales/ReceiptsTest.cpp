/*
 * Drives the Receipts window against an in-memory book and checks its opening state, layout, Tab
 * order, item dialog and the ways the main window opens it. init() empties the book before a test
 * and cleanup() closes what it left open, so state passes between tests only if cleanup misses it.
 * The window reads the book as it opens, so a test changes the book before its first call of
 * instance(). Dialogs are answered by actions queued with whenModal() before the press that brings
 * them up, and spin() lets pending events run before results are compared.
 */
#include "SalesFixture.h"

#include "book/DateText.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "sales/InvEntry.h"
#include "sales/Receipts.h"
#include "support/Harness.h"
#include "ui/ListBox.h"
#include "ui/UpDownArrows.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace salestest;

class ReceiptsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(); }
    // accountsButton() installs a hook that holds a reference to one of its local variables.
    // Resetting the hook here keeps a later press from calling into a stack frame that is gone.
    void cleanup() {
        closeSalesWindows();
        pendingWindows().salesAccountSettings = nullptr;
    }

    void newWindow() {
        Receipts* r = Receipts::instance();
        QCOMPARE(r->windowTitle(), QStringLiteral("Cash Sales / Received On Account"));
        QVERIFY(!r->isVisible());
        QCOMPARE(r->Entry->rowCount(), 0);
        QCOMPARE(r->Entry->columnCount(), 5);
        QCOMPARE(r->PettyCash->columnCount(), 3);
        QCOMPARE(r->PettyCash->size(), QSize(379, 95));
        for (QWidget* w : std::initializer_list<QWidget*>{r->PrintButton, r->DoneButton, r->BevelButton4,
                                                          r->BevelButton5, r->BevelButton6})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        for (QWidget* w : std::initializer_list<QWidget*>{r->CalBtn, r->BevelButton1, r->BevelButton2,
                                                          r->BevelButton3, r->AcctsButton, r->PostButton})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        // The window has not been shown, so isVisible() would be false for each child.
        // isVisibleTo(r) tells instead whether the child would appear once r is shown.
        QVERIFY(!r->DoneButton->isVisibleTo(r));
        QVERIFY(!r->DeleteButton->isVisibleTo(r));
        QVERIFY(!r->UpDownArrows1->isVisibleTo(r));
        for (QLabel* l : {r->Purchases, r->ShortOver, r->TotalReceipts, r->TaxableSales})
            QVERIFY(l->text().isEmpty());
        // The opening shows the cash on hand and proposes the first reference.
        QCOMPARE(r->PrevCash->text(), QStringLiteral("0.00"));
        QCOMPARE(r->Available->text(), QStringLiteral("0.00"));
        QCOMPARE(r->Reference->text(), QStringLiteral("1"));
        // Every caption shows whole.
        for (QLabel* l : r->findChildren<QLabel*>())
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(),
                     qPrintable(l->objectName()));
        for (QPushButton* b : r->findChildren<QPushButton*>())
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= b->width(),
                     qPrintable(b->objectName()));
    }

    // After a year-end close the new year's receipts go on from the largest number of
    // the book closed (field 11 of the sales settings), past the new year's own.
    void referenceAfterAClose_data() {
        QTest::addColumn<QString>("ref"); // of a "Cash" Retail row of the new year; none when empty
        QTest::addColumn<QString>("proposed");
        // With 12 as the largest number of the closed book and no receipt of the new year, the
        // proposal is 12 + 1 = 13. A receipt numbered 5 changes nothing, being below 12.
        QTest::newRow("no receipts yet") << ""
                                         << "13";
        QTest::newRow("one of the new year below") << "5"
                                                   << "13";
        // Here 20 is larger than 12, so the proposal is 20 + 1 = 21.
        QTest::newRow("one of the new year past") << "20"
                                                  << "21";
    }
    void referenceAfterAClose() {
        QFETCH(QString, ref);
        QFETCH(QString, proposed);
        LedgerWindow* main = LedgerWindow::instance();
        // kSettings ends at its ninth field, so the two values appended become fields 10 and 11,
        // and 12 is the receipts' number.
        main->InvoiceAccts = kSettings + QStringLiteral("\t5031\t12");
        if (!ref.isEmpty()) main->Retail->addRow({"1/5/2026", "Day", ref, "102", "8.00", "", "Cash"});
        QCOMPARE(Receipts::instance()->Reference->text(), proposed);
    }

    void resizing() {
        Receipts* r = Receipts::instance();
        r->show();
        spin();
        // Geometry is taken after show() and spin(), so the sizes compared are those of a window
        // already laid out.
        const QRect entry = r->Entry->geometry();
        const QRect post = r->PostButton->geometry();
        const QRect petty = r->PettyCash->geometry();
        const QRect date = r->DateField->geometry();
        const QRect prev = r->PrevCash->geometry();
        r->resize(r->width() + 100, r->height() + 50);
        spin();
        // The list takes up all the growth, 100 wide and 50 high. The other controls keep their
        // size and follow an edge: Post the bottom right corner, PettyCash the bottom, PrevCash
        // the right side, while the date stays put.
        QCOMPARE(r->Entry->geometry(), entry.adjusted(0, 0, 100, 50));
        QCOMPARE(r->PostButton->geometry(), post.translated(100, 50));
        QCOMPARE(r->PettyCash->geometry(), petty.translated(0, 50));
        QCOMPARE(r->DateField->geometry(), date);
        QCOMPARE(r->PrevCash->geometry(), prev.translated(100, 0));
        // The columns keep their shares of the wider list.
        QVERIFY(r->Entry->columnWidth(0) > r->Entry->columnWidth(3));
    }

    void keyboardOrder() {
        Receipts* r = Receipts::instance();
        // The next control the Tab key stops at.
        auto next = [](QWidget* w) {
            // The focus chain is a ring, so the walk ends when it is back at w. A control with no
            // other Tab stop then yields itself, and the comparison fails instead of looping.
            for (QWidget* n = w->nextInFocusChain(); n != w; n = n->nextInFocusChain())
                if (n->focusPolicy() & Qt::TabFocus) return n;
            return w;
        };
        QCOMPARE(next(r->DateField), static_cast<QWidget*>(r->Reference));
        QCOMPARE(next(r->Reference), static_cast<QWidget*>(r->Deposit));
        QCOMPARE(next(r->Deposit), static_cast<QWidget*>(r->EndCash));
        QCOMPARE(next(r->EndCash), static_cast<QWidget*>(r->Entry));
        QCOMPARE(next(r->Entry), static_cast<QWidget*>(r->PettyCash));
        for (QPushButton* b : r->findChildren<QPushButton*>())
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    }

    void accountsButton() {
        int shown = 0;
        pendingWindows().salesAccountSettings = [&shown] { ++shown; };
        Receipts* r = Receipts::instance();
        // The row is there to show that opening the account settings leaves entries already made
        // alone.
        r->Entry->addRow({"Coffee", "4010", "5.00", "Product Sales", ""});
        click(r, QStringLiteral("AcctsButton"));
        QCOMPARE(shown, 1);
        QCOMPARE(r->Entry->rowCount(), 1);
    }

    void addButtonAsksForAnAmount() {
        Receipts* r = Receipts::blankOpening(QDate(2026, 3, 14));
        // The second round shows that cancelling leaves the window able to open the item dialog
        // again.
        for (int i = 0; i < 2; ++i) {
            QString caption, tag;
            whenModal([&caption, &tag](QWidget* d) {
                auto* e = qobject_cast<InvEntry*>(d);
                caption = e->StaticText3->text();
                tag = e->theWindow;
                click(d, QStringLiteral("CancelButton"));
            });
            r->BevelButton1_Pressed();
            spin();
            QCOMPARE(caption, QStringLiteral("Amount:"));
            QCOMPARE(tag, QStringLiteral("Receipts"));
        }
        QCOMPARE(r->Entry->rowCount(), 0);
        QCOMPARE(r->TotalReceipts->text(), QString());
    }

    void blankFormFromTheMainWindow() {
        LedgerWindow::instance()->receiptsForm();
        Receipts* r = Receipts::existing();
        // existing() does not create a window as instance() would, so this proves that
        // receiptsForm() opened it.
        QVERIFY(r);
        QCOMPARE(r->DateField->text(), shortDate(QDate::currentDate()));
        QVERIFY(!r->Changed);
    }

    void nameDroppedOnTheRetailJournal() {
        QString caption, description;
        whenModal([&](QWidget* d) {
            auto* e = qobject_cast<InvEntry*>(d);
            caption = e->StaticText3->text();
            description = e->Description->currentText();
            click(d, QStringLiteral("CancelButton"));
        });
        // The payload is separated by tabs: its kind, the name dropped, then the account. The drop
        // has to open both the receipts window and its item dialog, with the name filled in.
        LedgerWindow::instance()->Retail->dropPayload(QStringLiteral("fromDescriptions\tWalk-in\t4010"));
        spin();
        QVERIFY(Receipts::existing());
        QCOMPARE(caption, QStringLiteral("Amount:"));
        QCOMPARE(description, QStringLiteral("Walk-in"));
    }
};

// Q_OBJECT classes declared in a .cpp file need their generated .moc included at its end, or the
// test does not link.
KESTOL_TEST(ReceiptsTest)
#include "ReceiptsTest.moc"
