#include "reports/Financials.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "app/Platform.h"
#include "app/TextFile.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/LedgerWindow.h"
#include "reports/QueryDialog.h"
#include "reports/ReportCommands.h"
#include "ui/ColumnFit.h"
#include "ui/Form.h"
#include "ui/dialogs/Notices.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

namespace {
// Draws a cell's text: the decimal-aligned columns on their decimal point, and any text
// that begins with "(" in red; a striped list's rows on their bands.
class StatementDelegate : public QStyledItemDelegate {
  public:
    explicit StatementDelegate(StatementList* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const QString text = o.text;
        o.text.clear();
        const bool selected = o.state & QStyle::State_Selected;
        QColor colour = o.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        if (m_list->striped()) {
            // The bands and the text on them keep their colours in either appearance; a
            // list that is only read marks no current cell.
            o.backgroundBrush = m_list->band(index.row());
            o.state &= ~QStyle::State_HasFocus;
            if (!selected) colour = Qt::black;
        }
        const QWidget* w = o.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);

        if (text.startsWith(u'(')) colour = QColor(255, 0, 0);
        const QRect r = o.rect.adjusted(3, 0, -3, 0);
        const QFontMetrics fm(o.font);
        int x = r.left();
        // A name cut to its column ends in an ellipsis; its tooltip shows it whole.
        const QString shown = index.column() < 2 && fm.horizontalAdvance(text) > r.width()
                                  ? fm.elidedText(text, Qt::ElideRight, r.width())
                                  : text;
        if (index.column() >= 2) {
            const int point = o.rect.right() + m_list->decimalOffset(index.column());
            const qsizetype dot = text.lastIndexOf(u'.');
            x = point - fm.horizontalAdvance(dot < 0 ? text : text.left(dot));
        }
        painter->save();
        painter->setClipRect(o.rect);
        painter->setPen(colour);
        painter->setFont(o.font);
        const int baseline = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
        painter->drawText(QPoint(x, baseline), shown);
        painter->restore();
    }

  private:
    StatementList* m_list;
};

// Reads "$ (1,234.50)", "-1,234.50", "25.00%", "(25.00%)": an amount or percent as the
// statements write them. Anything else (account numbers, dates, names) is no amount.
bool readStatementFigure(const QString& text, Money& value) {
    QString body = text.trimmed();
    QString symbol = App::instance() ? App::instance()->currencySymbol.trimmed() : QString();
    if (symbol.isEmpty()) symbol = QStringLiteral("$");
    if (body.startsWith(symbol)) body = body.mid(symbol.size()).trimmed();
    static const QRegularExpression figure(
        QStringLiteral(R"(^(\()?(-)?((?:\d{1,3}(?:,\d{3})+)|\d+)\.(\d+)(%)?(\))?$)"));
    const QRegularExpressionMatch m = figure.match(body);
    if (!m.hasMatch() || m.hasCaptured(1) != m.hasCaptured(6)) return false;
    Money v = readAmount(QString(m.captured(3)).remove(u',') + u'.' + m.captured(4));
    if (m.hasCaptured(1) != m.hasCaptured(2)) v = -v; // "(...)" or "-", not both
    if (m.hasCaptured(5)) v = v.dividedBy(100, 4);
    value = v;
    return true;
}
} // namespace

// ------------------------------------------------------------------ the list

StatementList::StatementList(QWidget* parent)
    : StatementList({"Account", "Title", " ", " ", " "}, {12, 34, 18, 18, 18}, parent) {}

