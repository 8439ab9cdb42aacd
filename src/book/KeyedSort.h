#pragma once

// A stable sort by several keys compared one after another, as a comparator that compares
// key 1, then on a tie key 2, and so on would sort, but with each key made once per item
// and only for the items still tied on every key before it: the first key is made for all
// of them, the next ones for the few that share a date, a reference, an account. Items
// whose keys all tie keep their order. The work grows with the items as one sort of
// plain keys does, however dear a key is to make (a date's text, an amount's, a line).

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace keyedsort {

// A run of items, [from, to), whose keys so far all compare equal.
struct Run {
    std::size_t from;
    std::size_t to;
};
using Runs = std::vector<Run>;

// Sorts items[run] stably by `keyOf(item)`, made once per item, compared by `compare(a, b)`
// (negative, zero or positive), and gives the runs of two or more items whose keys
// compare equal.
template <class Item, class Compare, class KeyOf>
Runs sortRun(std::vector<Item>& items, Run run, Compare compare, KeyOf keyOf) {
    using Key = std::decay_t<std::invoke_result_t<KeyOf&, const Item&>>;
    std::vector<std::pair<Key, Item>> keyed;
    keyed.reserve(run.to - run.from);
    for (std::size_t i = run.from; i < run.to; ++i)
        keyed.emplace_back(keyOf(std::as_const(items[i])), std::move(items[i]));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&compare](const auto& a, const auto& b) { return compare(a.first, b.first) < 0; });
    Runs tied;
    std::size_t start = 0;
    for (std::size_t i = 1; i <= keyed.size(); ++i) {
        if (i < keyed.size() && compare(keyed[start].first, keyed[i].first) == 0) continue;
        if (i - start > 1) tied.push_back({run.from + start, run.from + i});
        start = i;
    }
    for (std::size_t i = 0; i < keyed.size(); ++i)
        items[run.from + i] = std::move(keyed[i].second);
    return tied;
}

// Sorts `items` by the keys of `levels` levels: `sortLevel(level, items, run)` sorts a run
// of items tied on every level before `level` by that level's key (with sortRun) and
// gives the runs still tied on it, which go on to the next level. Items known to tie on
// the levels before `firstLevel` are sorted from that level on.
template <class Item, class SortLevel>
void sortByLevels(std::vector<Item>& items, int levels, SortLevel sortLevel, int firstLevel = 0) {
    struct Pending {
        Run run;
        int level;
    };
    std::vector<Pending> pending{{{0, items.size()}, firstLevel}};
    while (!pending.empty()) {
        const Pending p = pending.back();
        pending.pop_back();
        if (p.level >= levels || p.run.to - p.run.from < 2) continue;
        for (const Run& tied : sortLevel(p.level, items, p.run))
            pending.push_back({tied, p.level + 1});
    }
}

// The comparison of two numbers, or of two flags (false first), for sortRun: an object,
// not a function, so that the sort's comparisons are made in line.
template <class Number>
inline constexpr auto compareNumbers = [](const Number& a, const Number& b) {
    return a < b ? -1 : b < a ? 1 : 0;
};

} // namespace keyedsort
