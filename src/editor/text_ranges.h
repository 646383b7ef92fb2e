// Stretches of a document's text, as position ranges that follow its edits: the text still
// waiting for its colours, or for its spelling to be checked.
#pragma once

#include <utility>
#include <vector>

class TextRanges
{
public:
    // Half-open: from `start` up to, not including, `end`.
    struct Range
    {
        int start;
        int end;
        bool operator==(const Range &) const = default;
    };

    bool isEmpty() const { return m_ranges.empty(); }
    const std::vector<Range> &ranges() const { return m_ranges; }
    void clear() { m_ranges.clear(); }

    // Adds [start, end), joining the ranges it meets or touches.
    void add(int start, int end);
    // Takes [start, end) out of the ranges.
    void remove(int start, int end);
    // The parts of the ranges within [start, end), taken out.
    std::vector<Range> take(int start, int end);
    bool meets(int start, int end) const;
    // Whether one range holds all of [start, end).
    bool covers(int start, int end) const;

    // Follows an edit that replaced `removed` characters at `position` by `added` new ones:
    // later ranges move, and what the edit removed leaves them. The new text belongs to no
    // range; the owner adds it if it must wait too.
    void follow(int position, int removed, int added);

private:
    std::vector<Range> m_ranges; // sorted, apart from each other, none empty
};
