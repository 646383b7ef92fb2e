// Stretches of text that follow the edits: joined when they touch, cut by removals, moved by
// edits before them, and never taking in text an edit brings.
#include "editor/text_ranges.h"

#include <QTest>

using Range = TextRanges::Range;
// Registering Range and std::vector<Range> as metatypes lets them serve as QTest data columns and
// be read back with QFETCH.
Q_DECLARE_METATYPE(Range)
Q_DECLARE_METATYPE(std::vector<Range>)

namespace {

// Calls add once per range in the given order, so rows that list ranges out of order or touching
// test that add sorts and joins them. followsEdits also passes its expected rows through here,
// which turns {2, 4} and {4, 5} into one {2, 5} before comparing.
TextRanges of(const std::vector<Range> &ranges)
{
    TextRanges result;
    for (const Range &r : ranges)
        result.add(r.start, r.end);
    return result;
}

} // namespace

class TstTextRanges : public QObject
{
    Q_OBJECT
private slots:
    void addJoinsAndRemoveCuts_data()
    {
        QTest::addColumn<std::vector<Range>>("added");
        QTest::addColumn<Range>("removed");
        QTest::addColumn<std::vector<Range>>("left");
        // The empty removal at 9 takes nothing, so these rows check add alone. "overlapping join"
        // still passes the final !meets check, which shows that an empty stretch at a range's end
        // does not meet it.
        QTest::newRow("apart") << std::vector<Range>{{0, 2}, {5, 7}} << Range{9, 9}
                               << std::vector<Range>{{0, 2}, {5, 7}};
        QTest::newRow("touching join") << std::vector<Range>{{5, 7}, {0, 2}, {2, 5}} << Range{9, 9}
                                       << std::vector<Range>{{0, 7}};
        QTest::newRow("overlapping join") << std::vector<Range>{{0, 4}, {6, 9}, {3, 7}}
                                          << Range{9, 9} << std::vector<Range>{{0, 9}};
        // Cutting {3, 5} out of {0, 10} keeps both sides, and the removed ends become their new
        // ends: {0, 3} and {5, 10}.
        QTest::newRow("cut in the middle")
            << std::vector<Range>{{0, 10}} << Range{3, 5} << std::vector<Range>{{0, 3}, {5, 10}};
        QTest::newRow("cut across two") << std::vector<Range>{{0, 4}, {6, 10}} << Range{2, 8}
                                        << std::vector<Range>{{0, 2}, {8, 10}};
        QTest::newRow("cut whole")
            << std::vector<Range>{{2, 4}} << Range{0, 10} << std::vector<Range>{};
    }
    void addJoinsAndRemoveCuts()
    {
        QFETCH(std::vector<Range>, added);
        QFETCH(Range, removed);
        QFETCH(std::vector<Range>, left);
        TextRanges ranges = of(added);
        ranges.remove(removed.start, removed.end);
        QCOMPARE(ranges.ranges(), left);
        // covers and meets must each accept a range equal to a stored one.
        for (const Range &r : left) {
            QVERIFY(ranges.covers(r.start, r.end));
            QVERIFY(ranges.meets(r.start, r.end));
        }
        QVERIFY(!ranges.meets(removed.start, removed.end));
    }

    // Every row starts from {2, 5} and {8, 10}. Text inserted at a range's start or end moves or
    // leaves that range without widening it, while text typed inside widens it.
    void followsEdits_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("removedCount");
        QTest::addColumn<int>("addedCount");
        QTest::addColumn<std::vector<Range>>("after"); // of {2, 5} and {8, 10}
        QTest::newRow("typed before both") << 0 << 0 << 3 << std::vector<Range>{{5, 8}, {11, 13}};
        // Typing one character at 2 shifts {2, 5} to {3, 6} rather than growing it to {2, 6}.
        QTest::newRow("typed at a start") << 2 << 0 << 1 << std::vector<Range>{{3, 6}, {9, 11}};
        QTest::newRow("typed inside") << 3 << 0 << 2 << std::vector<Range>{{2, 7}, {10, 12}};
        QTest::newRow("typed at an end") << 5 << 0 << 1 << std::vector<Range>{{2, 5}, {9, 11}};
        QTest::newRow("removed across both") << 4 << 5 << 0 << std::vector<Range>{{2, 4}, {4, 5}};
        QTest::newRow("replaced the second") << 8 << 2 << 4 << std::vector<Range>{{2, 5}};
        // Replacing 3..9 with two characters keeps 2..3 of the first range. It also keeps 9..10 of
        // the second, which moves by 2 - 6 to {5, 6}.
        QTest::newRow("replaced across both") << 3 << 6 << 2 << std::vector<Range>{{2, 3}, {5, 6}};
        QTest::newRow("typed after both") << 10 << 0 << 1 << std::vector<Range>{{2, 5}, {8, 10}};
    }
    void followsEdits()
    {
        QFETCH(int, at);
        QFETCH(int, removedCount);
        QFETCH(int, addedCount);
        QFETCH(std::vector<Range>, after);
        TextRanges ranges = of({{2, 5}, {8, 10}});
        ranges.follow(at, removedCount, addedCount);
        QCOMPARE(ranges.ranges(), of(after).ranges());
    }
};

// No application object is built, since TextRanges is used without one.
QTEST_APPLESS_MAIN(TstTextRanges)
#include "tst_text_ranges.moc"
