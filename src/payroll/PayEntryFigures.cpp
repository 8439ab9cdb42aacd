// The paycheck window's figures: earnings, withholding and net pay worked out as the user types.

#include "payroll/PayEntry.h"

#include "book/DateText.h"
#include "book/PayPosting.h"
#include "book/Paycheck.h"
#include "book/PayrollPrefs.h"
#include "book/TaxTables.h"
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

void PayEntry::watchFigures() {
    m_figures = new FigureFields(this, [this](QLineEdit*) { workFigures(); });
    const FigureRule hours{QString(), QStringLiteral("#####0.0#"), 4, true};
    const QList<QLabel*> pay{TotalPay, TaxablePay, GrossPay, NetPay};
    const QList<QLabel*> deducted{Deductions, NetPay};
    struct Field {
        QLineEdit* field;
        const char* name;
        FigureRule rule;
        QList<QLabel*> feeds;
    };
    const FigureRule earnings{QString(), QStringLiteral("#####0.00")};
    const FigureRule amount{QString(), QStringLiteral("###0.00")};
    const Field fields[] = {
        {Regular, "Regular hours", hours, QList<QLabel*>{hrEarnings, hrTotal, TotalEarnings} + pay},
        {Overtime, "Overtime hours", hours, QList<QLabel*>{otEarnings, hrTotal, TotalEarnings} + pay},
        {Sales, "Sales", earnings, QList<QLabel*>{Commission} + pay},
        {OtherPay1, "Other Pay", amount, pay},
        {OtherPay2, "Other Pay", amount, pay},
        {Bonus, "Bonus", amount, pay},
        {ExemptPay, "Pre-Tax Deductions", amount, {TaxablePay, GrossPay, NetPay}},
        {Federal, "Federal Withholding", amount, deducted},
        {FICA, "FICA and Medicare Taxes", amount, deducted},
        {State, "State Withholding", amount, deducted},
        {Benefits, "Benefits", amount, deducted},
        {Advances, "Advances", amount, deducted},
        {EIC, "Advanced Earned Income Credit", amount, {NetPay}},
    };
    for (const Field& f : fields) {
        FigureRule rule = f.rule;
        rule.name = QString::fromLatin1(f.name);
        m_figures->add(f.field, rule, f.feeds);
    }
    // The withholding the Deductions page proposes is replaced whole by what is typed.
    m_figures->propose(Federal);
    m_figures->propose(FICA);
    boundHours();
}

void PayEntry::boundHours() {
    // A paycheck pays no more hours than its pay period holds, the overtime together with
    // the regular hours. The period is the one the tax tables work the withholding for.
    const QString period = withholdingPeriod(Personnel::instance()->Taxes);
    const int periodsHours = periodHours(period);
    const Money most = Money::fromWhole(periodsHours);
    const QString holds = period.isEmpty()
                              ? QStringLiteral("A pay period holds at most %1 hours").arg(periodsHours)
                              : QStringLiteral("A %1 pay period holds %2 hours").arg(period.toLower()).arg(periodsHours);
    FigureRule hours{QStringLiteral("Regular hours"), QStringLiteral("#####0.0#"), 4, true, most, holds + u'.'};
    m_figures->setRule(Regular, hours);
    hours.name = QStringLiteral("Overtime hours");
    if (const std::optional<Money> regular = m_figures->figure(Regular);
        regular && m_figures->takes(Regular) && *regular > Money()) {
        hours.most = most - *regular;
        hours.mostReason = holds + QStringLiteral(", %1 of them the Regular hours.").arg(m_figures->shown(Regular));
    }
    m_figures->setRule(Overtime, hours);
}

void PayEntry::workFigures() {
    boundHours();
    addEarnings();
    // A reopened paycheck keeps its posted net pay until one of its figures changes.
    if (!showsPostedFigures()) netCalc();
}

void PayEntry::addEarnings() {
    // A posted paycheck shows its figures as posted until its earnings change, and then
    // keeps the earnings of the hours and sales the user left alone.
    if (showsPostedFigures(true)) return;
    if (Posted && !m_postedRow.isEmpty())
        showFigures(addEarningsKeeping(paycheck(), postedPaycheck(m_postedRow)));
    else
        showFigures(::addEarnings(paycheck()));
}

void PayEntry::netCalc() {
    showFigures(::netCalc(paycheck()));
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
    {
        // The net pay of a paycheck whose check has cleared stays what the bank paid; the
        // withholding proposed changes nothing else.
        const FigureFields::Filling proposing(m_figures);
        getDeductions();
    }
    if (!isCleared && !showsPostedFigures()) netCalc();
    State->setFocus(Qt::TabFocusReason);
    EnterButton->setEnabled(!m_federalRefused && !m_locked);
}

bool PayEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Paint) {
        paintPayrollBands(content(), qRound(TopBand * m_formScale), qRound(BottomBand * m_formScale));
        return false;
    }
    if (auto* f = qobject_cast<QLineEdit*>(watched)) {
        // A text longer than its field shows from its start once it is left.
        if (event->type() == QEvent::FocusOut) f->setCursorPosition(0);
        // The key goes on to the field as usual.
        if (isKey(event, Qt::Key_Return) || isKey(event, Qt::Key_Enter)) fieldReturn(f);
    }
    return KWindow::eventFilter(watched, event);
}

bool PayEntry::figuresAccepted() {
    boundHours();
    QLineEdit* f = m_figures->firstRefused();
    if (!f) return true;
    // The field refused is shown, on its page, without working anything out.
    const bool deduction =
        f == Federal || f == FICA || f == State || f == Benefits || f == Advances || f == EIC;
    const int page = deduction ? 1 : 0;
    if (TabPanel1->currentIndex() != page) {
        const QSignalBlocker quiet(TabPanel1);
        TabPanel1->setCurrentIndex(page);
        showPage(page);
    }
    m_figures->accepted(f);
    return false;
}

void PayEntry::fieldReturn(QLineEdit* f) {
    const QList<std::pair<QLineEdit*, QLineEdit*>> chain{
        {Regular, Overtime}, {Overtime, Sales},    {Sales, Other1},    {Other1, OtherPay1},
        {OtherPay1, Other2}, {Other2, OtherPay2},  {OtherPay2, Bonus}, {Bonus, ExemptPay},
        {State, Benefits},   {Benefits, Advances}, {Advances, EIC}};
    // Return goes on to the next field as Tab does; leaving the field shows its figure.
    for (const auto& [from, to] : chain)
        if (from == f) {
            // The field is left here, whether or not the window system reports the focus
            // moving (a window not active is told nothing).
            if (m_figures->holds(f)) m_figures->leave(f);
            to->setFocus(Qt::TabFocusReason);
            return;
        }
}
