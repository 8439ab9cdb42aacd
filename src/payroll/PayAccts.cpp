/*
 * Shows the payroll account numbers beside their titles and settles them against the book's chart
 * before storing them. Opening fills the fields from the ledger window's two texts; from then on
 * the event filter notes a field's number when it takes the focus and checks it when the user
 * leaves, which may bring up a question. OK runs that check for the field being edited, refuses
 * the bank as wages payable, then settles row after row and stores only when no row failed. The
 * order of accountRows doubles as the account index throughout, and m_asking keeps one question
 * from setting off another.
 */
#include "payroll/PayAccts.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "book/BankSide.h"
#include "book/PayrollAccounts.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "ui/Form.h"
#include "ui/dialogs/Questions.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The top left corner of GroupBox3 in the window. It must stay equal to the position given to the
// box in buildForm, or the controls inside shift against the rest.
constexpr QPoint BoxOrigin(26, 125);
} // namespace

bool refusedBankWagesPayable(const QString& account) {
    const QStringList refusal =
        bankSettingRefusal(account, QStringLiteral("Wages Payable"),
                           QStringLiteral("holds the net pay until the paychecks are written"));
    // An empty list means the account is accepted; otherwise it holds the two texts of the notice.
    if (refusal.isEmpty()) return false;
    PayMessage* notice = PayMessage::instance();
    // The notice only informs, so it has no choice to offer.
    notice->CancelButton->setVisible(false);
    notice->ask(refusal.at(0), refusal.at(1));
    return true;
}

