// The report window's printouts: the transaction listing, the receivables account or
// customer statement, the payables account and the inventory volume. Each is drawn in
// points on a PointPainter, so the printer and a test's recording device get the same.

#include "app/Platform.h"
#include "book/AccountLedgers.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/LedgerWindow.h"
#include "reports/ReportWindow.h"
#include "ui/LogoView.h"
#include "ui/PointPainter.h"
#include "ui/PrintStart.h"

#include <QDate>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace {

const QColor kEvenBand(242, 234, 211);
const QColor kOddBand(255, 255, 255);
const QColor kTotalsBand(205, 245, 205);

// A totals row of a listing prints on its own band.
bool isTotalsRow(const QString& description) {
    return description.contains(u"Totals for") || description.contains(u"Total Debits");
}

QColor bandOf(int row, const QString& description) {
    if (isTotalsRow(description)) return kTotalsBand;
    return row % 2 == 0 ? kEvenBand : kOddBand;
}

double down(double y, double h) {
    return std::trunc(y + h);
}

// The widest of the texts of a column (and its heading) in the current font.
double widest(const PointPainter& pp, const Report& report, int column, const QStringList& also = {},
              const std::function<bool(qsizetype row)>& counts = {}) {
    double w = 0;
    for (const QString& t : also)
        w = std::max(w, pp.width(t));
    for (qsizetype r = 0; r < report.rows.size(); ++r)
        if (!counts || counts(r)) w = std::max(w, pp.width(report.rows.cell(r, column)));
    return w;
}

// A cell's text in `room`: on one line where it fits, else going on over as many lines as
// it needs, whole.
QStringList cellLines(const PointPainter& pp, const QString& text, double room) {
    return pp.width(text) <= room + 0.5 ? QStringList{text} : pp.wrapped(text, room);
}

// A heading's text from (x, y) to the page's right edge `right`, going on over further
// lines `h` apart where it is longer; the baseline of its last line.
double headingText(PointPainter& pp, double x, double y, double h, const QString& text, double right) {
    const QStringList lines = cellLines(pp, text, right - x);
    for (qsizetype i = 0; i < lines.size(); ++i)
        pp.text(x, y + double(i) * h, lines.at(i));
    return y + double(lines.size() - 1) * h;
}

// The lines of a cell, `h` apart from the baseline y.
void drawLines(PointPainter& pp, double x, double y, double h, const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        pp.text(x, y + double(i) * h, lines.at(i));
}

// The pages of a printout, numbered at their foot as they begin, the number ending at
// the printout's right edge.
class NumberedPages {
  public:
    NumberedPages(PointPainter& pp, const PageFrame& frame, double right, const NewPage& newPage,
                  PrintFace face = PrintFace::Serif)
        : m_pp(pp), m_foot(frame.height), m_right(right), m_newPage(newPage), m_face(face) {
        m_pp.pageNumber(m_right, m_foot, m_page, m_face);
    }
    void next() {
        m_newPage();
        m_pp.pageNumber(m_right, m_foot, ++m_page, m_face);
    }

  private:
    PointPainter& m_pp;
    double m_foot;
    double m_right;
    const NewPage& m_newPage;
    PrintFace m_face;
    int m_page = 1;
};

QString todayText() {
    return longDate(QDate::currentDate());
}

// ------------------------------------------------------------------ the listing

// Where the listing's columns stand: each at its place on the page, unless the text
// before it needs the room; a description too long for the page goes on over further lines. The
// balances of the totals rows stand in a column of their own after the journal codes,
// under their own heading; a listing without totals has no such column.
struct ListingColumns {
    double date, description, ref, account, debit, credit, jnl, title, right;
    double descriptionRoom, jnlRoom;
    bool balances;
};

const QString BalanceHeading = QStringLiteral("Balance");

bool showsBalance(const ReportRows& rows, qsizetype r) {
    return rows.cell(r, 6).isEmpty() && !rows.cell(r, 7).isEmpty();
}

