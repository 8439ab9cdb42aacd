#include "ledger/JnlBox.h"

#include "app/App.h"
#include "app/DragPayload.h"
#include "app/Pictures.h"
#include "app/PlainText.h"
#include "book/DateText.h"
#include "book/ItemDescription.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/Commands.h"
#include "ledger/Conversions.h"
#include "ledger/LedgerWindow.h"
#include "ledger/Lookups.h"
#include "ledger/PendingWindows.h"
#include "ledger/WindowSettings.h"
#include "storage/Database.h"
#include "ui/ColumnFit.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTreeWidgetItem>
#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <sqlcipher/sqlite3.h>

namespace {
// Paints each cell on its row's background; text black, white on a selected row. The
// selection highlight stays the style's own.
class JournalRowDelegate : public QStyledItemDelegate {
  public:
    explicit JournalRowDelegate(JnlBox* list) : QStyledItemDelegate(list), m_list(list) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = m_list->rowBackground(index.row());
        // The cells share the list's palette: its colours are set once for it, not copied
        // and set again for every cell drawn or measured. Any other palette (a list's
        // palette changed since, a cell's own colour) is the copy's no longer and is set
        // anew.
        if (!m_from || !option->palette.isCopyOf(*m_from)) {
            m_from = option->palette;
            m_colored = option->palette;
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                m_colored.setColor(group, QPalette::Text, Qt::black);
                m_colored.setColor(group, QPalette::HighlightedText, Qt::white);
            }
        }
        option->palette = m_colored;
    }

  private:
    JnlBox* m_list;
    // The palette the colours were set for (a default one may share the application's).
    mutable std::optional<QPalette> m_from;
    mutable QPalette m_colored;
};

// The chart's account numbers (letter case folded), kept beside the chart's model so an
// import of many lines does not search the chart once a line: made on first use, added
// to as rows come in, dropped when rows go or an account number changes.
class ChartAccountIndex : public QObject {
  public:
    explicit ChartAccountIndex(ListModel* chart) : QObject(chart), m_chart(chart) {
        setObjectName(QStringLiteral("ChartAccountIndex"));
        connect(chart, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) {
                    for (int r = first; r <= last; ++r) {
                        if (m_claimed > 0)
                            --m_claimed;
                        else if (m_built)
                            m_accounts.insert(FoldedKey(m_chart->cell(r, 0)));
                    }
                });
        connect(chart, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from) {
            if (from.column() == 0) m_built = false;
        });
        auto drop = [this] { m_built = false; };
        connect(chart, &QAbstractItemModel::rowsRemoved, this, drop);
        connect(chart, &QAbstractItemModel::modelReset, this, drop);
        connect(chart, &QAbstractItemModel::layoutChanged, this, drop);
    }

    static ChartAccountIndex* of(ListModel* chart) {
        auto* index = chart->findChild<ChartAccountIndex*>(QStringLiteral("ChartAccountIndex"),
                                                           Qt::FindDirectChildrenOnly);
        return index ? index : new ChartAccountIndex(chart);
    }

    // Room for `more` accounts beyond the chart's rows, now or once the numbers are read.
    void expect(qsizetype more) {
        m_expected = std::max(m_expected, more);
        if (m_built) m_accounts.reserve(m_accounts.size() + more);
    }

    // True when the chart lacks the account: it is then counted in, and the caller
    // appends it to the chart next, in the order claimed.
    bool claim(const QString& account, qsizetype expected) {
        if (!m_built) {
            m_accounts.clear();
            m_accounts.reserve(m_chart->rowCount() + std::max(expected, m_expected));
            for (int r = 0; r < m_chart->rowCount(); ++r)
                m_accounts.insert(FoldedKey(m_chart->cell(r, 0)));
            m_built = true;
            m_claimed = 0;
            m_expected = 0;
        }
        const qsizetype before = m_accounts.size();
        m_accounts.insert(FoldedKey(account));
        if (m_accounts.size() == before) return false;
        ++m_claimed;
        return true;
    }

  private:
    ListModel* m_chart;
    QSet<FoldedKey> m_accounts;
    bool m_built = false;
    int m_claimed = 0; // accounts counted in, their rows not yet in the chart
    qsizetype m_expected = 0;
};

