#pragma once

// Sorting by keys packed into fixed-size integers. Each item's leading keys (a number, the
// first letters of a text) go into a few 64-bit words side by side in one array, which a
// radix sort orders in a number of passes that does not grow with the items: ten times the
// items take ten times as long, where a comparison sort takes more and reads each item's
// row wherever it lies in memory at every comparison. A text's words hold a piece of it
// only: items that tie on a piece of texts that go on are sorted again on the next piece,
// so texts sharing a long beginning cost no comparison of whole texts.

#include <QStringView>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace packedkeys {

// One item's key: `words` compared as unsigned numbers, the first the most significant,
// and the item it stands for. Bit k of `loose` is set where the words of level k hold a
// piece of the item's text that does not end it, so words that tie there do not mean
// that the texts tie.
// Left uninitialized by default, as the sort's buffer needs no zeros; `Packed<W>{}` is
// all zeros.
template <std::size_t Words> struct Packed {
    std::array<quint64, Words> words;
    quint32 item;
    quint32 loose;
};

template <std::size_t Words> bool wordsBefore(const Packed<Words>& a, const Packed<Words>& b) {
    return a.words < b.words;
}

namespace detail {

// Orders `keys` by their words, stably, with `spare` (as many keys) to sort through: a
// radix sort a byte at a time from the least significant byte, leaving out every byte in
// which all keys agree (the high bytes of a day's seconds, the letters every description
// begins with, the words of a short text). Keys too many for a core's nearer caches are
// first shared out by their most significant byte that differs, and each share sorted
// on its own: its passes then stay within those caches, where each pass over all of a
// large journal's keys would go out to memory; and within a share more bytes agree (a
// share of one account has the same account bytes), which need no pass.
template <std::size_t Words> void radixSort(std::span<Packed<Words>> keys, std::span<Packed<Words>> spare) {
    const std::size_t n = keys.size();
    if (n < 64) {
        std::stable_sort(keys.begin(), keys.end(), wordsBefore<Words>);
        return;
    }
    constexpr std::size_t Bytes = Words * 8;
    // Half a megabyte of keys and as many spare stay within a core's own cache (1 to 2
    // MB on most processors); more are shared out first.
    constexpr std::size_t SortedWhole = (512 * 1024) / sizeof(Packed<Words>);
    auto byteOf = [](const Packed<Words>& k, std::size_t b) {
        return std::size_t((k.words[b / 8] >> (56 - 8 * (b % 8))) & 0xff);
    };
    // The bytes in which the keys differ, from the least significant.
    std::array<quint64, Words> all = keys.front().words;
    std::array<quint64, Words> any = all;
    for (const Packed<Words>& k : keys)
        for (std::size_t w = 0; w < Words; ++w) {
            all[w] &= k.words[w];
            any[w] |= k.words[w];
        }
    std::array<std::size_t, Bytes> varying{};
    std::size_t passes = 0;
    for (std::size_t b = Bytes; b-- > 0;)
        if (((all[b / 8] ^ any[b / 8]) >> (56 - 8 * (b % 8))) & 0xff) varying[passes++] = b;
    if (passes == 0) return;
    if (n > SortedWhole && passes > 1) {
        // Shared out by the most significant byte that differs, in their order, so that
        // keys that tie keep it; each share is then sorted in its place.
        const std::size_t b = varying[passes - 1];
        std::array<std::size_t, 257> start{};
        for (const Packed<Words>& k : keys)
            ++start[byteOf(k, b) + 1];
        for (std::size_t v = 1; v <= 256; ++v)
            start[v] += start[v - 1];
        std::array<std::size_t, 256> at;
        std::copy(start.begin(), start.end() - 1, at.begin());
        for (const Packed<Words>& k : keys)
            spare[at[byteOf(k, b)]++] = k;
        std::copy(spare.begin(), spare.end(), keys.begin());
        for (std::size_t v = 0; v < 256; ++v)
            if (const std::size_t size = start[v + 1] - start[v]; size > 1)
                radixSort(keys.subspan(start[v], size), spare.subspan(start[v], size));
        return;
    }
    std::vector<std::array<std::size_t, 256>> counts(passes);
    for (auto& c : counts)
        c.fill(0);
    for (const Packed<Words>& k : keys)
        for (std::size_t p = 0; p < passes; ++p)
            ++counts[p][byteOf(k, varying[p])];
    std::span<Packed<Words>> from = keys;
    std::span<Packed<Words>> to = spare;
    for (std::size_t p = 0; p < passes; ++p) {
        std::array<std::size_t, 256>& count = counts[p];
        std::size_t at = 0;
        for (std::size_t& c : count) {
            const std::size_t here = c;
            c = at;
            at += here;
        }
        const std::size_t b = varying[p];
        for (const Packed<Words>& k : from)
            to[count[byteOf(k, b)]++] = k;
        std::swap(from, to);
    }
    if (from.data() != keys.data()) std::copy(from.begin(), from.end(), keys.begin());
}

} // namespace detail

