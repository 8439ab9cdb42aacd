// Every entry window asks before Escape or its close box drops what the user changed, and
// closes without a word when nothing was changed.

#include "EntryFixture.h"

#include "app/App.h"
#include "documents/TradeDocumentWindow.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "folios/Folio.h"
#include "ledger/LedgerWindow.h"
#include "payroll/EmpEntry.h"
#include "payroll/PayEntry.h"
#include "purchases/Purchase.h"
#include "sales/Receipts.h"
#include "sales/invoice/Invoice.h"
#include "support/Harness.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace entrytest;

namespace {
const QDate Day(2026, 3, 14);

// The window of `kind` as the user opens it; with `change`, something typed in it.
QWidget* openWindow(const QString& kind, bool change) {
    if (kind == u"bank, re-opened") {
        // init leaves the journals empty, so this row becomes row 0, the one replaceOpening(0)
        // opens.
        addBankRow("3/1/2026", "Power Co", "1001", "6200", "80.00", "", "Utilities");
        EntryWindow* w = EntryWindow::replaceOpening(0);
        if (change) {
            // Selected first, so the typed date replaces the text in the field instead of joining
            // it.
            w->DateField->selectAll();
            QTest::keyClicks(w->DateField, QStringLiteral("3/2/2026"));
        }
        return w;
    }
    if (kind == u"bank, new item") {
        EntryWindow* w = EntryWindow::blankOpening();
        if (change) QTest::keyClicks(w->CheckAmt, QStringLiteral("80"));
        return w;
    }
    if (kind == u"general entry") {
        GenEntry* w = GenEntry::newEntry();
        if (change) QTest::keyClicks(w->Reference, QStringLiteral("OB1"));
        return w;
    }
    if (kind == u"general entry, re-opened") {
        // Two halves of one balanced entry, 100.00 debit and 100.00 credit, sharing code, date and
        // reference, the three values openForReplace is given.
        addGeneralRow("3/1/2026", "Opening", "OB1", "101", "100.00", "", "General", "Cash");
        addGeneralRow("3/1/2026", "Opening", "OB1", "301", "", "100.00", "General", "Capital");
        GenEntry* w = GenEntry::openForReplace(QStringLiteral("General"), QStringLiteral("3/1/2026"),
                                               QStringLiteral("OB1"));
        if (change) QTest::keyClicks(w->JobRef, QStringLiteral("J1"));
        return w;
    }
    if (kind == u"invoice" || kind == u"purchase" || kind == u"folio") {
        // The casts give the conditional expression one pointer type, to which Folio's pointer
        // converts.
        TradeDocumentWindow* w =
            kind == u"invoice"    ? static_cast<TradeDocumentWindow*>(Invoice::blankOpening(Day))
            : kind == u"purchase" ? static_cast<TradeDocumentWindow*>(Purchase::blankOpening(Day))
                                  : Folio::newFolio(Day);
        if (change) QTest::keyClicks(w->Customer, QStringLiteral("Harbour Supply"));
        return w;
    }
    if (kind == u"cash receipts") {
        Receipts* w = Receipts::blankOpening(Day);
        if (change) QTest::keyClicks(w->Reference, QStringLiteral("7"));
        return w;
    }
    if (kind == u"pay entry") {
        PayEntry* w = PayEntry::blankOpening(QStringLiteral("101"));
        // The change is made here through two field values and addEarnings, not by keystrokes as
        // in the other branches.
        if (change) {
            w->Regular->setText(QStringLiteral("1"));
            w->hrEarnings->setText(QStringLiteral("10.00"));
            w->addEarnings();
        }
        return w;
    }
    // Any kind not matched above gets the employee window. It comes from instance(), so it is
    // brought up explicitly; the test requires a visible window.
    EmpEntry* w = EmpEntry::instance();
    showInFront(w);
    if (change) QTest::keyClicks(w->Name, QStringLiteral("Ann Lee"));
    return w;
}

// Escape pressed where the focus is, or the close box.
void closeBy(QWidget* w, bool escape) {
    if (escape) {
        // focusWidget() is null when no child has held the focus; the key then goes to the window
        // itself. Sent to a child, Escape reaches the window only if the child lets it pass, as it
        // would for a user.
        QWidget* focused = w->focusWidget();
        QTest::keyClick(focused ? focused : w, Qt::Key_Escape);
    } else {
        pressCloseBox(w);
    }
    spin();
}

// The window is still the open one of its kind.
bool stillOpen(const QString& kind) {
    // The prefix covers both bank kinds, new and re-opened, which share one window class; the next
    // line does the same for general entries. A null pointer converts to false, meaning closed.
    if (kind.startsWith(u"bank")) return EntryWindow::existing();
    if (kind.startsWith(u"general")) return GenEntry::existing();
    if (kind == u"invoice") return Invoice::existing();
    if (kind == u"purchase") return Purchase::existing();
    if (kind == u"folio") return Folio::existing();
    if (kind == u"cash receipts") return Receipts::existing();
    if (kind == u"pay entry") return PayEntry::existing();
    return EmpEntry::existing();
}
} // namespace

