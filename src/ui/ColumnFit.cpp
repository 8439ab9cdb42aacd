#include "ui/ColumnFit.h"

#include "app/PlainText.h"
#include "app/Window.h"
#include "book/Text.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace columnfit {

namespace {
// How far below the widest worked-out text a text is still measured whole: more than any
// rounding of the letter sums.
constexpr qreal Reach = 2.0;
// How many of the texts within reach are measured whole.
constexpr std::size_t Measured = 32;
constexpr qreal Unknown = std::numeric_limits<qreal>::quiet_NaN();
} // namespace

struct WidestText::Letters {
    explicit Letters(const QFont& f) : font(f), metrics(f), asciiSteps(128 * 128, Unknown) {
        ascii.fill(Unknown);
    }
    QFont font;
    QFontMetricsF metrics;
    std::array<qreal, 128> ascii{};
    std::vector<qreal> asciiSteps; // 128 x 128 by the letter before, NaN until measured
    QHash<char16_t, qreal> wide;
    QHash<quint32, qreal> widePairs;
};

WidestText::WidestText(const QFont& font) : m_letters(std::make_shared<Letters>(font)) {}

qreal WidestText::advance(char16_t c) {
    Letters& l = *m_letters;
    if (c < 128) {
        qreal& a = l.ascii[c];
        if (std::isnan(a)) a = l.metrics.horizontalAdvance(QChar(c));
        return a;
    }
    auto it = l.wide.find(c);
    if (it == l.wide.end()) it = l.wide.insert(c, l.metrics.horizontalAdvance(QChar(c)));
    return *it;
}

qreal WidestText::pair(char16_t a, char16_t b) {
    Letters& l = *m_letters;
    const quint32 key = (quint32(a) << 16) | b;
    auto it = l.widePairs.find(key);
    if (it == l.widePairs.end()) {
        const QChar both[2] = {QChar(a), QChar(b)};
        it = l.widePairs.insert(key, l.metrics.horizontalAdvance(QString(both, 2)) - advance(a) - advance(b));
    }
    return *it;
}

qreal WidestText::asciiStep(char16_t previous, char16_t c) {
    Letters& l = *m_letters;
    qreal& step = l.asciiSteps[std::size_t(previous) * 128 + c];
    if (std::isnan(step)) {
        step = advance(c);
        if (previous) {
            const QChar both[2] = {QChar(previous), QChar(c)};
            step += l.metrics.horizontalAdvance(QString(both, 2)) - advance(previous) - advance(c);
        }
    }
    return step;
}

void WidestText::add(QStringView text) {
    if (text.isEmpty()) return;
    // A list shows no more of a text than this, and a million letters laid out to find
    // the widest would hold the window up for seconds.
    if (isCutForShowing(text)) {
        add(shownText(text));
        return;
    }
    qreal sum = 0;
    char16_t previous = 0;
    const qreal* steps = m_letters->asciiSteps.data();
    const char16_t* at = text.utf16();
    const char16_t* const end = at + text.size();
    while (at != end) {
        // Plain letters, nearly every text of a listing: each with its pair in one step
        // from the table, in a loop that calls nothing, so that its sum stays in a
        // register. The advances are whole 64ths of a pixel: their sums come out the
        // same in any order.
        qreal run = 0;
        for (; at != end; ++at) {
            const char16_t c = *at;
            if ((c | previous) >= 128) break;
            const qreal step = steps[std::size_t(previous) * 128 + c];
            if (std::isnan(step)) break;
            run += step;
            previous = c;
        }
        sum += run;
        if (at == end) break;
        const char16_t c = *at++;
        if ((c | previous) < 128) {
            // A pair not met before.
            sum += asciiStep(previous, c);
            previous = c;
            continue;
        }
        const QChar ch(c);
        if (ch.isSurrogate() || ch.isMark() || ch.category() == QChar::Other_Format) {
            // Letters that shape together beyond pairs: this text is laid out whole.
            m_exact = std::max(m_exact, QFontMetrics(m_letters->font).horizontalAdvance(text.toString()));
            return;
        }
        sum += advance(c);
        if (previous) sum += pair(previous, c);
        previous = c;
    }
    if (sum < m_widest - Reach) return;
    // Among texts whose letters add up alike any one stands for the rest: once enough are
    // kept, one no wider than the narrowest of them adds nothing.
    if (m_near.size() >= Measured && sum <= m_nearFloor) return;
    m_widest = std::max(m_widest, sum);
    m_near.emplace_back(sum, text.toString());
    // Those fallen out of reach go; of the rest, only the widest few are kept.
    if (m_near.size() >= 2 * Measured) {
        std::erase_if(m_near, [this](const auto& n) { return n.first < m_widest - Reach; });
        if (m_near.size() > Measured) {
            std::nth_element(m_near.begin(), m_near.begin() + Measured, m_near.end(),
                             [](const auto& x, const auto& y) { return x.first > y.first; });
            m_near.resize(Measured);
        }
    }
    if (m_near.size() >= Measured) {
        m_nearFloor = m_near.front().first;
        for (const auto& n : m_near)
            m_nearFloor = std::min(m_nearFloor, n.first);
    }
}