PayAccts::PayAccts() {
    setObjectName(QStringLiteral("PayAccts"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    form::frame(this, 325, 479, QStringLiteral("Payroll Accounts"));
    buildForm();
    form::showCaptionsWhole(this);
    form::centreOverFront(this);
    // The fields must exist before the stored numbers go in, and watching for typed changes starts
    // only after that fill.
    Event_Opening();
    m_changes.watch(this);
}

void PayAccts::buildForm() {
    // Children of the group box are placed relative to it, while the numbers below are window
    // positions: (33, 145) becomes (7, 20) inside the box.
    auto inBox = [](int x, int y, int w, int h) { return QRect(QPoint(x, y) - BoxOrigin, QSize(w, h)); };
    auto title = [](QWidget* parent, const char* name, QRect r, const QString& text) {
        return form::label(parent, name, r, text, false);
    };
    // The numbers given to the fields here are proposals. Event_Opening replaces one only where
    // the book has an account stored for that role.
    PayAcct = form::field(this, "PayAcct", QRect(33, 75, 50, 22), QStringLiteral("701"));
    ExemptPayAcct = form::field(this, "ExemptPayAcct", QRect(33, 100, 50, 22), QStringLiteral("217"));
    GroupBox3 = new QGroupBox(QStringLiteral("Deductions"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(26, 125, 265, 153);
    QWidget* box = GroupBox3;
    FederalAcct = form::field(box, "FederalAcct", inBox(33, 145, 50, 22), QStringLiteral("210"));
    FICAacct = form::field(box, "FICAacct", inBox(33, 170, 50, 22), QStringLiteral("211"));
    StateAcct = form::field(box, "StateAcct", inBox(33, 195, 50, 22), QStringLiteral("212"));
    BenefitsAcct = form::field(box, "BenefitsAcct", inBox(33, 220, 50, 22), QStringLiteral("704"));
    AdvAcct = form::field(box, "AdvAcct", inBox(33, 245, 50, 22), QStringLiteral("109"));
    AdvLbl = title(box, "AdvLbl", inBox(90, 246, 200, 20), QStringLiteral("Employee Advances"));
    BenefitsLbl = title(box, "BenefitsLbl", inBox(90, 221, 200, 20), QStringLiteral("Employee Benefits"));
    FedLbl = title(box, "FedLbl", inBox(90, 146, 200, 20), QStringLiteral("Federal Withholding"));
    FICALbl = title(box, "FICALbl", inBox(90, 171, 200, 20), QStringLiteral("FICA and Medicare Taxes"));
    StateLbl = title(box, "StateLbl", inBox(90, 196, 200, 20), QStringLiteral("State Withholding"));
    // A label, not a field: it repeats the federal withholding number and has no row of its own in
    // accountRows.
    EICAcct = title(this, "EICAcct", QRect(33, 286, 50, 20), QStringLiteral("210"));
    NetAcct = form::field(this, "NetAcct", QRect(33, 310, 50, 22), QStringLiteral("216"));
    PayTaxes = form::field(this, "PayTaxes", QRect(33, 350, 50, 22), QStringLiteral("702"));
    FUTA = form::field(this, "FUTA", QRect(33, 375, 50, 22), QStringLiteral("213"));
    SUTA = form::field(this, "SUTA", QRect(33, 400, 50, 22), QStringLiteral("214"));
    CancelButton = form::button(this, "CancelButton", QRect(122, 435, 78, 20), QStringLiteral("Cancel"));
    OKButton = form::button(this, "OKButton", QRect(212, 435, 78, 20), QStringLiteral("OK"));
    OKButton->setDefault(true);
    setCancelButton(CancelButton);
    // A click on a button leaves the focus in its field: OK settles that field itself.
    for (QPushButton* b : {CancelButton, OKButton})
        b->setFocusPolicy(Qt::TabFocus);
    Canvas1 = form::canvas(this, "Canvas1", QRect(26, 13, 46, 46), LedgerPad());
    EICLbl = title(this, "EICLbl", QRect(90, 286, 205, 20), QStringLiteral("Advanced Earned Income Credit"));
    ExemptPayLbl =
        title(this, "ExemptPayLbl", QRect(90, 101, 205, 20), QStringLiteral("Employee Pre-Tax Deductions"));
    FUTALbl = title(this, "FUTALbl", QRect(90, 376, 205, 20), QStringLiteral("FUTA Taxes Payable"));
    GrossPayLbl = title(this, "GrossPayLbl", QRect(90, 76, 205, 20), QStringLiteral("Payroll Expense"));
    NetLbl = title(this, "NetLbl", QRect(90, 311, 205, 20), QStringLiteral("Wages Payable"));
    PayTaxLbl = title(this, "PayTaxLbl", QRect(90, 351, 205, 20), QStringLiteral("Payroll Taxes"));
    StaticText1 =
        form::label(this, "StaticText1", QRect(90, 15, 215, 43),
                    QStringLiteral("These accounts will be reserved for payroll.  You may use these "
                                   "account numbers or change them to your own."),
                    true, 11);
    SUTALbl = title(this, "SUTALbl", QRect(90, 401, 205, 20), QStringLiteral("SUTA Taxes Payable"));
    // The explanation shows whole: what lies below moves down as far as it needs.
    form::growToShow(this, {StaticText1});

    // Tab follows the screen from top to bottom. This differs from accountRows, where
    // ExemptPayAcct comes last, so neither order can stand in for the other.
    const QList<QWidget*> order{PayAcct,      ExemptPayAcct, FederalAcct, FICAacct, StateAcct,
                                BenefitsAcct, AdvAcct,       NetAcct,     PayTaxes, FUTA,
                                SUTA,         CancelButton,  OKButton};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    for (const auto& [field, label] : accountRows()) {
        form::blackOnWhite(field);
        field->installEventFilter(this);
    }
    // The earned income credit is carried on the federal withholding account.
    connect(FederalAcct, &QLineEdit::textChanged, EICAcct, &QLabel::setText);
    connect(CancelButton, &QPushButton::clicked, this, &PayAccts::CancelButton_Pressed);
    connect(OKButton, &QPushButton::clicked, this, &PayAccts::OKButton_Pressed);
}

// A row's position is its PayrollAccounts::Account value and its index in the accounts array:
// FICAacct is row 2 and reads and writes accounts[2]. Moving a row here would store numbers under
// the wrong role.
QList<QPair<QLineEdit*, QLabel*>> PayAccts::accountRows() const {
    return {{PayAcct, GrossPayLbl}, {FederalAcct, FedLbl},        {FICAacct, FICALbl},
            {StateAcct, StateLbl},  {BenefitsAcct, BenefitsLbl},  {AdvAcct, AdvLbl},
            {NetAcct, NetLbl},      {PayTaxes, PayTaxLbl},        {FUTA, FUTALbl},
            {SUTA, SUTALbl},        {ExemptPayAcct, ExemptPayLbl}};
}

void PayAccts::Event_Opening() {
    App::instance()->isChartOpen();
    LedgerWindow* main = LedgerWindow::instance();
    const PayrollAccounts stored = PayrollAccounts::read(main->PayExpAccts, main->PayAccruals);
    const auto rows = accountRows();
    for (int k = 0; k < rows.size(); ++k) {
        const QString& account = stored.accounts[std::size_t(k)];
        // An account the book has not set keeps the number and title proposed by buildForm.
        if (account.isEmpty()) continue;
        rows[k].first->setText(account);
        // The label takes the chart's title for the stored number, or keeps its own when the chart
        // has no such account.
        form::fitText(rows[k].second, getAccountTitle(account, rows[k].second->text()));
    }
    // textChanged is sent only when the text really changes, so this copy makes the two agree
    // whatever was stored.
    EICAcct->setText(FederalAcct->text());
}

// Scans column 0 for the number and returns column 1 of the first match, so of two rows with the
// same number the upper one counts.
QString PayAccts::getAccountTitle(const QString& account, const QString& fallback) const {
    const ListModel& chart = *LedgerWindow::instance()->book().chart;
    const QString number = account.trimmed();
    for (int r = 0; r < chart.rowCount(); ++r)
        if (textEq(chart.cell(r, 0).trimmed(), number)) return chart.cell(r, 1);
    return fallback;
}

// ------------------------------------------------------------------ leaving a field

void PayAccts::accountFocusReceived(QLineEdit* field) {
    // Kept exactly as it stood, spaces included, because a declined question puts this text back;
    // only the comparison trims it.
    aPayrollAcct = field->text();
    m_focusField = field;
}

// Asks at most one question: whether to add a number the chart lacks, or whether to take the
// chart's title for one it has. With 216 changed to a missing 220, OK leaves 220 and puts the new
// title on the label, and any other answer brings 216 back.
void PayAccts::accountFocusLost(QLineEdit* field, QLabel* label) {
    const QString entry = aPayrollAcct;
    // A number the chart lacks would join the chart at OK: asked about now, under the
    // title its role and class give it, not the title the field's old account had.
    const auto rows = accountRows();
    // Finds the field's row. The search ends at rows.size() for a field that has none, which the
    // condition below tests before using role.
    int role = 0;
    while (role < rows.size() && rows.at(role).first != field)
        ++role;
    const ChartCheck check =
        checkPayrollAccount(LedgerWindow::instance()->book(), field->text(), label->text());
    // Only a number the user changed in the field is asked about: one it held from the
    // start joins the chart as the dialog proposes.
    if (role < rows.size() && field == m_focusField && check.verdict == ChartCheck::Append &&
        !textEq(check.account, entry.trimmed())) {
        const auto k = PayrollAccounts::Account(role);
        const QString title = PayrollAccounts::titleFor(k, check.account);
        // The question takes the focus from the field; without this flag that could lead back into
        // this check.
        m_asking = true;
        const QString word = PayMessage::instance()->ask(
            QStringLiteral("Account %1 is not in the account chart.").arg(check.account),
            QStringLiteral("Do you wish to add it as %1 for %2?")
                .arg(title, PayrollAccounts::roles()[std::size_t(k)]));
        m_asking = false;
        if (textEq(word, u"OK"))
            form::fitText(label, title);
        else
            field->setText(entry);
        // The accepted or restored number becomes the one to compare with, so checking the field
        // again without an edit does not repeat the question.
        aPayrollAcct = field->text();
        return;
    }
    // With no match in the chart this gives back the label's own text, so an unknown or empty
    // number that reaches this point ends at the next line without a question.
    const QString title = getAccountTitle(field->text(), label->text());
    if (textEq(title, label->text())) return;
    m_asking = true;
    const QString word = PayMessage::instance()->ask(
        QStringLiteral("This account is already in the account chart."),
        QStringLiteral("Do you wish to use ") + title + QStringLiteral(" for ") + label->text() + u'?');
    m_asking = false;
    if (textEq(word, u"OK"))
        form::fitText(label, title);
    else
        field->setText(entry);
}

bool PayAccts::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    // Taking the focus is noted even while a question is up; only leaving is held back by m_asking
    // and by a dialog already closed.
    if (field && event->type() == QEvent::FocusIn) {
        accountFocusReceived(field);
    } else if (field && event->type() == QEvent::FocusOut && !m_asking && !isClosed()) {
        // Only the user's own moves count: a question coming up, a popup or another
        // window taking the front does not leave the field.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            for (const auto& [f, label] : accountRows())
                if (f == field) accountFocusLost(f, label);
    }
    // The event is passed on in each case, so the field still does its own focus handling.
    return KDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------------ settling and storing

QString PayAccts::checkTheChart(const QString& account, const QString& title) {
    Book& book = LedgerWindow::instance()->book();
    const ChartCheck check = checkPayrollAccount(book, account, title);
    // An empty result tells OK that the text cannot be used. The other verdicts return number and
    // title, and a declined title is told apart by stopFlag alone.
    switch (check.verdict) {
    case ChartCheck::Unfit:
        return QString();
    case ChartCheck::Append:
        // The new account stays last in the chart, as the user will find it there.
        book.chart->appendRow(ListRow{{check.account, title, QString(), QString()}, false});
        // The row is in the chart at once, so a later field with the same number is compared with
        // the title just added.
        book.setChanged(true);
        return check.account + u'\t' + title;
    case ChartCheck::Same:
        return check.account + u'\t' + title;
    case ChartCheck::Differs:
        break;
    }
    m_asking = true;
    const QString word = PayMessage::instance()->ask(QStringLiteral("This account is already in the chart."),
                                                     QStringLiteral("Use ") + check.chartTitle +
                                                         QStringLiteral(" for ") + title + u'?');
    m_asking = false;
    // The chart's title wins over the label's; OK then writes it to the label.
    if (textEq(word, u"OK")) return check.account + u'\t' + check.chartTitle;
    // The result returned below is not empty, so this flag is what stops the loop in
    // OKButton_Pressed.
    stopFlag = true;
    return check.account + u'\t' + title;
}

void PayAccts::CancelButton_Pressed() {
    // Forgotten before closing, so that the changes being dropped on purpose are no longer held as
    // typed work.
    m_changes.forget();
    close();
}

void PayAccts::OKButton_Pressed() {
    // Cleared first: a caller finds it true only after a pass that stored the accounts.
    acctsAreSet = false;
    const auto rows = accountRows();
    // The field being edited goes through its own check first, then gives up the focus
    // without asking again.
    if (QWidget* focused = focusWidget()) {
        // Buttons do not take the focus on a click, so no focus event has checked this field yet.
        for (const auto& [field, label] : rows)
            if (focused == field) accountFocusLost(field, label);
        // The field was checked just above; the flag keeps the loss of focus from asking about it
        // a second time.
        m_asking = true;
        focused->clearFocus();
        m_asking = false;
    }
    // Every paycheck's bank row names the wages payable: on the bank itself it would move
    // nothing, never be outstanding, and the month's entry would credit the bank.
    if (refusedBankWagesPayable(NetAcct->text())) {
        // This return comes before the rows are settled, so none has been added to the chart by
        // the loop. The number is selected, ready to be typed over.
        NetAcct->setFocus();
        NetAcct->selectAll();
        return;
    }
    bool failed = false;
    QString unsettled;
    PayrollAccounts settled;
    // Stops at the first row that fails and keeps its title for the notice; the rows after it are
    // not looked at.
    for (int k = 0; k < rows.size(); ++k) {
        const auto& [field, label] = rows.at(k);
        const QString result = checkTheChart(field->text(), label->text());
        if (result.isEmpty() || stopFlag) {
            failed = true;
            unsettled = label->text();
            break;
        }
        // The leading colons reach the function that splits the TAB-joined result, since the row's
        // own name `field` hides it here. Part 1 is the number, part 2 the title: "216", TAB,
        // "Wages Payable" fills the field and its label.
        field->setText(::field(result, 1));
        form::fitText(label, ::field(result, 2));
        settled.accounts[std::size_t(k)] = ::field(result, 1);
    }
    if (!failed) {
        LedgerWindow* main = LedgerWindow::instance();
        // Both texts come from the same settled set and are written together, so the ledger window
        // never holds one new and one old.
        main->PayExpAccts = settled.payExpAccts();
        main->PayAccruals = settled.payAccruals();
        main->setChanged(true);
        acctsAreSet = true;
        m_changes.forget();
        close();
    } else {
        PayMessage* notice = PayMessage::instance();
        notice->CancelButton->setVisible(false);
        notice->ask(QStringLiteral("Payroll accounts setup was cancelled."),
                    QStringLiteral("Enter an account number for ") + unsettled + u'.');
    }
    // Reset after each pass, also a failed one, since a flag left set would fail the first row of
    // the next OK.
    stopFlag = false;
}

bool PayAccts::keepsTypedWork() {
    // Cancel and a completed OK call forget() before they close; an OK that was refused does not,
    // so what was typed still counts here.
    return m_changes.keep(this, OKButton);
}
