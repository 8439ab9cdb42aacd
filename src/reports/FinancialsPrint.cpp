// The printout of the statements window: two heading lines, the column headings of the
// report's kind and a rule on every page, then one line per row of the list with rules
// where a block of totals begins, and a closing rule.

#include "app/Platform.h"
#include "book/PayrollPrintouts.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "reports/Financials.h"
#include "ui/PointPainter.h"
#include "ui/PrintFaces.h"
#include "ui/PrintStart.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// Points, in the drawing coordinates of the printable area.
constexpr int LeftMargin = 54;
constexpr int TopMargin = 36;
constexpr int TitleIndent = 60;
constexpr double IndentGap = 6;
constexpr int RightEdges[3] = {380, 460, 540};
constexpr int RuleEnd = 540;

struct ColumnHeadings {
    QString left;         // at left + 60
    QStringList right;    // right-aligned
    QList<int> rightEdge; // where each right heading ends
    bool ownLine = true;  // false: on the line of the report title
};

ColumnHeadings headingsFor(const QString& kind) {
    if (textEq(kind, u"Trial Balance"))
        return {QStringLiteral("Account"), {"Debits", "Credits", "Balance"}, {375, 455, 535}, true};
    if (textEq(kind, u"Receivables"))
        return {QStringLiteral("Customer"), {"Invoices", "Payments", "Balance"}, {375, 455, 535}, true};
    if (textEq(kind, u"Payables"))
        return {QStringLiteral("Vendor"), {"Purchases", "Payments", "Balance"}, {375, 455, 535}, true};
    if (textEq(kind, u"Sales Tax Report")) return {QString(), {"Amount", "Tax"}, {460, 540}, false};
    return {};
}

class StatementPrinter {
  public:
    StatementPrinter(QPainter& p, const QString& entity, const QString& title, const QString& kind)
        : m_p(p), m_entity(entity), m_title(title), m_kind(kind), m_headings(headingsFor(kind)) {}

    // Sets the font, the scale that fits the widest line between the page's margins,
    // and the page's limits. `rows` are the list's rows; `frame` the report's frame on
    // the page (reportFrame).
    void setUp(const PageFrame& frame, const QList<QStringList>& rows) {
        QFont font = printFont(PrintFace::Serif, 10);
        font.setPixelSize(10); // one unit is one point here
        m_p.setFont(font);
        m_metrics = QFontMetricsF(font);
        const QFontMetricsF& fm = m_metrics;
        m_lineHeight = fm.height();
        // The paper's edge decides the margins, but nothing may start off the printable area.
        m_left = std::max(0, int(frame.pageLeft) + LeftMargin);
        m_top = std::max(0, int(frame.pageTop) + TopMargin);
        m_frame = frame;

        // The second column keeps its indent unless a text of the first (a date, a long
        // account number) needs the room.
        for (const QStringList& row : rows)
            m_indent = std::max(m_indent, std::ceil(fm.horizontalAdvance(row.value(0)) + IndentGap));

        double widest = RuleEnd;
        auto widen = [&](double x, const QString& text) {
            widest = std::max(widest, x + fm.horizontalAdvance(text));
        };
        widen(m_left, m_entity);
        widen(m_left, m_title);
        widen(m_left + m_indent, m_headings.left);
        for (const QStringList& row : rows) {
            widen(m_left, row.value(0));
            widen(m_left + m_indent, row.value(1));
        }
        placeAmountColumns(rows);
        widest = std::max(widest, m_ruleEnd);
        // Scaled about the text's top left corner, so the left and top margins stay
        // and the widest line ends inside the right one.
        m_scale = std::clamp((frame.width - m_left) / (widest + 1 - m_left), 0.01, 1.0);
        m_p.translate(m_left * (1 - m_scale), m_top * (1 - m_scale));
        m_p.scale(m_scale, m_scale);
        m_bottom = int((frame.height - m_top * (1 - m_scale)) / m_scale - m_lineHeight);
    }

    // The printer the pages go to, which numbers them.
    void setPrinter(QPrinter& printer) { m_printer = &printer; }

    // The heading of a page; returns the y of its rule.
    double heading() {
        if (m_printer) {
            PointPainter pp(*m_printer, m_p);
            pp.pageNumber(m_left + (m_ruleEnd - m_left) * m_scale, m_frame.height, ++m_page);
        }
        double y = advance(m_top);
        text(m_left, y, m_entity);
        y = advance(y);
        text(m_left, y, m_title);
        if (!m_headings.right.isEmpty()) {
            if (m_headings.ownLine) {
                y = advance(y);
                text(m_left + m_indent, y, m_headings.left);
            }
            for (qsizetype i = 0; i < m_headings.right.size(); ++i)
                rightAligned(m_headings.rightEdge.at(i), y, m_headings.right.at(i));
        }
        y += 3;
        rule(y);
        return y;
    }