void cutBack(QStringList& list) {
    const QString first = list.value(0);
    list = QStringList{first};
}

} // namespace

JnlBox::JnlBox(const QString& name, QWidget* parent) : JnlBox(new Journal(name), parent) {
    m_journal->setParent(this);
}

JnlBox::JnlBox(Journal* journal, QWidget* parent)
    : ListBox(journal->name(), journal, parent, listRowHeight(StandardListText)), m_journal(journal) {
    Event_Opening();
}

void JnlBox::Event_Opening() {
    // Amounts right, everything else left; only Cash and Folios show the check box of
    // cell 6 (every row holds its state). Cells from Seconds on are hidden.
    setItemDelegate(new JournalRowDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setShowGrid(true);
    for (int c = Seconds; c < columnCount(); ++c)
        setColumnHidden(c, true);
    horizontalHeader()->setStretchLastSection(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
    setRowKeys(true);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Event_SelectionChanged(); });
    QAbstractItemModel* rows = ListBox::model();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(rows, signal, this, [this] { remeasureLater(); });
    connect(rows, &QAbstractItemModel::dataChanged, this, [this] { remeasureLater(); });
    connect(rows, &QAbstractItemModel::modelReset, this, [this] {
        m_grown.clear();
        remeasureLater();
    });
    // Rows scrolled into view are measured as they come; the first and last rows always
    // are, so a scroll among them (to the last row, as an opening shows it) changes nothing.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!shownRowsMeasured()) remeasureLater();
    });
    connect(rows, &QAbstractItemModel::layoutChanged, this, [this] { remeasureLater(); });
}

LedgerWindow* JnlBox::ledgerWindow() const {
    if (auto* w = qobject_cast<LedgerWindow*>(window())) return w;
    return LedgerWindow::existing();
}

// ------------------------------------------------------------------ adding

void JnlBox::addEntry(const QString& line) {
    addEntries(QStringList{line});
}

void JnlBox::addEntries(const QStringList& lines) {
    QList<QStringList> split;
    split.reserve(lines.size());
    for (const QString& line : lines)
        split.append(line.split(u'\t'));
    addEntries(split);
}

void JnlBox::addEntries(const QList<QStringList>& lines) {
    // Dates are written as every other row's, whatever the line's spelling.
    auto dateCell = [](const QString& text) {
        const QDate d = parseDate(text);
        return d.isValid() ? shortDate(d) : text;
    };
    LedgerWindow* owner = ledgerWindow();
    ListModel* chart = owner ? owner->book().chart : chartWindow().list()->model();
    LedgerWindow* main = objectName() == u"Cash" ? owner : nullptr;
    JournalLines rows;
    rows.reserve(lines.size());
    QVector<ListRow> joining;
    ChartAccountIndex* accounts = ChartAccountIndex::of(chart);
    if (main) indexNames(main->descriptionArray, lines.size());
    static const QString none;
    for (const QStringList& f : lines) {
        // Read in place: a field kept is copied once, into its line.
        auto at = [&](int n) -> const QString& { return n - 1 < f.size() ? f.at(n - 1) : none; };
        JournalLine l;
        l.date = parseDate(at(1));
        l.description = at(2);
        l.ref = at(3);
        l.account = at(4);
        // Read straight to the cent, so an amount is rounded once.
        l.debit = readAmount(at(5), 2);
        l.credit = readAmount(at(6), 2);
        l.cleared = textEq(at(7), u"true");
        l.jnl = at(8);
        l.title = at(9);
        l.taxable = at(10);
        l.memo = at(11);
        if (isSales()) l.folioDate = dateCell(at(12));

        // An account the chart lacks joins it at the end, with the line's title.
        if (accounts->claim(l.account, lines.size()))
            joining.append(ListRow{{l.account, l.title, QString(), QString()}, false});
        if (main) {
            // A remembered name is the first field of a tab-joined entry: a tab or a line
            // break of the description must not split it.
            QString name = at(2);
            auto breaks = [](QChar c) { return c == u'\t' || c == u'\r' || c == u'\n'; };
            // Looked for first: writing into the text would copy it for every line.
            if (std::any_of(name.cbegin(), name.cend(), breaks))
                for (QChar& c : name)
                    if (breaks(c)) c = u' ';
            remember(main->descriptionArray, aDescription(name, at(4)));
        }
        rows.append(std::move(l));
    }
    // In one piece each, so the views take the new rows once.
    m_journal->appendLines(std::move(rows));
    if (!joining.isEmpty()) {
        chart->appendRows(std::move(joining));
        if (owner) owner->book().setChanged();
    }
}

