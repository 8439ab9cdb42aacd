/*
 * Runs the modal setup of the invoice accounts: builds the form, fills it from the stored record
 * or, when that is empty, from the chart, and writes a new record on OK. The constructor's order
 * matters: controls, then connections, then the snapshot of places in m_places, then the filling
 * and fitting that depend on it. Leaving an account field queues a title check for that field; OK
 * checks all six together, and editFlag keeps the queued check quiet meanwhile. Fields, labels and
 * parts of the record are matched by position.
 */
#include "sales/InvAccts.h"

#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/Pictures.h"
#include "book/BankSide.h"
#include "book/InvoiceAccounts.h"
#include "book/Money.h"
#include "book/ShownFigure.h"
#include "book/Text.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "sales/AccountChecks.h"
#include "sales/SalesTaxes.h"
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Questions.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {
// A notice in the question window, with its OK button only.
void tell(const QString& line1, const QString& line2) {
    InvMessage* m = InvMessage::instance();
    m->CancelButton->hide();
    m->ask(line1, line2);
}

void blackLabel(QLabel* l) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
}
} // namespace

InvAccts::InvAccts() {
    setObjectName(QStringLiteral("InvAccts"));
    form::frame(this, 317, 335, QStringLiteral("Invoice Accounts"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    // The filter installed here is what brings the focus changes of the six account fields to
    // eventFilter. Rate is made outside this helper and goes through m_rate instead.
    auto account = [this](const char* name, int top, const char* number) {
        QLineEdit* f = form::field(this, name, QRect(33, top, 50, 22), QString::fromLatin1(number));
        form::blackOnWhite(f);
        f->installEventFilter(this);
        return f;
    };
    PettyCash = account("PettyCash", 75, "102");
    Receivables = account("Receivables", 100, "110");
    SalesDiscounts = account("SalesDiscounts", 125, "410");
    ShortOver = account("ShortOver", 150, "609");
    Refunds = account("Refunds", 175, "411");
    SalesTax = account("SalesTax", 200, "220");
    Rate = form::field(this, "Rate", QRect(230, 225, 45, 22));
    form::blackOnWhite(Rate);
    m_rate = new FigureFields(this, {});
    m_rate->add(Rate, {QStringLiteral("sales tax rate"), QStringLiteral("#####0.0#"), 4, true});
    Canvas1 = form::canvas(this, "Canvas1", QRect(26, 13, 46, 46), LedgerPad());

    // The left edge of 90 is also the mark by which fitTexts knows a title label. A label placed
    // at another left edge would not be widened for a long title.
    auto title = [this](const char* name, int top, int width, const char* text) {
        QLabel* l = form::label(this, name, QRect(90, top, width, 20), QString::fromLatin1(text), false);
        blackLabel(l);
        return l;
    };
    DiscountsLabel = title("DiscountsLabel", 126, 205, "Sales Discounts");
    folioDates = form::checkBox(this, "folioDates", QRect(33, 259, 262, 20),
                                QStringLiteral("show folio dates when printing"));
    CancelButton = form::button(this, "CancelButton", QRect(74, 295, 78, 20), QStringLiteral("Cancel"));
    OKButton = form::button(this, "OKButton", QRect(164, 295, 78, 20), QStringLiteral("OK"));
    OKButton->setDefault(true);
    PettyCashLabel = title("PettyCashLabel", 76, 205, "Cash on Hand");
    ReceivablesLabel = title("ReceivablesLabel", 101, 205, "Accounts Receivable");
    RefundsLabel = title("RefundsLabel", 176, 130, "Sales Refunds");
    SalesTaxLbl = title("SalesTaxLbl", 201, 130, "Sales Tax Payable");
    SalesTaxRatesBtn =
        form::button(this, "SalesTaxRatesBtn", QRect(90, 227, 140, 20), QStringLiteral("Sales Tax Rates"));
    ShortOverLbl = title("ShortOverLbl", 151, 205, "Short (Over)");
    StaticText1 = form::label(this, "StaticText1", QRect(90, 15, 215, 43),
                              QStringLiteral("These accounts are used by invoices and cash receipts forms.  "
                                             "Modify them to match those on your account chart."),
                              true, 11);
    blackLabel(StaticText1);
    StaticText15 = form::label(this, "StaticText15", QRect(280, 227, 15, 20), QStringLiteral("%"), false);
    StaticText15->hide();
    VAToption = form::checkBox(this, "VAToption", QRect(230, 200, 50, 20), QStringLiteral("VAT"));

    QWidget* order[] = {PettyCash, Receivables, SalesDiscounts, ShortOver, Refunds,          SalesTax,
                        Rate,      folioDates,  CancelButton,   OKButton,  SalesTaxRatesBtn, VAToption};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Bound only now, so the starting texts and states run no handler.
    connect(CancelButton, &QPushButton::clicked, this, &InvAccts::CancelButton_Pressed);
    connect(OKButton, &QPushButton::clicked, this, &InvAccts::OKButton_Pressed);
    connect(SalesTaxRatesBtn, &QPushButton::clicked, this, &InvAccts::SalesTaxRatesBtn_Pressed);
    connect(VAToption, &QCheckBox::toggled, this, &InvAccts::VAToption_ValueChanged);
    setCancelButton(CancelButton);

    // Taken once, before any control is moved. fitTexts starts from these places each time, so
    // running it again does not add one widening to another, and a shorter title lets the dialog
    // shrink back. It must come before Event_Opening, which can toggle VAToption and so call
    // fitTexts.
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o)) m_places.insert(w, w->geometry());
    Event_Opening();
    fitTexts();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    PettyCash->setFocus();
    // Started last, once Event_Opening has put in the stored values, so the program's own filling
    // of the form comes before the watch for typed changes.
    m_changes.watch(this);
}

