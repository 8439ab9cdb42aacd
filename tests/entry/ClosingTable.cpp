/*
 * Types into one field of an entry window or settings dialog, tries to lose the text, and checks
 * that a question comes up and the text is kept. kind() and dialogKind() turn a row's name into a
 * set of functions, and addRows() crosses the names with states, ways and answers. Questions are
 * modal: their answers have to be queued with whenModal() or answerNext() before the step that
 * raises them, and what is left in the queue afterwards can tell whether a question came. The App
 * flags and the queue outlive a row, so cleanup resets them.
 */
#include "ClosingTable.h"

#include "EntryFixture.h"

#include "app/App.h"
#include "documents/TradeDocumentWindow.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "folios/Folio.h"
#include "ledger/LedgerWindow.h"
#include "payroll/EmpEntry.h"
#include "payroll/PayAccts.h"
#include "payroll/PayEntry.h"
#include "payroll/PayPrefsWindow.h"
#include "payroll/Personnel.h"
#include "payroll/Tables.h"
#include "purchases/PurchAccts.h"
#include "purchases/Purchase.h"
#include "purchases/Unpaids.h"
#include "sales/InvAccts.h"
#include "sales/Receipts.h"
#include "sales/SalesTaxes.h"
#include "sales/invoice/Invoice.h"
#include "settings/Defaults.h"
#include "settings/EntityWindow.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace entrytest;

