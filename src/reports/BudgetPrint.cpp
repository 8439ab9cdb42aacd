// The printout of the dynamic budget window: the company line, the report line, a rule
// and the column headings on every page, then one line per row of the list, ten points
// apart, with a rule above each run of totals, and a double rule at the end.

#include "app/Platform.h"
#include "book/DynamicBudget.h"
#include "book/PayrollPrintouts.h"
#include "book/Yield.h"
#include "reports/Budget.h"
#include "reports/Financials.h"
#include "ui/PointPainter.h"
#include "ui/PrintStart.h"

#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Points, in the drawing coordinates of the printable area.
constexpr int LeftMargin = 48;
constexpr int TopMargin = 36;
constexpr int RowStep = 10; // the font's size, not its line height
constexpr double FontSize = 10;
// No printout's type is smaller; a title keeps at least this room before it gives way.
constexpr double SmallestType = 8;
constexpr double LeastTitleRoom = 144;
// The amount columns' right edges stand 80 points apart from 220 on; their headings end a
// little left or right of them.
constexpr int FirstEdge = 220;
constexpr int Pitch = 80;
constexpr std::array<int, 5> HeadingShift{-5, 5, -5, 10, -5};
const std::array<QString, 5> PrintHeadings{"Budget", "Volume (+/-)", "Adjusted", "Efficiency (+/-)",
                                           "Actual"};
} // namespace

BudgetPrintPlan planBudgetPages(const QStringList& accounts, double top, double lineHeight, int pageLimit,
                                double rowStep, const QList<int>& lines) {
    BudgetPrintPlan plan;
    plan.companyY = int(top + lineHeight);
    plan.reportY = int(plan.companyY + lineHeight);
    plan.headingRule = plan.reportY + 3;
    plan.headingsY = int(plan.headingRule + lineHeight);
    const int continued = int(plan.headingsY + 2 * lineHeight);
    plan.pages.append(BudgetPrintPlan::Page{});
    int y = plan.headingsY;
    QString previous;
    for (int r = 0; r < accounts.size(); ++r) {
        const QString& account = accounts.at(r);
        if (account != previous && account.isEmpty()) {
            y += 3;
            plan.pages.last().rules.append(y);
        }
        previous = account;
        y = int(y + rowStep);
        const int more = int(double(std::max(1, int(lines.value(r, 1))) - 1) * rowStep);
        if (y + more >= pageLimit) {
            plan.pages.append(BudgetPrintPlan::Page{});
            y = continued;
        }
        plan.pages.last().lines.append({r, y});
        y += more;
    }
    plan.pages.last().rules << y + 3 << y + 6;
    return plan;
}

bool Budget::printReport() {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    if (!Platform::printDialog(printer, this)) return false;

    const PageFrame frame = reportFrame(printer);
    QList<QStringList> rows;
    QStringList accounts;
    rows.reserve(Statement->rowCount());
    for (int r = 0; r < Statement->rowCount(); ++r) {
        rows.append(Statement->model()->row(r).cells);
        accounts.append(rows.last().value(0));
    }

    QPainter painter;
    if (!startPrinting(painter, printer, QStringLiteral("report"))) return false;
    PointPainter page(printer, painter);
    page.setFontSize(FontSize);
    page.setLineWidth(0.5);
    const double lineHeight = page.lineHeight();
    // The paper's edge decides the margins, but nothing may start off the printable area.
    const int left = std::max(0, int(frame.pageLeft) + LeftMargin);
    const int top = std::max(0, int(frame.pageTop) + TopMargin);

    // The columns stand where the form puts them, moved right when a long title needs the
    // room and spread when an amount is wider than their pitch. A title that would push
    // them past the right margin gives way, going on over further lines; only amounts too
    // wide for the page draw it smaller, about its top left corner, and never below
    // SmallestType.
    // Each amount column is spread by what it prints itself: its heading and its figures.
    double titles = page.width(QStringLiteral("Account"));
    std::array<double, 5> amounts{};
    for (std::size_t c = 0; c < amounts.size(); ++c)
        amounts[c] = page.width(PrintHeadings.at(c));
    for (const QStringList& row : std::as_const(rows)) {
        titles = std::max(titles, page.width(row.value(1)));
        for (int c = 2; c < BudgetColumns; ++c)
            amounts[std::size_t(c - 2)] = std::max(amounts[std::size_t(c - 2)], page.width(row.value(c)));
    }
    std::array<int, 5> pitch{};
    int figures = int(std::ceil(amounts[0])) + 8;
    for (int c = 3; c < BudgetColumns; ++c) {
        pitch[std::size_t(c - 2)] = std::max(Pitch, int(std::ceil(amounts[std::size_t(c - 2)])) + 8);
        figures += pitch[std::size_t(c - 2)];
    }
    const double titleRoom =
        std::max(std::min(titles, frame.width - left - figures), std::min(titles, LeastTitleRoom));
    const int firstEdge = std::max(FirstEdge, left + int(std::ceil(titleRoom + amounts[0])) + 8);
    auto edge = [&](int column) {
        int x = firstEdge;
        for (int c = 3; c <= column; ++c)
            x += pitch[std::size_t(c - 2)];
        return x;
    };
    const int ruleEnd = edge(BudgetColumns - 1);
    const double scale =
        std::clamp((frame.width - left) / (ruleEnd + 1 - left), SmallestType / FontSize, 1.0);
    const double unit = printer.logicalDpiY() / 72.0;
    painter.translate(left * (1 - scale) * unit, top * (1 - scale) * unit);
    painter.scale(scale, scale);
    const int pageLimit = int((frame.height - top * (1 - scale)) / scale - lineHeight);
    QList<QStringList> titleLines;
    QList<int> lineCounts;
    for (const QStringList& row : std::as_const(rows)) {
        titleLines.append(page.width(row.value(1)) <= titleRoom ? QStringList{row.value(1)}
                                                                : page.wrapped(row.value(1), titleRoom));
        lineCounts.append(int(titleLines.last().size()));
    }
    const BudgetPrintPlan plan = planBudgetPages(accounts, top, lineHeight, pageLimit, RowStep, lineCounts);

    for (qsizetype p = 0; p < plan.pages.size(); ++p) {
        if (p > 0) printer.newPage();
        page.pageNumber(left + (ruleEnd - left) * scale, frame.height, int(p) + 1);
        page.text(left, plan.companyY, EntityField->text());
        page.text(left, plan.reportY, ReportName->text());
        page.line(left, plan.headingRule, ruleEnd);
        page.text(left, plan.headingsY, QStringLiteral("Account"));
        for (int c = 2; c < BudgetColumns; ++c)
            page.rightText(edge(c) + HeadingShift.at(std::size_t(c - 2)), plan.headingsY,
                           PrintHeadings.at(std::size_t(c - 2)));
        const BudgetPrintPlan::Page& sheet = plan.pages.at(p);
        for (int y : sheet.rules)
            page.line(left, y, ruleEnd);
        for (const BudgetPrintPlan::Line& line : sheet.lines) {
            const QStringList& row = rows.at(line.row);
            const QStringList& title = titleLines.at(line.row);
            for (qsizetype i = 0; i < title.size(); ++i)
                page.text(left, line.y + int(i) * RowStep, title.at(i));
            for (int c = 2; c < BudgetColumns; ++c)
                page.rightText(edge(c), line.y, row.value(c));
            yieldToEvents();
        }
    }
    return finishPrinting(painter, printer, QStringLiteral("report"));
}
