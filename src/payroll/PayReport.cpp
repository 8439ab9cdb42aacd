/*
 * Shows a finished payroll journal report in a window and passes its rows on to the clipboard, an
 * export file or the pay entry window. The rows live in the list's model: showReport puts them in,
 * and copying and exporting read them back from there. Column widths rest on measured text needs,
 * which are dropped when the rows or the text size change and measured again at the next fit. The
 * window title, set by the kind of report, later picks the menu commands to enable.
 */
#include "payroll/PayReport.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/PayJournalReport.h"
#include "book/PayReportText.h"
#include "ledger/Commands.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "payroll/PayEntry.h"
#include "reports/ReportCommands.h"
#include "ui/ColumnFit.h"
#include "ui/Form.h"
#include "ui/FrozenColumns.h"
#include "ui/UpDownArrows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <numeric>

namespace {
// Each column's share of the list's width, in per cent.
const QVector<int> ColumnShares{9, 22, 5, 8, 6, 6, 6, 6, 6, 6, 6, 8, 6};
constexpr int FirstRightColumn = 3;
constexpr int LastRightColumn = 11;

QString currencyPrefix() {
    App* app = App::instance();
    return app ? app->currencySymbol : QStringLiteral("$ ");
}

// The text size the list opens with: the main window's list size, or 12 points where the
// settings hold none or no number.
int openingTextSize() {
    LedgerWindow* main = LedgerWindow::existing();
    // The settings are tested first, so the book is asked for its size only when a main window
    // with settings exists; otherwise 0 leads to StandardListText.
    const int size = main && !main->windowSettings.isEmpty() ? main->book().listTextSize() : 0;
    return size > 0 ? size : StandardListText;
}

// The bands behind the titles and the buttons, in the colours of the appearance.
void paintBands(QWidget* content, int top, int foot) {
    QPainter p(content);
    const bool dark = darkAppearance();
    const int w = content->width();
    const int h = content->height();
    // With a content 400 high and the list at 70 with a height of 305, foot is 25 and this band
    // starts at 375.
    p.fillRect(0, h - foot, w, foot, dark ? QColor(95, 103, 103) : QColor(178, 196, 194));
    p.fillRect(0, 0, w, top, dark ? QColor(99, 110, 140) : QColor(214, 221, 229));
}

// Runs a payroll command whose routine another window fills; handled either way.
bool runPayrollCommand(const std::function<void()>& slot) {
    // Calling an empty std::function throws, so a routine nobody has filled is passed over.
    if (slot) slot();
    return true;
}
} // namespace

// ------------------------------------------------------------------ the list

PayReportList::PayReportList(QWidget* parent)
    : ReportList(QStringLiteral("Records"), payJournalHeadings(), parent) {
    // Both ends count: columns 3 to 11 go right and the last column, 12, stays left. side() tests
    // the same two constants, so the model and the list agree.
    QList<int> amounts;
    for (int c = FirstRightColumn; c <= LastRightColumn; ++c)
        amounts.append(c);
    model()->setRightAligned(amounts);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Where the figures need more than the list has, they scroll under the date and the
    // name, so a scrolled row still says whose it is.
    m_frozen = new FrozenColumns(this, 2, new ReportListDelegate(this), QStringLiteral("RecordsNames"));
    // The rows keep the report's order and the selection stays where it is.
    horizontalHeader()->setSectionsClickable(false);
}

// Brings each row to exactly 13 cells, so code that goes by column number finds one in every row:
// a longer row loses its tail, and a row of 11 gets two empty cells.
void PayReportList::setRows(const QVector<QStringList>& rows) {
    QVector<ListRow> list;
    list.reserve(rows.size());
    for (const QStringList& r : rows) {
        QStringList cells = r.mid(0, ColumnShares.size());
        while (cells.size() < ColumnShares.size())
            cells.append(QString());
        list.append(ListRow{cells, false});
    }
    m_needs.clear();
    showRows(std::move(list));
}

QVector<QStringList> PayReportList::rows() const {
    QVector<QStringList> out;
    out.reserve(rowCount());
    for (int r = 0; r < rowCount(); ++r)
        out.append(model()->row(r).cells);
    return out;
}

void PayReportList::setListText(int points) {
    QFont heading = horizontalHeader()->font();
    heading.setPointSize(points);
    horizontalHeader()->setFont(heading);
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
    // At 12 points the floor is 20; a face 19 high asks for 23, and the larger wins.
    const int height = std::max(points + 8, QFontMetrics(f).height() + 4);
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
    m_needs.clear();
    fitColumns();
}

