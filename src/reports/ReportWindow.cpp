#include "reports/ReportWindow.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "app/PlainText.h"
#include "book/Money.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/WindowSettings.h"
#include "reports/Financials.h"
#include "reports/LogoCanvas.h"
#include "reports/QueryDialog.h"
#include "reports/ReportCommands.h"
#include "ui/ColumnFit.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/UpDownArrows.h"
#include "ui/dialogs/Notices.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <numeric>

namespace {
constexpr int ReportColumns = 10;
constexpr int BandHeight = 70;
constexpr int FootHeight = 25;

int alignmentFlags(ColumnAlign align) {
    switch (align) {
    case ColumnAlign::Right:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case ColumnAlign::Centre:
        return int(Qt::AlignCenter);
    case ColumnAlign::Left:
        break;
    }
    return int(Qt::AlignLeft | Qt::AlignVCenter);
}
} // namespace

// The listed rows: the report's alignments, white text in dark mode, and the cleared
// box only on the bank rows of a report that shows it. Nothing in it can be edited.
class ReportWindow::Rows : public ListModel {
  public:
    explicit Rows(QObject* parent)
        : ListModel(QStringList(ReportColumns, QString()), JournalCells::Jnl, parent) {}

    void setLayout(const QList<ColumnAlign>& align, QVector<bool> marks) {
        m_align = align;
        m_marks = std::move(marks);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::TextAlignmentRole) return alignmentFlags(m_align.value(index.column()));
        if (role == Qt::CheckStateRole) {
            if (index.column() != JournalCells::Jnl || !marked(index.row())) return {};
            return checked(index.row()) ? Qt::Checked : Qt::Unchecked;
        }
        if (role == Qt::ForegroundRole && darkAppearance()) return QColor(255, 255, 255);
        return ListModel::data(index, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return ListModel::flags(index) & ~Qt::ItemIsUserCheckable & ~Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex&, const QVariant&, int) override { return false; }

  private:
    bool marked(int row) const { return rowCount() == m_marks.size() && m_marks.at(row); }
    QList<ColumnAlign> m_align;
    QVector<bool> m_marks;
};

namespace {
// The columns of a report's kind that hold names a user typed, which may be cut.
bool isNameColumn(ReportKind kind, int column) {
    switch (kind) {
    case ReportKind::Payables:
    case ReportKind::Receivables:
        return column == 3;
    case ReportKind::InventoryVolume:
        return column == 0 || column == 1;
    default:
        // A listing's row: ..., the title, then the job memo.
        return column == JournalCells::Description || column == JournalCells::Title ||
               column == JournalCells::Title + 1;
    }
}
} // namespace

ReportWindow::~ReportWindow() = default;

ReportWindow::ReportWindow() {
    setObjectName(QStringLiteral("ReportWindow"));
    setWindowTitle(QStringLiteral("Query"));
    installMenuBar();
    resize(720, 400);
    setMinimumSize(640, 360);
    QWidget* c = content();

    Canvas1 = new LogoCanvas(c);
    Canvas1->setGeometry(13, 13, 46, 46);
    StaticText2 = form::label(c, "StaticText2", QRect(95, 13, 300, 20), QString(), false);
    QueryDef = form::label(c, "QueryDef", QRect(95, 40, 300, 20), QString(), false);
    StaticText1 = form::label(c, "StaticText1", QRect(475, 27, 100, 20), QStringLiteral("Balance:"), false);
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CashBalance = form::label(c, "CashBalance", QRect(579, 27, 90, 20), QStringLiteral("0.00"), false);
    CashBalance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UpDownArrows1 = new UpDownArrows(c);
    UpDownArrows1->setObjectName(QStringLiteral("UpDownArrows1"));
    UpDownArrows1->setGeometry(687, 26, 13, 23);
    UpDownArrows1->hide();

    m_rows = new Rows(this);
    ReportList = new ListBox(QStringLiteral("ReportList"), m_rows, c);
    ReportList->setGeometry(0, BandHeight, 720, 305);
    ReportList->setFrameShape(QFrame::NoFrame);
    ReportList->setShowGrid(false);
    ReportList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ReportList->horizontalHeader()->setStretchLastSection(false);
    ReportList->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ReportList->horizontalHeader()->setSectionsClickable(false);
    ReportList->setSortingEnabled(false);
    // The rows stay in the order the report gave them.
    ReportList->setDragEnabled(false);

    const ReportButtons buttons = addReportCommands(
        this, QRect(568, 378, 60, 18), QRect(640, 378, 60, 18),
        [this] { exportQuery(m_report.exportName()); }, [this] { PrintButton_Pressed(); },
        [this] { return EditCopy(); });
    ExportButton = buttons.exportButton;
    PrintButton = buttons.printButton;

    // The list's text size follows the main window's settings; the form's otherwise,
    // with rows as tall as that text needs.
    int size = 0;
    if (LedgerWindow* main = LedgerWindow::existing(); main && !main->windowSettings.isEmpty())
        size = main->book().listTextSize();
    if (size > 0)
        setListTextSize(ReportList, size);
    else
        setListRowHeight(ReportList, ReportList->fontMetrics().height() + 8);

    // The form's journal-row layout until a report sets its own.
    Report form = Report::ofKind(ReportKind::Listing);
    form.title = windowTitle();
    form.headings.append(QStringLiteral("Clr"));
    form.balance = CashBalance->text();
    setReport(form);

    connect(ReportList, &ListBox::doublePressed, this, [this] { ReportList_DoublePressed(); });
    // The shares are of the list's own width, known only once it is laid out.
    ReportList->viewport()->installEventFilter(this);
    c->installEventFilter(this);

    layoutControls();
}