namespace {
// A fixed day, so the documents opened with it do not depend on the date of the test run.
const QDate Day(2026, 3, 14);
// Compared for equality with the label in the question, so a change of one character in the
// window's wording fails the rows. oneWording() also uses the two strings to choose which set of
// four texts to expect.
const QString Fresh = QStringLiteral("Do you wish to discard this entry?");
const QString Reopened = QStringLiteral("Discard the changes made to this entry?");

// The values index states[] in addRows() and travel through the test data as int, so a new state
// goes into both lists at the same position.
enum State { TypedNotLeft, TypedAndLeft, Unchanged };
// Indexes wayNames[] in addRows() in the same manner; a new way also needs its case in the switch
// of ClosingTable::typedWorkIsKept().
enum Way { Escape, CloseBox, Quit, NewBook, OpenBook, Revert };

// An entry window as the user opens it, the field typed into and what is typed there, the
// question its closing asks, and whether it is still the open one of its kind.
struct Kind {
    // For the re-opened kinds this also adds the journal rows the window is opened on, so a second
    // call would add them again.
    std::function<QWidget*()> open;
    // Casts with static_cast, unchecked at run time: the widget passed in must be the one that
    // open() of the same Kind returned.
    std::function<QLineEdit*(QWidget*)> field;
    QString typed;
    QString question;
    // Looks the window up anew instead of keeping a pointer to it, so it can be asked after the
    // window has gone.
    std::function<bool()> open_now;
};

// W needs a static existing() that gives null when no such window is open. The lambda captures
// nothing, so the function may be kept for as long as the Kind.
template <class W> std::function<bool()> isOpen() {
    return [] { return W::existing() != nullptr; };
}

// Matches the names one by one; whatever matches none, "bills" among them, gets the last return. A
// new kind therefore needs its branch above that return, or its rows would run against the bills
// window.
Kind kind(const QString& name) {
    if (name == u"bank item")
        return {[] { return EntryWindow::blankOpening(); },
                [](QWidget* w) { return static_cast<EntryWindow*>(w)->JobRef; },
                QStringLiteral("Rent for May"), Fresh, isOpen<EntryWindow>()};
    if (name == u"bank item, re-opened")
        return {[] {
                    // The row has to be in the journal before replaceOpening() is asked for index
                    // 0. init() starts from a fresh book, which keeps this row the first.
                    addBankRow("3/1/2026", "Power Co", "1001", "6200", "80.00", "", "Utilities");
                    return EntryWindow::replaceOpening(0);
                },
                [](QWidget* w) { return static_cast<EntryWindow*>(w)->JobRef; }, QStringLiteral("Meter 4"),
                Reopened, isOpen<EntryWindow>()};
    if (name == u"general entry")
        return {[] { return GenEntry::newEntry(); },
                [](QWidget* w) { return static_cast<GenEntry*>(w)->Reference; }, QStringLiteral("OB1"), Fresh,
                isOpen<GenEntry>()};
    if (name == u"general entry, re-opened")
        return {[] {
                    // Two rows make one balanced entry, 100.00 on account 101 against 100.00 on
                    // 301. openForReplace() is given the journal, the date and the reference, so
                    // both rows must carry the same 3/1/2026 and OB1.
                    addGeneralRow("3/1/2026", "Opening", "OB1", "101", "100.00", "", "General", "Cash");
                    addGeneralRow("3/1/2026", "Opening", "OB1", "301", "", "100.00", "General", "Capital");
                    return GenEntry::openForReplace(QStringLiteral("General"), QStringLiteral("3/1/2026"),
                                                    QStringLiteral("OB1"));
                },
                [](QWidget* w) { return static_cast<GenEntry*>(w)->JobRef; }, QStringLiteral("J1"), Reopened,
                isOpen<GenEntry>()};
    // One accessor serves invoice, purchase and folio, because the Customer field belongs to their
    // common base, TradeDocumentWindow.
    auto customer = [](QWidget* w) { return static_cast<TradeDocumentWindow*>(w)->Customer; };
    if (name == u"invoice")
        return {[] { return Invoice::blankOpening(Day); }, customer, QStringLiteral("Harbour Supply"), Fresh,
                isOpen<Invoice>()};
    if (name == u"purchase")
        return {[] { return Purchase::blankOpening(Day); }, customer, QStringLiteral("Mill Works"), Fresh,
                isOpen<Purchase>()};
    if (name == u"folio")
        return {[] { return Folio::newFolio(Day); }, customer, QStringLiteral("Ann Lee"), Fresh,
                isOpen<Folio>()};
    if (name == u"cash receipts")
        return {[] { return Receipts::blankOpening(Day); },
                [](QWidget* w) { return static_cast<Receipts*>(w)->Reference; }, QStringLiteral("7"), Fresh,
                isOpen<Receipts>()};
    if (name == u"pay entry")
        return {[] { return PayEntry::blankOpening(QStringLiteral("101")); },
                [](QWidget* w) { return static_cast<PayEntry*>(w)->Regular; }, QStringLiteral("37"), Fresh,
                isOpen<PayEntry>()};
    if (name == u"employee record")
        return {[] {
                    // instance() hands over the window and showInFront() brings it up; the tests
                    // require a visible window straight after open().
                    EmpEntry* w = EmpEntry::instance();
                    showInFront(w);
                    return w;
                },
                [](QWidget* w) { return static_cast<EmpEntry*>(w)->Name; }, QStringLiteral("Ann Lee"), Fresh,
                isOpen<EmpEntry>()};
    return {[] { return Unpaids::showBills(); }, [](QWidget* w) { return static_cast<Unpaids*>(w)->Memo; },
            QStringLiteral("May rent"), Fresh, isOpen<Unpaids>()};
}

// The user types into the field (the focus in it first) and, for TypedAndLeft, goes on to
// the next field with Tab.
void typeInto(QLineEdit* field, const QString& text, State state) {
    // Returns before the focus is moved, so an unchanged row leaves the window just as its opening
    // left it.
    if (state == Unchanged) return;
    field->setFocus();
    // Key events go through the line edit's own editing and emit textEdited, which setText() would
    // not do; a window that listens for edits sees them as the user's typing.
    QTest::keyClicks(field, text);
    if (state == TypedAndLeft) QTest::keyClick(field, Qt::Key_Tab);
}

// Where the keyboard's keys go in the window: its field with the focus.
QWidget* keyTarget(QWidget* w) {
    // focusWidget() is null when no child has had the focus, and the window itself then takes the
    // key. After TypedAndLeft this is the field Tab moved to, not the one typed into.
    QWidget* focused = w->focusWidget();
    return focused ? focused : w;
}

// Kinds whose field asks a question of its own when it is left (an account number checked
// against the chart): they are typed into and not left only.
const QStringList AskOnLeaving{QStringLiteral("payroll accounts")};

// A kind gets five rows for a way: two typed states with two answers, and one unchanged row. Six
// ways make 30 rows and two ways make 10; a kind in AskOnLeaving loses its TypedAndLeft rows, so
// two ways make 6.
void addRows(const QStringList& kinds, const QList<Way>& ways) {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("answer"); // the key pressed at the question
    const char* states[] = {"typed and not left", "typed and left", "unchanged"};
    const char* wayNames[] = {"Escape", "close box", "Ctrl+Q", "File > New", "File > Open", "File > Revert"};
    for (const QString& k : kinds)
        for (int s : {TypedNotLeft, TypedAndLeft, Unchanged})
            for (Way w : ways)
                for (Qt::Key answer : {Qt::Key_Return, Qt::Key_Escape}) {
                    // Nothing typed, nothing asked: one row for the way.
                    if (s == Unchanged && answer == Qt::Key_Escape) continue;
                    if (s == TypedAndLeft && AskOnLeaving.contains(k)) continue;
                    // The row's name spells out the combination, for example "invoice, typed and
                    // left, Ctrl+Q, Escape at the question", so a failure can be read without the
                    // numbers. The enums are cast because the columns were declared as int.
                    QTest::addRow("%s, %s, %s%s", qPrintable(k), states[s], wayNames[w],
                                  s == Unchanged             ? ""
                                  : answer == Qt::Key_Return ? ", Return at the question"
                                                             : ", Escape at the question")
                        << k << s << int(w) << int(answer);
                }
}

// Runs after a row whether it passed or failed, so it has to cope with a window still holding
// typed text. The queue is emptied first, or an answer left over from a failed row could be spent
// on a question asked during this closing.
void closeEveryEntryWindow() {
    clearModalActions();
    // Both flags live in the App singleton. A Quit row with nothing typed ends with quitRequested
    // set, and the next typed row, which requires it to be false, would fail without this reset.
    App::instance()->stopClosing = false;
    App::instance()->quitRequested = false;
    discardOpen<Invoice>();
    discardOpen<Purchase>();
    discardOpen<Folio>();
    discardOpen<Receipts>();
    // The next three windows part with their typed work in different ways before or during
    // close(): the pay entry is cleared, the employee record is told it may close, and the bills
    // window has its question answered.
    if (PayEntry* w = PayEntry::existing()) {
        w->clear();
        w->close();
    }
    if (EmpEntry* w = EmpEntry::existing()) {
        w->okToClose = true;
        w->close();
    }
    if (Unpaids* u = Unpaids::existing()) {
        // A bill left typed is let go.
        answerNext(QStringLiteral("OKButton"));
        u->close();
        // With nothing typed no question came, and the queued OK would otherwise wait for some
        // later dialog.
        clearModalActions();
    }
    closeEntryWindows();
}
} // namespace

