/*
 * Keeps a vector of half-open ranges that are sorted, kept apart and never empty, and changes it
 * by binary search. add merges a new range with every range it overlaps or touches. take cuts a
 * span out and returns the pieces it removed. follow moves every range through one document edit.
 * Each change erases the affected run and inserts its replacement in the same place, so the order
 * holds without sorting again.
 */
#include "editor/text_ranges.h"

#include <algorithm>
#include <iterator>

// Example: with {2,5} and {8,10}, add(5,8) finds first = {2,5} and last = the end, so both ranges
// become {2,10}.
void TextRanges::add(int start, int end)
{
    if (start >= end)
        return;
    // The first range that ends at or after `start`, and the first that starts after `end`:
    // everything between them touches the new one.
    auto first = std::lower_bound(m_ranges.begin(), m_ranges.end(), start,
                                  [](const Range &r, int p) { return r.end < p; });
    auto last = std::upper_bound(first, m_ranges.end(), end,
                                 [](int p, const Range &r) { return p < r.start; });
    // When nothing touches the new range, it goes in at `first`, between its neighbours.
    if (first != last) {
        start = std::min(start, first->start);
        end = std::max(end, (last - 1)->end);
    }
    const auto at = m_ranges.erase(first, last);
    m_ranges.insert(at, {start, end});
}

void TextRanges::remove(int start, int end)
{
    take(start, end);
}

std::vector<TextRanges::Range> TextRanges::take(int start, int end)
{
    std::vector<Range> taken;
    if (start >= end)
        return taken;
    // A range that ends exactly at `start` is not taken, and one that starts exactly at `end` is
    // not either.
    auto first = std::upper_bound(m_ranges.begin(), m_ranges.end(), start,
                                  [](int p, const Range &r) { return p < r.end; });
    auto last = std::lower_bound(first, m_ranges.end(), end,
                                 [](const Range &r, int p) { return r.start < p; });
    if (first == last)
        return taken;
    std::vector<Range> kept;
    for (auto it = first; it != last; ++it) {
        // Example: taking (3,5) from {0,10} returns {3,5} and keeps {0,3} and {5,10}.
        taken.push_back({std::max(it->start, start), std::min(it->end, end)});
        if (it->start < start)
            kept.push_back({it->start, start});
        if (it->end > end)
            kept.push_back({end, it->end});
    }
    const auto at = m_ranges.erase(first, last);
    m_ranges.insert(at, kept.begin(), kept.end());
    return taken;
}

bool TextRanges::meets(int start, int end) const
{
    const auto it = std::upper_bound(m_ranges.begin(), m_ranges.end(), start,
                                     [](int p, const Range &r) { return p < r.end; });
    return it != m_ranges.end() && it->start < end;
}

bool TextRanges::covers(int start, int end) const
{
    const auto it = std::upper_bound(m_ranges.begin(), m_ranges.end(), start,
                                     [](int p, const Range &r) { return p < r.start; });
    // Ranges never touch, so the last range starting at or before `start` is the only one that can
    // hold the whole span.
    return it != m_ranges.begin() && std::prev(it)->end >= end;
}

void TextRanges::follow(int position, int removed, int added)
{
    const int delta = added - removed;
    const int removedEnd = position + removed;
    // A start inside the removed text moves to where the new text ends, an end there to where
    // it begins: neither takes in new text.
    const auto moved = [&](int p, bool isEnd) {
        // With removed 0, a start at `position` moves past the inserted text and an end there
        // stays, so text inserted at a range's edge stays outside it.
        if (p < position || (isEnd && p == position))
            return p;
        if (p >= removedEnd)
            return p + delta;
        return isEnd ? position : position + added;
    };
    std::vector<Range> result;
    result.reserve(m_ranges.size());
    for (const Range &r : m_ranges) {
        const Range m{moved(r.start, false), moved(r.end, true)};
        // A range that lay wholly inside the removed text is dropped.
        if (m.start >= m.end)
            continue;
        // Ranges can meet after a removal. Example: {5,10} and {15,20}, with 10..15 removed,
        // become {5,10} and {10,15}, which join into {5,15}.
        if (!result.empty() && result.back().end >= m.start)
            result.back().end = std::max(result.back().end, m.end);
        else
            result.push_back(m);
    }
    m_ranges = std::move(result);
}
