// The cash receipts window's printed "Cash Sales & Collections Report".
#include "book/ItemDescription.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "sales/Receipts.h"
#include "ui/FigureField.h"
#include "ui/ListBox.h"
#include "ui/PointPainter.h"
#include "ui/PrintStart.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>

namespace {
// Draws in points whatever the printer's resolution, and starts a new page, with the
// report's heading again, when the next line would run off the page.
class ReportPage {
  public:
    ReportPage(QPrinter& printer, QPainter& painter, double left, double top, double bottom,
               std::function<void(ReportPage&)> heading)
        : m_printer(printer), m_p(painter), m_pp(printer, painter), m_unit(printer.resolution() / 72.0),
          m_left(left), m_top(top), m_bottom(bottom), m_heading(std::move(heading)) {
        m_pp.setFontSize(12);
        QPen pen(Qt::black);
        pen.setWidthF(m_unit * 0.75);
        m_p.setPen(pen);
        h = m_pp.lineHeight();
        y = int(m_top + h);
        m_heading(*this);
    }

    double h = 0;
    double y = 0;
    int pages = 1;
    double left() const { return m_left; }

    double width(const QString& text) const { return m_pp.width(text); }
    void at(double x, const QString& t) { m_p.drawText(QPointF(x * m_unit, y * m_unit), t); }
    void right(double x, const QString& t) { at(x - width(t), t); }
    void centred(double x, const QString& t) { at(x - width(t) / 2, t); }
    // The text cut to fit `room` points, so it never runs into the next column.
    QString fitted(const QString& t, double room) const { return m_pp.fitted(t, room); }
    // The text over as many lines as it needs to stay within `room` points.
    QStringList wrapped(const QString& t, double room) const { return m_pp.wrapped(t, std::max(room, 60.0)); }
    void rule(double x1, double x2) {
        m_p.drawLine(QPointF(x1 * m_unit, y * m_unit), QPointF(x2 * m_unit, y * m_unit));
    }
    // Moves down `lines` lines; past the page's foot the report goes on on a new page.
    void next(int lines = 1) {
        y = int(y + h * lines);
        if (y + h > m_bottom) turnPage();
    }
    // Moves down to a row of `lines` lines; true when the row begins a new page because
    // the rest of this one does not hold it whole.
    bool nextRowStartsPage(int lines) {
        const int before = pages;
        next();
        if (pages == before && y + h * lines > m_bottom) turnPage();
        return pages != before;
    }
    // A rule with three points of space above and below it.
    void spacedRule(double x1, double x2) {
        y += 3;
        rule(x1, x2);
        y += 3;
    }
    // Keeps the next `lines` lines together on one page.
    void keep(int lines) {
        if (y + h * (lines + 1) > m_bottom) next(lines + 1);
    }

  private:
    void turnPage() {
        m_printer.newPage();
        ++pages;
        y = int(m_top + h);
        m_heading(*this);
        y = int(y + h);
    }