// Runs once for a class, before the first init(), which needs m_file as the book's document.
void ClosingTable::initTestCase() {
    // The company file File > Open chooses and File > Revert reads again.
    m_data = std::make_unique<TempAppData>();
    m_file = m_data->path(QStringLiteral("Stored.ldg"));
    saveBookAs(freshBook(), m_file);
}

// The windows go first and the temporary data last, since the open book's Document is a path
// inside it.
void ClosingTable::cleanupTestCase() {
    closeEveryEntryWindow();
    closeEveryWindow();
    m_data.reset();
}

void ClosingTable::init() {
    LedgerWindow* main =
        freshBook({{"101", "Cash"}, {"102", "Cash on Hand"}, {"301", "Capital"}, {"6200", "Utilities"}});
    // The fields are separated by tabs. The seventh is empty but keeps its tab, or VAToff would
    // move from eighth place to seventh.
    main->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates");
    main->PurchaseAccts = QStringLiteral("102\t201\t510\t609\t511\t220\t");
    main->Document = m_file;
    main->show();
}

void ClosingTable::cleanup() {
    closeEveryEntryWindow();
}

void ClosingTable::typedWorkIsKept_data() {
    addRows(m_kinds, {Escape, CloseBox, Quit, NewBook, OpenBook, Revert});
}

