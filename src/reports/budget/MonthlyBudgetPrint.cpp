// The budget printout: the company and the report's title, a rule and the column
// headings on every page, then one line per row of the list (its title and its four
// amounts) with a rule above each block of totals, and a double rule at the end. Pages
// break as the dynamic budget's do, an empty line under the headings of each page after
// the first.

#include "app/Platform.h"
#include "book/PayrollPrintouts.h"
#include "reports/Budget.h"
#include "reports/budget/MonthlyBudget.h"
#include "ui/PointPainter.h"
#include "ui/PrintStart.h"

#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace {
const QStringList PrintHeadings{"Annual", "Month", "Actual", "(+/-)"};
// Points from the left margin, and between the columns, as the page is laid out for
// titles and amounts of the usual lengths.
constexpr double FirstAmountRight = 148;
constexpr double Pitch = 80;
constexpr double HeadingInset = 5;
constexpr double RuleBeyond = 20;
constexpr double Gap = 16;
} // namespace

BudgetPrintColumns budgetPrintColumns(const QList<QStringList>& rows, const QStringList& lines, double room,
                                      const std::function<double(const QString&)>& width) {
    double title = width(QStringLiteral("Account"));
    std::array<double, 4> amount{};
    for (std::size_t i = 0; i < amount.size(); ++i)
        amount[i] = width(PrintHeadings.at(qsizetype(i))) + HeadingInset;
    for (const QStringList& row : rows) {
        title = std::max(title, width(row.value(1)));
        for (std::size_t i = 0; i < amount.size(); ++i)
            amount[i] = std::max(amount[i], width(row.value(qsizetype(i) + 2)));
    }
    // The usual places first; on paper too narrow for them the columns close up to what
    // their texts need, and only then does the page shrink.
    auto place = [&](double firstRight, double pitch) {
        BudgetPrintColumns c;
        double x = std::max(firstRight, title + Gap + amount[0]);
        for (std::size_t i = 0; i < amount.size(); ++i) {
            if (i > 0) x = std::max(x + pitch, x + Gap + amount[i]);
            c.amountRight[i] = x;
            c.headingRight[i] = x - HeadingInset;
        }
        c.ruleEnd = c.amountRight[3] + RuleBeyond;
        return c;
    };
    BudgetPrintColumns c = place(FirstAmountRight, Pitch);
    if (c.ruleEnd > room) c = place(0, 0);
    double widest = c.ruleEnd;
    for (const QString& line : lines)
        widest = std::max(widest, width(line));
    c.scale = room > 0 ? std::min(1.0, room / widest) : 1.0;
    return c;
}

bool Monthly::printReport() {
    // A budget being typed is printed as it is taken; one refused is not printed.
    if (!ReportList->finishEditing()) return false;
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    if (!Platform::printDialog(printer, this)) return false;

    QList<QStringList> rows;
    rows.reserve(ReportList->rowCount());
    for (int r = 0; r < ReportList->rowCount(); ++r)
        rows.append(ReportList->rowCells(r));
    const QString company = EntityField->text();
    const QString title = ReportName->text();

    QPainter painter;
    if (!startPrinting(painter, printer, QStringLiteral("report"))) return false;
    PointPainter page(printer, painter);
    page.setFontSize(10);
    page.setLineWidth(0.5);

    // Points from the corner of the printable area: an inch in from the paper's left
    // edge, half an inch from its top, right and foot, and never off the printable area.
    const PageFrame frame = reportFrame(printer);
    const double left = std::max(0.0, frame.pageLeft + 72);
    const double top = std::max(0.0, frame.pageTop + 36);
    const double right = frame.width;
    const double foot = frame.height;

    const BudgetPrintColumns columns = budgetPrintColumns(
        rows, {company, title}, right - left, [&page](const QString& t) { return page.width(t); });
    const double scale = columns.scale;
    painter.scale(scale, scale);
    const double L = left / scale;
    const double h = page.lineHeight();
    const double limit = foot / scale - h;
    auto rule = [&](double y) { page.line(L, y, L + columns.ruleEnd); };

    QStringList accounts;
    accounts.reserve(rows.size());
    for (const QStringList& row : std::as_const(rows))
        accounts.append(row.value(0));
    // A row whose baseline would reach the limit goes to the next page.
    const BudgetPrintPlan plan = planBudgetPages(accounts, top / scale, h, int(std::ceil(limit)), h);

    for (qsizetype p = 0; p < plan.pages.size(); ++p) {
        if (p > 0) printer.newPage();
        page.pageNumber(left + columns.ruleEnd * scale, foot, int(p) + 1);
        page.text(L, plan.companyY, company);
        page.text(L, plan.reportY, title);
        rule(plan.headingRule);
        page.text(L, plan.headingsY, QStringLiteral("Account"));
        for (std::size_t i = 0; i < columns.headingRight.size(); ++i)
            page.rightText(L + columns.headingRight[i], plan.headingsY, PrintHeadings.at(qsizetype(i)));
        const BudgetPrintPlan::Page& sheet = plan.pages.at(p);
        for (int y : sheet.rules)
            rule(y);
        for (const BudgetPrintPlan::Line& line : sheet.lines) {
            const QStringList& row = rows.at(line.row);
            page.text(L, line.y, row.value(1));
            for (std::size_t i = 0; i < columns.amountRight.size(); ++i)
                page.rightText(L + columns.amountRight[i], line.y, row.value(qsizetype(i) + 2));
        }
    }
    return finishPrinting(painter, printer, QStringLiteral("report"));
}