int WidestText::width() {
    int widest = m_exact;
    if (m_widest >= 0) widest = std::max(widest, int(std::ceil(m_widest)) + 1);
    std::sort(m_near.begin(), m_near.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    const QFontMetrics exact(m_letters->font);
    for (std::size_t i = 0; i < m_near.size() && i < Measured; ++i) {
        if (m_near[i].first < m_widest - Reach) break;
        widest = std::max(widest, exact.horizontalAdvance(m_near[i].second));
    }
    return widest;
}

namespace {
class WholeColumns : public QObject {
  public:
    WholeColumns(QTableView* list, const QVector<int>& shares, std::function<void(QVector<int>&)> least,
                 const QList<int>& names, Widening widening)
        : QObject(list), m_list(list), m_viewport(list->viewport()), m_shares(shares),
          m_least(std::move(least)), m_names(names), m_widening(widening) {
        list->installEventFilter(this);
        m_viewport->installEventFilter(this);
        QAbstractItemModel* model = list->model();
        // Rows that come with the opening (in the same turn of the event loop as the
        // window shows) still widen it; later ones are the user's work.
        auto changed = [this] { layOut(m_widening == Widening::AtEveryChange || !m_settled); };
        connect(model, &QAbstractItemModel::rowsInserted, this, changed);
        connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(model, &QAbstractItemModel::modelReset, this, changed);
        connect(model, &QAbstractItemModel::layoutChanged, this, changed);
        connect(model, &QAbstractItemModel::dataChanged, this, changed);
    }

  protected:
    // Only the watched objects' addresses are compared: the list sends events here while
    // it is being taken apart too.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_viewport && event->type() == QEvent::Resize) layOut(false);
        if (watched == m_viewport && event->type() == QEvent::ToolTip && !m_names.isEmpty())
            return showCutName(static_cast<QHelpEvent*>(event));
        if (watched == m_list && (event->type() == QEvent::FontChange || event->type() == QEvent::Show)) {
            layOut(true);
            if (event->type() == QEvent::Show && m_widening == Widening::WhenShown) {
                m_settled = false;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        layOut(true);
                        m_settled = true;
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }

  private:
    void layOut(bool widenWindow) {
        QVector<int> needs = cellNeeds(m_list);
        QVector<int> reserved = needs;
        if (m_least) m_least(reserved);
        QVector<int> shares = m_shares;
        shares.resize(needs.size());
        for (int c = 0; c < needs.size(); ++c)
            if (m_list->isColumnHidden(c)) needs[c] = reserved[c] = shares[c] = 0;
        if (widenWindow && m_list->window()->isVisible())
            widen(m_list->window(), m_list, std::accumulate(reserved.begin(), reserved.end(), 0));
        QVector<bool> names(needs.size(), false);
        for (int c : std::as_const(m_names))
            if (c >= 0 && c < names.size()) names[c] = true;
        apply(m_list, shareReserved(shares, needs, reserved, leastNameWidths(m_list, needs, m_names), names,
                                    m_list->viewport()->width()));
    }

    // A name cut to its column shows whole in its tooltip; the other cells show whole.
    bool showCutName(QHelpEvent* help) {
        const QModelIndex index = m_list->indexAt(help->pos());
        if (!index.isValid() || !m_names.contains(index.column())) return false;
        const QString text = index.data(Qt::DisplayRole).toString();
        QStyleOptionViewItem option;
        option.initFrom(m_list);
        option.font = m_list->font();
        option.fontMetrics = QFontMetrics(m_list->font());
        const QRect cell = m_list->visualRect(index);
        if (!text.isEmpty() && m_list->itemDelegate()->sizeHint(option, index).width() > cell.width())
            QToolTip::showText(help->globalPos(), plainTip(text), m_list->viewport(), cell);
        else
            QToolTip::hideText();
        return true;
    }

    QTableView* m_list;
    QObject* m_viewport;
    QVector<int> m_shares;
    std::function<void(QVector<int>&)> m_least;
    QList<int> m_names;
    Widening m_widening;
    bool m_settled = false;
};
} // namespace

void keepWhole(QTableView* list, const QVector<int>& shares,
               const std::function<void(QVector<int>& needs)>& least, const QList<int>& names,
               Widening widening) {
    new WholeColumns(list, shares, least, names, widening);
}

QVector<int> leastNameWidths(const QTableView* list, const QVector<int>& needs, const QList<int>& names) {
    QVector<int> least(needs.size(), 0);
    const QFontMetrics fm(list->font());
    for (int c : names)
        if (c >= 0 && c < needs.size())
            least[c] =
                std::min(needs.at(c), leastNameWidth(fm, list->horizontalHeader()->isHidden()
                                                             ? std::numeric_limits<int>::max()
                                                             : list->horizontalHeader()->sectionSizeHint(c)));
    return least;
}

QVector<int> needs(const QTableView* list) {
    const QAbstractItemModel* model = list->model();
    const int columns = model ? model->columnCount() : 0;
    QVector<int> out(columns, 0);
    if (!model) return out;
    const QFontMetrics headingFont(list->horizontalHeader()->font());
    // The item's text margins and the grid line on either side.
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 6;
    for (int c = 0; c < columns; ++c) {
        if (list->isColumnHidden(c)) continue;
        const int heading =
            headingFont.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString()) + 8;
        WidestText cells(list->font());
        for (int r = 0; r < model->rowCount(); ++r)
            cells.add(model->index(r, c).data().toString());
        out[c] = std::max(heading, cells.width()) + margin;
    }
    return out;
}

QVector<int> cellNeeds(const QTableView* list) {
    const QAbstractItemModel* model = list->model();
    const int columns = model ? model->columnCount() : 0;
    QVector<int> out(columns, 0);
    if (!model) return out;
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.fontMetrics = QFontMetrics(list->font());
    const QAbstractItemDelegate* delegate = list->itemDelegate();
    for (int c = 0; c < columns; ++c) {
        if (list->isColumnHidden(c)) continue;
        int widest = list->horizontalHeader()->isHidden() ? 0 : list->horizontalHeader()->sectionSizeHint(c);
        for (int r = 0; r < model->rowCount(); ++r)
            widest = std::max(widest, delegate->sizeHint(option, model->index(r, c)).width() + 1);
        out[c] = widest;
    }
    return out;
}

int spread(QTableView* list, const QVector<int>& needs, int fill) {
    int total = 0;
    for (int w : needs)
        total += w;
    const int room = list->viewport()->width();
    for (int c = 0; c < needs.size(); ++c) {
        if (list->isColumnHidden(c)) continue;
        list->setColumnWidth(c, c == fill ? needs.at(c) + std::max(0, room - total) : needs.at(c));
    }
    return total;
}

QVector<int> share(const QVector<int>& wanted, const QVector<int>& needs, int room, bool fill) {
    const qsizetype n = std::min(wanted.size(), needs.size());
    QVector<int> widths(n, 0);
    qint64 allNeeds = 0;
    for (qsizetype c = 0; c < n; ++c)
        allNeeds += std::max(0, needs.at(c));
    if (allNeeds >= room) {
        for (qsizetype c = 0; c < n; ++c)
            widths[c] = std::max(0, needs.at(c));
        return widths;
    }
    // Each column takes a factor k of what it wants, or its need where that is more; k is
    // the largest that keeps the columns inside the room. A column pinned to its need
    // only lowers k, so the pinned columns only grow in number.
    QVector<bool> pinned(n, false);
    double k = 0;
    for (;;) {
        qint64 free = room, weight = 0;
        for (qsizetype c = 0; c < n; ++c) {
            if (pinned.at(c))
                free -= std::max(0, needs.at(c));
            else
                weight += std::max(0, wanted.at(c));
        }
        k = weight > 0 ? double(free) / double(weight) : 0;
        bool more = false;
        for (qsizetype c = 0; c < n; ++c) {
            if (!pinned.at(c) && needs.at(c) > k * std::max(0, wanted.at(c))) {
                pinned[c] = true;
                more = true;
            }
        }
        if (!more) break;
    }
    if (!fill) k = std::min(k, 1.0);
    int used = 0;
    int lastShared = -1;
    for (qsizetype c = 0; c < n; ++c) {
        // Held to what it wants (a saved width), a column still gets its need.
        widths[c] = pinned.at(c) ? std::max(0, needs.at(c))
                                 : std::max(std::max(0, needs.at(c)), int(k * std::max(0, wanted.at(c))));
        if (!pinned.at(c) && wanted.at(c) > 0) lastShared = int(c);
        used += widths.at(c);
    }
    // What rounding left over goes to the last column that shares the room.
    if (fill && lastShared >= 0 && used < room) widths[lastShared] += room - used;
    return widths;
}

QVector<int> shareNamesLast(const QVector<int>& wanted, const QVector<int>& needs, const QVector<int>& least,
                            const QVector<bool>& names, int room, bool fill) {
    const qsizetype n = std::min(wanted.size(), needs.size());
    qint64 allNeeds = 0;
    for (qsizetype c = 0; c < n; ++c)
        allNeeds += std::max(0, needs.at(c));
    if (allNeeds <= room) return share(wanted, needs, room, fill);

    auto isName = [&](qsizetype c) { return c < names.size() && names.at(c); };
    QVector<int> widths(n, 0);
    int left = room;
    QVector<int> nameWants(n, 0), nameLeast(n, 0);
    for (qsizetype c = 0; c < n; ++c) {
        widths[c] = std::max(0, needs.at(c));
        if (isName(c) && wanted.at(c) > 0) {
            nameWants[c] = wanted.at(c);
            nameLeast[c] = std::min(widths.at(c), std::max(0, least.value(c)));
        } else if (!isName(c)) {
            left -= widths.at(c);
        }
    }
    // Each name column between its least width and what its texts need, the room left
    // shared by what they want: a name shorter than its share hands the rest on.
    const QVector<int> shared = share(nameWants, nameLeast, std::max(0, left));
    int used = 0;
    for (qsizetype c = 0; c < n; ++c) {
        if (nameWants.at(c) > 0) widths[c] = std::min(std::max(0, needs.at(c)), shared.at(c));
        used += widths.at(c);
    }
    // A name column capped at its need leaves room over: the other names take it.
    for (qsizetype c = 0; c < n && used < room; ++c) {
        if (nameWants.at(c) <= 0) continue;
        const int more = std::min(room - used, needs.at(c) - widths.at(c));
        widths[c] += more;
        used += more;
    }
    return widths;
}

QVector<int> shareReserved(const QVector<int>& wanted, const QVector<int>& needs, const QVector<int>& reserved,
                           const QVector<int>& least, const QVector<bool>& names, int room, bool fill) {
    const qsizetype n = std::min({wanted.size(), needs.size(), reserved.size()});
    qint64 allNeeds = 0, allReserved = 0;
    QVector<int> kept(n, 0);
    for (qsizetype c = 0; c < n; ++c) {
        kept[c] = std::max(std::max(0, needs.at(c)), reserved.at(c));
        allNeeds += std::max(0, needs.at(c));
        allReserved += kept.at(c);
    }
    if (allReserved <= room) return share(wanted, kept, room, fill);
    if (allNeeds >= room) return shareNamesLast(wanted, needs, least, names, room, fill);
    // Every text shows whole; the room left over is shared among the columns' reserves
    // by their size.
    QVector<int> widths(n, 0);
    const qint64 extra = allReserved - allNeeds;
    const qint64 left = room - allNeeds;
    qint64 given = 0;
    for (qsizetype c = 0; c < n; ++c) {
        widths[c] = std::max(0, needs.at(c));
        const qint64 more = kept.at(c) - widths.at(c);
        const int add = int(left * more / extra);
        widths[c] += add;
        given += add;
    }
    // What rounding left over goes to the reserves not yet filled, from the first.
    for (qsizetype c = 0; c < n && given < left; ++c) {
        const int add = int(std::min<qint64>(left - given, kept.at(c) - widths.at(c)));
        widths[c] += add;
        given += add;
    }
    return widths;
}

QVector<int> shareBesideFrozen(const QVector<int>& wanted, const QVector<int>& needs,
                               const QVector<int>& least, const QVector<bool>& names, int frozen, int most,
                               int room, bool fill) {
    QVector<int> widths = shareNamesLast(wanted, needs, least, names, room, fill);
    const qsizetype n = widths.size();
    auto isName = [&](qsizetype c) { return c < names.size() && names.at(c) && wanted.value(c) > 0; };
    qint64 leastAll = 0;
    for (qsizetype c = 0; c < n; ++c)
        leastAll += isName(c) ? std::min(std::max(0, needs.at(c)), std::max(0, least.value(c)))
                              : std::max(0, needs.at(c));
    if (leastAll <= room) return widths;
    // The list scrolls: the frozen names share what the frozen figures leave of `most`.
    int left = most;
    QVector<int> nameWants(n, 0), nameLeast(n, 0);
    for (qsizetype c = 0; c < n && c < frozen; ++c) {
        if (isName(c)) {
            nameWants[c] = wanted.at(c);
            nameLeast[c] = widths.at(c);
        } else {
            left -= widths.at(c);
        }
    }
    const QVector<int> shared = share(nameWants, nameLeast, std::max(0, left));
    for (qsizetype c = 0; c < n && c < frozen; ++c)
        if (nameWants.at(c) > 0)
            widths[c] = std::max(widths.at(c), std::min(std::max(0, needs.at(c)), shared.at(c)));
    // Beside the frozen columns the others show whole or, cut by the list's edge, as a
    // sliver whose figures cannot show: that sliver goes to the frozen names still short
    // of their texts, so a title is not cut beside empty room.
    int used = 0;
    for (qsizetype c = 0; c < n && c < frozen; ++c)
        used += widths.at(c);
    bool wholeBeside = false;
    for (qsizetype c = frozen; c < n; ++c) {
        if (widths.at(c) <= 0) continue;
        if (used + widths.at(c) > room) break;
        used += widths.at(c);
        wholeBeside = true;
    }
    int sliver = wholeBeside ? room - used : 0;
    for (qsizetype c = 0; c < n && c < frozen && sliver > 0; ++c) {
        if (nameWants.at(c) <= 0) continue;
        const int more = std::min(sliver, std::max(0, needs.at(c) - widths.at(c)));
        widths[c] += more;
        sliver -= more;
    }
    return widths;
}

int leastNameWidth(const QFontMetrics& font, int heading) {
    return std::min(heading, font.horizontalAdvance(QStringLiteral("Mmmmm\u2026")) + 12);
}

int codeTextCap(const QFontMetrics& font) {
    return font.horizontalAdvance(QString(CodeLetters, u'n'));
}

int codeCellCap(const QTableView* list, bool checkBox) {
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.fontMetrics = QFontMetrics(list->font());
    option.text = QString(CodeLetters, u'n');
    option.features |= QStyleOptionViewItem::HasDisplay;
    if (checkBox) option.features |= QStyleOptionViewItem::HasCheckIndicator;
    // As cellNeeds() measures a cell.
    return list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), list).width() + 1;
}