// One body for six ways of losing the work. The answers are queued, the way is taken, and then
// either the question came and everything stands as it was, or nothing was typed and the way went
// through.
void ClosingTable::typedWorkIsKept() {
    QFETCH(QString, kind);
    QFETCH(int, state);
    QFETCH(int, way);
    QFETCH(int, answer);
    // The QFETCH above makes a local string named kind that hides the function, hence the leading
    // ::.
    const Kind k = ::kind(kind);
    App* app = App::instance();
    LedgerWindow* main = LedgerWindow::instance();
    QWidget* w = k.open();
    QVERIFY(w && w->isVisible());
    // setFocus() gives a field the real keyboard focus only in the active window, so the typing,
    // and the leaving of the field by Tab, wait for the activation.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QLineEdit* field = k.field(w);
    typeInto(field, k.typed, State(state));
    // The text is read back and need only contain what was typed, since the field may hold more.
    // This reading, not k.typed, is what the kept text is compared with later.
    const QString typed = field->text();
    if (state != Unchanged) QVERIFY2(typed.contains(k.typed), qPrintable(typed));

    QString asked;
    // The revert's own question comes first, and is agreed to.
    if (way == Revert) answerNext(QStringLiteral("OKButton"));
    // The label is read before the key is sent, because the key closes the question. If no
    // question comes the handler stays queued and asked stays empty.
    whenModal([&asked, answer](QWidget* d) {
        asked = labelText(d, QStringLiteral("StaticText1"));
        QTest::keyClick(d, Qt::Key(answer));
    });
    FileChooserStub chooser;
    // Queued whichever way the row takes; the stub is local and lasts until the row returns.
    chooser.queue(m_file);
    switch (Way(way)) {
    case Escape:
        QTest::keyClick(keyTarget(w), Qt::Key_Escape);
        break;
    case CloseBox:
        pressCloseBox(w);
        break;
    case Quit:
        QTest::keyClick(keyTarget(w), Qt::Key_Q, Qt::ControlModifier);
        break;
    case NewBook:
        app->dispatchMenu(QStringLiteral("FileNew"));
        break;
    case OpenBook:
        app->dispatchMenu(QStringLiteral("FileOpen"));
        break;
    case Revert:
        // Only the main window reverts its book.
        QVERIFY(main->handleMenu(QStringLiteral("FileRevert")));
        break;
    }
    spin();
    const bool asks = state != Unchanged;
    // A typed row uses up its handler, leaving 0; an unchanged row leaves it waiting, so 1. That
    // also holds for File > Revert, where the OK queued first is spent on the revert's own
    // question.
    QCOMPARE(pendingModalActions(), asks ? 0 : 1);
    // The handler holds a reference to the local asked and must not outlive this function. When a
    // check above returns early, cleanup() empties the queue instead.
    clearModalActions();
    QCOMPARE(asked, asks ? k.question : QString());
    // Typed means still open and untouched means closed, for the six ways alike: leaving the book
    // or the program takes the entry window with it.
    QCOMPARE(k.open_now(), asks);
    if (asks) {
        // Kept: the window, what was typed into it, and the book it belongs to.
        QVERIFY(w->isVisible());
        QCOMPARE(field->text(), typed);
        // File > New, Open or Revert gone ahead would have put another main window in place of
        // this one.
        QCOMPARE(LedgerWindow::existing(), main);
        QVERIFY(!app->quitRequested);
    } else if (way == Quit) {
        // Quitting shows here as a flag and does not end the process, so the remaining rows can
        // still run.
        QVERIFY(app->quitRequested);
    } else if (way == NewBook || way == OpenBook || way == Revert) {
        // The new book may arrive after spin() has returned, so this polls. The old main serves
        // only as an address to compare with and is not dereferenced, since its window may be
        // gone.
        QVERIFY(waitFor([main] { return LedgerWindow::existing() && LedgerWindow::existing() != main; }));
    }
}