int PayReportList::listText() const {
    return font().pointSize();
}

QColor PayReportList::band(int row) const {
    return row % 2 == 0 ? QColor(242, 234, 211) : QColor(255, 255, 255);
}

// The bands are light in either appearance, so the light text of a dark palette would be hard to
// read on them.
QColor PayReportList::textColour(int, const QString&) const {
    return QColor(0, 0, 0);
}

Qt::Alignment PayReportList::side(int column) const {
    return column >= FirstRightColumn && column <= LastRightColumn ? Qt::AlignRight : Qt::AlignLeft;
}

// Shares the viewport's width among the columns but returns the sum of what their texts need,
// which can be more or less than that width. showReport passes the sum to columnfit::widen.
int PayReportList::fitColumns() {
    if (m_needs.size() != ColumnShares.size()) m_needs = columnfit::needs(this);
    // The employee's name gives way to the figures where they do not all fit.
    const QList<int> names{1};
    QVector<bool> isName(ColumnShares.size(), false);
    isName[1] = true;
    const int room = viewport()->width();
    columnfit::apply(this, columnfit::shareBesideFrozen(ColumnShares, m_needs,
                                                        columnfit::leastNameWidths(this, m_needs, names),
                                                        isName, m_frozen->count(), room / 2, room));
    return std::accumulate(m_needs.begin(), m_needs.end(), 0);
}

// ------------------------------------------------------------------ the window

PayReport::PayReport() {
    setObjectName(QStringLiteral("PayReport"));
    setWindowTitle(QStringLiteral("Payroll Report"));
    installMenuBar();
    resize(760, 400);
    setMinimumSize(720, 360);
    setMaximumSize(32000, 640);
    QWidget* c = content();

    addTitlesAndButtons(QRect(608, 378, 60, 18), QRect(680, 378, 60, 18));
    Records = new PayReportList(c);
    Records->setGeometry(0, 70, 760, 305);
    for (QLabel* l : {EntityField, ReportName}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
    }
    UpDownArrows1 = new UpDownArrows(c);
    UpDownArrows1->setObjectName(QStringLiteral("UpDownArrows1"));
    UpDownArrows1->setGeometry(727, 26, 13, 23);

    connect(Records, &ListBox::doublePressed, this, [this] { Records_DoublePressed(); });
    connect(UpDownArrows1, &UpDownArrows::upPressed, this, &PayReport::UpDownArrows1_UpPressed);
    connect(UpDownArrows1, &UpDownArrows::downPressed, this, &PayReport::UpDownArrows1_DownPressed);
    // The bands belong on the content widget, so its paint events are watched from here. The
    // filter reads Records, which therefore has to exist by now.
    c->installEventFilter(this);
    addMenuHandlers();

    Records->setListText(openingTextSize());
    layoutControls();
}

void PayReport::resizeEvent(QResizeEvent* event) {
    KWindow::resizeEvent(event);
    layoutControls();
}

bool PayReport::eventFilter(QObject* watched, QEvent* event) {
    // Qt allows a QPainter on a widget only during that widget's own paint event, hence the test.
    // The band heights come from where Records stands, so they follow the layout.
    if (watched == content() && event->type() == QEvent::Paint)
        paintBands(content(), Records->y(), content()->height() - (Records->y() + Records->height()));
    return KWindow::eventFilter(watched, event);
}

// The arrows are 13 wide, so an offset of 33 leaves 20 free at the right: at a width of 760 they
// stand at 727, where the constructor put them.
void PayReport::layoutControls() {
    layoutAround(Records);
    // The size arrows stay at the top right corner, beside the titles.
    UpDownArrows1->move(content()->width() - 33, 26);
    content()->update();
}

void PayReport::showReport(const PayJournalReport& report, const QString& company) {
    showTitles(company, report.title, report.name);
    if (report.byEmployee) setWindowTitle(QStringLiteral("Payroll Journal"));
    layoutControls();
    // Rows go in before the fit, since the widths are measured from them, and the sum has to be
    // known before the window is widened.
    Records->setRows(report.rows);
    // As wide as the screen allows for every column to show; beyond that it scrolls.
    const int columns = Records->fitColumns();
    showInFront(this);
    columnfit::widen(this, Records, columns);
    columnfit::heighten(this, Records);
}

