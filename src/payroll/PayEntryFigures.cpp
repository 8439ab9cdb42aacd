// The paycheck window's figures: earnings, withholding and net pay worked out as the user types.

#include "payroll/PayEntry.h"

#include "book/DateText.h"
#include "book/PayPosting.h"
#include "book/Paycheck.h"
#include "book/PayrollPrefs.h"
#include "book/Text.h"
#include "book/Withholding.h"
#include "entry/EntryValues.h"
#include "ledger/LedgerWindow.h"
#include "payroll/PayrollForms.h"
#include "payroll/Personnel.h"
#include "ui/FigureField.h"
#include "ui/dialogs/Notices.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>

namespace {
// The bands painted behind the header and the button row.
constexpr int TopBand = 75;
constexpr int BottomBand = 25;

bool isKey(QEvent* event, int key) {
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key;
}
} // namespace

// ------------------------------------------------------------------ computations

void PayEntry::addEarnings() {
    // A posted paycheck shows its figures as posted until its earnings change, and then
    // keeps the earnings of the hours and sales the user left alone.
    if (showsPostedFigures(true)) return;
    if (Posted && !m_postedRow.isEmpty())
        showPaycheck(addEarningsKeeping(paycheck(), postedPaycheck(m_postedRow)));
    else
        showPaycheck(::addEarnings(paycheck()));
}

void PayEntry::netCalc() {
    showPaycheck(::netCalc(paycheck()));
}

WithholdingCertificate PayEntry::certificate() const {
    WithholdingCertificate w4;
    w4.exemptions = empExemptions;
    w4.status = empStatus;
    w4.twoJobs = TwoJobs;
    w4.family = familyStatus;
    w4.additional = additionalWH;
    w4.dependents = dependents;
    w4.otherIncome = otherIncome;
    w4.deductions = optDeductions;
    return w4;
}

void PayEntry::getDeductions() {
    m_federalRefused = false;
    if (Posted && !textEq(EnterButton->text(), u"Replace")) return;
    // A reopened paycheck keeps its posted withholding until its earnings change.
    if (showsPostedFigures(true)) {
        EnterButton->setEnabled(true);
        return;
    }
    // The year to date is that of the paycheck; a form without a readable date is dated
    // today, as a new paycheck starts.
    QDate payDate = parseDate(PayDate->text());
    if (!payDate.isValid()) payDate = QDate::currentDate();
    LedgerWindow* main = LedgerWindow::existing();
    const QVector<ListRow> payroll = main ? main->book().PayJnl->rows() : QVector<ListRow>();
    const Personnel* store = Personnel::instance();
    const Money gross = readTypedAmount(GrossPay->text());
    const QString replacedRef = Posted ? CurrRef : QString();
    Withholding w = computeWithholding(gross, payDate, Employee->text(), certificate(), store->PayPrefs,
                                       store->Taxes, payroll, replacedRef);
    if (const QString tables = TaxTables::settingsProblem(store->Taxes); !w.refused() && !tables.isEmpty()) {
        w.problem = QStringLiteral("The tax tables cannot be read.");
        w.problemDetail = tables + QStringLiteral(" Correct it in the Tax Tables (the Tables button of "
                                                  "Payroll Preferences).");
    }
    if (w.refused()) {
        // Social security and Medicare need neither the pay frequency nor the tables;
        // the paycheck waits for its federal amount.
        const PayrollPrefs prefs = PayrollPrefs::read(store->PayPrefs);
        const Money wages = ficaWages(gross, yearToDateGross(payroll, Employee->text(), payDate, replacedRef),
                                      readAmount(prefs.field(PayrollPrefs::FICAbase)));
        FICA->setText(ficaWithholding(wages, gross, familyStatus, prefs));
        m_federalRefused = true;
        EnterButton->setEnabled(false);
        showNotice(w.problem, w.problemDetail);
        return;
    }
    Federal->setText(w.federal);
    FICA->setText(w.fica);
    EnterButton->setEnabled(true);
}