    void print(const std::function<int()>& rowCount, const std::function<QStringList(int)>& rowAt,
               QPrinter& printer) {
        double y = heading();
        QString previousFirst;
        for (int r = 0; r < rowCount(); ++r) {
            const QStringList row = rowAt(r);
            const QString first = row.value(0);
            const QString second = row.value(1);
            // A rule above the first row of a block that has no account.
            bool rulePending = r > 0 && first != previousFirst && first.isEmpty();
            if (textEq(m_kind, u"Receivables") && second == u"Totals:") rulePending = true;
            if (textEq(m_kind, u"Sales Tax Report")) {
                if (second == u"Total Purchases:") rulePending = true;
                if (first == u"Summary") rulePending = false;
            }
            if (rulePending) {
                y += 3;
                rule(y);
            }
            previousFirst = first;
            y = advance(y);
            if (y >= m_bottom) {
                printer.newPage();
                y = heading();
                y = advance(advance(y));
            }
            text(m_left, y, first);
            text(m_left + m_indent, y, second);
            for (int c = 0; c < 3; ++c)
                rightAligned(m_edges[c], y, row.value(c + 2));
            yieldToEvents();
        }
        y += 6;
        rule(y);
    }

  private:
    // Each right-aligned column moves right, with the columns after it, as far as the
    // texts left of it in any row need, so no two texts of a row overlap; the page is
    // then scaled to the wider lines.
    void placeAmountColumns(const QList<QStringList>& rows) {
        constexpr double Gap = 8;
        double shift = 0;
        for (int c = 0; c < 3; ++c) {
            for (const QStringList& row : rows) {
                const QString text = row.value(c + 2);
                if (text.isEmpty()) continue;
                double leftEnd = m_left + m_metrics.horizontalAdvance(row.value(0));
                if (!row.value(1).isEmpty())
                    leftEnd =
                        std::max(leftEnd, m_left + m_indent + m_metrics.horizontalAdvance(row.value(1)));
                for (int k = 0; k < c; ++k)
                    if (!row.value(k + 2).isEmpty()) leftEnd = std::max(leftEnd, m_edges[k]);
                shift = std::max(shift, leftEnd + Gap - (RightEdges[c] - m_metrics.horizontalAdvance(text)));
            }
            m_edges[c] = RightEdges[c] + shift;
        }
        m_ruleEnd = RuleEnd + shift;
        // The headings stand over the last columns.
        const qsizetype n = m_headings.rightEdge.size();
        for (qsizetype j = 0; j < n; ++j)
            m_headings.rightEdge[j] += int(m_edges[3 - n + j] - RightEdges[3 - n + j]);
    }

    double advance(double y) const { return int(y + m_lineHeight); }
    void text(double x, double y, const QString& s) {
        if (!s.isEmpty()) m_p.drawText(QPointF(x, y), s);
    }
    void rightAligned(double edge, double y, const QString& s) {
        if (s.isEmpty()) return;
        text(int(edge - m_metrics.horizontalAdvance(s)), y, s);
    }
    void rule(double y) { m_p.drawLine(QPointF(m_left, y), QPointF(m_ruleEnd, y)); }

    QPainter& m_p;
    QString m_entity, m_title, m_kind;
    ColumnHeadings m_headings;
    QFontMetricsF m_metrics{QFont()};
    double m_lineHeight = 12;
    int m_left = LeftMargin;
    int m_top = TopMargin;
    int m_bottom = 0;
    double m_scale = 1;
    double m_indent = TitleIndent;
    double m_edges[3] = {RightEdges[0], RightEdges[1], RightEdges[2]};
    double m_ruleEnd = RuleEnd;
    PageFrame m_frame;
    QPrinter* m_printer = nullptr;
    int m_page = 0;
};
} // namespace

void Financials::printReport() {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    if (!Platform::printDialog(printer, this)) return;

    const PageFrame frame = reportFrame(printer);

    QList<QStringList> rows;
    rows.reserve(Statement->rowCount());
    for (int r = 0; r < Statement->rowCount(); ++r)
        rows.append(Statement->model()->row(r).cells);

    QPainter p;
    if (!startPrinting(p, printer, QStringLiteral("report"))) return;
    // Draw in points whatever the printer's resolution.
    const double toDevice = printer.resolution() / 72.0;
    p.scale(toDevice, toDevice);
    QPen pen(Qt::black);
    pen.setWidthF(0.5);
    p.setPen(pen);

    StatementPrinter sp(p, EntityField->text(), ReportName->text(), TheReport);
    sp.setPrinter(printer);
    sp.setUp(frame, rows);
    sp.print([&] { return int(rows.size()); }, [&](int r) { return rows.at(r); }, printer);
    finishPrinting(p, printer, QStringLiteral("report"));
}