// ------------------------------------------------------------------ the modal dialogs

namespace {
// Differs from Kind in that open() blocks while the dialog is up. The typing, the closing and the
// dropping must therefore run from an action queued before open() is called.
struct DialogKind {
    // Opens the dialog modally; returns when it has closed.
    std::function<void()> open;
    // The field typed into and what is typed there; the question; whether the typed text
    // was stored (the dialog's OK ran).
    std::function<QLineEdit*(QWidget*)> field;
    QString typed;
    QString question;
    // Reads the book or the personnel settings, not the dialog, so it can be asked after the
    // dialog has closed. The typed text must not occur in a fresh book's setting, or an untouched
    // dialog would seem to have stored it.
    std::function<bool()> stored;
    // Closes the dialog for good, dropping what is left in it.
    std::function<void(QWidget*)> drop;
};

LedgerWindow* mainWindow() {
    return LedgerWindow::instance();
}

void cancelBy(QWidget* d, const char* button) {
    click(d, QString::fromLatin1(button));
}

// As in kind(), the last return takes whatever no branch matched, here "ledger info". Two of the
// stored checks look into Personnel, because the payroll preferences and tax tables are kept there
// and not in the main window.
DialogKind dialogKind(const QString& name) {
    const auto cancel = [](QWidget* d) { cancelBy(d, "CancelButton"); };
    if (name == u"sales tax rates")
        return {[] { SalesTaxes::instance()->ShowModal(); },
                [](QWidget* d) { return static_cast<SalesTaxes*>(d)->NameRate; },
                QStringLiteral("State"),
                Fresh,
                [] { return mainWindow()->SalesTaxRates.join(u'|').contains(u"State"); },
                [](QWidget* d) {
                    // This dialog is let go in two presses, ClearBtn before PushButton1, so that
                    // no typed rate is left in it when it closes.
                    cancelBy(d, "ClearBtn");
                    cancelBy(d, "PushButton1");
                }};
    if (name == u"invoice accounts")
        return {[] { InvAccts::instance()->ShowModal(); },
                [](QWidget* d) { return static_cast<InvAccts*>(d)->Rate; },
                QStringLiteral("6.5"),
                QStringLiteral("Save changes to \"Invoice Accounts\" before closing?"),
                [] { return mainWindow()->InvoiceAccts.contains(u"6.5"); },
                cancel};
    if (name == u"purchase accounts")
        return {[] { PurchAccts::instance()->ShowModal(); },
                [](QWidget* d) { return static_cast<PurchAccts*>(d)->Rate; },
                QStringLiteral("6.5"),
                QStringLiteral("Save changes to \"Purchases Accounts\" before closing?"),
                [] { return mainWindow()->PurchaseAccts.contains(u"6.5"); },
                cancel};
    if (name == u"payroll accounts")
        return {[] { PayAccts::instance()->ShowModal(); },
                [](QWidget* d) { return static_cast<PayAccts*>(d)->PayAcct; },
                QStringLiteral("5"),
                QStringLiteral("Save changes to \"Payroll Accounts\" before closing?"),
                [] { return mainWindow()->PayExpAccts.contains(u'5'); },
                cancel};
    if (name == u"payroll preferences")
        return {[] { PayPrefsWindow::instance()->ShowModal(); },
                [](QWidget* d) { return static_cast<PayPrefsWindow*>(d)->EINfield; },
                QStringLiteral("12-3456789"),
                QStringLiteral("Save changes to \"Payroll Preferences\" before closing?"),
                [] { return Personnel::instance()->PayPrefs.contains(u"12-3456789"); },
                cancel};
    if (name == u"tax tables")
        return {[] { Tables::instance()->ShowModal(); },
                [](QWidget* d) { return static_cast<Tables*>(d)->Allowance; },
                QStringLiteral("7"),
                QStringLiteral("Save changes to \"Tax Tables\" before closing?"),
                [] { return Personnel::instance()->Taxes.join(u'|').contains(u'7'); },
                cancel};
    return {[] { EntityWindow::instance()->ShowModal(); },
            [](QWidget* d) { return static_cast<EntityWindow*>(d)->NameField; },
            QStringLiteral("Kestol Trading"),
            QStringLiteral("Save changes to \"Ledger Info\" before closing?"),
            [] { return mainWindow()->entityData.contains(u"Kestol Trading"); },
            cancel};
}
} // namespace