ListingColumns listingColumns(const PointPainter& pp, const Report& report, double left, double pageRight) {
    const double Gap = pp.columnGap();
    const double dateNeed = widest(pp, report, 0, {QStringLiteral("Date")});
    double descriptionNeed = widest(pp, report, 1, {QStringLiteral("Description")});
    const double refNeed = widest(pp, report, 2, {QStringLiteral("Ref")});
    const double accountNeed = widest(pp, report, 3, {QStringLiteral("Acct")});
    const double debitNeed = widest(pp, report, 4, {QStringLiteral("Debit")});
    const double creditNeed = widest(pp, report, 5, {QStringLiteral("Credit")});
    double jnlNeed = widest(pp, report, 6, {QStringLiteral("Jnl")});
    const auto balanceRow = [&report](qsizetype r) { return showsBalance(report.rows, r); };
    bool balances = false;
    for (qsizetype r = 0; r < report.rows.size() && !balances; ++r)
        balances = balanceRow(r);
    const double titleNeed = balances ? widest(pp, report, 7, {BalanceHeading}, balanceRow) : 0;
    ListingColumns c{};
    c.balances = balances;
    // `formUpTo`: the columns up to this one (0 date ... 6 balance) start no further left
    // than the form puts them; the later ones close up to what the texts before them need.
    enum { Date, Description, Ref, Account, Debit, Credit, Jnl, Balance, None };
    auto place = [&](int formUpTo) {
        const auto from = [formUpTo](int column, double form, double needed) {
            return column <= formUpTo ? std::max(form, needed) : needed;
        };
        c.date = left;
        c.description = from(Description, left + 50, c.date + dateNeed + Gap);
        c.ref = from(Ref, left + 230, c.description + descriptionNeed + Gap);
        c.account = from(Account, left + 290, c.ref + refNeed + Gap);
        c.debit = from(Debit, 414.0, c.account + accountNeed + Gap + debitNeed);
        c.credit = from(Credit, 486.0, c.debit + Gap + creditNeed);
        c.jnl = from(Jnl, 506.0, c.credit + Gap);
        c.title = balances ? from(Balance, 558.0, c.jnl + jnlNeed + Gap + titleNeed)
                           : from(Balance, 558.0, c.credit + Gap);
        c.right = std::max(c.title, c.jnl + jnlNeed);
        c.descriptionRoom = c.ref - Gap - c.description;
        c.jnlRoom = jnlNeed;
    };
    place(Balance);
    // The journal codes and the balances close up to the figures before the page's edge
    // cuts the description.
    if (c.right > pageRight) place(Credit);
    if (const double over = c.right - pageRight; over > 0) {
        descriptionNeed = std::max(std::min(descriptionNeed, 120.0), descriptionNeed - over);
        place(Credit);
    }
    // Amounts of many millions still run off the page at the form's places: the columns
    // close up to what they need, and the description gives up what is still over.
    if (c.right > pageRight) {
        place(Date);
        if (const double over = c.right - pageRight; over > 0) {
            descriptionNeed = std::max(60.0, descriptionNeed - over);
            place(Date);
        }
    }
    // A journal code of many words goes on over further lines of its row rather than run
    // off the page.
    if (const double over = c.right - pageRight; over > 0) {
        jnlNeed = std::max(pp.width(QStringLiteral("Jnl")), jnlNeed - over);
        place(Date);
    }
    return c;
}

} // namespace