void InvAccts::fitTexts() {
    constexpr int Width = 317;
    constexpr int Height = 335;
    // How far the title labels (and what stands right of them) move out.
    int wider = 0;
    // The widest shortfall of the six labels sets the widening for the whole form. A title 240
    // pixels wide in the 205 wide PettyCashLabel needs 244, so `wider` is 39 and the dialog
    // becomes 317 + 39 = 356 wide. Titles that all fit leave it at 0, so the form never gets
    // narrower than designed.
    for (QLineEdit* f : accountFields()) {
        QLabel* label = titleLabel(f);
        const int need = label->fontMetrics().horizontalAdvance(label->text()) + 4;
        wider = std::max(wider, need - m_places.value(label).width());
    }
    const QRect note = m_places.value(StaticText1);
    const int noteWidth = note.width() + wider;
    // Measured at the widened width, because a wider note may wrap into fewer lines. If it then
    // needs 55 pixels instead of its 43, `longer` is 12.
    const int longer = std::max(0, StaticText1->heightForWidth(noteWidth) - note.height());

    for (auto it = m_places.cbegin(); it != m_places.cend(); ++it) {
        QWidget* w = it.key();
        QRect r = it.value();
        if (w == StaticText1) {
            r.setSize(QSize(noteWidth, note.height() + longer));
        } else {
            // Only what starts below the note moves down. The note ends at 15 + 43 - 1 = 57, so
            // Canvas1 with its top at 13 stays and PettyCash at 75 moves.
            if (r.top() >= note.bottom()) r.translate(0, longer);
            // The labels beside VAToption and Rate are 130 wide and end at 220, while those two
            // controls start at 230. Moving them by the full widening keeps that gap of 10; the
            // two buttons move by half of it, so they stay about the middle.
            if (qobject_cast<QLabel*>(w) && r.left() == 90)
                r.setWidth(r.width() + wider);
            else if (w == VAToption || w == Rate || w == StaticText15)
                r.translate(wider, 0);
            else if (w == CancelButton || w == OKButton)
                r.translate(wider / 2, 0);
            else if (w == folioDates)
                r.setWidth(r.width() + wider);
        }
        w->setGeometry(r);
    }
    setFixedSize(Width + wider, Height + longer);
}

// The position in this list is the key everywhere: field i goes with label i in titleLabel, part i
// + 1 of the record, role i in roleTitles and InvoiceAccounts::account(i). A field added or moved
// here has to be added or moved in all of them.
QList<QLineEdit*> InvAccts::accountFields() const {
    return {PettyCash, Receivables, SalesDiscounts, ShortOver, Refunds, SalesTax};
}

QLabel* InvAccts::titleLabel(const QLineEdit* accountField) const {
    const QList<QLabel*> labels{PettyCashLabel, ReceivablesLabel, DiscountsLabel,
                                ShortOverLbl,   RefundsLabel,     SalesTaxLbl};
    // Gives nullptr for a field outside the six, such as Rate. The callers in this class use the
    // result unchecked, so they must pass a member of accountFields().
    const qsizetype i = accountFields().indexOf(accountField);
    return i >= 0 ? labels.at(i) : nullptr;
}

QString InvAccts::getAccountTitle(const QString& account, const QString& fallback) const {
    return LedgerWindow::instance()->getAccountTitle(account, fallback);
}