// A new book for each row: a Return row stores its text, and the next row's stored() would find
// that text if the book were carried over.
void DialogClosingTable::init() {
    LedgerWindow* main =
        freshBook({{"101", "Cash"}, {"102", "Cash on Hand"}, {"301", "Capital"}, {"6200", "Utilities"}});
    main->show();
}

// No dialog is left to close here, since open() returns only once it has gone; the queue and the
// singleton's flag are what a row can leave behind.
void DialogClosingTable::cleanup() {
    clearModalActions();
    App::instance()->stopClosing = false;
}

void DialogClosingTable::typedWorkIsKept_data() {
    addRows(m_kinds, {Escape, CloseBox});
}

// The steps run inside use while k.open() blocks, and bring their findings out through the four
// locals. The comparisons wait until open() has returned, because a QCOMPARE failing inside the
// lambda would return from the lambda alone.
void DialogClosingTable::typedWorkIsKept() {
    QFETCH(QString, kind);
    QFETCH(int, state);
    QFETCH(int, way);
    QFETCH(int, answer);
    const DialogKind k = dialogKind(kind);
    const bool asks = state != Unchanged;
    // Escape leaves the tax rates window open with or without a question: only its Close
    // and its close box close it.
    const bool escapeIgnored = kind == u"sales tax rates" && way == Escape;
    QString asked;
    QString typed;
    QString left;
    bool openAfter = false;
    // Run from the dialog's own loop, not from the answering of it, so the questions it asks
    // in turn are answered too.
    const std::function<void(QWidget*)> use = [&](QWidget* d) {
        QLineEdit* field = k.field(d);
        typeInto(field, k.typed, State(state));
        typed = field->text();
        // Turns null if closing deletes the dialog, so the test for openAfter does not touch a
        // dead pointer.
        QPointer<QWidget> dialog(d);
        // Queued ahead of the notice handler, so that the question takes this one first.
        whenModal([&asked, answer](QWidget* q) {
            asked = labelText(q, QStringLiteral("StaticText1"));
            QTest::keyClick(q, Qt::Key(answer));
        });
        // A notice the dialog's own OK may give once Return saved (a setting still missing);
        // the dialog itself, in front again once the question has gone, is not one.
        std::function<void(QWidget*)> notice = [d, &notice](QWidget* n) {
            if (n == d)
                whenModal(notice);
            else
                click(n, QStringLiteral("OKButton"));
        };
        whenModal(notice);
        if (way == Escape)
            QTest::keyClick(keyTarget(d), Qt::Key_Escape);
        else
            pressCloseBox(d);
        spin();
        openAfter = dialog && dialog->isVisible();
        // A dialog still open has to be dropped here, or k.open() would not return and the test
        // would hang. Its text is read first because drop() may clear it, and the unused handlers
        // are removed so they cannot answer anything that drop() brings up.
        if (openAfter) {
            left = field->text();
            clearModalActions();
            k.drop(d);
        }
    };
    // The zero timer fires once this action has returned and the dialog's loop is running again.
    // With d as its context object, it is cancelled if the dialog is destroyed first.
    whenModal([&use](QWidget* d) { QTimer::singleShot(0, d, [&use, d] { use(d); }); });
    k.open();
    clearModalActions();
    // Take "sales tax rates", typed, Escape: escapeIgnored is true, so asked must be empty, the
    // dialog open and its text unchanged. By the close box the same text must bring the Fresh
    // question.
    QCOMPARE(asked, asks && !escapeIgnored ? k.question : QString());
    if (!asks) {
        // An untouched dialog must have closed, except the tax rates on Escape, and in neither
        // case may the setting hold the text.
        QCOMPARE(openAfter, escapeIgnored);
        QVERIFY(!k.stored());
        return;
    }
    // Kept: in the dialog, still open with what was typed, or stored by the dialog's OK
    // (Return at the save question).
    if (openAfter)
        QCOMPARE(left, typed);
    else
        QVERIFY2(answer == Qt::Key_Return && k.stored(),
                 qPrintable(kind + QStringLiteral(": asked ") + asked));
}

