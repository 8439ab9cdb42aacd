#include "ledger/JnlBox.h"

#include "book/Text.h"
#include "ui/ColumnFit.h"

#include <QEvent>
#include <QHeaderView>
#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

// ------------------------------------------------------------------ column widths

void JnlBox::setColumnPixels(const QList<int>& widths) {
    m_pixels = widths;
    applyColumnShares();
}

void JnlBox::setColumnShares(const QList<int>& shares) {
    m_pixels.clear();
    m_shares = shares;
    applyColumnShares();
}

int JnlBox::neededWidth(int c) const {
    if (m_needed.size() != columnCount()) {
        m_needed = QList<int>(columnCount(), -1);
    }
    if (m_needed.at(c) >= 0) return m_needed.at(c);
    // The widest text by the list's font, then the delegate's own measure of that cell,
    // which adds the margins (and the check box of the cleared column). Measuring every
    // row of a long journal at each change would hold up every posting, so the first and
    // the last rows and the rows on screen are measured; rows scrolled into view are
    // measured as they come, and a column never narrows while the book is shown.
    const QFontMetrics metrics(font());
    const int rows = rowCount();
    const auto [top, bottom] = rowsOnScreen();
    int widest = -1, widestWidth = -1;
    // Shaping text is slow and a column repeats itself: dates and amounts differ only in
    // their digits, which a list font draws alike, so texts are measured once per shape,
    // and a text too short to be wider than the widest so far is not measured at all.
    // A shape is found by a hash of the text read as its shape, so a text whose shape was
    // seen is neither copied nor measured again: a book's opening measures some thousands
    // of cells.
    const int widestGlyph = std::max(1, metrics.maxWidth());
    auto shapeUnit = [](QChar ch) { return ch.isDigit() ? u'0' : ch.unicode(); };
    struct Shape {
        QString text;
        int width;
    };
    std::unordered_map<quint64, std::vector<Shape>> shapes;
    auto hasShape = [&](const QString& text, const Shape& shape) {
        return shape.text.size() == text.size() &&
               std::equal(text.begin(), text.end(), shape.text.begin(),
                          [&](QChar a, QChar b) { return shapeUnit(a) == b.unicode(); });
    };
    // Most texts of a column have the shape of the one measured before them (the dates,
    // the amounts, the account numbers), which is told apart without a hash. It lies in
    // the table (whose entries stay where they are as others are added), or it is the
    // last one added to its entry.
    const Shape* last = nullptr;
    auto widthOf = [&](const QString& text) {
        if (last && hasShape(text, *last)) return last->width;
        quint64 hash = 14695981039346656037ull;
        for (QChar ch : text)
            hash = (hash ^ shapeUnit(ch)) * 1099511628211ull;
        std::vector<Shape>& same = shapes[hash];
        for (const Shape& shape : same)
            if (hasShape(text, shape)) {
                last = &shape;
                return shape.width;
            }
        QString shape(text.size(), Qt::Uninitialized);
        std::transform(text.begin(), text.end(), shape.begin(),
                       [&](QChar ch) { return QChar(shapeUnit(ch)); });
        const int width = metrics.horizontalAdvance(shape);
        same.push_back({std::move(shape), width});
        last = &same.back();
        return width;
    };
    // A cell that holds the text of the one above it (a date, an account, a description
    // repeated from row to row) adds nothing: neither made nor measured again.
    const ListModel* source = ListBox::model();
    auto measure = [&](int from, int to) {
        const int first = std::max(from, 0);
        for (int r = first; r < std::min(to, rows); ++r) {
            if (r > first && source->sameCell(r - 1, r, c)) continue;
            const QString text = shownText(cell(r, c));
            if (text.size() * widestGlyph <= widestWidth) continue;
            const int w = widthOf(text);
            if (w > widestWidth) {
                widestWidth = w;
                widest = r;
            }
        }
    };
    measure(0, MeasuredEnds);
    measure(std::max(MeasuredEnds, rows - MeasuredEnds), rows);
    if (top >= 0) measure(std::max(top, MeasuredEnds), std::min(bottom + 1, rows - MeasuredEnds));
    const int heading = horizontalHeader()->sectionSizeHint(c);
    int need = heading;
    if (widest >= 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        int cells = itemDelegate()->sizeHint(option, model()->index(widest, c)).width() + 1;
        if (isCodeColumn(c))
            cells = std::min(cells, columnfit::codeCellCap(this, c == ListBox::model()->checkColumn()));
        need = std::max(need, cells);
    }
    if (m_grown.size() != columnCount()) m_grown = QList<int>(columnCount(), 0);
    m_grown[c] = std::max(m_grown.at(c), need);
    m_needed[c] = m_grown.at(c);
    return m_needed.at(c);
}