void PayEntry::TabPanel1_PanelChanged(int page) {
    if (page != 1) {
        showPage(0);
        EnterButton->setEnabled(false);
        return;
    }
    // The withholding is of the taxable pay the earnings give now, whichever field was
    // being typed in when the page changed.
    if (!figuresAccepted()) return;
    addEarnings();
    showPage(1);
    getDeductions();
    if (!isCleared && !showsPostedFigures()) netCalc();
    State->setFocus(Qt::TabFocusReason);
    EnterButton->setEnabled(!m_federalRefused);
}

bool PayEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Paint) {
        paintPayrollBands(content(), qRound(TopBand * m_formScale), qRound(BottomBand * m_formScale));
        return false;
    }
    if (auto* f = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusOut) {
            // A text longer than its field shows from its start once it is left.
            f->setCursorPosition(0);
            if (checksFigureOnLeaving(static_cast<QFocusEvent*>(event)->reason(), watched)) fieldLeft(f);
        }
        // The key goes on to the field as usual.
        if (isKey(event, Qt::Key_Return) || isKey(event, Qt::Key_Enter)) fieldReturn(f);
    }
    return KWindow::eventFilter(watched, event);
}

bool PayEntry::figureAccepted(QLineEdit* f) {
    const std::pair<QLineEdit*, const char*> names[] = {{Regular, "Regular hours"},
                                                        {Overtime, "Overtime hours"},
                                                        {Sales, "Sales"},
                                                        {OtherPay1, "Other Pay"},
                                                        {OtherPay2, "Other Pay"},
                                                        {Bonus, "Bonus"},
                                                        {ExemptPay, "Pre-Tax Deductions"},
                                                        {Federal, "Federal Withholding"},
                                                        {FICA, "FICA and Medicare Taxes"},
                                                        {State, "State Withholding"},
                                                        {Benefits, "Benefits"},
                                                        {Advances, "Advances"},
                                                        {EIC, "Advanced Earned Income Credit"}};
    for (const auto& [field, name] : names)
        if (field == f) return typedFigure(f, QString::fromLatin1(name), 4).has_value();
    return true;
}

bool PayEntry::figuresAccepted() {
    for (QLineEdit* f : {Regular, Overtime, Sales, OtherPay1, OtherPay2, Bonus, ExemptPay, Federal, FICA,
                         State, Benefits, Advances, EIC}) {
        if (figureAccepted(f)) continue;
        // The field refused is shown, on its page, without working anything out.
        const bool deduction =
            f == Federal || f == FICA || f == State || f == Benefits || f == Advances || f == EIC;
        const int page = deduction ? 1 : 0;
        if (TabPanel1->currentIndex() != page) {
            const QSignalBlocker quiet(TabPanel1);
            TabPanel1->setCurrentIndex(page);
            showPage(page);
        }
        f->setFocus();
        return false;
    }
    return true;
}

void PayEntry::fieldLeft(QLineEdit* f) {
    if (!figureAccepted(f)) return;
    const auto normalise = [](QLineEdit* field) {
        const QString text = amountFieldText(field->text());
        if (text != field->text()) field->setText(text);
    };
    if (f == Regular || f == Overtime || f == Sales || f == OtherPay1 || f == OtherPay2 || f == Bonus) {
        addEarnings();
    } else if (f == ExemptPay) {
        // The pre-tax deductions change the taxable pay, and the net pay with it.
        normalise(f);
        addEarnings();
        netCalc();
    } else if (f == Federal || f == FICA || f == EIC) {
        normalise(f);
        netCalc();
    } else if (f == State || f == Benefits || f == Advances) {
        netCalc();
    }
}

void PayEntry::fieldReturn(QLineEdit* f) {
    const QList<std::pair<QLineEdit*, QLineEdit*>> chain{
        {Regular, Overtime}, {Overtime, Sales},    {Sales, Other1},    {Other1, OtherPay1},
        {OtherPay1, Other2}, {Other2, OtherPay2},  {OtherPay2, Bonus}, {Bonus, ExemptPay},
        {State, Benefits},   {Benefits, Advances}, {Advances, EIC}};
    for (const auto& [from, to] : chain) {
        if (from != f) continue;
        if (!figureAccepted(f)) return;
        if (f == State || f == Benefits || f == Advances) f->setText(amountFieldText(f->text()));
        // Leaving the field runs its own work: the earnings or the net pay.
        to->setFocus(Qt::TabFocusReason);
        return;
    }
}