void apply(QTableView* list, const QVector<int>& widths) {
    for (int c = 0; c < widths.size(); ++c)
        if (!list->isColumnHidden(c)) list->setColumnWidth(c, widths.at(c));
}

QSize growWithin(QWidget* window, QSize extra) {
    const QScreen* screen = window->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    // A window not shown yet has no frame: room is kept for a thin one, and the window
    // grows the rest of the way once it shows.
    const QSize frame = window->isVisible() ? window->frameGeometry().size() - window->size() : QSize(16, 40);
    const QSize grown(
        std::max(0, std::min(extra.width(), available.width() - frame.width() - window->width())),
        std::max(0, std::min(extra.height(), available.height() - frame.height() - window->height())));
    if (grown.isNull()) return grown;
    const QSize size = window->size() + grown;
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(size);
    else
        window->resize(size);
    // A window grown past the screen's right or bottom edge moves back onto it.
    fitInsideScreen(window);
    return grown;
}

void widen(QWidget* window, const QTableView* list, int columns) {
    const int missing = columns - list->viewport()->width();
    if (missing > 0) growWithin(window, QSize(missing, 0));
}

void heighten(QWidget* window, const QTableView* list) {
    const QAbstractItemModel* model = list->model();
    if (!model) return;
    // Rows are measured at the list's own row height; no more than the screen's height
    // is asked for, however many rows there are.
    const int rowHeight = std::max(1, list->verticalHeader()->defaultSectionSize());
    const QScreen* screen = window->screen();
    const qint64 most = screen ? screen->availableGeometry().height() : 4096;
    const qint64 rows = std::min<qint64>(qint64(model->rowCount()) * rowHeight, most);
    const int scrollBar =
        list->horizontalScrollBar()->isVisible() ? list->horizontalScrollBar()->height() : 0;
    const int missing = int(rows) + scrollBar - list->viewport()->height();
    if (missing > 0) growWithin(window, QSize(0, missing));
}

void onceQueued(QObject* context, bool& pending, const std::function<void()>& step) {
    if (pending) return;
    pending = true;
    QMetaObject::invokeMethod(
        context,
        [&pending, step] {
            pending = false;
            step();
        },
        Qt::QueuedConnection);
}

} // namespace columnfit
