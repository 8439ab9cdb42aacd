/*
 * Edits the account numbers that purchases are posted to and stores them in the ledger as one
 * tab-separated record. Event_Opening fills the fields from that record, or proposes accounts from
 * the chart when there is none yet. While the user moves between fields, eventFilter notes a
 * number on entry and compares its chart title with the caption on leaving; OKButton_Pressed runs
 * the same check by hand for the field still being edited. It then checks the five listed accounts
 * together and builds the record only if none is refused. m_asking is shared by these paths and
 * keeps focus changes caused by the dialog's own actions from raising further questions.
 */
#include "purchases/PurchAccts.h"

#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/Pictures.h"
#include "book/InvoiceAccounts.h"
#include "book/Money.h"
#include "book/PurchaseOrder.h"
#include "book/SalesTaxRates.h"
#include "book/ShownFigure.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "purchases/Purchase.h"
#include "sales/AccountChecks.h"
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Questions.h"

#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

PurchAccts::PurchAccts() {
    setObjectName(QStringLiteral("PurchAccts"));
    form::frame(this, 325, 278, QStringLiteral("Purchases Accounts"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    buildForm();
    form::centreOverFront(this);
    Event_Opening();
    // Watching starts last, once the fields hold their opening values.
    m_changes.watch(this);
}

void PurchAccts::buildForm() {
    Canvas1 = form::canvas(this, "Canvas1", QRect(26, 13, 46, 46), LedgerPad());
    StaticText1 = form::label(
        this, "StaticText1", QRect(90, 15, 215, 43),
        QStringLiteral("These accounts are used by purchase order forms.  Modify them to match those on your "
                       "account chart."),
        true, 11);
    // The number given here is a default. It stays in the field when neither the book's record nor
    // the chart offers another account for this row.
    PettyCash = form::field(this, "PettyCash", QRect(33, 75, 50, 22), QStringLiteral("102"));
    PettyCashLabel =
        form::label(this, "PettyCashLabel", QRect(90, 76, 205, 20), QStringLiteral("Cash on Hand"), false);
    // Despite the member's name this row is Accounts Payable, and SalesDiscounts below holds the
    // purchases discounts. Go by the captions when changing either.
    Receivables = form::field(this, "Receivables", QRect(33, 100, 50, 22), QStringLiteral("201"));
    ReceivablesLabel = form::label(this, "ReceivablesLabel", QRect(90, 101, 205, 20),
                                   QStringLiteral("Accounts Payable"), false);
    SalesDiscounts = form::field(this, "SalesDiscounts", QRect(33, 125, 50, 22), QStringLiteral("510"));
    DiscountsLabel = form::label(this, "DiscountsLabel", QRect(90, 126, 205, 20),
                                 QStringLiteral("Purchases Discounts"), false);
    ShortOver = form::field(this, "ShortOver", QRect(33, 150, 50, 22), QStringLiteral("609"));
    ShortOverLbl =
        form::label(this, "ShortOverLbl", QRect(90, 151, 205, 20), QStringLiteral("Short (Over)"), false);
    Refunds = form::field(this, "Refunds", QRect(33, 175, 50, 22), QStringLiteral("511"));
    // As wide as the other captions, so a long chart title shows whole.
    RefundsLabel = form::label(this, "RefundsLabel", QRect(90, 176, 205, 20),
                               QStringLiteral("Purchases Returns"), false);
    SalesTax = form::field(this, "SalesTax", QRect(33, 200, 50, 22), QStringLiteral("220"));
    SalesTaxLbl =
        form::label(this, "SalesTaxLbl", QRect(90, 201, 130, 20), QStringLiteral("Sales Tax Payable"), false);
    Rate = form::field(this, "Rate", QRect(232, 200, 45, 22));
    StaticText15 = form::label(this, "StaticText15", QRect(282, 201, 15, 20), QStringLiteral("%"), false);
    // The tax row is hidden but not idle: the opening still fills these fields and OK still writes
    // the tax account and the rate into the record.
    for (QWidget* w : std::initializer_list<QWidget*>{SalesTax, SalesTaxLbl, Rate, StaticText15})
        w->setVisible(false);
    CancelButton = form::button(this, "CancelButton", QRect(74, 238, 78, 20), QStringLiteral("Cancel"));
    OKButton = form::button(this, "OKButton", QRect(164, 234, 78, 20), QStringLiteral("OK"));
    // Enter presses OK, while Cancel is registered separately as the button that stands for
    // leaving.
    OKButton->setDefault(true);
    setCancelButton(CancelButton);
    // A click on a button leaves the focus where it is: the button's own handler decides
    // which account checks run, not the click's focus change.
    for (QPushButton* b : {CancelButton, OKButton})
        b->setFocusPolicy(Qt::TabFocus);

    // The chain follows the members' names and not their places on the form. Tab passes over the
    // hidden tax fields.
    setTabOrder(CancelButton, OKButton);
    setTabOrder(OKButton, PettyCash);
    setTabOrder(PettyCash, Rate);
    setTabOrder(Rate, Receivables);
    setTabOrder(Receivables, Refunds);
    setTabOrder(Refunds, SalesDiscounts);
    setTabOrder(SalesDiscounts, SalesTax);
    setTabOrder(SalesTax, ShortOver);

    // Rate is missing here on purpose of its kind: it is a figure and not an account, and m_rate
    // looks after it.
    for (QLineEdit* f : {PettyCash, Receivables, SalesDiscounts, ShortOver, Refunds, SalesTax})
        f->installEventFilter(this);
    m_rate = new FigureFields(this, {});
    m_rate->add(Rate, {QStringLiteral("sales tax rate"), QStringLiteral("#####0.0#"), 4, true});
    connect(CancelButton, &QPushButton::clicked, this, &PurchAccts::CancelButton_Pressed);
    connect(OKButton, &QPushButton::clicked, this, &PurchAccts::OKButton_Pressed);
}

// The order is that of the stored record: row k is field k + 1, both when reading and when
// writing. Reordering the rows would give existing books the wrong accounts. The sales tax account
// is not among them; it follows as field 6 and the rate as field 7.
QList<QPair<QLineEdit*, QLabel*>> PurchAccts::accountRows() const {
    return {{PettyCash, PettyCashLabel},
            {Receivables, ReceivablesLabel},
            {SalesDiscounts, DiscountsLabel},
            {ShortOver, ShortOverLbl},
            {Refunds, RefundsLabel}};
}

void PurchAccts::Event_Opening() {
    QFont f = StaticText1->font();
    f.setPointSize(10);
    StaticText1->setFont(f);
    // The explanation shows whole: when its lines need more room than the form gives,
    // the rows below move down and the window grows by as much.
    const int needed = std::max(43, StaticText1->heightForWidth(StaticText1->width()));
    StaticText1->resize(StaticText1->width(), needed);
    // With the text at y 15 and 43 high, bottom() is 57, and 57 + 6 - 75 gives -12, so nothing
    // moves. A text 60 high has its bottom at 74 and gives 5: the rows go down by 5 and the window
    // grows by 5.
    const int overflow = StaticText1->geometry().bottom() + 6 - PettyCash->y();
    if (overflow > 0) {
        // Read before the loop, because PettyCash is itself one of the widgets moved. Reading its
        // place inside the loop would shift the limit and leave later widgets of the first row
        // behind.
        const int firstRow = PettyCash->y();
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->y() >= firstRow) w->move(w->x(), w->y() + overflow);
        setFixedSize(width(), height() + overflow);
    }
    App::instance()->isChartOpen();
    LedgerWindow* main = LedgerWindow::instance();
    if (main->PurchaseAccts.isEmpty()) {
        // Not set up yet: a role the chart already holds an account for proposes that
        // account, so accepting adds nothing beside it.
        const auto rows = accountRows();
        for (int k = 0; k < rows.size(); ++k) {
            // The caption serves as the name of the role to look for. A row without a match keeps
            // its default number and caption.
            const QString found = chartAccountForRole(*accountChart()->model(), rows[k].second->text());
            if (found.isEmpty()) continue;
            rows[k].first->setText(field(found, 1));
            rows[k].second->setText(field(found, 2));
        }
        // The sales tax account is shared with the invoice settings, so the one named there comes
        // first and the chart is searched only when there is none. Both branches give the number,
        // a tab and the title, which lets the lines below read them alike.
        const QString taxAccount = field(main->InvoiceAccts, 6);
        const QString found = taxAccount.isEmpty()
                                  ? chartAccountForRole(*accountChart()->model(), SalesTaxLbl->text())
                                  : taxAccount + u'\t' + getAccountTitle(taxAccount, SalesTaxLbl->text());
        if (!found.isEmpty()) {
            SalesTax->setText(field(found, 1));
            SalesTaxLbl->setText(field(found, 2));
        }
        return;
    }
    const PurchaseAccounts stored = PurchaseAccounts::fromRecord(main->PurchaseAccts);
    const auto rows = accountRows();
    for (int k = 0; k < rows.size(); ++k) {
        const QString account = stored.field(k + 1);
        // A number missing from the record leaves the form's default in place and does not blank
        // the field.
        if (account.isEmpty()) continue;
        rows[k].first->setText(account);
        rows[k].second->setText(getAccountTitle(account, rows[k].second->text()));
    }
    // Read from the invoice settings here as well, not from fields 6 and 7 of the purchase record.
    const QString taxAccount = field(main->InvoiceAccts, 6);
    if (!taxAccount.isEmpty()) {
        SalesTax->setText(taxAccount);
        SalesTaxLbl->setText(getAccountTitle(taxAccount, SalesTaxLbl->text()));
    }
    const QString rate = field(main->InvoiceAccts, 7);
    if (!rate.isEmpty()) Rate->setText(rate);
}

// Searches the chart for the number, in column 0, and gives the title in column 1 of the first
// match. An unknown number returns the fallback; callers pass the present caption, so an account
// the chart lacks looks like one whose title already agrees.
QString PurchAccts::getAccountTitle(const QString& account, const QString& fallback) {
    ListBox* chart = accountChart();
    for (int r = 0; r < chart->rowCount(); ++r) {
        if (textEq(chart->cell(r, 0), account)) return chart->cell(r, 1);
        // Lets other events run during a long search, so handlers of this window may run before it
        // ends. The row count is read anew on each pass for the same reason that the chart could
        // change meanwhile.
        yieldToEvents();
    }
    return fallback;
}

// ------------------------------------------------------------------ closing

void PurchAccts::CancelButton_Pressed() {
    editFlag = true;
    // Dropped before close(), so that closing finds no typed changes to ask about.
    m_changes.forget();
    close();
}

void PurchAccts::OKButton_Pressed() {
    // An unaccepted rate ends the attempt before anything is touched, and the dialog stays open.
    if (!m_rate->accepted()) return;
    // Stays false until the record is stored, and near the end it decides whether the cancelled
    // notice appears.
    AcctsAreSet = false;
    editFlag = true;
    // The field being edited ends its edit: its own check runs first.
    if (QWidget* f = focusWidget()) {
        // A click on OK leaves the focus in the field, so no focus event has checked it yet. When
        // OK was reached with Tab, the focus is on the button, none of these match, and the check
        // has already run.
        for (const auto& [field, label] : accountRows())
            if (f == field) accountFocusLost(field, label);
        if (f == SalesTax) accountFocusLost(SalesTax, SalesTaxLbl);
        if (f == Rate) Rate_FocusLost();
        // clearFocus sends a focus-out whose reason is one eventFilter accepts. Without the flag
        // the same question would come up twice.
        m_asking = true; // the focus change itself asks nothing more
        f->clearFocus();
        m_asking = false;
    }

    const auto rows = accountRows();
    // A working copy of numbers and titles. The captions and the record are written from it
    // further down, and only when the setup is accepted.
    QList<SettingsAccount> accounts;
    for (const auto& [field, label] : rows)
        accounts.append(SettingsAccount{field->text(), label->text()});
    QString refusal;
    bool refused = false;
    // Every number is looked at before any question about the chart is asked.
    if (const int unfit = firstUnfitAccount(accounts); unfit >= 0) {
        const SettingsAccount& a = accounts.at(unfit);
        refusal = a.number.isEmpty()
                      ? QStringLiteral("\"") + a.title + QStringLiteral("\" needs an account number.")
                      : QStringLiteral("\"") + a.number + QStringLiteral("\" is not an account number.");
        refused = true;
    } else {
        // The accounts the chart lacks join it only once the whole setup is taken.
        refused = !::checkTheChart(accounts, chartTitleQuestion());
    }
    QString record;
    // After a refusal the record stays empty and the captions are not rewritten from the list.
    if (!refused) {
        for (int k = 0; k < rows.size(); ++k) {
            rows[k].second->setText(accounts.at(k).title);
            if (k > 0) record += u'\t';
            record += accounts.at(k).number;
        }
    }

    LedgerWindow* main = LedgerWindow::instance();
    if (!refused) {
        // With the form's default accounts and a rate of 6.25 the fields read 102, 201, 510, 609,
        // 511, 220, 6.25. The tab before the rate is added even when the rate is empty, so a
        // number that follows remains field 8.
        record += u'\t' + SalesTax->text() + u'\t' + Rate->text();
        // The number of the books closed before this one is no setting of the dialog: it
        // stays as it is.
        if (const QString before = PurchaseAccounts::fromRecord(main->PurchaseAccts).purchasesBefore;
            !before.isEmpty())
            record += u'\t' + before;
        main->PurchaseAccts = record;
        main->setChanged(true);
        AcctsAreSet = true;
        // An open purchase is brought forward only when the ledger is showing its purchases. If
        // there is none, a blank one dated today is tried, and that may yield nothing, hence the
        // second test of p.
        if (main->Purchases && main->Purchases->isVisibleTo(main)) {
            Purchase* p = Purchase::existing();
            if (!p) p = Purchase::blankOpening(QDate::currentDate());
            if (p) {
                showInFront(p);
                // A rate in the settings taxes the purchase under the name the list gives
                // it; none leaves the purchase the tax it charges.
                if (const QString rate = ::field(record, 7); !rate.isEmpty()) {
                    p->showTax(startingTaxRate(rate, main->SalesTaxRates));
                    // Comes after showTax, so the total is worked out with the new rate.
                    p->totalPurchase();
                }
            }
        }
    }
    if (!AcctsAreSet) {
        InvMessage* m = InvMessage::instance();
        m->CancelButton->setVisible(false);
        // An unfit number gives its reason in the second text. When the chart check was what
        // refused, that text is empty and the heading stands alone.
        m->ask(QStringLiteral("Purchase accounts setup was cancelled."), refusal);
    }
    editFlag = false;
    // The typed entries are given up even after a refusal, so the close below raises no question
    // about them.
    m_changes.forget();
    close();
}

// ------------------------------------------------------------------ account checks

void PurchAccts::accountFocusReceived(QLineEdit* field) {
    // Remembers the number as it was on entry, for accountFocusLost to put back. One variable is
    // enough because one field has the focus at a time.
    AnInvoiceAccount = field->text();
}

void PurchAccts::accountFocusLost(QLineEdit* field, QLabel* label) {
    // Copied before the search and the question, since both can let events run, and another field
    // gaining the focus would overwrite AnInvoiceAccount.
    const QString previous = AnInvoiceAccount;
    const QString title = getAccountTitle(field->text(), label->text());
    // While OK or Cancel is at work, the cash account raises no question.
    if (field == PettyCash && editFlag) return;
    // Also ends the check for a number the chart does not know, because the search then returned
    // the caption itself.
    if (textEq(title, label->text())) return;
    m_asking = true;
    const QString word =
        InvMessage::instance()->ask(QStringLiteral("This account is already in the account chart."),
                                    QStringLiteral("Do you wish to use ") + title + QStringLiteral(" for ") +
                                        label->text() + QStringLiteral("?"));
    m_asking = false;
    if (textEq(word, u"Cancel"))
        field->setText(previous);
    else if (textEq(word, u"OK"))
        label->setText(title);
}

void PurchAccts::Rate_FocusLost() {
    m_rate->leave(Rate);
}

bool PurchAccts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (QLineEdit* f : {PettyCash, Receivables, SalesDiscounts, ShortOver, Refunds, SalesTax})
            if (watched == f) accountFocusReceived(f);
    } else if (event->type() == QEvent::FocusOut && !m_asking && !isClosed()) {
        // Only the user's own moves count: a question coming up or the window going
        // away takes the focus too, and must not ask again.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a context menu takes the focus for a reason not
        // listed here, so the check waits until the user really leaves the field.
        if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::MouseFocusReason ||
            why == Qt::OtherFocusReason || why == Qt::ShortcutFocusReason) {
            for (const auto& [field, label] : accountRows())
                if (watched == field) accountFocusLost(field, label);
            if (watched == SalesTax) accountFocusLost(SalesTax, SalesTaxLbl);
        }
    }
    // The event is passed on in every case; the filter only observes, and the fields still handle
    // their own focus.
    return KDialog::eventFilter(watched, event);
}

bool PurchAccts::keepsTypedWork() {
    return m_changes.keep(this, OKButton);
}