// ------------------------------------------------------------------ filling

void ReportWindow::setReport(const Report& report) {
    m_report = report;
    setWindowTitle(report.title);
    TheReport = report.name;
    mailAsStatement = report.mailAsStatement;
    StaticText2->setText(report.company);
    QueryDef->setText(report.definition);
    CashBalance->setText(report.balance);

    QStringList headings = report.headings.mid(0, ReportColumns);
    while (headings.size() < ReportColumns)
        headings.append(QString());
    // The rows of the report shown before go before the new ones are made: a long report
    // run again would otherwise be held twice over.
    m_rows->replaceAll({});
    QVector<ListRow> rows;
    QVector<bool> marks;
    rows.reserve(report.rows.size());
    marks.reserve(report.rows.size());
    for (const ReportRow& r : report.rows) {
        ListRow row{r.cells.mid(0, ReportColumns), r.checked};
        while (row.cells.size() < ReportColumns)
            row.cells.append(QString());
        rows.append(std::move(row));
        marks.append(report.clearedMarks && r.entry && r.entry->journal == u"Cash");
    }
    m_rows->setLayout(report.align, std::move(marks));
    m_rows->setHeadings(headings);
    m_rows->replaceAll(std::move(rows));
    // A new report is read from its first row, wherever the last one was scrolled to.
    ReportList->scrollToTop();
    for (int c = 0; c < ReportColumns; ++c)
        ReportList->setColumnHidden(c, headings.at(c).isEmpty() || report.widths.value(c) <= 0);
    applyWidths();
    fitHeader();
}

void ReportWindow::showReport(const Report& report) {
    setReport(report);
    showInFront(this);
    // Room for the vertical scroll bar too, which a long report shows.
    columnfit::widen(this, ReportList, m_columnsNeed + ReportList->verticalScrollBar()->sizeHint().width());
    widenForHeader();
    columnfit::heighten(this, ReportList);
}