StatementList::StatementList(const QStringList& headings, const QList<int>& shares, QWidget* parent)
    : ListBox(QStringLiteral("Statement"), headings, -1, parent), m_shares(shares) {
    setItemDelegate(new StatementDelegate(this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Columns widen to what their rows need; a narrow window scrolls sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setShowGrid(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSortIndicatorShown(false);
    setDragEnabled(false);
    for (int c = 2; c < columnCount(); ++c)
        m_offsets.insert(c, -25);
    // Rows come in many small steps (appends, cell by cell); the widths follow once.
    m_refit.setSingleShot(true);
    m_refit.setInterval(0);
    connect(&m_refit, &QTimer::timeout, this, [this] {
        measureIfChanged();
        applyColumnShares();
    });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model(), signal, &m_refit, qOverload<>(&QTimer::start));
    connect(model(), &QAbstractItemModel::dataChanged, &m_refit, qOverload<>(&QTimer::start));
    connect(model(), &QAbstractItemModel::modelReset, &m_refit, qOverload<>(&QTimer::start));
}

void StatementList::setHeadings(const QString& tabJoined) {
    QStringList h = tabJoined.split(u'\t');
    while (h.size() < columnCount())
        h.append(QString());
    model()->setHeadings(h.mid(0, columnCount()));
    measureColumns();
    applyColumnShares();
}

QStringList StatementList::headings() const {
    QStringList h;
    for (int c = 0; c < columnCount(); ++c)
        h.append(model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    return h;
}

void StatementList::setColumnOffset(int column, int offset) {
    m_offsets.insert(column, offset);
    m_measured = false;
    m_refit.start();
    viewport()->update();
}

void StatementList::sortRows(int column, Qt::SortOrder order) {
    QVector<ListRow> rows = model()->rows();
    std::stable_sort(rows.begin(), rows.end(), [&](const ListRow& a, const ListRow& b) {
        const int cmp = textCompare(a.cells.value(column), b.cells.value(column));
        return order == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
    });
    model()->rewriteRows(std::move(rows));
}

void StatementList::resizeEvent(QResizeEvent* event) {
    ListBox::resizeEvent(event);
    // The texts were measured when they came; a resize only shares the width anew.
    applyColumnShares();
}

void StatementList::changeEvent(QEvent* event) {
    ListBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) m_measured = false;
    if (event->type() == QEvent::FontChange) m_refit.start();
}

void StatementList::measureIfChanged() {
    if (!m_measured || m_measuredRevision != model()->revision()) measureColumns();
}

void StatementList::measureColumns() {
    const int columns = columnCount();
    // What the rows need: each column its widest text (and heading); a decimal-aligned
    // column its widest part left of the point and, right of it, its widest tail.
    const QFontMetrics fm(font());
    QList<int>& need = m_needs;
    need = QList<int>(columns, 0);
    QList<int> heads(columns, 0);
    m_tails.clear();
    // A heading as the header draws it, in the header's own font: measured in the rows'
    // larger one, "Account" kept room over the numbers that the titles beside it lacked.
    const QFontMetrics headingFont(horizontalHeader()->font());
    for (int c = 0; c < columns; ++c)
        need[c] =
            headingFont.horizontalAdvance(model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) +
            12;
    // Only the texts that can be the widest are laid out (columnfit::WidestText): a long
    // listing shows at once.
    // The columns share one measure of the font's letters.
    const columnfit::WidestText none(font());
    std::vector<columnfit::WidestText> texts(std::size_t(std::max(columns, 0)), none);
    std::vector<columnfit::WidestText> tails = texts;
    for (const ListRow& row : model()->rows()) {
        const int cells = std::min(columns, int(row.cells.size()));
        for (int c = 0; c < cells; ++c) {
            const QString& text = row.cells.at(c);
            if (text.isEmpty()) continue;
            if (c < 2) {
                texts[c].add(text);
                continue;
            }
            const qsizetype dot = text.lastIndexOf(u'.');
            texts[c].add(dot < 0 ? QStringView(text) : QStringView(text).left(dot));
            if (dot >= 0) tails[c].add(QStringView(text).mid(dot));
        }
    }
    for (int c = 0; c < columns; ++c) {
        if (c < 2) {
            if (const int widest = texts[c].width(); widest > 0) need[c] = std::max(need[c], widest + 9);
            continue;
        }
        heads[c] = texts[c].width();
        if (const int tail = tails[c].width(); tail > 0) m_tails[c] = tail;
    }
    for (int c = 2; c < columns; ++c)
        need[c] = std::max(need[c], heads[c] + 6 - decimalOffset(c));
    // The header keeps no column narrower than its least section.
    for (int& n : need)
        n = std::max(n, horizontalHeader()->minimumSectionSize());
    m_measuredRevision = model()->revision();
    m_measured = true;
}

void StatementList::applyColumnShares() {
    const int columns = columnCount();
    if (m_needs.size() != columns) measureColumns();
    const QList<int>& need = m_needs;
    // Each shown column its share, and at least what it needs; a column that needs more
    // than its share takes the room from the others' spare, so the columns fill the width
    // without scrolling whenever their needs fit. The last shown column takes what is
    // left. Hidden columns take no room.
    const int width = viewport()->width();
    QList<int> widths(columns, 0);
    int lastShown = -1;
    int total = 0;
    int spare = 0;
    m_needed = 0;
    for (int c = 0; c < columns; ++c) {
        if (isColumnHidden(c)) continue;
        lastShown = c;
        m_needed += need[c];
        widths[c] = std::max(width * m_shares.value(c) / 100, need[c]);
        total += widths[c];
        spare += widths[c] - need[c];
    }
    if (m_needed > width) {
        // The texts need more than the list has: the title, the one name column, is cut
        // (whole in its tooltip) before a figure is, and only the figures' own needs make
        // the list scroll.
        const qsizetype n = std::max(columns, 0);
        QVector<int> wants(n, 0), needs(n, 0), least(n, 0);
        QVector<bool> names(n, false);
        for (int c = 0; c < columns; ++c) {
            if (isColumnHidden(c)) continue;
            wants[c] = std::max(1, m_shares.value(c));
            needs[c] = need[c];
        }
        if (columns > 1 && !isColumnHidden(1)) {
            names[1] = true;
            least[1] = std::min(need[1], columnfit::leastNameWidth(QFontMetrics(font()),
                                                                   horizontalHeader()->sectionSizeHint(1)));
        }
        const QVector<int> fitted = columnfit::shareNamesLast(wants, needs, least, names, width);
        for (int c = 0; c < columns; ++c)
            if (!isColumnHidden(c)) setColumnWidth(c, fitted.at(c));
        return;
    }
    const int excess = std::min(total - width, spare);
    int used = 0;
    for (int c = 0; c <= lastShown; ++c) {
        if (isColumnHidden(c)) continue;
        int w = widths[c];
        if (excess > 0 && spare > 0) w -= int(qint64(excess) * (widths[c] - need[c]) / spare);
        if (c == lastShown) w = std::max(need[c], width - used);
        setColumnWidth(c, w);
        used += w;
    }
}

int StatementList::neededWidth() {
    // Asked for right after rows came, before the refit has run: measure them now.
    measureIfChanged();
    applyColumnShares();
    return m_needed;
}

void StatementList::setStriped(bool on) {
    m_striped = on;
    viewport()->update();
}

QColor StatementList::band(int row) {
    return row % 2 == 0 ? QColor(242, 234, 211) : QColor(255, 255, 255);
}

std::pair<int, int> StatementList::figureSpan(const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (index.column() < 2 || text.isEmpty()) return {0, 0};
    // As the delegate draws it.
    const QFontMetrics fm(font());
    const int point = visualRect(index).right() + decimalOffset(index.column());
    const qsizetype dot = text.lastIndexOf(u'.');
    const int x = point - fm.horizontalAdvance(dot < 0 ? text : text.left(dot));
    return {x, x + fm.horizontalAdvance(text)};
}

int StatementList::decimalOffset(int column) const {
    return std::min(columnOffset(column), -(m_tails.value(column) + 4));
}

// ------------------------------------------------------------------ the window

Financials::Financials() : StatementWindow(QStringLiteral("Financials"), QStringLiteral("Report")) {
    QWidget* c = content();
    EntityField = form::label(c, "EntityField", QRect(95, 13, 350, 20), QString(), false);
    addButtons([this] { exportReport(TheReport); }, [this] { printReport(); }, [this] { return EditCopy(); });
    ReportName = form::label(c, "ReportName", QRect(95, 40, 430, 20), QString(), false);
    Statement = new StatementList(c);
    Statement->setGeometry(0, 70, 720, 305);

    // The list's font size follows the main window's settings.
    if (LedgerWindow* main = LedgerWindow::existing(); main && !main->windowSettings.isEmpty()) {
        const int size = main->book().listTextSize();
        if (size > 0) {
            QFont f = Statement->font();
            f.setPointSize(size);
            Statement->setFont(f);
        }
    }

    connect(Statement->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortStatement(column); });
    layoutControls();
}

void Financials::layoutControls() {
    // The buttons keep to the bottom right; the list to all four edges.
    const QSize s = content()->size();
    placeButtons();
    Statement->setGeometry(0, 70, s.width(),
                           std::max(0, std::min(s.height() - 95, PrintButton->y() - 3 - 70)));
    // The company and report lines take the band's width, so a long name shows whole.
    for (QLabel* line : {EntityField, ReportName})
        line->resize(s.width() - line->x() - 13, line->height());
}

bool Financials::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Paint) paintReportBands(content(), 70, 25);
    return KWindow::eventFilter(watched, event);
}