// Orders `keys` by their words, stably, in a number of passes over them that does not
// grow with their number.
template <std::size_t Words> void radixSort(std::span<Packed<Words>> keys) {
    if (keys.size() < 64) {
        std::stable_sort(keys.begin(), keys.end(), wordsBefore<Words>);
        return;
    }
    const std::unique_ptr<Packed<Words>[]> buffer(new Packed<Words>[keys.size()]);
    detail::radixSort(keys, std::span<Packed<Words>>(buffer.get(), keys.size()));
}

// The most words a text's piece takes.
constexpr int TextWords = 3;

// A piece of a text as `words` words (1 to TextWords) that order as the program's text
// order (textEq, textCompare: letter case folded code unit by code unit, a text before
// any longer text it begins) orders the texts that agree up to the piece: the units from
// `offset` on, as many as fit in `unitBytes` bytes each (8, 4 or 2 units a word for 1, 2
// or 4 bytes), each as its folded value plus 1, so that the zeros after a shorter text
// come first. `whole` tells that the text ends within the piece. None when one of those
// units does not fit. Compared exactly (`folded` false), the units are the text's own.
struct TextKey {
    std::array<quint64, TextWords> words{};
    bool whole = false;
};
std::optional<TextKey> textKey(QStringView text, qsizetype offset, int unitBytes, int words, bool folded);

// The words a level of texts takes: enough for the longest of them in one byte a unit,
// within TextWords.
inline int textWords(qsizetype longest) {
    return int(std::clamp<qsizetype>((longest + 7) / 8, 1, TextWords));
}

// The value a unit of a text takes in the program's text order where `last` is the unit
// before it (0 at the start), `last` moved on: its letter case folded, and a low surrogate
// after a high one taking the folded value of the pair.
char32_t foldedBeyondAscii(char16_t unit, char32_t& last);
inline char32_t foldedUnit(char16_t unit, char32_t& last) {
    // Most texts are plain ASCII: folded here, without a look at the tables.
    if (unit < 0x80) {
        last = unit;
        return unit >= u'A' && unit <= u'Z' ? char32_t(unit + (u'a' - u'A')) : char32_t(unit);
    }
    return foldedBeyondAscii(unit, last);
}

// Packs the piece from `offset` on of the texts `textOf(item)` of `keys` into their
// `words` words from `word` on, of level `level`, with the fewest bytes per unit that
// hold every unit of the pieces; gives the units a piece holds.
template <std::size_t Words, class TextOf>
int packTexts(std::span<Packed<Words>> keys, std::size_t word, int words, int level, bool folded,
              qsizetype offset, TextOf textOf) {
    const quint32 bit = quint32(1) << level;
    // Four bytes hold every unit, so the last try always fits.
    for (int unitBytes : {1, 2, 4}) {
        bool fits = true;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            Packed<Words>& k = keys[i];
            // A text the row keeps lies anywhere in memory: the one a few keys on is asked
            // for now, so that it has come when its turn comes.
            if constexpr (std::is_lvalue_reference_v<decltype(textOf(k.item))>)
                if (i + 8 < keys.size()) __builtin_prefetch(textOf(keys[i + 8].item).data());
            const auto& text = textOf(k.item);
            const std::optional<TextKey> t = textKey(text, offset, unitBytes, words, folded);
            if (!t) {
                fits = false;
                break;
            }
            std::copy(t->words.begin(), t->words.begin() + words, k.words.begin() + qsizetype(word));
            k.loose = t->whole ? (k.loose & ~bit) : (k.loose | bit);
        }
        if (fits) return 8 * words / unitBytes;
    }
    return 2 * words;
}