void ReportWindow::applyWidths() {
    // A column takes its share of the list, but never less than its heading and its
    // widest text need: a date or an amount cut short tells the user nothing. A column
    // that needs more takes the others' room to spare, so the last columns stay in view;
    // the list scrolls sideways only when the texts together do not fit. The widest text
    // is looked for among the longest ones, so a long report is not measured cell by
    // cell.
    const QFontMetrics fm(ReportList->font());
    const QFontMetrics head(ReportList->horizontalHeader()->font());
    constexpr int Candidates = 16;
    QVector<int> shares(ReportColumns, 0);
    QVector<int> needs(ReportColumns, 0);
    for (int c = 0; c < ReportColumns; ++c) {
        if (ReportList->isColumnHidden(c)) continue;
        QList<const QString*> longest;
        for (const ReportRow& row : std::as_const(m_report.rows)) {
            if (c >= row.cells.size() || row.cells.at(c).isEmpty()) continue;
            const QString* text = &row.cells.at(c);
            if (longest.size() == Candidates && text->size() <= longest.last()->size()) continue;
            const auto at =
                std::upper_bound(longest.begin(), longest.end(), text,
                                 [](const QString* a, const QString* b) { return a->size() > b->size(); });
            longest.insert(at, text);
            if (longest.size() > Candidates) longest.removeLast();
        }
        int needed = head.horizontalAdvance(m_rows->headings().value(c)) + 16;
        for (const QString* text : std::as_const(longest))
            needed = std::max(needed, fm.horizontalAdvance(*text) + 12);
        if (c == JournalCells::Jnl && m_report.clearedMarks) needed += fm.height() + 8;
        shares[c] = m_report.widths.value(c);
        // The header keeps no column narrower than its least section.
        needs[c] = std::max(needed, ReportList->horizontalHeader()->minimumSectionSize());
    }
    m_columnsNeed = std::accumulate(needs.begin(), needs.end(), 0);
    // Where the texts need more than the list has, the names (descriptions, titles, memos,
    // sources) are cut first, whole in their tooltips, so the dates and figures stay.
    QVector<bool> names(ReportColumns, false);
    QVector<int> least(ReportColumns, 0);
    const QString symbol = App::instance() ? App::instance()->currencySymbol : QString();
    for (int c = 0; c < ReportColumns; ++c) {
        names[c] = isNameColumn(m_report.kind, c);
        if (!names.at(c)) continue;
        least[c] =
            std::min(needs.at(c),
                     columnfit::leastNameWidth(fm, head.horizontalAdvance(m_rows->headings().value(c)) + 16));
        // A figure that stands in a name's column (an account's balance on its totals
        // row) is no name: the column keeps room for it whole.
        for (const ReportRow& row : std::as_const(m_report.rows)) {
            const QString& text = row.cells.value(c);
            if (text.isEmpty()) continue;
            const QChar first = text.at(0);
            if (!first.isDigit() && first != u'-' && first != u'(' &&
                !(!symbol.isEmpty() && text.startsWith(symbol)))
                continue;
            const QStringView figure = QStringView(text).mid(text.startsWith(symbol) ? symbol.size() : 0);
            if (readsAsTypedAmount(figure.trimmed()))
                least[c] = std::max(least.at(c), std::min(needs.at(c), fm.horizontalAdvance(text) + 12));
        }
    }
    columnfit::apply(ReportList,
                     columnfit::shareNamesLast(shares, needs, least, names, ReportList->viewport()->width()));
}

void ReportWindow::layoutControls() {
    // The balance keeps to the top right, the buttons to the bottom right, the list to
    // all four edges.
    const QSize s = content()->size();
    const int printWidth = std::max(60, PrintButton->sizeHint().width());
    const int exportWidth = std::max(60, ExportButton->sizeHint().width());
    PrintButton->setGeometry(s.width() - 20 - printWidth, s.height() - 22, printWidth, 18);
    ExportButton->setGeometry(PrintButton->x() - 12 - exportWidth, s.height() - 22, exportWidth, 18);
    ReportList->setGeometry(0, BandHeight, s.width(), std::max(0, s.height() - BandHeight - FootHeight));
    fitHeader();
}

void ReportWindow::fitHeader() {
    // The balance grows leftwards as wide as its text; "Balance:" stands just before it,
    // and the company and definition lines take the room up to there. A line longer
    // than the window shows its beginning and, on the pointer, the whole of it.
    const QSize s = content()->size();
    const int balanceWidth =
        std::max(90, CashBalance->fontMetrics().horizontalAdvance(CashBalance->text()) + 6);
    CashBalance->setGeometry(s.width() - 51 - balanceWidth, 27, balanceWidth, 20);
    const int captionWidth = StaticText1->fontMetrics().horizontalAdvance(StaticText1->text()) + 6;
    StaticText1->setGeometry(CashBalance->x() - 4 - captionWidth, 27, captionWidth, 20);
    const int room = std::max(0, StaticText1->x() - 8 - 95);
    const QString lines[2] = {m_report.company, m_report.definition};
    QLabel* labels[2] = {StaticText2, QueryDef};
    for (int i = 0; i < 2; ++i) {
        QLabel* label = labels[i];
        label->setGeometry(95, label->y(), room, 20);
        const bool fits = label->fontMetrics().horizontalAdvance(lines[i]) <= room;
        label->setText(fits ? lines[i] : label->fontMetrics().elidedText(lines[i], Qt::ElideRight, room));
        label->setToolTip(fits ? QString() : plainTip(lines[i]));
    }
}

