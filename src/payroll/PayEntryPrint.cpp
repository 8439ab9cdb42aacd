// The paycheck window's printouts: the employee roster and the pay advice.

#include "payroll/PayEntry.h"

#include "app/Platform.h"
#include "book/DateText.h"
#include "book/Paycheck.h"
#include "book/PayrollPrintouts.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "payroll/Personnel.h"
#include "ui/FigureField.h"
#include "ui/ListBox.h"
#include "ui/PrintStart.h"
#include "ui/PrinterPage.h"
#include "ui/dialogs/Notices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

namespace {
QVector<QStringList> rowCells(const ListModel& model) {
    QVector<QStringList> rows;
    rows.reserve(model.rowCount());
    for (const ListRow& r : model.rows())
        rows.append(r.cells);
    return rows;
}
} // namespace

// ------------------------------------------------------------------ printouts

void PayEntry::printRoster() {
    LedgerWindow* main = LedgerWindow::instance();
    if (main->book().PayJnl->rowCount() == 0) {
        showNotice(QStringLiteral("No payroll has been added to this file."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    PageFrame frame = pageFrame(printer);
    if (!Platform::printDialog(printer, nullptr)) return;
    const PageFrame chosen = reportFrame(printer);
    frame.width = chosen.width;
    frame.height = chosen.height;
    QPainter painter;
    if (!startPrinting(painter, printer, QStringLiteral("employee roster"))) return;
    PrinterPage page(printer, painter);
    drawRoster(page, page.lineHeight(), frame, field(main->entityData, 1), rowCells(*main->book().employees));
    finishPrinting(painter, printer, QStringLiteral("employee roster"));
}

PayAdviceForm PayEntry::adviceForm() const {
    PayAdviceForm f;
    static_cast<Paycheck&>(f) = paycheck();
    if (LedgerWindow* main = LedgerWindow::existing()) f.company = field(main->entityData, 1);
    f.employerId = field(Personnel::instance()->PayPrefs, 10);
    f.CalBtn = CalBtn->text();
    f.BevelButton1 = BevelButton1->text();
    const std::pair<QString PayAdviceForm::*, const QLabel*> captions[] = {
        {&PayAdviceForm::StaticText4, StaticText4},
        {&PayAdviceForm::StaticText27, StaticText27},
        {&PayAdviceForm::StaticText7, StaticText7},
        {&PayAdviceForm::StaticText10, StaticText10},
        {&PayAdviceForm::StaticText12, StaticText12},
        {&PayAdviceForm::StaticText8, StaticText8},
        {&PayAdviceForm::StaticText11, StaticText11},
        {&PayAdviceForm::StaticText13, StaticText13},
        {&PayAdviceForm::StaticText9, StaticText9},
        {&PayAdviceForm::StaticText14, StaticText14},
        {&PayAdviceForm::StaticText15, StaticText15},
        {&PayAdviceForm::StaticText16, StaticText16},
        {&PayAdviceForm::StaticText17, StaticText17},
        {&PayAdviceForm::StaticText18, StaticText18},
        {&PayAdviceForm::StaticText110, StaticText110},
        {&PayAdviceForm::StaticText19, StaticText19},
        {&PayAdviceForm::ExemptPayLbl, ExemptPayLbl},
        {&PayAdviceForm::StaticText20, StaticText20},
        {&PayAdviceForm::FedLbl, FedLbl},
        {&PayAdviceForm::FICALbl, FICALbl},
        {&PayAdviceForm::StateLbl, StateLbl},
        {&PayAdviceForm::BenefitsLbl, BenefitsLbl},
        {&PayAdviceForm::AdvLbl, AdvLbl},
        {&PayAdviceForm::DeductsLbl, DeductsLbl},
        {&PayAdviceForm::EICLbl, EICLbl},
    };
    for (const auto& [member, label] : captions)
        f.*member = label->text();
    return f;
}

bool PayEntry::printAdvice() {
    // Without an employee there is no advice: an empty form would carry a reference and
    // the masked number's frame under no name.
    if (Employee->text().trimmed().isEmpty()) {
        showNotice(QStringLiteral("There is no pay advice to print."),
                   QStringLiteral("Choose an employee and enter the paycheck, then print again."));
        return false;
    }
    // What Enter would refuse is not printed either.
    if (!figuresAccepted()) return false;
    // A paycheck being entered or replaced has its withholding and net pay worked only on
    // its Deductions page, and Enter takes it only from there: before that page was
    // opened, or after the earnings were changed on the other, the advice would show the
    // gross as the net. The page is opened, and works them, as a click on its tab does.
    if (!Posted || textEq(EnterButton->text(), u"Replace")) {
        if (TabPanel1->currentIndex() != 1)
            TabPanel1->setCurrentIndex(1);
        else if (m_federalRefused)
            TabPanel1_PanelChanged(1);
        if (TabPanel1->currentIndex() != 1 || m_federalRefused) return false;
    }
    FigureFields::leaveFocused(this);
    const QDate payDate = parseDate(PayDate->text());
    if (!payDate.isValid()) {
        showNotice(QStringLiteral("The pay date is not a date."),
                   QStringLiteral("Enter the paycheck's date as month/day/year, then print again."));
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    const PageFrame frame = pageFrame(printer);
    const bool go = Platform::printDialog(printer, nullptr);
    hrTotal->setText(totalHoursText(Regular->text(), Overtime->text()));
    if (!go) return false;
    const PayAdviceForm form = adviceForm();
    const YearToDate earlier =
        earlierPay(LedgerWindow::instance()->book().PayJnl->rows(), form.Employee, payDate, form.Ref);
    QPainter painter;
    if (!startPrinting(painter, printer, QStringLiteral("pay advice"))) return false;
    PrinterPage page(printer, painter);
    drawPayAdvice(page, page.lineHeight(), frame, form, payAdviceFigures(form, earlier));
    return finishPrinting(painter, printer, QStringLiteral("pay advice"));
}