void drawListing(PointPainter& pp, const PageFrame& frame, const Report& report, const NewPage& newPage) {
    pp.setFont(PrintFace::Sans, 10);
    const double left = std::trunc(frame.pageLeft + 54);
    const double top = std::trunc(frame.pageTop + 36);
    const double h = pp.lineHeight();
    const double limit = std::trunc(frame.height - h);
    const ListingColumns c = listingColumns(pp, report, left, frame.width);
    NumberedPages pages(pp, frame, c.right, newPage, PrintFace::Sans);

    auto heading = [&] {
        double y = down(top, h);
        y = headingText(pp, left, y, h, report.company, frame.width);
        y = down(y, h);
        y = headingText(pp, left, y, h, report.definition, frame.width);
        y = down(y, h);
        pp.text(c.date, y, QStringLiteral("Date"));
        pp.text(c.description, y, QStringLiteral("Description"));
        pp.text(c.ref, y, QStringLiteral("Ref"));
        pp.text(c.account, y, QStringLiteral("Acct"));
        pp.rightText(c.debit, y, QStringLiteral("Debit"));
        pp.rightText(c.credit, y, QStringLiteral("Credit"));
        pp.text(c.jnl, y, QStringLiteral("Jnl"));
        if (c.balances) pp.rightText(c.title, y, BalanceHeading);
        y += 3;
        pp.line(left, y, c.right);
        return y;
    };

    double y = heading();
    // The group key: a row after one without a date opens a group, and the rows of
    // that group's date are ruled above and below.
    QString group = QStringLiteral("byOther");
    const QString opens = QStringLiteral("new");
    for (int r = 0; r < report.rows.size(); ++r) {
        const QStringList cells = report.rows.at(r).cells;
        const QString date = cells.value(0);
        const bool inGroup = date == group;
        if (inGroup) {
            y += 3;
            pp.line(left, y, c.right);
        }
        // A long description or journal code goes on over further lines of the row.
        const QStringList description = cellLines(pp, cells.value(1), c.descriptionRoom);
        const QStringList jnl = cellLines(pp, cells.value(6), c.jnlRoom);
        const double more = double(std::max(description.size(), jnl.size()) - 1) * h;
        y = down(y, h);
        if (y + more >= limit) {
            pages.next();
            y = down(heading(), h);
        }
        pp.fill(left, y - h + 2, c.right - left, h + more, bandOf(r, cells.value(1)));
        pp.text(c.date, y, cells.value(0));
        drawLines(pp, c.description, y, h, description);
        pp.text(c.ref, y, cells.value(2));
        pp.text(c.account, y, cells.value(3));
        pp.rightText(c.debit, y, cells.value(4));
        pp.rightText(c.credit, y, cells.value(5));
        if (!cells.value(6).isEmpty())
            drawLines(pp, c.jnl, y, h, jnl);
        else
            pp.rightText(c.title, y, cells.value(7));
        y += more;
        if (inGroup) {
            y += 3;
            pp.line(left, y, c.right);
        }
        if (group == opens) {
            y += 3;
            pp.line(left, y, c.right);
            group = date;
        }
        if (date.isEmpty()) group = opens;
        yieldToEvents();
    }

    // The balance block under the last row; on the next page when it would run off
    // this one.
    if (y + 12 + h > frame.height) {
        pages.next();
        y = heading();
    }
    y += 3;
    pp.line(left, y, c.right);
    y = std::trunc(y + h + 3);
    pp.fill(left, y - h + 2, c.right - left, h, kTotalsBand);
    pp.text(left + 60, y, QStringLiteral("Balance:"));
    pp.rightText(c.right, y, report.balance);
    y += 3;
    pp.line(left, y, c.right);
    y += 3;
    pp.line(left, y, c.right);
}

// ------------------------------------------------------------------ ledgers and statements