void ReportWindow::widenForHeader() {
    // The company and definition lines (a customer's or vendor's name) show whole where
    // the screen has room for them beside the balance.
    const int balanceWidth =
        std::max(90, CashBalance->fontMetrics().horizontalAdvance(CashBalance->text()) + 6);
    const int captionWidth = StaticText1->fontMetrics().horizontalAdvance(StaticText1->text()) + 6;
    int lines = 0;
    for (const QString& line : {m_report.company, m_report.definition})
        lines = std::max(lines, StaticText2->fontMetrics().horizontalAdvance(line));
    const int needed = 95 + lines + 8 + captionWidth + 4 + balanceWidth + 51;
    const int missing = needed - content()->width();
    if (missing > 0) columnfit::growWithin(this, QSize(missing, 0));
}

void ReportWindow::resizeEvent(QResizeEvent* event) {
    KWindow::resizeEvent(event);
    layoutControls();
}

void ReportWindow::showEvent(QShowEvent* event) {
    KWindow::showEvent(event);
    layoutControls();
    applyWidths();
}

void ReportWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    KWindow::keyPressEvent(event);
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ReportList->viewport() && event->type() == QEvent::Resize) applyWidths();
    if (watched == content() && event->type() == QEvent::Paint)
        paintReportBands(content(), BandHeight, FootHeight);
    return KWindow::eventFilter(watched, event);
}

void ReportWindow::menuBarSelected(MainMenuBar& bar) {
    for (const char* name : {"EditCopy", "FilePrint", "FilePageSetup", "FileClose"})
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(true);
}

void ReportWindow::closing() {
    enableSaveCommands();
    if (QueryDialog* query = QueryDialog::existing()) query->close();
    // A batch cut short by the closing ends with it.
    endBatch();
}

// ------------------------------------------------------------------ totals, copy, export

void ReportWindow::cashTotal() {
    showTotal(TotalSense::DebitsMinusCredits);
}

void ReportWindow::jobTotal() {
    showTotal(TotalSense::CreditsMinusDebits);
}

void ReportWindow::showTotal(TotalSense sense) {
    const Money total = listedTotal(
        ReportList->rowCount(), [this](int r, int c) { return ReportList->cell(r, c); }, sense);
    m_report.balance = totalText(total, App::instance() ? App::instance()->currencySymbol : QString());
    CashBalance->setText(m_report.balance);
    fitHeader();
}

QString ReportWindow::clipboardText() const {
    // Date to Job Memo; the date as shown, the rest as plain numbers where they are amounts.
    return listClipboardText(*ReportList->model(), 9, 1, &ReportWindow::fixedFormat);
}

QString ReportWindow::fixedFormat(const QString& text) {
    const bool bracketed = text.startsWith(u'(');
    // The last character goes with the opening parenthesis, whatever it is.
    QStringView body = bracketed ? QStringView(text).mid(1, text.size() - 2) : QStringView(text);
    // The job detail's totals carry the currency symbol; they copy as plain numbers too.
    const QString symbol = App::instance() ? App::instance()->currencySymbol : QStringLiteral("$ ");
    if (!symbol.isEmpty() && body.startsWith(symbol)) body = body.mid(symbol.size());
    const std::optional<QString> plain = plainNumber(body, bracketed);
    if (plain && *plain != u"0") return *plain;
    if (bracketed || text.isEmpty()) return QStringLiteral(" ");
    return text;
}

bool ReportWindow::EditCopy() {
    if (ReportList->rowCount() > 0) QGuiApplication::clipboard()->setText(clipboardText());
    return true;
}

void ReportWindow::exportQuery(const QString& name) {
    // Date to Title as the list shows them; the job or memo and the cleared mark stay out.
    const QString path =
        exportListLines(this, name + QStringLiteral(".txt"), *ReportList->model(), JournalCells::Title + 1);
    if (!path.isEmpty()) Document = path;
}

QColor ReportWindow::isNegative(double value) {
    return value < 0 ? QColor(255, 0, 0) : QColor(0, 0, 0);
}

// ------------------------------------------------------------------ re-editing

void ReportWindow::ReportList_DoublePressed() {
    const int index = ReportList->listIndex();
    if (index < 0 || index >= m_report.rows.size() || index >= ReportList->rowCount()) return;
    const ReportRow& listed = m_report.rows.at(index);
    if (!listed.entry) return;
    LedgerWindow* main = LedgerWindow::existing();
    if (!main) return;
    JnlBox* list = main->journal(listed.entry->journal);
    const int row = list ? listed.entry->locate(main->book()) : -1;
    if (row < 0) {
        showNotice(QStringLiteral("The entry of this row is no longer in the book."),
                   QStringLiteral("It was changed or deleted after the report was made. Run the report again "
                                  "to see the book as it is now."));
        return;
    }
    if (list == main->Cash) list->setListIndex(row);
    main->editTransaction(list, row);
}