void InvAccts::Event_Opening() {
    // The font is set before the constructor calls fitTexts, which measures the height of this
    // note.
    QFont f = StaticText1->font();
    f.setPointSize(10);
    StaticText1->setFont(f);
    App::instance()->isChartOpen();
    const QString record = LedgerWindow::instance()->InvoiceAccts;
    const QList<QLineEdit*> fields = accountFields();
    if (record.isEmpty()) {
        // Not set up yet: a role the chart already holds an account for proposes that
        // account, so accepting adds nothing beside it.
        const QStringList roles = InvoiceAccounts::roleTitles();
        for (int i = 0; i < fields.size(); ++i) {
            const QString found = chartAccountForRole(*accountChart()->model(), roles.at(i));
            // A role without an account in the chart keeps the starting number and caption the
            // constructor gave it.
            if (found.isEmpty()) continue;
            fields.at(i)->setText(field(found, 1));
            titleLabel(fields.at(i))->setText(field(found, 2));
        }
        // Nothing is stored yet, so the rate, the VAT box and the folio dates box stay as they
        // were built.
        return;
    }
    for (int i = 0; i < fields.size(); ++i) {
        // An empty field leaves the starting number and caption alone.
        const QString number = field(record, i + 1);
        if (number.isEmpty()) continue;
        fields.at(i)->setText(number);
        QLabel* label = titleLabel(fields.at(i));
        label->setText(getAccountTitle(number, label->text()));
    }
    const InvoiceAccounts settings = InvoiceAccounts::read(record);
    if (!settings.taxRate.isEmpty()) Rate->setText(settings.taxRate);
    // Comes after the titles are looked up. When the stored switch is on, the box toggles and
    // VAToption_ValueChanged puts "VAT Tax Payable" over the title found above; when it is off,
    // nothing toggles and the found title stays.
    VAToption->setChecked(settings.vat);
    folioDates->setChecked(settings.folioDates);
}

void InvAccts::OKButton_Pressed() {
    // A rate that is not accepted stops here, before any flag changes, and the dialog stays open.
    if (!m_rate->accepted()) return;
    acctsAreSet = false;
    // Raised before the focus is cleared below. When Enter presses the default button, an account
    // field may still hold the focus; clearing it makes eventFilter queue account_FocusLost, which
    // returns at once while this flag is up.
    editFlag = true;
    // The field being left gets its leaving step whether or not the window system sends
    // the focus change (a window not active receives none).
    if (focusWidget() == Rate) Rate_FocusLost();
    if (QWidget* focused = focusWidget()) focused->clearFocus();

    QList<SettingsAccount> accounts;
    for (QLineEdit* f : accountFields())
        accounts.append(SettingsAccount{f->text(), titleLabel(f)->text()});
    // Every account is looked at before any of them reaches the chart.
    if (const int unfit = firstUnfitAccount(accounts); unfit >= 0) {
        tell(QStringLiteral("Each account must be an account number."),
             QStringLiteral("Please enter the number of the ") + accounts.at(unfit).title +
                 QStringLiteral(" account."));
        // Lowered only after the notice has been answered. The dialog stays open from here, so
        // leaving a field must ask about its title again.
        editFlag = false;
        accountFields().at(unfit)->setFocus();
        accountFields().at(unfit)->selectAll();
        return;
    }
    // The receipts deposit cash on hand into the bank: the bank as its own cash on hand
    // would make deposits that move nothing and can never be reconciled.
    if (const QStringList refusal =
            bankSettingRefusal(PettyCash->text(), QStringLiteral("Cash on Hand"),
                               QStringLiteral("holds the cash until it is deposited"));
        !refusal.isEmpty()) {
        tell(refusal.at(0), refusal.at(1));
        editFlag = false;
        PettyCash->setFocus();
        PettyCash->selectAll();
        return;
    }
    // By the time this returns true, the missing accounts are in the chart. `accounts` keeps its
    // length and order, so index i still belongs to field i, though its title may now be the
    // chart's.
    if (checkTheChart(accounts, chartTitleQuestion())) {
        const QList<QLineEdit*> fields = accountFields();
        InvoiceAccounts settings = InvoiceAccounts::starting();
        for (int i = 0; i < fields.size(); ++i) {
            titleLabel(fields.at(i))->setText(accounts.at(i).title);
            settings.account(i) = accounts.at(i).number;
        }
        fitTexts();
        settings.taxRate = Rate->text();
        settings.vat = VAToption->isChecked();
        settings.folioDates = folioDates->isChecked();

        LedgerWindow* main = LedgerWindow::instance();
        // The numbers of the books closed before this one are no setting of the dialog:
        // they stay as they are.
        const InvoiceAccounts stored = InvoiceAccounts::fromSettings(main->InvoiceAccts);
        settings.invoicesBefore = stored.invoicesBefore;
        settings.receiptsBefore = stored.receiptsBefore;
        // Replaces the whole record, so a setting not copied into `settings` above would fall back
        // to its value from starting().
        main->InvoiceAccts = settings.record();
        main->setChanged(true);
        acctsAreSet = true;
        // The hooks run after the new record is in place, so one that reads InvoiceAccts finds the
        // new settings. Either slot may be empty, hence the test before the call.
        if (main->Sales->isVisibleTo(main))
            if (const auto& retotal = pendingWindows().retotalInvoice) retotal(settings.taxRate);
        if (main->Retail->isVisibleTo(main))
            if (const auto& show = pendingWindows().showReceipts) show();
    } else {
        // Refusing a chart title ends the setup and closes the dialog with acctsAreSet still
        // false, unlike the two refusals above, which send the user back to a field.
        tell(QStringLiteral("Invoice accounts setup was cancelled."), QString());
    }
    // A check queued by clearing the focus may run only after this handler. The flag is down by
    // then, but close() has been called and the isClosed() test in account_FocusLost stops it.
    editFlag = false;
    m_changes.forget();
    close();
}