// Runs ten kinds of opening, two ways of closing, and changed or unchanged content in full
// combination: 40 rows.
class EntryClosingTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        LedgerWindow* main =
            freshBook({{"101", "Cash"}, {"102", "Cash on Hand"}, {"301", "Capital"}, {"6200", "Utilities"}});
        main->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates");
        main->PurchaseAccts = QStringLiteral("102\t201\t510\t609\t511\t220\t");
    }
    void cleanup() {
        // A failed comparison leaves the test early, perhaps with a handler still queued; cleared
        // first, it cannot answer a dialog raised by the closes below.
        clearModalActions();
        App::instance()->stopClosing = false;
        discardOpen<Invoice>();
        discardOpen<Purchase>();
        discardOpen<Folio>();
        discardOpen<Receipts>();
        if (PayEntry* w = PayEntry::existing()) {
            // No answer is queued for this close, so Posted is set beforehand to let the window go
            // unasked; okToClose serves the employee window the same way.
            w->Posted = true;
            w->close();
        }
        if (EmpEntry* w = EmpEntry::existing()) {
            w->okToClose = true;
            w->close();
        }
        closeEntryWindows();
    }

    void escapeAndTheCloseBoxAskFirst_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("question"); // empty: none is asked
        const QString reopened = QStringLiteral("Discard the changes made to this entry?");
        const QString fresh = QStringLiteral("Do you wish to discard this entry?");
        // The two re-opened entries are asked about their changes; the other eight kinds use the
        // wording for a new entry.
        const QList<std::pair<const char*, QString>> kinds{{"bank, re-opened", reopened},
                                                           {"bank, new item", fresh},
                                                           {"general entry", fresh},
                                                           {"general entry, re-opened", reopened},
                                                           {"invoice", fresh},
                                                           {"purchase", fresh},
                                                           {"folio", fresh},
                                                           {"cash receipts", fresh},
                                                           {"pay entry", fresh},
                                                           {"employee record", fresh}};
        // Rows get names such as "invoice, Escape, changed"; an unchanged row carries an empty
        // question in place of its kind's text.
        for (const auto& [kind, question] : kinds)
            for (const bool escape : {true, false})
                for (const bool changed : {true, false})
                    QTest::addRow("%s, %s, %s", kind, escape ? "Escape" : "close box",
                                  changed ? "changed" : "unchanged")
                        << QString::fromLatin1(kind) << escape << changed << (changed ? question : QString());
    }
    void escapeAndTheCloseBoxAskFirst() {
        QFETCH(QString, kind);
        QFETCH(bool, escape);
        QFETCH(bool, changed);
        QFETCH(QString, question);
        QWidget* w = openWindow(kind, changed);
        QVERIFY(w && w->isVisible());
        // Stays empty when no dialog comes up, which is what the unchanged rows expect.
        QString asked;
        // The question's Cancel keeps the window and what was typed in it.
        whenModal([&asked](QWidget* d) {
            asked = labelText(d, QStringLiteral("StaticText1"));
            click(d, QStringLiteral("CancelButton"));
        });
        closeBy(w, escape);
        QCOMPARE(asked, question);
        // In an unchanged row the Cancel handler was never used, and it must not linger for a
        // later dialog.
        clearModalActions();
        // Cancel keeps a changed window open, while an unchanged one must be gone, so changed is
        // the expected answer for both.
        QCOMPARE(stillOpen(kind), changed);
        // After an unchanged close w may no longer point to a live window, so nothing below may
        // touch it.
        if (!changed) return;
        QVERIFY(w->isVisible());
        // A cancelled close can leave this application-wide flag set; the second attempt starts
        // with it cleared.
        App::instance()->stopClosing = false;
        // Asked again and answered OK, the window lets the change go.
        answerNext(QStringLiteral("OKButton"));
        closeBy(w, escape);
        // Zero shows that the second close asked again and used up the OK.
        QCOMPARE(pendingModalActions(), 0);
    }
};

KESTOL_TEST(EntryClosingTest)
#include "EntryClosingTest.moc"
