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
#include "reports/LogoCanvas.h"
#include "reports/QueryDialog.h"
#include "reports/ReportCommands.h"
#include "ui/Form.h"
#include "ui/dialogs/Notices.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

namespace {
constexpr int ColumnShares[5] = {12, 34, 18, 18, 18};

// Draws a cell's text: the decimal-aligned columns on their decimal point, and any text
// that begins with "(" in red.
class StatementDelegate : public QStyledItemDelegate {
  public:
    explicit StatementDelegate(StatementList* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const QString text = o.text;
        o.text.clear();
        const QWidget* w = o.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);

        const bool selected = o.state & QStyle::State_Selected;
        QColor colour = o.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        if (text.startsWith(u'(')) colour = QColor(255, 0, 0);
        const QRect r = o.rect.adjusted(3, 0, -3, 0);
        const QFontMetrics fm(o.font);
        int x = r.left();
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
        painter->drawText(QPoint(x, baseline), text);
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
    if (m.hasCaptured(5)) v = v.dividedBy(100.0, 4);
    value = v;
    return true;
}
} // namespace

// ------------------------------------------------------------------ the list

StatementList::StatementList(QWidget* parent)
    : ListBox(QStringLiteral("Statement"), {"Account", "Title", " ", " ", " "}, -1, parent) {
    setItemDelegate(new StatementDelegate(this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Columns widen to what their rows need; a narrow window scrolls sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setShowGrid(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSortIndicatorShown(false);
    setDragEnabled(false);
    for (int c = 2; c <= 4; ++c)
        m_offsets.insert(c, -25);
    // Rows come in many small steps (appends, cell by cell); the widths follow once.
    m_refit.setSingleShot(true);
    m_refit.setInterval(0);
    connect(&m_refit, &QTimer::timeout, this, &StatementList::applyColumnShares);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model(), signal, &m_refit, qOverload<>(&QTimer::start));
    connect(model(), &QAbstractItemModel::dataChanged, &m_refit, qOverload<>(&QTimer::start));
    connect(model(), &QAbstractItemModel::modelReset, &m_refit, qOverload<>(&QTimer::start));
}

void StatementList::setHeadings(const QString& tabJoined) {
    QStringList h = tabJoined.split(u'\t');
    while (h.size() < 5)
        h.append(QString());
    model()->setHeadings(h.mid(0, 5));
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
    applyColumnShares();
}

void StatementList::applyColumnShares() {
    const int columns = std::min(5, columnCount());
    // What the rows need: each column its widest text (and heading); a decimal-aligned
    // column its widest part left of the point and, right of it, its widest tail.
    const QFontMetrics fm(font());
    QList<int> need(columns, 0);
    QList<int> heads(columns, 0);
    m_tails.clear();
    for (int c = 0; c < columns; ++c)
        need[c] =
            fm.horizontalAdvance(model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 12;
    for (const ListRow& row : model()->rows())
        for (int c = 0; c < columns; ++c) {
            const QString text = row.cells.value(c);
            if (text.isEmpty()) continue;
            if (c < 2) {
                need[c] = std::max(need[c], fm.horizontalAdvance(text) + 9);
                continue;
            }
            const qsizetype dot = text.lastIndexOf(u'.');
            heads[c] = std::max(heads[c], fm.horizontalAdvance(dot < 0 ? text : text.left(dot)));
            if (dot >= 0) m_tails[c] = std::max(m_tails.value(c), fm.horizontalAdvance(text.mid(dot)));
        }
    for (int c = 2; c < columns; ++c)
        need[c] = std::max(need[c], heads[c] + 6 - decimalOffset(c));

    const int width = viewport()->width();
    int used = 0;
    for (int c = 0; c < columns; ++c) {
        const int share = c == columns - 1 ? width - used : width * ColumnShares[c] / 100;
        const int w = std::max(share, need[c]);
        setColumnWidth(c, w);
        used += w;
    }
}

int StatementList::decimalOffset(int column) const {
    return std::min(columnOffset(column), -(m_tails.value(column) + 4));
}

// ------------------------------------------------------------------ the window

Financials::Financials() {
    setObjectName(QStringLiteral("Financials"));
    setWindowTitle(QStringLiteral("Report"));
    installMenuBar();
    resize(720, 400);
    setMinimumSize(600, 360);
    QWidget* c = content();
    c->installEventFilter(this);

    Canvas1 = new LogoCanvas(c);
    Canvas1->setGeometry(13, 13, 46, 46);
    EntityField = form::label(c, "EntityField", QRect(95, 13, 350, 20), QString(), false);
    const ReportButtons buttons = addReportCommands(
        this, QRect(568, 378, 60, 18), QRect(640, 378, 60, 18), [this] { exportReport(TheReport); },
        [this] { printReport(); }, [this] { return EditCopy(); });
    ExportButton = buttons.exportButton;
    PrintButton = buttons.printButton;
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

void Financials::resizeEvent(QResizeEvent* event) {
    KWindow::resizeEvent(event);
    layoutControls();
}

void Financials::layoutControls() {
    // The buttons keep to the bottom right, the list to all four edges.
    const QSize s = content()->size();
    ExportButton->move(s.width() - 152, s.height() - 22);
    PrintButton->move(s.width() - 80, s.height() - 22);
    Statement->setGeometry(0, 70, s.width(), std::max(0, s.height() - 95));
}

bool Financials::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Paint) {
        QPainter p(content());
        const bool dark = darkAppearance();
        const int w = content()->width();
        const int h = content()->height();
        p.fillRect(0, h - 25, w, 25, dark ? QColor(95, 103, 103) : QColor(178, 196, 194));
        p.fillRect(0, 0, w, 70, dark ? QColor(70, 83, 113) : QColor(214, 221, 229));
    }
    return KWindow::eventFilter(watched, event);
}

bool Financials::sortStatement(int column, Qt::SortOrder order) {
    if (!sortForReport || column != 1) return false;
    Statement->sortRows(column, order);
    return true;
}

void Financials::menuBarSelected(MainMenuBar& bar) {
    for (const char* name : {"FileClose", "FilePageSetup", "FilePrint", "EditCopy"})
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(true);
}

void Financials::closing() {
    LedgerWindow* main = LedgerWindow::existing();
    if (main && main->Changed)
        if (QAction* save = MenuItems::FileSave()) save->setEnabled(true);
    if (QAction* saveAs = MenuItems::FileSaveAs()) saveAs->setEnabled(true);
}

// ------------------------------------------------------------------ export and copy

void Financials::exportReport(const QString& name) {
    const QString path = Platform::chooseSaveFile(this, QStringLiteral("TEXT"), name);
    if (QueryDialog* query = QueryDialog::existing()) query->close();
    if (path.isEmpty()) return;
    QStringList lines;
    lines.reserve(Statement->rowCount());
    for (int r = 0; r < Statement->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells.append(Statement->cell(r, c));
        lines.append(cells.join(u'\t'));
        yieldToEvents();
    }
    const QString error = writeTextLines(path, lines);
    if (!error.isEmpty()) {
        showNotice(QStringLiteral("The report could not be exported."), error);
        return;
    }
    // The window keeps showing the report's name; the file is only a copy of it.
    Document = path;
}

QString Financials::fixedFormat(const QString& text) {
    if (text.isEmpty()) return QStringLiteral(" ");
    Money value;
    if (!readStatementFigure(text, value)) return text;
    return formatMask(value, u"##############0.00;-##############0.00");
}

QString Financials::clipboardText() const {
    QString text;
    for (int r = 0; r < Statement->rowCount(); ++r) {
        if (r > 0) text.append(u'\n');
        for (int c = 0; c < 5; ++c) {
            if (c > 0) text.append(u'\t');
            text.append(fixedFormat(Statement->cell(r, c)));
        }
        yieldToEvents();
    }
    return text;
}

bool Financials::EditCopy() {
    if (Statement->rowCount() == 0) return true;
    QGuiApplication::clipboard()->setText(clipboardText());
    return true;
}