std::pair<int, int> JnlBox::rowsOnScreen() const {
    // A list not laid out yet (a hidden window) has no row on screen.
    const int top = rowAt(0);
    int bottom = rowAt(viewport()->height() - 1);
    if (top >= 0 && bottom < 0)
        bottom = std::min(rowCount() - 1,
                          top + viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
    return {top, bottom};
}

bool JnlBox::shownRowsMeasured() const {
    const int rows = rowCount();
    const auto [top, bottom] = rowsOnScreen();
    const auto measured = [rows](int row) { return row < MeasuredEnds || row >= rows - MeasuredEnds; };
    return top < 0 || (measured(top) && measured(bottom) && (top >= MeasuredEnds || bottom < MeasuredEnds));
}

int JnlBox::typicalWidth() const {
    const QString name(20, u'n');
    const QString amount = QStringLiteral("000000.00");
    const std::array<QString, Seconds> typical{QStringLiteral("12/31/2026"), name,   QStringLiteral("00000"),
                                               QStringLiteral("00000"),      amount, amount,
                                               QStringLiteral("Purchases"),  name};
    int width = 0;
    for (int c = 0; c < Seconds; ++c) {
        if (isColumnHidden(c)) continue;
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.text = typical.at(c);
        option.features |= QStyleOptionViewItem::HasDisplay;
        if (c == ListBox::model()->checkColumn()) option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const int sample =
            style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width() + 1;
        width += std::max(neededWidth(c), sample);
    }
    return width;
}

int JnlBox::leastWidth() const {
    int width = this->width() - viewport()->width();
    for (int c = 0; c < Seconds; ++c)
        if (!isColumnHidden(c)) width += isNameColumn(c) ? leastNameWidth(c) : neededWidth(c);
    return width;
}

bool JnlBox::isNameColumn(int c) {
    return c == Description || c == Title;
}

bool JnlBox::isCodeColumn(int c) {
    return c == Ref || c == Acct || c == Jnl;
}

int JnlBox::leastNameWidth(int c) const {
    // A name column cut short shows its heading, or at the largest text sizes a few letters
    // and the ellipsis, as the reports cut theirs.
    return std::min(neededWidth(c),
                    columnfit::leastNameWidth(fontMetrics(), horizontalHeader()->sectionSizeHint(c)));
}

QVector<int> JnlBox::columnWidths(int room) const {
    // Every column takes what its texts need and the columns share only the room the
    // list has: shares fill it, widths a saved layout gives are kept while they fit.
    // When the texts need more than the room, the date, reference, account, amounts and
    // journal keep their whole width and the description and title share what is left
    // by their shares, cut short (their whole text is the cell's tooltip), so one long
    // name never pushes the amounts out of view; only when even that does not fit does
    // the list scroll sideways.
    const bool fixed = !m_pixels.isEmpty();
    const QList<int>& wanted = fixed ? m_pixels : m_shares;
    QVector<int> wants(Seconds, 0), needs(Seconds, 0), least(Seconds, 0);
    QVector<bool> names(Seconds, false);
    for (int c = 0; c < Seconds && c < wanted.size(); ++c) {
        if (isColumnHidden(c) || wanted.at(c) <= 0) continue;
        wants[c] = wanted.at(c);
        needs[c] = neededWidth(c);
        names[c] = isNameColumn(c);
        if (names.at(c)) least[c] = leastNameWidth(c);
    }
    return columnfit::shareNamesLast(wants, needs, least, names, room, !fixed);
}

void JnlBox::applyColumnShares() {
    // A hidden list (every journal of a window still hidden as a book is read into it,
    // the journals not in front) lays nothing out for now: its columns are laid out as
    // it shows, for the rows and the room it then has.
    if (!isVisible()) {
        m_columnsStale = true;
        return;
    }
    layOutColumns();
}

void JnlBox::layOutColumns() {
    m_columnsStale = false;
    const QVector<int> widths = columnWidths(viewport()->width());
    const bool fixed = !m_pixels.isEmpty();
    const QList<int>& wanted = fixed ? m_pixels : m_shares;
    for (int c = 0; c < Seconds && c < wanted.size(); ++c)
        if (!isColumnHidden(c) && wanted.at(c) > 0) horizontalHeader()->resizeSection(c, widths.at(c));
}

void JnlBox::remeasureLater() {
    m_needed.clear();
    columnfit::onceQueued(this, m_remeasurePending, [this] { applyColumnShares(); });
}

void JnlBox::settleColumns() {
    if (m_columnsStale) layOutColumns();
}

void JnlBox::resizeEvent(QResizeEvent* event) {
    ListBox::resizeEvent(event);
    applyColumnShares();
}

void JnlBox::showEvent(QShowEvent* event) {
    ListBox::showEvent(event);
    settleColumns();
}

void JnlBox::changeEvent(QEvent* event) {
    ListBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_needed.clear();
        m_grown.clear();
        applyColumnShares();
    }
}