void InvAccts::CancelButton_Pressed() {
    // Stays up after the handler, so a field check still waiting in the event loop asks nothing
    // once Cancel is pressed.
    editFlag = true;
    ButtonPressed = QStringLiteral("Cancel");
    m_changes.forget();
    close();
}

void InvAccts::SalesTaxRatesBtn_Pressed() {
    SalesTaxes::instance()->ShowModal();
}

void InvAccts::VAToption_ValueChanged() {
    SalesTaxLbl->setText(VAToption->isChecked() ? QStringLiteral("VAT Tax Payable")
                                                : QStringLiteral("Sales Tax Payable"));
    // The two captions differ in length, so the form is fitted again. With no places recorded yet,
    // fitTexts would take every label's designed width as 0.
    if (!m_places.isEmpty()) fitTexts();
}

void InvAccts::Rate_FocusLost() {
    m_rate->leave(Rate);
}

void InvAccts::account_FocusReceived(QLineEdit* accountField) {
    AnInvoiceAccount = accountField->text();
}

void InvAccts::account_FocusLost(QLineEdit* accountField, const QString& savedNumber) {
    // Once OK or Cancel has been pressed, OK's own check speaks for every field.
    if (editFlag || isClosed()) return;
    QLabel* label = titleLabel(accountField);
    // The label's own text is the fallback, so a number without a title in the chart compares
    // equal below and raises no question.
    const QString chartTitle = getAccountTitle(accountField->text(), label->text());
    if (textEq(chartTitle, label->text())) return;
    const QString answer = InvMessage::instance()->ask(
        QStringLiteral("This account is already in the account chart."),
        QStringLiteral("Do you wish to use ") + chartTitle + QStringLiteral(" for ") + label->text() + u'?');
    // Either answer leaves number and label in agreement: OK brings the label to the chart's
    // title, anything else brings the number back to the one the label stood for.
    if (textEq(answer, u"OK")) {
        label->setText(chartTitle);
        fitTexts();
    } else
        accountField->setText(savedNumber);
}

// Only observes: every path passes the event on to KDialog, so the fields handle their focus as
// usual.
bool InvAccts::eventFilter(QObject* watched, QEvent* event) {
    const bool in = event->type() == QEvent::FocusIn;
    if (!in && event->type() != QEvent::FocusOut) return KDialog::eventFilter(watched, event);
    auto* f = qobject_cast<QLineEdit*>(watched);
    const bool accountField = f && accountFields().contains(f);
    if (in) {
        if (accountField) account_FocusReceived(f);
        return KDialog::eventFilter(watched, event);
    }
    // The focus going with the window (a question coming up over it) is no leaving of
    // the field.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return KDialog::eventFilter(watched, event);
    if (accountField) {
        // Asked once the focus has settled, never from inside the focus change; the
        // number to put back is the one this field took the focus with.
        QPointer<QLineEdit> left(f);
        // Copied now because the member is shared by all six fields. Going from PettyCash with 102
        // to Receivables with 110 sends the second field its FocusIn before the timer fires, and
        // AnInvoiceAccount then holds 110.
        const QString saved = AnInvoiceAccount;
        // With `this` as context the call is dropped if the dialog is destroyed first; the
        // QPointer covers the field in the same way.
        QTimer::singleShot(0, this, [this, left, saved] {
            if (left) account_FocusLost(left, saved);
        });
    }
    return KDialog::eventFilter(watched, event);
}

void InvAccts::runModal() {
    instance()->ShowModal();
}

void installSalesSettings() {
    // A slot already filled (a test's stand-in) is kept.
    PendingWindows& p = pendingWindows();
    if (!p.salesAccountSettings) p.salesAccountSettings = [] { InvAccts::runModal(); };
}

bool InvAccts::keepsTypedWork() {
    return m_changes.keep(this, OKButton);
}