namespace {

// The columns of a vendor's or customer's account: date, journal or entry text,
// reference, then the three amounts; the headings end 5 points left of their figures.
struct LedgerColumns {
    double date, journal, ref, first, second, third;
    double journalRoom;
};

LedgerColumns ledgerColumns(const PointPainter& pp, const Report& report, const QStringList& headings,
                            double left, double pageRight) {
    const double Gap = pp.columnGap();
    const double dateNeed = widest(pp, report, 0, {QStringLiteral("Date")});
    double journalNeed = widest(pp, report, 1, {headings.at(0)});
    const double refNeed = widest(pp, report, 2, {QStringLiteral("Ref")});
    const double firstNeed = std::max(widest(pp, report, 4), pp.width(headings.at(1)) + 5);
    const double secondNeed = std::max(widest(pp, report, 5), pp.width(headings.at(2)) + 5);
    const double thirdNeed = std::max(widest(pp, report, 6), pp.width(headings.at(3)) + 5);
    LedgerColumns c{};
    auto place = [&] {
        c.date = left;
        c.journal = std::max(left + 60, c.date + dateNeed + Gap);
        c.ref = std::max(left + 180, c.journal + journalNeed + Gap);
        c.first = std::max(380.0, c.ref + refNeed + Gap + firstNeed);
        c.second = std::max(460.0, c.first + Gap + secondNeed);
        c.third = std::max(540.0, c.second + Gap + thirdNeed);
        c.journalRoom = c.ref - Gap - c.journal;
    };
    place();
    if (const double over = c.third - pageRight; over > 0) {
        journalNeed = std::max(std::min(journalNeed, 80.0), journalNeed - over);
        place();
    }
    return c;
}

// The rows of an account, its continuation heading on later pages and its closing
// double rule. `totalsRuled`: a "Totals:" row is ruled above whatever its date.
void drawLedgerRows(PointPainter& pp, const PageFrame& frame, const Report& report, const LedgerColumns& c,
                    double y, bool totalsRuled, NumberedPages& pages) {
    const double left = c.date;
    const double top = std::trunc(frame.pageTop + 36);
    const double h = pp.lineHeight();
    const double limit = std::trunc(frame.height - h);
    auto rightAt = [&](double edge, double baseline, const QString& text) {
        pp.text(std::trunc(edge - pp.width(text)), baseline, text);
    };
    QString previous;
    bool rule = false;
    for (int r = 0; r < report.rows.size(); ++r) {
        const QStringList cells = report.rows.at(r).cells;
        const QString date = cells.value(0);
        if (date != previous) rule = date.isEmpty();
        if (totalsRuled && cells.value(1) == u"Totals:") rule = true;
        if (rule) {
            y += 3;
            pp.line(left, y, c.third);
            rule = false;
        }
        previous = date;
        const QStringList journal = cellLines(pp, cells.value(1), c.journalRoom);
        const double more = double(journal.size() - 1) * h;
        y = down(y, h);
        if (y + more >= limit) {
            pages.next();
            y = down(top, h);
            y = headingText(pp, left, y, h, report.company, frame.width);
            y = down(y, h);
            y = headingText(pp, left, y, h, report.definition, frame.width);
            y += 3;
            pp.line(left, y, c.third);
            y = std::trunc(y + 2 * h);
        }
        pp.text(c.date, y, date);
        drawLines(pp, c.journal, y, h, journal);
        pp.text(c.ref, y, cells.value(2));
        rightAt(c.first, y, cells.value(4));
        rightAt(c.second, y, cells.value(5));
        rightAt(c.third, y, cells.value(6));
        y += more;
        yieldToEvents();
    }
    y += 3;
    pp.line(left, y, c.third);
    y += 3;
    pp.line(left, y, c.third);
}

void ledgerHeadings(PointPainter& pp, const LedgerColumns& c, double y, const QStringList& headings,
                    bool dateHeading) {
    if (dateHeading) {
        pp.text(c.date, y, QStringLiteral("Date"));
        pp.text(c.ref, y, QStringLiteral("Ref"));
    }
    pp.text(c.journal, y, headings.at(0));
    pp.rightText(c.first - 5, y, headings.at(1));
    pp.rightText(c.second - 5, y, headings.at(2));
    pp.rightText(c.third - 5, y, headings.at(3));
}

} // namespace

void drawReceivables(PointPainter& pp, const PageFrame& frame, const Report& report,
                     const StatementLetterhead& head, const NewPage& newPage) {
    pp.setFontSize(10);
    const double left = std::trunc(frame.pageLeft + 72);
    const double top = std::trunc(frame.pageTop + 36);
    const double h = pp.lineHeight();
    const QStringList headings{"Journal", "Invoices", "Payments", "Balance"};
    const LedgerColumns c = ledgerColumns(pp, report, headings, left, frame.width);
    NumberedPages pages(pp, frame, c.third, newPage);
    double y = 0;
    if (report.mailAsStatement) {
        // A logo of any size keeps to the square above the figures' columns.
        constexpr double LogoLeft = 412;
        if (!head.logo.isNull()) pp.image(LogoLeft, top, head.logo, 128);
        // The letterhead's lines keep clear of the logo.
        const double letterRight = head.logo.isNull() ? frame.width : LogoLeft - pp.columnGap();
        y = down(top, h);
        y = headingText(pp, left, y, h, report.company, letterRight);
        y = down(y, h);
        y = headingText(pp, left, y, h, head.street, letterRight);
        y = down(y, h);
        y = headingText(pp, left, y, h, head.city, letterRight);
        y = down(y, h);
        pp.text(left, y, QStringLiteral("Phone: ") + head.phone);
        y = down(down(y, h), h);
        pp.text(left, y, head.today);
        y = down(down(down(y, h), h), h);
        pp.text(left, y, QStringLiteral("Statement of Account"));
        y = down(down(down(y, h), h), h);
        y = headingText(pp, left, y, h, report.definition, frame.width);
        if (!head.customer.isEmpty()) {
            y = down(y, h);
            y = headingText(pp, left, y, h, head.customer.street, frame.width);
            y = down(y, h);
            y = headingText(pp, left, y, h, head.customer.city, frame.width);
        }
    } else {
        y = down(top, h);
        pp.text(left, y, head.today);
        y = down(y, h);
        y = headingText(pp, left, y, h, report.definition, frame.width);
    }
    y = down(down(down(down(y, h), h), h), h);
    ledgerHeadings(pp, c, y, headings, true);
    y += 3;
    pp.line(left, y, c.third);
    drawLedgerRows(pp, frame, report, c, y, true, pages);
}