    QPrinter& m_printer;
    QPainter& m_p;
    PointPainter m_pp;
    double m_unit;
    double m_left;
    double m_top;
    double m_bottom;
    std::function<void(ReportPage&)> m_heading;
};
// One of the report's lists: its heading above the column captions, where its rules end,
// where the Amount caption is centred and the amounts end, and whether the list has a
// Title column.
struct ReportList {
    QString heading;
    double ruleEnd;
    double amountCentre;
    double amountEnd;
    bool titles;
};

// The rows of `list` (description, account, amount and title) under the list's heading,
// which a list that runs onto the next page repeats there, and the rule below them. A
// long description or title goes on over further lines of its own column.
void printList(ReportPage& pg, const ListBox* list, const ReportList& layout) {
    const double L = pg.left();
    auto heading = [&] {
        pg.keep(3);
        pg.at(L + 10, layout.heading);
        pg.spacedRule(L + 5, layout.ruleEnd);
        pg.next();
        pg.at(L + 10, QStringLiteral("Description"));
        pg.centred(L + 236, QStringLiteral("Account"));
        if (layout.titles) pg.at(L + 272, QStringLiteral("Title"));
        pg.centred(layout.amountCentre, QStringLiteral("Amount"));
        pg.y += 3;
        pg.rule(L + 5, layout.ruleEnd);
    };
    heading();
    const double accountWidth = 60;
    const double descriptionRoom = 236 - accountWidth / 2 - 14;
    for (int r = 0; r < list->rowCount(); ++r) {
        const QString amount = list->cell(r, 2);
        const QStringList description = pg.wrapped(itemInWords(list->cell(r, 0)), descriptionRoom);
        const QStringList title = layout.titles
                                      ? pg.wrapped(list->cell(r, 3), 527 - pg.width(amount) - (L + 272) - 6)
                                      : QStringList();
        if (pg.nextRowStartsPage(int(std::max(description.size(), title.size())))) {
            heading();
            pg.next();
        }
        pg.centred(L + 236, pg.fitted(list->cell(r, 1), accountWidth));
        pg.right(layout.amountEnd, amount);
        for (qsizetype i = 0; i < std::max<qsizetype>(1, std::max(description.size(), title.size())); ++i) {
            if (i > 0) pg.next();
            if (i < description.size()) pg.at(L + 10, description.at(i));
            if (i < title.size()) pg.at(L + 272, title.at(i));
        }
    }
    pg.spacedRule(L + 5, layout.ruleEnd);
}
} // namespace

bool Receipts::printForm() {
    // What Post would refuse is not printed either.
    if (!m_figures->accepted()) return false;
    finishEditing();
    return printDocument(this, QStringLiteral("report"),
                         [this](QPrinter& printer, QPainter& painter, const FormOrigin& origin) {
                             drawReport(printer, painter, origin);
                         });
}

void Receipts::drawReport(QPrinter& printer, QPainter& painter, const FormOrigin& origin) const {
    const double L = origin.left;
    const double bottom = origin.height - 18;
    const QString company = field(LedgerWindow::instance()->entityData, 1);
    const QString date = DateField->text(), ref = Reference->text();
    ReportPage pg(printer, painter, L, origin.top, bottom, [&](ReportPage& p) {
        p.at(L, company);
        p.right(540, QStringLiteral("Date:  ") + date);
        p.next();
        p.at(L, QStringLiteral("Cash Sales & Collections Report"));
        p.right(540, QStringLiteral("Reference:  ") + ref);
        p.next();
        p.rule(L, 540);
    });
    pg.next(2);
    pg.at(L + 10, QStringLiteral("Beginning Cash:"));
    pg.right(527, PrevCash->text());
    pg.next(3);

    printList(pg, Entry, {QStringLiteral("Cash Sales & Received on Account"), 530, 494, 527, true});
    pg.next();
    pg.at(L + 272, QStringLiteral("Total Receipts:"));
    pg.right(527, TotalReceipts->text());
    pg.spacedRule(443, 530);
    pg.next();
    pg.at(L + 10, QStringLiteral("Available Cash:"));
    pg.right(527, Available->text());
    pg.next(3);

    printList(pg, PettyCash, {QStringLiteral("Petty Cash Disbursements"), 458, 422, 455, false});
    pg.keep(7);
    pg.next();
    pg.at(L + 272, QStringLiteral("Total Petty Cash Purchases"));
    pg.right(527, Purchases->text());
    pg.next(2);
    pg.at(L + 272, QStringLiteral("Deposit:"));
    pg.right(527, m_figures->shown(Deposit));
    pg.next(2);
    pg.at(L + 272, QStringLiteral("Ending Cash:"));
    pg.right(527, m_figures->shown(EndCash));
    pg.spacedRule(443, 530);
    pg.next();
    pg.at(L + 272, QStringLiteral("Short (Over):"));
    pg.right(527, ShortOver->text());
    pg.spacedRule(443, 530);
    pg.rule(443, 530);
}

void Receipts::PrintButton_Pressed() {
    printForm();
}
