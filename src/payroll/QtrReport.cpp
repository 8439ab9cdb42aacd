#include "payroll/QtrReport.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "app/Platform.h"
#include "book/Money.h"
#include "book/PayrollPrintouts.h"
#include "book/QuarterlyPayroll.h"
#include "book/Yield.h"
#include "ledger/LedgerWindow.h"
#include "reports/ReportCommands.h"
#include "ui/ColumnFit.h"
#include "ui/Form.h"
#include "ui/PrintStart.h"
#include "ui/PrinterPage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QPageLayout>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

namespace {
const QStringList Headings{QStringLiteral("Name"), QStringLiteral("SSN"), QStringLiteral("Hours"),
                           QStringLiteral("Wages"), QStringLiteral(" ")};
constexpr int Columns = 5;

// A number as plain decimal digits: no grouping, no trailing zeros, "-" when negative.
QString plainNumber(Money value) {
    QString text = formatMask(value, u"0.0000");
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}
} // namespace

// ------------------------------------------------------------------ the list

QtrStatementList::QtrStatementList(QWidget* parent)
    : ReportList(QStringLiteral("Statement"), Headings, parent) {
    setColumnHidden(Columns - 1, true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTextSize(0);
}

QColor QtrStatementList::band(int row) const {
    // The row that heads the summary lines' columns stands out as the list's own
    // headings do: the tax lines below it are not under "SSN", "Hours" and "Wages".
    if (row >= 0 && row < rowCount() && model()->row(row).cells.value(0) == QuarterTotalsLabel)
        return QColor(225, 230, 230);
    return Qt::white;
}

QColor QtrStatementList::textColour(int, const QString&) const {
    return Qt::black;
}

Qt::Alignment QtrStatementList::side(int column) const {
    if (column == 2) return Qt::AlignHCenter;
    if (column == 3) return Qt::AlignRight;
    return Qt::AlignLeft;
}

int QtrStatementList::rightInset(int column) const {
    // A centred text moves half of what its room loses: hours and rates stand 10 pixels
    // left of the centre, amounts 10 pixels in from the edge.
    return column == 2 ? 20 : column == 3 ? 10 : 0;
}

int QtrStatementList::fitColumns() {
    QVector<int> needs = columnfit::needs(this);
    if (needs.size() < Columns) return 0;
    for (int c = 0; c < Columns; ++c)
        if (needs[c] > 0) needs[c] += rightInset(c);
    // The line's caption gives way to the figures where they do not all fit.
    const QList<int> names{0};
    columnfit::apply(this, columnfit::shareNamesLast(
                               {46, 18, 18, 18, 0}, needs, columnfit::leastNameWidths(this, needs, names),
                               {true, false, false, false, false}, viewport()->width()));
    int total = 0;
    for (int n : needs)
        total += n;
    return total;
}

// ------------------------------------------------------------------ the window

QtrReport::QtrReport() {
    setObjectName(QStringLiteral("QtrReport"));
    setWindowTitle(QStringLiteral("Payroll Quarterly"));
    installMenuBar();
    resize(640, 400);
    setMinimumSize(600, 360);
    setMaximumSize(32000, 640);
    QWidget* c = content();
    c->installEventFilter(this);

    addTitlesAndButtons(QRect(488, 378, 60, 18), QRect(560, 378, 60, 18));
    Statement = new QtrStatementList(c);
    Statement->setGeometry(0, 70, 640, 305);
    // The list's text size follows the main window's settings.
    if (LedgerWindow* main = LedgerWindow::existing(); main && !main->windowSettings.isEmpty())
        Statement->setTextSize(main->book().listTextSize());
    layoutControls();
}

void QtrReport::resizeEvent(QResizeEvent* event) {
    KWindow::resizeEvent(event);
    layoutControls();
}

void QtrReport::layoutControls() {
    layoutAround(Statement);
}

bool QtrReport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Paint) {
        // The heading band behind the titles and the footer band behind the buttons.
        QPainter p(content());
        const bool dark = darkAppearance();
        const int w = content()->width();
        const int h = content()->height();
        p.fillRect(0, h - 25, w, 25, dark ? QColor(95, 103, 103) : QColor(178, 196, 194));
        p.fillRect(0, 0, w, 70, dark ? QColor(99, 110, 140) : QColor(178, 196, 194));
    }
    return KWindow::eventFilter(watched, event);
}

