#include "payroll/PayReportPrint.h"

#include "app/Platform.h"
#include "book/Money.h"
#include "book/PayrollPrintouts.h"
#include "book/PrintedPage.h"
#include "payroll/PayReport.h"
#include "ui/PrintStart.h"
#include "ui/PrinterPage.h"

#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace {
// Where the rules end, and the room kept between a text and the next column.
constexpr double RuleEnd = 558;
constexpr double Gap = 2;

double step(double y, double h) {
    return int(y + h);
}

// A right-aligned column: its heading, the right edge of the heading and of the amounts,
// and the cell it prints (FicaSum: cells 5 and 6 added).
constexpr int FicaSum = -1;
struct AmountColumn {
    const char* heading;
    double headingRight;
    double amountRight;
    int cell;
};
constexpr AmountColumn PaycheckAmounts[] = {
    {"Gross", 238, 238, 3},    {"Federal", 283, 283, 4},  {"FICA", 328, 328, FicaSum}, {"State", 373, 373, 7},
    {"Benefits", 428, 418, 8}, {"Advances", 473, 463, 9}, {"EIC", 508, 508, 10},       {"Net", 548, 558, 11}};
constexpr AmountColumn SummaryAmounts[] = {
    {"Gross", 193, 193, 3},    {"Federal", 238, 238, 4}, {"FICA", 283, 283, 5},
    {"Medicare", 328, 328, 6}, {"State", 373, 373, 7},   {"Benefits", 428, 418, 8},
    {"Advances", 473, 463, 9}, {"EIC", 508, 508, 10},    {"Net", 548, 558, 11}};

class Layout {
  public:
    Layout(PrintedPage& page, double h, const PageFrame& frame, const PayReportPrintout& report)
        : m_page(page), m_h(h), m_left(int(frame.pageLeft) + 36), m_top(int(frame.pageTop) + 36),
          m_bottom(int(frame.height - h)), m_report(report) {}

    int draw() {
        drawFrame();
        const qsizetype n = m_report.rows.size();
        for (qsizetype i = 0; i + 1 < n; ++i) {
            m_y = step(m_y, m_h);
            if (m_y >= m_bottom) {
                newPage();
                m_y = step(m_y, m_h);
            }
            drawRow(m_report.rows.at(i));
        }
        // The totals keep to the page like any row: when their line would reach the
        // limit, they go under the frame of a new page.
        if (step(m_y + 3, m_h) >= m_bottom && n > 1) newPage();
        m_y += 3;
        m_page.line(m_left, m_y, RuleEnd, m_y);
        if (n > 0) {
            m_y = step(m_y, m_h);
            drawRow(m_report.rows.at(n - 1));
        }
        return m_pages;
    }

  private:
    const AmountColumn* amountsBegin() const {
        return m_report.summary ? std::begin(SummaryAmounts) : std::begin(PaycheckAmounts);
    }
    const AmountColumn* amountsEnd() const {
        return m_report.summary ? std::end(SummaryAmounts) : std::end(PaycheckAmounts);
    }

    void newPage() {
        m_page.newPage();
        ++m_pages;
        m_y = m_top;
        drawFrame();
    }

    void drawFrame() {
        m_y = step(m_top, m_h);
        m_page.fit(m_left, m_y, m_report.company, RuleEnd - m_left);
        m_y = step(m_y, m_h);
        m_page.fit(m_left, m_y, m_report.title, RuleEnd - m_left);
        m_y += 3;
        m_page.line(m_left, m_y, RuleEnd, m_y);
        m_y = step(step(m_y, m_h), m_h);
        if (m_report.summary) {
            m_page.text(m_left, m_y, QStringLiteral("Employee"));
        } else {
            m_page.text(m_left, m_y, QStringLiteral("Date"));
            m_page.text(m_left + 40, m_y, QStringLiteral("Employee"));
            m_page.text(m_left + 130, m_y, QStringLiteral("Ref"));
        }
        for (const AmountColumn* c = amountsBegin(); c != amountsEnd(); ++c)
            m_page.rightText(c->headingRight, m_y, QString::fromLatin1(c->heading));
        m_y += 3;
        m_page.line(m_left, m_y, RuleEnd, m_y);
    }

    static QString amountText(const QStringList& row, const AmountColumn& c) {
        if (c.cell == FicaSum)
            return formatMask(readAmount(row.value(5)) + readAmount(row.value(6)), u"######0.00");
        const QString cell = row.value(c.cell);
        if (c.cell == 10) {
            // The credit stands in parentheses; a reversed one, taken back, as its amount.
            if (cell.isEmpty()) return QString();
            const Money credit = readAmount(cell);
            return credit < Money() ? formatMask(-credit, u"######0.00") : u'(' + cell + u')';
        }
        return cell;
    }

    void drawRow(const QStringList& row) {
        // Every text keeps within its room, squeezed or shortened where it is too long,
        // so none runs over the text before it: the texts on the left within their
        // columns, an amount between its edge and the text drawn before it.
        double end = m_left;
        auto leftText = [&](double x, const QString& text, double room) {
            if (text.isEmpty()) return;
            m_page.fit(x, m_y, text, room);
            end = x + std::min(m_page.width(text), room);
        };
        const QString gross = amountText(row, *amountsBegin());
        const double grossStart = amountsBegin()->amountRight - m_page.width(gross) - 2 * Gap;
        if (m_report.summary) {
            leftText(m_left, row.value(1), grossStart - m_left);
        } else {
            leftText(m_left, row.value(0), 40 - Gap);
            leftText(m_left + 40, row.value(1), 90 - Gap);
            leftText(m_left + 130, row.value(2), grossStart - (m_left + 130));
        }
        for (const AmountColumn* c = amountsBegin(); c != amountsEnd(); ++c) {
            const QString text = amountText(row, *c);
            if (text.isEmpty()) continue;
            const double room = c->amountRight - (end + Gap);
            const double width = std::min(m_page.width(text), room);
            m_page.fit(c->amountRight - width, m_y, text, room);
            end = c->amountRight;
        }
    }

    PrintedPage& m_page;
    double m_h;
    double m_left;
    double m_top;
    double m_bottom;
    const PayReportPrintout& m_report;
    double m_y = 0;
    int m_pages = 1;
};
} // namespace

int drawPayReport(PrintedPage& page, double h, const PageFrame& frame, const PayReportPrintout& report) {
    return Layout(page, h, frame, report).draw();
}

bool PayReport::printReport() {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    // The margins come from the page setup as stored; the printable height from the
    // printer the user chose.
    PageFrame frame = pageFrame(printer);
    if (!Platform::printDialog(printer, nullptr)) return false;
    frame.height = pageFrame(printer).height;
    QPainter painter;
    if (!startPrinting(painter, printer, QStringLiteral("payroll journal"))) return false;
    PrinterPage page(printer, painter, 10);
    const PayReportPrintout report{EntityField->text(), ReportName->text(), Records->rows(),
                                   TheReport == u"Summary"};
    drawPayReport(page, page.lineHeight(), frame, report);
    painter.end();
    return true;
}