void drawPayables(PointPainter& pp, const PageFrame& frame, const Report& listed, const QString& today,
                  const NewPage& newPage) {
    pp.setFontSize(10);
    const double left = std::trunc(frame.pageLeft + 72);
    const double h = pp.lineHeight();
    // The purchases and payments in the balance's mask, so one mask serves the page.
    Report report = listed;
    QVector<ReportRow> rows = listed.rows.toVector();
    for (ReportRow& row : rows)
        for (int cell : {4, 5})
            if (isNumberText(row.cells.value(cell))) row.cells[cell] = ledgerAmountText(row.cells.at(cell));
    report.rows = std::move(rows);
    const QStringList headings{"Journal", "Purchases", "Payments", "Balance"};
    const LedgerColumns c = ledgerColumns(pp, report, headings, left, frame.width);
    NumberedPages pages(pp, frame, c.third, newPage);
    double y = down(std::trunc(frame.pageTop + 36), h);
    pp.text(left, y, QStringLiteral("Account Detail"));
    y = down(y, h);
    pp.text(left, y, today);
    y = down(y, h);
    y = headingText(pp, left, y, h, report.definition, frame.width);
    y = down(down(y, h), h);
    ledgerHeadings(pp, c, y, headings, true);
    y += 3;
    pp.line(left, y, c.third);
    drawLedgerRows(pp, frame, report, c, y, false, pages);
}

// ------------------------------------------------------------------ inventory volume