// ------------------------------------------------------------------ one wording

void DiscardWordingTable::init() {
    LedgerWindow* main = freshBook({{"101", "Cash"}, {"301", "Capital"}, {"6200", "Utilities"}});
    // The invoice, purchase, folio and receipts windows are opened in this table too, so the
    // account settings are filled in as ClosingTable::init() does, here with 101 in first place.
    main->InvoiceAccts = QStringLiteral("101\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates");
    main->PurchaseAccts = QStringLiteral("101\t201\t510\t609\t511\t220\t");
    main->show();
}

void DiscardWordingTable::cleanup() {
    closeEveryEntryWindow();
}

void DiscardWordingTable::oneWording_data() {
    QTest::addColumn<QString>("kind");
    // These are the names kind() knows, spelled as its branches have them; "bills" is the one its
    // last return serves.
    for (const char* k :
         {"bank item", "bank item, re-opened", "general entry", "general entry, re-opened", "invoice",
          "purchase", "folio", "cash receipts", "pay entry", "employee record", "bills"})
        QTest::newRow(k) << QString::fromLatin1(k);
}

void DiscardWordingTable::oneWording() {
    QFETCH(QString, kind);
    const Kind k = ::kind(kind);
    QWidget* w = k.open();
    QVERIFY(w && w->isVisible());
    typeInto(k.field(w), k.typed, TypedAndLeft);
    QStringList asked;
    // Takes the four texts while the question is up, in the order of the expected lists below. If
    // no question comes the list stays empty and the comparison fails. Cancel is then pressed,
    // which is why the window must still be open at the end.
    whenModal([&asked](QWidget* d) {
        asked = QStringList{labelText(d, QStringLiteral("StaticText1")),
                            labelText(d, QStringLiteral("StaticText2")),
                            childAs<QPushButton>(d, QStringLiteral("OKButton"))->text(),
                            childAs<QPushButton>(d, QStringLiteral("CancelButton"))->text()};
        click(d, QStringLiteral("CancelButton"));
    });
    QTest::keyClick(keyTarget(w), Qt::Key_Escape);
    spin();
    clearModalActions();
    const QStringList fresh{Fresh, QStringLiteral("This information will be permanently lost."),
                            QStringLiteral("OK"), QStringLiteral("Cancel")};
    const QStringList reopened{Reopened,
                               QStringLiteral("The original entry in the journal will not be changed."),
                               QStringLiteral("OK"), QStringLiteral("Cancel")};
    QCOMPARE(asked, k.question == Reopened ? reopened : fresh);
    QVERIFY(k.open_now());
}