void QtrReport::showReport(const QString& company, const QuarterlyPayroll& report) {
    showTitles(company, report.title(), report.name());
    setWindowTitle(QStringLiteral("Payroll Quarterly"));
    layoutControls();
    QVector<ListRow> rows;
    for (const QStringList& cells : report.rows())
        rows.append(ListRow{cells, false});
    Statement->showRows(std::move(rows));
    const int columns = Statement->fitColumns();
    showInFront(this);
    columnfit::widen(this, Statement, columns);
    columnfit::heighten(this, Statement);
}

void QtrReport::menuBarSelected(MainMenuBar& bar) {
    for (const char* name : {"FileClose", "FilePageSetup", "FilePrint", "FileExport", "EditCopy"})
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(true);
}

// ------------------------------------------------------------------ printing

bool QtrReport::printReport() {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    PageFrame frame = pageFrame(printer);
    if (!Platform::printDialog(printer, this)) return false;
    const PageFrame chosen = pageFrame(printer);
    frame.width = chosen.width;
    // The rows stop half an inch above the paper's foot, as they start half an inch
    // below its top, whatever margins the printer leaves, and the page's number under them.
    frame.height = int(reportFrame(printer).height);
    QVector<QStringList> rows;
    rows.reserve(Statement->rowCount());
    for (int r = 0; r < Statement->rowCount(); ++r)
        rows.append(Statement->model()->row(r).cells);
    QPainter painter;
    if (!startPrinting(painter, printer, QStringLiteral("quarterly report"))) return false;
    PrinterPage page(printer, painter);
    drawQuarterlyReport(page, page.lineHeight(), frame, EntityField->text(), ReportName->text(), rows);
    return finishPrinting(painter, printer, QStringLiteral("quarterly report"));
}

// ------------------------------------------------------------------ export and copy

void QtrReport::exportReport(const QString& name) {
    QStringList lines;
    lines.reserve(Statement->rowCount());
    for (int r = 0; r < Statement->rowCount(); ++r)
        lines.append(Statement->model()->row(r).cells.mid(0, 4).join(u'\t'));
    const QString path = exportReportLines(this, name, lines);
    if (path.isEmpty()) return;
    setWindowTitle(QFileInfo(path).fileName());
    Document = path;
}

QString QtrReport::fixedFormat(const QString& text) {
    const QString symbol = App::instance() ? App::instance()->currencySymbol : QStringLiteral("$ ");
    const bool bracketed = text.startsWith(u'(') && text.endsWith(u')');
    QString body = bracketed ? text.mid(1, text.size() - 2) : text;
    const bool currency = !symbol.isEmpty() && body.startsWith(symbol);
    if (currency) body = body.mid(symbol.size());
    // Only a whole amount or rate is a number here: an SSN or a label that merely begins
    // with digits stays as it is.
    static const QRegularExpression figure(QStringLiteral(R"(^\s*(-?\d+\.\d+)(%?)\s*$)"));
    const QRegularExpressionMatch m = figure.match(body);
    if (!m.hasMatch()) return text.isEmpty() ? QStringLiteral(" ") : text;
    Money value = readAmount(m.captured(1));
    if (bracketed) value = -value;
    if (!m.captured(2).isEmpty()) value = value.dividedBy(100, 4);
    if (value.isZero()) return bracketed || currency ? QStringLiteral(" ") : text;
    return plainNumber(value);
}

QString QtrReport::clipboardText() const {
    QString text;
    for (int r = 0; r < Statement->rowCount(); ++r) {
        const QStringList cells = Statement->model()->row(r).cells;
        if (r > 0) text.append(u'\n');
        text.append(cells.value(0));
        for (int c = 1; c < Columns; ++c)
            text.append(u'\t').append(fixedFormat(cells.value(c)));
        yieldToEvents();
    }
    return text;
}

bool QtrReport::EditCopy() {
    QApplication::clipboard()->setText(clipboardText());
    return true;
}
