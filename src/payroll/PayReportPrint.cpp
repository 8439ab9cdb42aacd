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
#include <iterator>

namespace {
// Where the rules end at most, the room kept between two columns, and the least a page
// too narrow for its texts is drawn at before names go on over further lines.
constexpr double RuleEnd = 558;
constexpr double Gap = 4;
constexpr double SmallestZoom = 0.7;

double step(double y, double h) {
    return int(y + h);
}

// The amount columns, the same in both layouts: each heading ends where its figures end.
struct AmountColumn {
    const char* heading;
    int cell;
};
constexpr AmountColumn Amounts[] = {{"Gross", 3},    {"Federal", 4}, {"FICA", 5},
                                    {"Medicare", 6}, {"State", 7},   {"Benefits", 8},
                                    {"Advances", 9}, {"EIC", 10},    {"Net", 11}};
constexpr int AmountCount = int(std::size(Amounts));

QString amountText(const QStringList& row, const AmountColumn& c) {
    const QString cell = row.value(c.cell);
    // Social security and Medicare print 0.00 when the paycheck withheld none.
    if (c.cell == 5 || c.cell == 6) return cell.isEmpty() ? formatMask(Money(), u"######0.00") : cell;
    if (c.cell == 10) {
        // The credit stands in parentheses; a reversed one, taken back, as its amount;
        // no credit at all as 0.00.
        if (cell.isEmpty()) return QString();
        const Money credit = readAmount(cell);
        if (credit.isZero()) return formatMask(credit, u"######0.00");
        return credit < Money() ? formatMask(-credit, u"######0.00") : u'(' + cell + u')';
    }
    return cell;
}

class Layout {
  public:
    Layout(PrintedPage& page, double h, const PageFrame& frame, const PayReportPrintout& report)
        : m_page(page), m_h(h), m_left(int(frame.pageLeft) + 36), m_top(int(frame.pageTop) + 36),
          m_report(report) {
        placeColumns(std::min(RuleEnd, frame.width));
        m_foot = (frame.height - m_top * (1 - m_zoom)) / m_zoom;
        m_bottom = int(m_foot - h);
        if (m_zoom < 1) m_page.zoom(m_zoom, m_left, m_top);
    }

    int draw() {
        drawFrame();
        const qsizetype n = m_report.rows.size();
        for (qsizetype i = 0; i + 1 < n; ++i) {
            const QStringList& row = m_report.rows.at(i);
            const double more = double(m_page.linesFor(row.value(1), m_nameRoom) - 1) * m_h;
            m_y = step(m_y, m_h);
            if (m_y + more >= m_bottom) {
                newPage();
                m_y = step(m_y, m_h);
            }
            drawRow(row);
            m_y += more;
        }
        // The totals keep to the page like any row: when their line would reach the
        // limit, they go under the frame of a new page.
        if (step(m_y + 3, m_h) >= m_bottom && n > 1) newPage();
        m_y += 3;
        m_page.line(m_left, m_y, m_right, m_y);
        if (n > 0) {
            m_y = step(m_y, m_h);
            drawRow(m_report.rows.at(n - 1));
        }
        return m_pages;
    }

  private:
    double widest(int cell, const QString& heading) const {
        double w = m_page.width(heading);
        for (const QStringList& row : m_report.rows)
            w = std::max(w, m_page.width(row.value(cell)));
        return w;
    }