void drawInventory(PointPainter& pp, const PageFrame& frame, const Report& report, const NewPage& newPage) {
    pp.setFont(PrintFace::Sans, 10);
    // The left column three quarters of an inch inside the paper's edge, the figures
    // at their places on the page unless a wide figure after them needs the room.
    const double left = std::trunc(frame.pageLeft + 54);
    const double top = std::trunc(frame.pageTop + 36);
    const double h = pp.lineHeight();
    const double limit = std::trunc(frame.height - h);
    // On a narrow printable area the right-hand columns move left with its edge, so no
    // figure is cut off.
    const double shift = std::min(0.0, std::trunc(frame.width) - 558);
    const double right = 558 + shift;
    NumberedPages pages(pp, frame, right, newPage, PrintFace::Sans);
    const double Gap = pp.columnGap();

    // The text columns keep their places while their texts fit there. A longer name or
    // product moves the next column right, and when the room before the first figure
    // runs out, both share it by what they need and go on over further lines of their
    // row rather than be written over each other.
    const double sourceNeed = widest(pp, report, 0);
    const double descriptionNeed =
        widest(pp, report, 1, {}, [&report](qsizetype r) { return !isTotalsRow(report.rows.cell(r, 1)); });
    const double accountNeed = widest(pp, report, 2, {QStringLiteral("Acct")});
    // The figures end at their places on the form, or further left when the figure after
    // them needs the room; a heading ends 5 points left of its figures.
    const QStringList figureHeadings{"Qty Sold", "Qty Purch", "Income", "Cost"};
    const double forms[4] = {366, 426, 486, 558};
    double edges[4] = {};
    double needs[4] = {};
    for (int k = 3; k >= 0; --k) {
        needs[k] = std::max(widest(pp, report, 3 + k), pp.width(figureHeadings.at(k)) + 5);
        edges[k] = k == 3 ? right : std::min(forms[k] + shift, edges[k + 1] - needs[k + 1] - Gap);
    }
    const double room = edges[0] - needs[0] - Gap - left;
    double sourceWidth = std::max(100.0, sourceNeed + Gap);
    double descriptionWidth = std::max(144.0, descriptionNeed + Gap);
    if (sourceWidth + descriptionWidth + accountNeed > room) {
        const double share = std::max(0.0, room - accountNeed);
        const double wanted = sourceNeed + descriptionNeed + 2 * Gap;
        // The source keeps at least its heading's room, clear of "Description".
        sourceWidth = std::max(pp.width(QStringLiteral("Source")) + Gap, share * (sourceNeed + Gap) / wanted);
        descriptionWidth = share - sourceWidth;
    }
    const double descriptionX = left + sourceWidth;
    const double accountX = descriptionX + descriptionWidth;

    auto heading = [&] {
        double y = down(top, h);
        y = headingText(pp, left, y, h, report.company, frame.width);
        y = down(y, h);
        y = headingText(pp, left, y, h, report.definition, frame.width);
        y = down(y, h);
        pp.text(left, y, QStringLiteral("Source"));
        pp.text(descriptionX, y, QStringLiteral("Description"));
        pp.text(accountX, y, QStringLiteral("Acct"));
        for (int k = 0; k < 4; ++k)
            pp.rightText(edges[k] - 5, y, figureHeadings.at(k));
        y += 3;
        pp.line(left, y, right);
        return y;
    };

    double y = heading();
    for (int r = 0; r < report.rows.size(); ++r) {
        const QStringList cells = report.rows.at(r).cells;
        const QString description = cells.value(1);
        // A totals row's name has the room up to its first figure.
        const QString sold = cells.value(3);
        const QString account = cells.value(2);
        const double firstFigure = edges[0] - pp.width(sold) - Gap;
        const QStringList source = cellLines(pp, cells.value(0), sourceWidth - Gap);
        const QStringList named = cellLines(
            pp, description, account.isEmpty() ? firstFigure - descriptionX : descriptionWidth - Gap);
        const QStringList accounts = cellLines(pp, account, firstFigure - accountX);
        const double more = double(std::max({source.size(), named.size(), accounts.size()}) - 1) * h;
        y = down(y, h);
        if (y + more >= limit) {
            pages.next();
            y = down(heading(), h);
        }
        pp.fill(left, y - h + 2, right - left, h + more, bandOf(r, description));
        drawLines(pp, left, y, h, source);
        drawLines(pp, descriptionX, y, h, named);
        drawLines(pp, accountX, y, h, accounts);
        pp.rightText(edges[0], y, sold);
        for (int k = 1; k < 4; ++k)
            pp.rightText(edges[k], y, cells.value(3 + k));
        y += more;
        yieldToEvents();
    }
}

// ------------------------------------------------------------------ the window's printing

StatementLetterhead ReportWindow::letterhead() const {
    StatementLetterhead head;
    head.today = todayText();
    if (LedgerWindow* main = LedgerWindow::existing()) {
        head.street = field(main->entityData, 2);
        head.city = field(main->entityData, 3);
        head.phone = field(main->entityData, 4);
        head.logo = readPictureFile(main->LogoFile);
        head.customer = customerAddress(*main->book().Sales, m_report.definition);
    }
    return head;
}

void ReportWindow::drawPrintout(PointPainter& pp, const PageFrame& frame, const NewPage& newPage) const {
    Report shown = m_report;
    shown.mailAsStatement = mailAsStatement;
    switch (m_report.kind) {
    case ReportKind::Receivables:
        drawReceivables(pp, frame, shown, letterhead(), newPage);
        return;
    case ReportKind::Payables:
        drawPayables(pp, frame, shown, todayText(), newPage);
        return;
    case ReportKind::InventoryVolume:
        drawInventory(pp, frame, shown, newPage);
        return;
    default:
        drawListing(pp, frame, shown, newPage);
        return;
    }
}

bool ReportWindow::PrintButton_Pressed() {
    switch (m_report.kind) {
    case ReportKind::Receivables:
        return printReceivables();
    case ReportKind::Payables:
        return printPayables();
    case ReportKind::InventoryVolume:
        return printInventory();
    default:
        return PrintReport();
    }
}