// Calls `f(std::integral_constant<std::size_t, W>())` with W the number `words` (1 to
// MaxWords), so that a key of as many words as a sort needs is a type of its own.
constexpr std::size_t MaxWords = 3 * TextWords;
template <std::size_t Words = 1, class F> decltype(auto) withWords(std::size_t words, F&& f) {
    if constexpr (Words < MaxWords)
        if (words > Words) return withWords<Words + 1>(words, std::forward<F>(f));
    return f(std::integral_constant<std::size_t, Words>());
}

// A level of a packed key: its words [word, word + count), and for a text the units its
// first piece holds.
struct Level {
    std::size_t word;
    std::size_t count;
    int units = 0;
};

// After radixSort, orders each run of keys tied on a piece of texts that go on by the
// next piece: `repack(from, to, level, offset)` packs the piece from `offset` on of the
// texts of level `level` of keys [from, to) (with packTexts) and gives the units it holds.
// Each run of two or more keys that tie on every level, whose order the keys do not give,
// goes to `settle(items)` as its items (of type Item) in their own order, so that items
// it finds tied keep it; the keys then take the order `settle` leaves them in. The runs
// are settled once all are known, `ahead(item)` called for the items of the run some
// places after the one settled: what settling reads of an item lies anywhere in memory,
// and is asked for before its turn.
template <class Item = quint32, std::size_t Words, class Repack, class Settle, class Ahead>
void orderTies(std::vector<Packed<Words>>& keys, const std::vector<Level>& levels, Repack repack,
               Settle settle, Ahead ahead) {
    struct Pending {
        std::size_t from;
        std::size_t to;
        std::size_t level;
        qsizetype offset; // of the level's piece the keys hold
        int units;        // that piece holds
    };
    struct Tied {
        std::size_t from;
        std::size_t to;
    };
    std::vector<Tied> tied;
    std::vector<Pending> pending{{0, keys.size(), 0, 0, levels.empty() ? 0 : levels.front().units}};
    while (!pending.empty()) {
        const Pending p = pending.back();
        pending.pop_back();
        if (p.to - p.from < 2) continue;
        if (p.level == levels.size()) {
            tied.push_back({p.from, p.to});
            continue;
        }
        const Level& l = levels[p.level];
        const quint32 bit = quint32(1) << p.level;
        auto same = [&l](const Packed<Words>& a, const Packed<Words>& b) {
            return std::equal(a.words.begin() + qsizetype(l.word),
                              a.words.begin() + qsizetype(l.word + l.count),
                              b.words.begin() + qsizetype(l.word));
        };
        for (std::size_t from = p.from; from < p.to;) {
            std::size_t to = from + 1;
            bool loose = keys[from].loose & bit;
            for (; to < p.to && same(keys[from], keys[to]); ++to)
                loose = loose || (keys[to].loose & bit);
            if (to - from > 1) {
                const std::size_t next = p.level + 1;
                if (!loose) {
                    pending.push_back({from, to, next, 0, next < levels.size() ? levels[next].units : 0});
                } else {
                    // Tied so far on texts that go on: on to their next piece.
                    const qsizetype offset = p.offset + p.units;
                    const int units = repack(from, to, p.level, offset);
                    radixSort(std::span<Packed<Words>>(keys).subspan(from, to - from));
                    pending.push_back({from, to, p.level, offset, units});
                }
            }
            from = to;
        }
    }
    constexpr std::size_t RunsAhead = 8;
    std::vector<Item> items;
    for (std::size_t t = 0; t < tied.size(); ++t) {
        if (t + RunsAhead < tied.size())
            for (std::size_t i = tied[t + RunsAhead].from; i < tied[t + RunsAhead].to; ++i)
                ahead(Item(keys[i].item));
        const auto [from, to] = tied[t];
        items.resize(to - from);
        for (std::size_t i = from; i < to; ++i)
            items[i - from] = Item(keys[i].item);
        std::sort(items.begin(), items.end());
        settle(items);
        for (std::size_t i = from; i < to; ++i)
            keys[i].item = quint32(items[i - from]);
    }
}

} // namespace packedkeys
