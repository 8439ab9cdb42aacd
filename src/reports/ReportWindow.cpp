#include "reports/ReportWindow.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "app/PlainText.h"
#include "book/Money.h"
#include "book/Text.h"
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

// The listed rows, read from the report the window shows: each cell's text is the
// report's own, taken when it is drawn, copied, exported or totalled, so a long report
// is held once. The report's alignments, white text in dark mode, and the cleared box
// only on the bank rows of a report that shows it. Nothing in it can be edited.
class ReportWindow::Rows : public ListModel {
  public:
    explicit Rows(QObject* parent)
        : ListModel(QStringList(ReportColumns, QString()), JournalCells::Jnl, parent) {}

    // The rows of `report` in place of those shown, none for no report. The report is
    // the window's own and stays unchanged while it is shown.
    void show(const Report* report) {
        beginResetModel();
        m_report = report;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !m_report ? 0 : int(m_report->rows.size());
    }
    QString cell(int r, int c) const override {
        return c < ReportColumns ? m_report->rows.cell(r, c) : QString();
    }
    ListRow row(int r) const override {
        ListRow listed{m_report->rows.at(r).cells.mid(0, ReportColumns), checked(r)};
        listed.cells.resize(ReportColumns);
        return listed;
    }
    QVector<ListRow> rows() const override {
        QVector<ListRow> all;
        all.reserve(rowCount());
        for (int r = 0; r < rowCount(); ++r)
            all.append(row(r));
        return all;
    }
    bool checked(int r) const override { return m_report->rows.checked(r); }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        if (role == Qt::TextAlignmentRole) return alignmentFlags(m_report->align.value(index.column()));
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

    // The rows are the report's: nothing writes, adds or removes one here.
    void setChecked(int, bool) override {}
    void appendRow(ListRow) override {}
    void appendRows(QVector<ListRow>) override {}
    void insertRowAt(int, ListRow) override {}
    void removeRowAt(int) override {}
    void removeRowsFrom(int) override {}
    void replaceAll(QVector<ListRow>) override {}
    void rewriteRows(QVector<ListRow>) override {}

  protected:
    void writeCell(int, int, const QString&) override {}

  private:
    // Only the bank journal's rows show their cleared mark.
    bool marked(int row) const { return m_report->clearedMarks && m_report->rows.journalOf(row) == u"Cash"; }
    const Report* m_report = nullptr;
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

// The columns of a listing's row that hold codes: the reference, the account, the journal.
bool isCodeColumn(ReportKind kind, int column) {
    switch (kind) {
    case ReportKind::Payables:
    case ReportKind::Receivables:
    case ReportKind::InventoryVolume:
        return false;
    default:
        return column == JournalCells::Ref || column == JournalCells::Acct || column == JournalCells::Jnl;
    }
}
} // namespace

ReportWindow::~ReportWindow() {
    // The list's model outlives the report it reads (the window's children go last).
    m_rows->show(nullptr);
}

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
    // The list lets go of the rows shown before they are replaced.
    m_rows->show(nullptr);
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
    m_rows->setHeadings(headings);
    m_rows->show(&m_report);
    // A new report is read from its first row, wherever the last one was scrolled to.
    ReportList->scrollToTop();
    for (int c = 0; c < ReportColumns; ++c)
        ReportList->setColumnHidden(c, headings.at(c).isEmpty() || report.widths.value(c) <= 0);
    collectWidthTexts();
    applyWidths();
    fitHeader();
}

void ReportWindow::releaseRows() {
    m_rows->show(nullptr);
    m_report.rows = {};
    m_widthTexts = {};
    m_rows->show(&m_report);
}

void ReportWindow::showReport(const Report& report) {
    setReport(report);
    showInFront(this);
    // Room for the vertical scroll bar too, which a long report shows.
    columnfit::widen(this, ReportList, m_columnsNeed + ReportList->verticalScrollBar()->sizeHint().width());
    widenForHeader();
    columnfit::heighten(this, ReportList);
}