// ------------------------------------------------------------------ the classes

class BankClosingTest : public ClosingTable {
    Q_OBJECT
  public:
    // The string must match a branch of kind() exactly. The test slots are inherited: Qt Test also
    // runs the private slots of base classes.
    BankClosingTest() : ClosingTable({"bank item"}) {}
};
class ReopenedBankClosingTest : public ClosingTable {
    Q_OBJECT
  public:
    ReopenedBankClosingTest() : ClosingTable({"bank item, re-opened"}) {}
};
class GeneralClosingTest : public ClosingTable {
    Q_OBJECT
  public:
    GeneralClosingTest() : ClosingTable({"general entry"}) {}
};
class ReopenedGeneralClosingTest : public ClosingTable {
    Q_OBJECT
  public:
    ReopenedGeneralClosingTest() : ClosingTable({"general entry, re-opened"}) {}
};
class SalesClosingTest : public ClosingTable {
    Q_OBJECT
  public:
    SalesClosingTest() : ClosingTable({"invoice"}) {}
};
class ReceiptsClosingTest : public ClosingTable {
    Q_OBJECT
  public:
    ReceiptsClosingTest() : ClosingTable({"cash receipts"}) {}
};
class PurchaseClosingTest : public ClosingTable {
    Q_OBJECT
  public:
    PurchaseClosingTest() : ClosingTable({"purchase"}) {}
};
class FolioClosingTest : public ClosingTable {
    Q_OBJECT
  public:
    FolioClosingTest() : ClosingTable({"folio"}) {}
};
class PayrollClosingTest : public ClosingTable {
    Q_OBJECT
  public:
    PayrollClosingTest() : ClosingTable({"pay entry"}) {}
};
class EmployeeClosingTest : public ClosingTable {
    Q_OBJECT
  public:
    EmployeeClosingTest() : ClosingTable({"employee record"}) {}
};
class BillsClosingTest : public ClosingTable {
    Q_OBJECT
  public:
    BillsClosingTest() : ClosingTable({"bills"}) {}
};
class SalesSettingsClosingTest : public DialogClosingTable {
    Q_OBJECT
  public:
    // Four dialogs with ten rows apiece make 40. "ledger info" is the name that falls to the last
    // return of dialogKind().
    SalesSettingsClosingTest()
        : DialogClosingTable({"sales tax rates", "invoice accounts", "purchase accounts", "ledger info"}) {}
};
class PayrollSettingsClosingTest : public DialogClosingTable {
    Q_OBJECT
  public:
    // 26 rows: ten each for the preferences and the tax tables, and six for the payroll accounts,
    // which are not tested by leaving the field.
    PayrollSettingsClosingTest()
        : DialogClosingTable({"payroll accounts", "payroll preferences", "tax tables"}) {}
};

// The subclasses are listed and not ClosingTable or DialogClosingTable, whose constructors need a
// list of kinds. The .moc included at the end holds the meta-object code for the Q_OBJECT classes
// defined in this .cpp.
KESTOL_TEST(BankClosingTest)
KESTOL_TEST(ReopenedBankClosingTest)
KESTOL_TEST(GeneralClosingTest)
KESTOL_TEST(ReopenedGeneralClosingTest)
KESTOL_TEST(SalesClosingTest)
KESTOL_TEST(ReceiptsClosingTest)
KESTOL_TEST(PurchaseClosingTest)
KESTOL_TEST(FolioClosingTest)
KESTOL_TEST(PayrollClosingTest)
KESTOL_TEST(EmployeeClosingTest)
KESTOL_TEST(BillsClosingTest)
KESTOL_TEST(SalesSettingsClosingTest)
KESTOL_TEST(PayrollSettingsClosingTest)
KESTOL_TEST(DiscardWordingTable)
#include "ClosingTable.moc"
