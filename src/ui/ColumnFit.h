#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QObject;

class QTableView;
class QWidget;

// Column widths that show every heading and cell of a list whole.
class QFontMetrics;

namespace columnfit {

// The width of the widest of many texts in one font, without laying out each of them:
// a listing of a hundred thousand rows is measured in a few milliseconds.
//
// Each text's width is first worked out from its letters: the advance of each letter
// alone plus, for each pair of neighbours, what the font's kerning (or a ligature) adds
// to or takes from that pair, measured once per pair the texts hold. For text of plain
// letters, which a font's shaping only moves pair by pair, this is the width the text
// has when it is laid out, whatever its letters and whatever their number: "WWW" comes
// out wider than "iiii". The texts that come within a few pixels of the widest worked
// out are then laid out and measured exactly (a handful of them: among texts of equal
// letter widths, such as amounts of the same length, any stands for the rest), and the
// width is the larger of that measure and the widest worked out, rounded up with a
// pixel to spare. A text the letter sums cannot stand for (combining marks, letters
// outside the basic plane) is always measured whole.
class WidestText {
  public:
    // A copy starts with the texts the original has, and shares with it what the font's
    // letters and pairs were measured to add: the columns of a list, measured in one font,
    // lay out each pair once between them.
    explicit WidestText(const QFont& font);
    void add(QStringView text);
    // The widest text's width in whole pixels, as QFontMetrics::horizontalAdvance gives
    // it for that text; 0 without any text.
    int width();

  private:
    struct Letters;
    qreal advance(char16_t c);
    qreal pair(char16_t a, char16_t b);
    // What a plain letter adds after the one before it (0 for none): its advance and the
    // pair's kerning, measured the first time the pair comes.
    qreal asciiStep(char16_t previous, char16_t c);

