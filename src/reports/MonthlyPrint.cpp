// The month-to-month printout: landscape pages, each headed by the report's title, its
// kind and the column headings over a rule; one line per row of the list on its band,
// the thirteen amount columns anchored to the right edge.

#include "app/Platform.h"
#include "book/PayrollPrintouts.h"
#include "reports/MonthlyWindow.h"
#include "ui/PointPainter.h"
#include "ui/PrintStart.h"

#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const QStringList PrintHeadings{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
                                "Aug", "Sep", "Oct", "Nov", "Dec", "YE"};

constexpr double Margin = 36;

QColor bandColour(MonthlyPrintPlan::Band band) {
    switch (band) {
    case MonthlyPrintPlan::Band::Even:
        return QColor(242, 234, 211);
    case MonthlyPrintPlan::Band::Total:
        return QColor(205, 245, 205);
    case MonthlyPrintPlan::Band::Odd:
        break;
    }
    return QColor(255, 255, 255);
}
} // namespace

bool MonthlyWindow::printReport() {
    // The user's paper (US Letter without a page setup) turned to landscape, whatever
    // the stored orientation; the page setup that follows may change either, and a
    // cancelled one goes on with it.
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    printer.setPageOrientation(QPageLayout::Landscape);
    Platform::pageSetupDialog(printer, this);
    if (!Platform::printDialog(printer, this)) return false;

    const QList<MonthRow> rows = Monthly->rows();
    QPainter painter;
    if (!startPrinting(painter, printer, QStringLiteral("report"))) return false;
    PointPainter page(printer, painter);
    page.setFont(PrintFace::Sans, 8);
    page.setLineWidth(0.5);

    // Points from the corner of the printable area; half an inch in from the paper's
    // edges, and never off the printable area; the page's number under the rows.
    const PageFrame frame = reportFrame(printer);
    const double left = std::max(0.0, frame.pageLeft + Margin);
    const double top = std::max(0.0, frame.pageTop + Margin);
    const double right = frame.width;
    const double foot = frame.height;

    // What each column's texts and the longest label need. The type keeps its size: a year
    // too wide for the page goes over more pages, its months in groups, each group's
    // columns anchored to the right edge beside the account column.
    QVector<double> needs(MonthToMonthColumns - 1, 0);
    double labels = page.width(QStringLiteral("Account"));
    for (int c = 1; c < MonthToMonthColumns; ++c)
        needs[c - 1] = page.width(PrintHeadings.at(c - 1));
    for (const MonthRow& row : rows) {
        labels = std::max(labels, page.width(row.label()));
        for (int c = 1; c < MonthToMonthColumns; ++c)
            needs[c - 1] = std::max(needs.at(c - 1), page.width(row.cells.value(c)));
    }
    for (double& need : needs)
        need = std::ceil(need) + 6;
    const MonthlyColumnGroups groups = monthlyColumnGroups(right - left, needs, labels + 6);
    const double L = left;
    const double T = top;
    const double W = right;
    const double h = page.lineHeight();
    const int bottom = int(foot - h);
    // The columns of one group, 1-based like the list's cells.
    int first = 1;
    int last = MonthToMonthColumns - 1;
    // A column's right edge: the page's right edge less the columns after it in its group.
    auto columnRight = [&](int c) {
        double x = W;
        for (int after = c + 1; after <= last; ++after)
            x -= groups.widths.at(after - 1);
        return x;
    };
    auto accountRoom = [&] { return columnRight(first) - groups.widths.at(first - 1) - L - 6; };

    auto heading = [&] {
        painter.setPen(Qt::black);
        int y = int(T + h);
        page.text(L, y, StaticText2->text());
        y = int(y + h);
        page.text(L, y, QueryDef->text());
        y = int(y + h);
        page.text(L, y, QStringLiteral("Account"));
        for (int c = first; c <= last; ++c)
            page.rightText(columnRight(c), y, PrintHeadings.at(c - 1));
        y += 3;
        page.line(L, y, W);
        return y;
    };
    const int headerRule = int(int(int(T + h) + h) + h) + 3;
    // A label too long for the account column goes on over further lines of its row,
    // whole: broken for the narrowest account column of the groups.
    double labelRoom = std::numeric_limits<double>::max();
    for (int g = 0; g < groups.count; ++g) {
        first = 1 + g * groups.perPage;
        last = std::min(MonthToMonthColumns - 1, first + groups.perPage - 1);
        labelRoom = std::min(labelRoom, accountRoom());
    }
    QList<QStringList> labelTexts;
    QList<int> labelLines;
    for (const MonthRow& row : rows) {
        labelTexts.append(page.width(row.label()) <= labelRoom ? QStringList{row.label()}
                                                               : page.wrapped(row.label(), labelRoom));
        labelLines.append(int(labelTexts.last().size()));
    }
    const MonthlyPrintPlan plan = planMonthlyPages(rows, headerRule, bottom, h, labelLines);

    // Each sheet of rows once for every group of months, so the groups of one run of
    // rows lie together.
    int printed = 0;
    for (qsizetype p = 0; p < plan.pages.size(); ++p) {
        for (int g = 0; g < groups.count; ++g) {
            first = 1 + g * groups.perPage;
            last = std::min(MonthToMonthColumns - 1, first + groups.perPage - 1);
            if (printed > 0) printer.newPage();
            page.pageNumber(right, foot, ++printed, PrintFace::Sans);
            heading();
            const MonthlyPrintPlan::Page& sheet = plan.pages.at(p);
            for (const MonthlyPrintPlan::Line& line : sheet.lines)
                page.fill(L, line.y - h + 2, W - L, h * line.lines, bandColour(line.band));
            for (int y : sheet.rules)
                page.line(L, y, W);
            for (const MonthlyPrintPlan::Line& line : sheet.lines) {
                const MonthRow& row = rows.at(line.row);
                painter.setPen(Qt::black);
                const QStringList& label = labelTexts.at(line.row);
                for (qsizetype k = 0; k < label.size(); ++k)
                    page.text(L, line.y + double(k) * h, label.at(k));
                for (int c = first; c <= last; ++c) {
                    const QString cell = row.cells.value(c);
                    if (cell.isEmpty()) continue;
                    painter.setPen(amountColour(cell));
                    page.rightText(columnRight(c), line.y, cell);
                }
            }
        }
    }
    return finishPrinting(painter, printer, QStringLiteral("report"));
}