void Financials::setListing(const StatementListing& listing, int lastOffset) {
    setWindowTitle(listing.windowTitle);
    TheReport = listing.kind;
    EntityField->setText(listing.company);
    ReportName->setText(listing.title);
    Statement->deleteAllRows();
    Statement->setHeadings(listing.headings.join(u'\t'));
    Statement->setColumnOffset(4, lastOffset);
    QVector<ListRow> rows;
    rows.reserve(listing.rows.size());
    for (const QStringList& cells : listing.rows)
        rows.append(ListRow{cells, false});
    Statement->model()->appendRows(std::move(rows));
}

void Financials::showListing(const StatementListing& listing, int lastOffset) {
    setListing(listing, lastOffset);
    showInFront(this);
    // The list fits its columns to the new rows on the event loop's next turn, not while
    // the report waits; a timer started after its own runs after it, and the window then
    // widens, as far as the screen allows, for columns that need more room than it has.
    auto* fitted = new QTimer(this);
    fitted->setSingleShot(true);
    fitted->setInterval(0);
    connect(fitted, &QTimer::timeout, this, [this, fitted] {
        fitted->deleteLater();
        // What the columns need, not what they were given: a title cut to the window's
        // width still asks for the room to show whole.
        columnfit::widen(this, Statement, Statement->neededWidth());
        columnfit::heighten(this, Statement);
    });
    fitted->start();
}