    std::shared_ptr<Letters> m_letters;
    // The texts within reach of the widest so far, with what their letters add up to.
    std::vector<std::pair<qreal, QString>> m_near;
    qreal m_widest = -1;
    qreal m_nearFloor = -1; // the narrowest of m_near once it holds enough
    int m_exact = 0;        // the widest text measured whole
};

// The width each column's widest text (heading or cell) needs in the list's present
// fonts; 0 for a hidden column. Measured once per filling, not at every resize.
QVector<int> needs(const QTableView* list);
// The same measured as the list draws its cells: its item delegate's measure of every
// cell (check boxes and margins included) and the heading's. For lists of a few hundred
// rows at most: every cell is measured.
QVector<int> cellNeeds(const QTableView* list);
// Gives each column what it needs, and the column `fill` also what the list has left
// over. Returns the width all columns take together.
int spread(QTableView* list, const QVector<int>& needs, int fill);
// Widths for columns that want `wanted` (shares of the room, or widths in pixels) and
// need at least `needs` to show their texts whole, in `room` pixels. Every column gets its
// need; the room beyond the needs is shared in proportion to what the columns want, so the
// columns together take the room and no more. With `fill` false no column is made wider
// than it wants (widths a saved layout gives, kept while they fit). When the needs alone
// are wider than the room, each column gets its need and the list scrolls sideways. A
// column that wants nothing and needs nothing (a hidden one) gets 0.
QVector<int> share(const QVector<int>& wanted, const QVector<int>& needs, int room, bool fill = true);
// The same where the texts may need more than the room: then the figures (every column
// not in `names`) keep their needs and the name columns (a description, a title) share
// what is left by what they want, each between its `least` (its heading) and its need,
// cut short rather than pushing a figure out of view; a name shorter than its share hands
// the rest to the other names. Only when even that does not fit does the list scroll.
QVector<int> shareNamesLast(const QVector<int>& wanted, const QVector<int>& needs, const QVector<int>& least,
                            const QVector<bool>& names, int room, bool fill = true);
// The same where some columns keep room beyond what their texts need now (`reserved`, at
// least `needs`: a date or an amount column of an entry kept wide enough for the widest it
// is written, so it does not widen as the user types). The reserves are kept while they
// fit; where they do not, they give way before a name is cut (every text whole, the room
// left shared among the reserves by their size); only where the texts themselves need more
// than the room do the names give way as shareNamesLast() has them.
QVector<int> shareReserved(const QVector<int>& wanted, const QVector<int>& needs, const QVector<int>& reserved,
                           const QVector<int>& least, const QVector<bool>& names, int room, bool fill = true);
// The same for a list whose first `frozen` columns stay in view while the others scroll
// under them (FrozenColumns). Where the figures and the names cut to their least still need
// more than the room, the list scrolls anyway: a name among the frozen columns then takes
// what its texts need, as far as the frozen columns together take no more than `most`
// (never below its least), so a row scrolled to its last figures still says whose it is.
QVector<int> shareBesideFrozen(const QVector<int>& wanted, const QVector<int>& needs,
                               const QVector<int>& least, const QVector<bool>& names, int frozen, int most,
                               int room, bool fill = true);
// The least width of a name column cut short in a report: a few letters and the ellipsis,
// its heading cut too where that is wider, so at the largest text size on a small screen
// the figures still show.
int leastNameWidth(const QFontMetrics& font, int heading);
// The most a code's column (a reference, an account number, a journal code) is widened
// for its texts, margins included: what a code of CodeLetters letters needs. A longer
// code (one mailed in a book, say) is cut to it, whole in its tooltip, rather than taking
// the names' and the figures' room; its heading still shows whole.
inline constexpr int CodeLetters = 10;
int codeTextCap(const QFontMetrics& font);
int codeCellCap(const QTableView* list, bool checkBox = false);
// Sets the list's columns to those widths; hidden columns keep theirs.
void apply(QTableView* list, const QVector<int>& widths);
// Grows `window` by up to `extra` (a fixed-size window too), no further than the screen's
// available area holds it, and moves it back onto the screen where it grew past an edge.
// Returns what it grew by.
QSize growWithin(QWidget* window, QSize extra);
// Widens `window` so that `list` shows `columns` pixels of columns without scrolling
// sideways, as far as the screen allows, and keeps it on the screen; a window wide
// enough already stays as it is.
void widen(QWidget* window, const QTableView* list, int columns);
// Makes `window` tall enough for `list` to show all its rows without scrolling, as far as
// the screen allows, and keeps it on the screen; a window tall enough already stays.
void heighten(QWidget* window, const QTableView* list);

// Keeps `list`'s columns showing their texts whole from now on: whenever the list is
// resized or shown, its font changes or its rows change, the columns take what their
// texts need (cellNeeds(), kept raised by `least` when given, while that leaves the names
// whole: shareReserved()) and share what room is left by `shares`. On every change but a
// resize the window also widens as far as the screen allows (widen()), so a window the
// user narrows stays narrow and its list scrolls.
// Where even the screen's width does not hold every text, the `names` columns (a title,
// a payee) give way as shareNamesLast() has them, down to leastNameWidth(), so the dates
// and figures stay in view; a name cut so shows whole in its tooltip.
//
// An entry window holds still while the user works in it (a click aimed at Post must not
// land on Print): with `Widening::WhenShown` the window widens only as it shows (for the
// rows that come with it) and as its text size changes, and the rows added or changed
// after that are fitted into the width it has, the names giving way.
enum class Widening { AtEveryChange, WhenShown };
void keepWhole(QTableView* list, const QVector<int>& shares,
               const std::function<void(QVector<int>& needs)>& least = {}, const QList<int>& names = {},
               Widening widening = Widening::AtEveryChange);
// The least widths of `list`'s `names` columns as keepWhole() and the reports cut them:
// leastNameWidth() of each heading, no more than the column needs; 0 for the others.
QVector<int> leastNameWidths(const QTableView* list, const QVector<int>& needs, const QList<int>& names);

// Runs `step` once the events queued now are handled, however often it is asked for
// before then (rows added one at a time, a font and a resize at once): `pending` marks a
// run already on its way. `context` ends the run when it is deleted first.
void onceQueued(QObject* context, bool& pending, const std::function<void()>& step);

} // namespace columnfit