void JnlBox::expectEntries(qsizetype lines) {
    LedgerWindow* owner = ledgerWindow();
    ListModel* chart = owner ? owner->book().chart : chartWindow().list()->model();
    ChartAccountIndex::of(chart)->expect(lines);
    if (owner && objectName() == u"Cash") {
        indexNames(owner->descriptionArray, lines);
        m_names.at.reserve(m_names.at.size() + lines);
    }
}

namespace {
// A remembered name entry ("name<TAB>account") keyed by its name.
FoldedKey nameKey(const QString& entry) {
    return FoldedKey(entry, entry.indexOf(u'\t'));
}
} // namespace

void JnlBox::remember(QStringList& names, const QString& entry) {
    // The entry's first field, read in place: the key shares the entry's text.
    const FoldedKey key = nameKey(entry);
    indexNames(names, 0);
    // One look into the index finds the name or makes its place, which then gets the new
    // entry's position.
    const qsizetype before = m_names.at.size();
    qsizetype* place = &m_names.at[key];
    qsizetype known = -1;
    if (m_names.at.size() == before) {
        known = *place;
        place = nullptr;
        // A position the index gives is checked: an entry may have been rewritten in place.
        if (!(nameKey(names.at(known)) == key)) {
            m_names.list = nullptr;
            indexNames(names, 0);
            known = m_names.at.value(key, -1);
        }
    }
    if (known >= 0)
        names[known] = entry;
    else
        names.append(entry);
    // Writing may have moved the list's storage; the index follows it.
    m_names.data = names.constData();
    m_names.size = names.size();
    if (known >= 0) return;
    if (place)
        *place = names.size() - 1;
    else
        m_names.at.insert(key, names.size() - 1);
}

void JnlBox::indexNames(const QStringList& names, qsizetype expected) {
    // The list is the main window's and others write it too: the index is made afresh
    // when the list is not the one it was made from.
    if (m_names.list == &names && m_names.data == names.constData() && m_names.size == names.size()) return;
    m_names.list = &names;
    m_names.data = names.constData();
    m_names.size = names.size();
    m_names.at.clear();
    m_names.at.reserve(names.size() + expected);
    // From the end, so the first entry of a name is the one found, as a search would.
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        m_names.at.insert(nameKey(names.at(i)), i);
}

// ------------------------------------------------------------------ painting

QColor JnlBox::rowBackground(int row) const {
    const int rows = rowCount();
    return journalRowColor(row, rows, row < rows ? cell(row, Acct) : QString());
}

QColor JnlBox::getColor(const QString& text) {
    return ::getColor(text);
}

const QIcon* JnlBox::getPicture(const QString& text) {
    return personPicture(text);
}

void JnlBox::paintEvent(QPaintEvent* event) {
    // The positions below the last row carry on the rows' colouring (bands or white).
    {
        QPainter p(viewport());
        const int rows = rowCount();
        const int height = std::max(1, verticalHeader()->defaultSectionSize());
        int y = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
        for (int r = rows; y < viewport()->height(); ++r, y += height)
            p.fillRect(0, y, viewport()->width(), height, journalRowColor(r, rows, QString()));
    }
    ListBox::paintEvent(event);
}

// ------------------------------------------------------------------ selection and find

void JnlBox::Event_SelectionChanged() {
    LedgerWindow* main = ledgerWindow();
    if (!main) return;
    const int row = listIndex();
    if (row >= 0) {
        // A date that does not read leaves the working year as it was.
        const QDate date = parseDate(cell(row, Date));
        if (date.isValid()) main->selectedYear = date.year();
    }
    if (main->EditBtn) main->EditBtn->setEnabled(row >= 0);
}

void JnlBox::showFound(int row) {
    setListIndex(row);
    scrollTo(model()->index(std::max(0, row - 1), 0), QAbstractItemView::PositionAtTop);
}