ReportWindow::Outcome
ReportWindow::print(const std::function<void(PointPainter&, const PageFrame&, const NewPage&)>& draw,
                    bool batch) {
    if (batch && m_job) {
        PrintJob& job = *m_job;
        if (!job.printer.newPage()) return Outcome::Failed;
        draw(*job.pp, job.frame, [&job] { job.printer.newPage(); });
        return Outcome::Printed;
    }
    auto job = std::make_unique<PrintJob>();
    preparePrinter(job->printer);
    // The paper's edges as the stored setup gives them, before the dialog; the printable
    // area as the dialog leaves it.
    const QRectF paper = job->printer.pageLayout().fullRectPoints();
    const QRectF before = job->printer.pageLayout().paintRectPoints();
    job->frame.pageLeft = paper.left() - before.left();
    job->frame.pageTop = paper.top() - before.top();
    if (!Platform::printDialog(job->printer, batch ? nullptr : this)) return Outcome::Cancelled;
    if (!startPrinting(job->painter, job->printer, QStringLiteral("report"))) return Outcome::Failed;
    const PageFrame area = reportFrame(job->printer);
    job->frame.width = area.width;
    job->frame.height = area.height;
    job->pp = std::make_unique<PointPainter>(job->printer, job->painter);
    draw(*job->pp, job->frame, [&job] { job->printer.newPage(); });
    if (batch)
        m_job = std::move(job);
    else if (!finishPrinting(job->painter, job->printer, QStringLiteral("report")))
        return Outcome::Failed;
    return Outcome::Printed;
}

bool ReportWindow::PrintReport() {
    return print([this](PointPainter& pp, const PageFrame& f,
                        const NewPage& n) { drawListing(pp, f, m_report, n); },
                 false) == Outcome::Printed;
}

bool ReportWindow::printPayables() {
    return print([this](PointPainter& pp, const PageFrame& f,
                        const NewPage& n) { drawPayables(pp, f, m_report, todayText(), n); },
                 false) == Outcome::Printed;
}

bool ReportWindow::printInventory() {
    return print([this](PointPainter& pp, const PageFrame& f,
                        const NewPage& n) { drawInventory(pp, f, m_report, n); },
                 false) == Outcome::Printed;
}

ReportWindow::Outcome ReportWindow::receivablesOutcome() {
    // Inside a batch the first statement shows the printer dialog and the others follow
    // it into the same job; cancelling that dialog ends the batch.
    const bool batch = batchprint;
    if (batch) firstone = false;
    Report shown = m_report;
    shown.mailAsStatement = mailAsStatement;
    const StatementLetterhead head = letterhead();
    const Outcome outcome = print([&](PointPainter& pp, const PageFrame& f,
                                      const NewPage& n) { drawReceivables(pp, f, shown, head, n); },
                                  batch);
    if (batch && outcome != Outcome::Printed) batchprint = false;
    return outcome;
}

bool ReportWindow::printReceivables() {
    return receivablesOutcome() == Outcome::Printed;
}

ReportWindow::StatementBatch ReportWindow::printStatements(const QVector<Report>& statements) {
    StatementBatch result;
    hide();
    endBatch();
    batchprint = true;
    firstone = true;
    for (qsizetype i = 0; i < statements.size(); ++i) {
        setReport(statements.at(i));
        const Outcome outcome = receivablesOutcome();
        if (outcome == Outcome::Printed) {
            ++result.printed;
            continue;
        }
        result.cancelled = outcome == Outcome::Cancelled;
        for (qsizetype k = i; k < statements.size(); ++k)
            result.left.append(statements.at(k).definition);
        break;
    }
    if (!endBatch()) {
        // Nothing of the batch reached its file.
        result.printed = 0;
        result.left.clear();
        for (const Report& statement : statements)
            result.left.append(statement.definition);
    }
    return result;
}

bool ReportWindow::endBatch() {
    const bool finished = !m_job || finishPrinting(m_job->painter, m_job->printer, QStringLiteral("report"));
    m_job.reset();
    batchprint = false;
    firstone = false;
    return finished;
}