// ------------------------------------------------------------------ list events

void PayReport::Records_DoublePressed() {
    const int row = Records->listIndex();
    if (row < 0) return;
    const QString ref = Records->cell(row, 2);
    // Summary and totals rows call back no paycheck.
    if (ref.isEmpty()) return;
    // ref is a local copy, so it outlasts the closing, and nothing of this window is used
    // afterwards.
    close();
    PayEntry::instance()->recallPaycheck(ref);
}

void PayReport::UpDownArrows1_UpPressed() {
    stepTextSize(+2);
}

void PayReport::UpDownArrows1_DownPressed() {
    stepTextSize(-2);
}

// Starts from the size the list's font has now, so no separate count is kept. A step past either
// limit stops there: from one point below the largest, +2 adds only one.
void PayReport::stepTextSize(int step) {
    // Within the sizes the main window's lists take, so the rows always show their text.
    Records->setListText(std::clamp(Records->listText() + step, SmallestListText, LargestListText));
    content()->update();
}

// ------------------------------------------------------------------ export and copy

void PayReport::exportReport(const QString& name) {
    const QString path = exportReportLines(this, name, payReportExportLines(Records->rows()));
    // An empty path leaves the title and Document as they are. Otherwise Document takes the whole
    // path and the title only the file's name.
    if (path.isEmpty()) return;
    setWindowTitle(QFileInfo(path).fileName());
    Document = path;
}

QString PayReport::fixedFormat(const QString& text) {
    return payFixedFormat(text, currencyPrefix());
}

bool PayReport::EditCopy() {
    QApplication::clipboard()->setText(payReportClipboardText(Records->rows(), currencyPrefix()));
    return true;
}

// ------------------------------------------------------------------ menus

void PayReport::addMenuHandlers() {
    // Print, Page Setup, Export, Close and Copy come with the report buttons.
    addMenuHandler(QStringLiteral("PayrollQuarterly"), [this] {
        close();
        return runPayrollCommand(pendingWindows().quarterlyReport);
    });
    addMenuHandler(QStringLiteral("PayrollPostMonth"),
                   [] { return runPayrollCommand(pendingWindows().monthEntry); });
    addMenuHandler(QStringLiteral("PayrollJournal"), [this] {
        close();
        return runPayrollCommand(pendingWindows().payrollJournalReport);
    });
    addMenuHandler(QStringLiteral("PayrollEmployees"), [this] {
        close();
        PayEntry::instance()->printRoster();
        return true;
    });
    // Both save commands go to the main window under its current title; the flag, true here and
    // false for FileSave, is all that differs.
    addMenuHandler(QStringLiteral("FileSaveAs"), [] {
        LedgerWindow* main = LedgerWindow::instance();
        main->SaveFile(main->windowTitle(), true);
        return true;
    });
    addMenuHandler(QStringLiteral("FileSave"), [] {
        LedgerWindow* main = LedgerWindow::instance();
        main->SaveFile(main->windowTitle(), false);
        return true;
    });
}

// Switches items on first and takes some back at the end, so the order matters: with no
// quarterlyReport routine, PayrollQuarterly is enabled for a "Payroll Journal" window and then
// disabled again. The title tests compare whole strings, so a caption changed in the constructor
// or showReport has to change here too.
void PayReport::menuBarSelected(MainMenuBar& bar) {
    auto enable = [&](const char* name) {
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(true);
    };
    enable("FileClose");
    const QString title = windowTitle();
    if (title == u"Payroll Report") {
        for (const char* name : {"FilePageSetup", "FilePrint", "EditCopy"})
            enable(name);
    } else if (title == u"Payroll Journal") {
        LedgerWindow* main = LedgerWindow::existing();
        if (main && main->Changed) enable("FileSave");
        for (const char* name : {"FileSaveAs", "ReportPayroll", "PayrollEmployees", "PayrollJournal",
                                 "PayrollQuarterly", "PayrollPostMonth"})
            enable(name);
    }
    // A payroll routine whose window is not built yet would do nothing.
    const std::pair<const char*, bool> routines[] = {
        {"PayrollJournal", bool(pendingWindows().payrollJournalReport)},
        {"PayrollQuarterly", bool(pendingWindows().quarterlyReport)},
        {"PayrollPostMonth", bool(pendingWindows().monthEntry)}};
    for (const auto& [name, filled] : routines)
        if (!filled)
            if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(false);
}