    // Every column as wide as its texts: the figures from the right edge, the date and
    // reference whole, the name with the rest. When the texts need more than the page's
    // width, the page is drawn smaller; only past the smallest zoom does a name go on
    // over further lines of its row.
    void placeColumns(double right) {
        double amounts = 0;
        for (int i = 0; i < AmountCount; ++i) {
            double w = m_page.width(QString::fromLatin1(Amounts[i].heading));
            for (const QStringList& row : m_report.rows)
                w = std::max(w, m_page.width(amountText(row, Amounts[i])));
            m_amountWidth[i] = w;
            amounts += w + (i > 0 ? Gap : 0);
        }
        const double dateNeed = m_report.summary ? 0 : widest(0, QStringLiteral("Date")) + Gap;
        const double refNeed = m_report.summary ? 0 : widest(2, QStringLiteral("Ref")) + Gap;
        const double nameNeed = widest(1, QStringLiteral("Employee")) + Gap;
        const double need = dateNeed + nameNeed + refNeed + amounts;
        const double room = right - m_left;
        m_zoom = need > room ? std::max(SmallestZoom, room / need) : 1.0;
        m_right = m_left + room / m_zoom;
        double edge = m_right;
        for (int i = AmountCount - 1; i >= 0; --i) {
            m_amountRight[i] = edge;
            edge -= m_amountWidth[i] + Gap;
        }
        const double firstFigure = m_amountRight[0] - m_amountWidth[0];
        m_nameX = m_left + dateNeed;
        m_nameRoom = std::max(0.0, std::min(nameNeed, firstFigure - refNeed - m_nameX) - Gap);
        m_refX = m_nameX + m_nameRoom + Gap;
    }

    void newPage() {
        m_page.newPage();
        ++m_pages;
        m_y = m_top;
        drawFrame();
    }

    void drawFrame() {
        m_page.pageNumber(m_right, m_foot, m_pages);
        // A long company name or title goes on over further lines, whole.
        m_y = step(m_top, m_h);
        m_y += double(m_page.fitLines(m_left, m_y, m_report.company, m_right - m_left, m_h) - 1) * m_h;
        m_y = step(m_y, m_h);
        m_y += double(m_page.fitLines(m_left, m_y, m_report.title, m_right - m_left, m_h) - 1) * m_h;
        m_y += 3;
        m_page.line(m_left, m_y, m_right, m_y);
        m_y = step(step(m_y, m_h), m_h);
        if (!m_report.summary) m_page.text(m_left, m_y, QStringLiteral("Date"));
        m_page.text(m_nameX, m_y, QStringLiteral("Employee"));
        if (!m_report.summary) m_page.text(m_refX, m_y, QStringLiteral("Ref"));
        for (int i = 0; i < AmountCount; ++i)
            m_page.rightText(m_amountRight[i], m_y, QString::fromLatin1(Amounts[i].heading));
        m_y += 3;
        m_page.line(m_left, m_y, m_right, m_y);
    }

    void drawRow(const QStringList& row) {
        if (!m_report.summary && !row.value(0).isEmpty()) m_page.text(m_left, m_y, row.value(0));
        if (const QString name = row.value(1); !name.isEmpty())
            m_page.fitLines(m_nameX, m_y, name, m_nameRoom, m_h);
        if (!m_report.summary && !row.value(2).isEmpty()) m_page.text(m_refX, m_y, row.value(2));
        for (int i = 0; i < AmountCount; ++i)
            if (const QString text = amountText(row, Amounts[i]); !text.isEmpty())
                m_page.rightText(m_amountRight[i], m_y, text);
    }

    PrintedPage& m_page;
    double m_h;
    double m_left;
    double m_top;
    const PayReportPrintout& m_report;
    double m_zoom = 1;
    double m_right = RuleEnd;
    double m_foot = 0;
    double m_bottom = 0;
    double m_amountWidth[AmountCount] = {};
    double m_amountRight[AmountCount] = {};
    double m_nameX = 0, m_nameRoom = 0, m_refX = 0;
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
    // The margins come from the page setup as stored; the right edge and the foot from
    // the printer the user chose.
    PageFrame frame = pageFrame(printer);
    if (!Platform::printDialog(printer, nullptr)) return false;
    const PageFrame chosen = reportFrame(printer);
    frame.width = chosen.width;
    frame.height = chosen.height;
    QPainter painter;
    if (!startPrinting(painter, printer, QStringLiteral("payroll journal"))) return false;
    PrinterPage page(printer, painter, 10);
    const PayReportPrintout report{EntityField->text(), ReportName->text(), Records->rows(),
                                   TheReport == u"Summary"};
    drawPayReport(page, page.lineHeight(), frame, report);
    return finishPrinting(painter, printer, QStringLiteral("payroll journal"));
}