bool Financials::sortStatement(int column, Qt::SortOrder order) {
    if (!sortForReport || column != 1) return false;
    Statement->sortRows(column, order);
    return true;
}

void paintReportBands(QWidget* content, int top, int foot) {
    QPainter p(content);
    const bool dark = darkAppearance();
    const int w = content->width();
    const int h = content->height();
    p.fillRect(0, h - foot, w, foot, dark ? QColor(95, 103, 103) : QColor(178, 196, 194));
    p.fillRect(0, 0, w, top, dark ? QColor(70, 83, 113) : QColor(214, 221, 229));
}

void enableSaveCommands() {
    LedgerWindow* main = LedgerWindow::existing();
    if (main && main->Changed)
        if (QAction* save = MenuItems::FileSave()) save->setEnabled(true);
    if (QAction* saveAs = MenuItems::FileSaveAs()) saveAs->setEnabled(true);
}

// ------------------------------------------------------------------ export and copy

QString exportListLines(QWidget* parent, const QString& name, const ListModel& list, int columns) {
    const QString path = Platform::chooseSaveFileWithSuffix(parent, QStringLiteral("TEXT"),
                                                            fileSafeName(name), QStringLiteral("txt"));
    if (path.isEmpty()) return {};
    QStringList lines;
    lines.reserve(list.rowCount());
    for (int r = 0; r < list.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells.append(list.cell(r, c));
        lines.append(cells.join(u'\t'));
        yieldToEvents();
    }
    const QString error = writeTextLines(path, lines);
    if (!error.isEmpty()) {
        showNotice(QStringLiteral("The report could not be exported."), error);
        return {};
    }
    return path;
}

void Financials::exportReport(const QString& name) {
    const QString path = exportListLines(this, name, *Statement->model(), 5);
    if (QueryDialog* query = QueryDialog::existing()) query->close();
    // The window keeps showing the report's name; the file is only a copy of it.
    if (!path.isEmpty()) Document = path;
}

QString Financials::fixedFormat(const QString& text) {
    if (text.isEmpty()) return QStringLiteral(" ");
    Money value;
    if (!readStatementFigure(text, value)) return text;
    return formatMask(value, u"##############0.00;-##############0.00");
}

std::optional<QString> plainNumber(QStringView text, bool negated) {
    static const QRegularExpression number(
        QStringLiteral(R"(^(-)?(\d{1,3}(?:,\d{3})+|\d*)(?:\.(\d*))?(%)?$)"));
    const QRegularExpressionMatch m = number.match(text.trimmed().toString());
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0)) return std::nullopt;
    QString whole = m.captured(2).remove(u',');
    QString fraction = m.captured(3);
    // A percent moves the point two places left.
    if (m.hasCaptured(4)) {
        whole = whole.rightJustified(3, u'0');
        fraction.prepend(whole.right(2));
        whole.chop(2);
    }
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    if (whole.isEmpty()) whole = QStringLiteral("0");
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString plain = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    if (plain == u"0") return plain;
    if (m.hasCaptured(1) != negated) plain.prepend(u'-');
    return plain;
}

QString listClipboardText(const ListModel& list, int columns, int plainColumns,
                          QString (*format)(const QString&)) {
    if (!format) format = &Financials::fixedFormat;
    QString text;
    for (int r = 0; r < list.rowCount(); ++r) {
        if (r > 0) text.append(u'\n');
        for (int c = 0; c < columns; ++c) {
            if (c > 0) text.append(u'\t');
            const QString cell = list.cell(r, c);
            text.append(c < plainColumns ? cell : format(cell));
        }
        yieldToEvents();
    }
    return text;
}

QString Financials::clipboardText() const {
    return listClipboardText(*Statement->model(), 5, 0);
}

bool Financials::EditCopy() {
    if (Statement->rowCount() == 0) return true;
    QGuiApplication::clipboard()->setText(clipboardText());
    return true;
}