void ReportWindow::collectWidthTexts() {
    // The texts that can decide a column's width, found once for the report: the widest
    // text is looked for among the longest ones, so a long report is not measured cell by
    // cell each time the list is laid out, and a name's column keeps room for the figures
    // that stand in it (an account's balance on its totals row), which are no names.
    constexpr int Candidates = 16;
    const QString symbol = App::instance() ? App::instance()->currencySymbol : QString();
    m_widthTexts.symbol = symbol;
    m_widthTexts.columns.fill({}, ReportColumns);
    const ReportRows& rows = m_report.rows;
    QVector<int> shown;
    QVector<bool> names;
    for (int c = 0; c < ReportColumns; ++c) {
        if (ReportList->isColumnHidden(c)) continue;
        shown.append(c);
        names.append(isNameColumn(m_report.kind, c));
    }
    // One pass over the rows, each row's cells together; a column's longest texts are
    // kept with their lengths, longest first, the first met first among equals. A listed
    // journal row's cells are read where the row keeps them, none made a text of its own.
    QVector<QVector<std::pair<qsizetype, int>>> longest(ReportColumns);
    ReportRows::CellBuffer buffer;
    const qsizetype count = rows.size();
    QVector<QStringView> texts(shown.size());
    for (int r = 0; r < count; ++r) {
        // The rows a few places on are read ahead, as the listing made them.
        rows.readAhead(r + 8);
        rows.cellViews(r, shown, texts.data(), buffer);
        for (qsizetype k = 0; k < shown.size(); ++k) {
            const int c = shown.at(k);
            const QStringView text = texts.at(k);
            if (text.isEmpty()) continue;
            if (names.at(k) && readsAsFigure(text, symbol)) m_widthTexts.columns[c].figures.append(r);
            auto& kept = longest[c];
            if (kept.size() == Candidates && text.size() <= kept.last().first) continue;
            const auto at = std::upper_bound(kept.begin(), kept.end(), text.size(),
                                             [](qsizetype size, const auto& k) { return size > k.first; });
            kept.insert(at, {text.size(), r});
            if (kept.size() > Candidates) kept.removeLast();
        }
    }
    for (int c : std::as_const(shown))
        for (const auto& [size, r] : std::as_const(longest.at(c)))
            m_widthTexts.columns[c].longest.append(r);
}

bool ReportWindow::readsAsFigure(QStringView text, const QString& symbol) {
    const QChar first = text.at(0);
    if (!first.isDigit() && first != u'-' && first != u'(' &&
        (symbol.isEmpty() || first != symbol.at(0) || !text.startsWith(symbol)))
        return false;
    const QStringView figure = text.mid(text.startsWith(symbol) ? symbol.size() : 0);
    return readsAsTypedAmount(figure.trimmed());
}

void ReportWindow::applyWidths() {
    // A column takes its share of the list, but never less than its heading and its
    // widest text need: a date or an amount cut short tells the user nothing. A column
    // that needs more takes the others' room to spare, so the last columns stay in view;
    // the list scrolls sideways only when the texts together do not fit.
    if (m_widthTexts.columns.size() != ReportColumns ||
        m_widthTexts.symbol != (App::instance() ? App::instance()->currencySymbol : QString()))
        collectWidthTexts();
    const QFontMetrics fm(ReportList->font());
    const QFontMetrics head(ReportList->horizontalHeader()->font());
    auto text = [this](int row, int column) { return m_report.rows.cell(row, column); };
    QVector<int> shares(ReportColumns, 0);
    QVector<int> needs(ReportColumns, 0);
    for (int c = 0; c < ReportColumns; ++c) {
        if (ReportList->isColumnHidden(c)) continue;
        int needed = head.horizontalAdvance(m_rows->headings().value(c)) + 16;
        int cells = 0;
        for (int r : std::as_const(m_widthTexts.columns.at(c).longest))
            cells = std::max(cells, fm.horizontalAdvance(shownText(text(r, c))) + 12);
        // A code (a reference, an account, a journal) longer than any typed widens its
        // column no further; a name gives way below instead.
        if (isCodeColumn(m_report.kind, c))
            cells = std::min(cells, columnfit::codeTextCap(fm) + 12);
        needed = std::max(needed, cells);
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
    for (int c = 0; c < ReportColumns; ++c) {
        names[c] = isNameColumn(m_report.kind, c);
        if (!names.at(c)) continue;
        least[c] =
            std::min(needs.at(c),
                     columnfit::leastNameWidth(fm, head.horizontalAdvance(m_rows->headings().value(c)) + 16));
        for (int r : std::as_const(m_widthTexts.columns.at(c).figures))
            least[c] =
                std::max(least.at(c), std::min(needs.at(c), fm.horizontalAdvance(shownText(text(r, c))) + 12));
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
    const ReportRow listed = m_report.rows.at(index);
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