void JnlBox::findEntry(const QString& text, const QString& fieldWord) {
    setListIndex(-1);
    const int row = m_journal->find(0, text, fieldWord);
    if (row >= 0) {
        showFound(row);
        return;
    }
    FindMessage* notice = FindMessage::instance();
    notice->StaticText1->setText(text + QStringLiteral(" was not found."));
    notice->StaticText2->clear();
    notice->ShowModal();
}

void JnlBox::findEntryAgain(const QString& text, const QString& fieldWord) {
    const int row = m_journal->find(listIndex() + 1, text, fieldWord);
    if (row >= 0) {
        showFound(row);
        return;
    }
    PlainMessageBox box(QMessageBox::NoIcon, QString(), text + QStringLiteral(" was not found"),
                        QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("MsgBox"));
    box.exec();
}

// ------------------------------------------------------------------ names index

void JnlBox::getDescriptions(QTreeWidgetItem* namesRow) const {
    if (!namesRow) return;
    for (const NameEntry& entry : getDescriptions()) {
        auto* item = new QTreeWidgetItem(namesRow, QStringList{entry.name, entry.account});
        if (const QIcon* picture = getPicture(entry.account)) item->setIcon(0, *picture);
    }
}

// ------------------------------------------------------------------ sorts

void JnlBox::sortBy(SortKey key, SortMode mode) {
    LedgerWindow* main = ledgerWindow();
    const bool reportLines = key == SortKey::Account || key == SortKey::Date;
    if (reportLines && mode == SortMode::Menu && main) cutBack(main->reportArray);

    if (reportLines && mode != SortMode::Menu) {
        // A report reads the lines; the list stays as it is.
        if (!main) return;
        const QStringList lines = sortLines(key);
        main->reportArray.append(lines);
        if (key == SortKey::Account && mode == SortMode::YearEnd) main->finalArray.append(lines);
        return;
    }

    m_journal->sort(key);

    if (mode != SortMode::Menu) return;
    if (App* app = App::instance(); app && app->progressFlag) Progress::closeIfOpen();
    if (!main) return;
    if (reportLines) cutBack(main->reportArray);
    main->setChanged(true);
}

void JnlBox::sortByAccount(SortMode mode) {
    sortBy(SortKey::Account, mode);
}

void JnlBox::sortByDate(SortMode mode) {
    sortBy(SortKey::Date, mode);
}

void JnlBox::sortByDescription(SortMode mode) {
    sortBy(SortKey::Description, mode);
}

void JnlBox::sortByJournal(SortMode mode) {
    sortBy(SortKey::Journal, mode);
}

// ------------------------------------------------------------------ drag and drop

void JnlBox::Event_DropObject(const QMimeData* item) {
    const std::optional<QString> payload = takeDropPayload(item);
    if (payload) dropPayload(*payload);
}

void JnlBox::dropPayload(const QString& payload) {
    const QString list = objectName();
    const bool isName = textEq(field(payload, 1), u"fromDescriptions");
    const QString name = isName ? field(payload, 2) : QString();
    const QString account = field(payload, 3);
    PendingWindows& open = pendingWindows();
    auto showMain = [this] {
        if (LedgerWindow* main = ledgerWindow()) main->show();
    };

    if (list == u"Cash") {
        if (textEq(field(payload, 8), u"from unpaids")) payBill(payload);
        if (isName && open.bankEntry) open.bankEntry(name, account);
    } else if (list == u"Sales") {
        showMain();
        if (open.invoice) open.invoice(name);
    } else if (list == u"General") {
        if (isName && open.generalItem) open.generalItem(name, account);
    } else if (list == u"Purchases") {
        showMain();
        if (open.purchase) open.purchase(name);
    } else if (list == u"Retail") {
        if (isName && open.receiptsItem) open.receiptsItem(name, account);
    } else if (list == u"Folios") {
        showMain();
        if (open.folio) open.folio(name);
    }
}

void JnlBox::payBill(const QString& payload) {
    if (LedgerWindow* main = ledgerWindow())
        if (const auto& pay = pendingWindows().payDroppedBill) pay(*main, payload);
}
