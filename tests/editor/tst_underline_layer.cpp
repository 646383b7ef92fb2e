// The underline layer: marks follow edits, are replaced per block range, are found by position
// and drawn as a wave of their kind's colour under the text without hiding it.
#include "editor/highlighting_memo.h"
#include "editor/underline_layer.h"

#include <QHelpEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>

using Mark = UnderlineLayer::Mark;
Q_DECLARE_METATYPE(UnderlineLayer::Mark)

class UnderlineLayerTest : public QObject
{
    Q_OBJECT
private slots:
    void followsEdits_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        // "^bad^" spans 4..8 and "^worse^" spans 12..18, so the text is 19 characters long and an
        // edit at 19 comes after both.
        QTest::addColumn<QList<int>>("starts"); // where the two marks at 4 and 12 end up; -1 gone

        // "abc ^bad^ x ^worse^" with marks on "^bad^" (4, 5) and "^worse^" (12, 7)
        QTest::newRow("typing before both") << 0 << 0 << "xy" << QList<int>{6, 14};
        // Text typed right at a mark's start moves the mark by one instead of being taken in. Text
        // typed inside, as at 6, drops the mark altogether.
        QTest::newRow("typing right before a mark") << 4 << 0 << "z" << QList<int>{5, 13};
        QTest::newRow("typing inside the first") << 6 << 0 << "z" << QList<int>{-1, 13};
        QTest::newRow("typing right after the first") << 9 << 0 << "z" << QList<int>{4, 13};
        // Removing 3..5 takes the first mark's opening caret, which drops it, and pulls the second
        // mark back by three to 9.
        QTest::newRow("deleting across the first") << 3 << 3 << "" << QList<int>{-1, 9};
        QTest::newRow("deleting between them") << 10 << 1 << "" << QList<int>{4, 11};
        // Replacing all seven characters of the second mark drops it, even though text is put in
        // its place.
        QTest::newRow("replacing the second") << 12 << 7 << "ok" << QList<int>{4, -1};
        QTest::newRow("typing after both") << 19 << 0 << "!" << QList<int>{4, 12};
    }

    void followsEdits()
    {
        QFETCH(int, at);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        QFETCH(QList<int>, starts);

        TMemo memo;
        memo.setPlainText(QStringLiteral("abc ^bad^ x ^worse^"));
        UnderlineLayer layer(&memo);
        layer.setMarks(UnderlineLayer::Problem, 0, -1,
                       {Mark{4, 5, QStringLiteral("one")}, Mark{12, 7, QStringLiteral("two")}});
        QTextCursor cursor(memo.document());
        // Selecting at..at+removed and inserting replaces the selection in one edit. With removed
        // 0 it is a plain insert.
        cursor.setPosition(at);
        cursor.setPosition(at + removed, QTextCursor::KeepAnchor);
        cursor.insertText(inserted);

        // The first mark's start is kept positive and the second's negated, so one comparison
        // checks which marks survived and in what order.
        QList<int> left;
        for (const Mark &mark : layer.marks(UnderlineLayer::Problem))
            left.append(mark.message == QLatin1String("one") ? mark.start : -mark.start);
        QList<int> expected;
        if (starts[0] >= 0)
            expected.append(starts[0]);
        if (starts[1] >= 0)
            expected.append(-starts[1]);
        QCOMPARE(left, expected);
    }

    void highlightingKeepsMarks()
    {
        // Re-colouring the whole text (a new keyword list) is no edit and drops nothing.
        TMemo memo;
        memo.setPlainText(QStringLiteral("^bold^ ^oops^\nline two"));
        UnderlineLayer layer(&memo);
        // The mark covers "^oops^" at 7..12, the very text whose colouring changes once "oops"
        // becomes a keyword.
        layer.setMarks(UnderlineLayer::Problem, 0, -1, {Mark{7, 6, QStringLiteral("m")}});
        memo.setKeywords({QStringLiteral("oops")});
        QCOMPARE(layer.count(UnderlineLayer::Problem), 1);
    }

    void replacesMarksPerBlockRange()
    {
        TMemo memo;
        memo.setPlainText(QStringLiteral("aaaa\nbbbb\ncccc")); // blocks at 0, 5, 10
        UnderlineLayer layer(&memo);
        QSignalSpy changed(&layer, &UnderlineLayer::marksChanged);
        // Block range 0 to -1 sets marks over the whole text. The marks are given out of order but
        // come back sorted by start.
        layer.setMarks(UnderlineLayer::Problem, 0, -1,
                       {Mark{10, 1, QStringLiteral("c")}, Mark{0, 1, QStringLiteral("a")},
                        Mark{5, 1, QStringLiteral("b")}});
        layer.setMarks(UnderlineLayer::Spelling, 0, -1, {Mark{6, 2, QStringLiteral("s")}});
        // Replacing block 1 alone (5..9) drops its "b" mark and puts in b2 and b3, while the marks
        // in blocks 0 and 2 stay.
        layer.setMarks(UnderlineLayer::Problem, 1, 1,
                       {Mark{7, 1, QStringLiteral("b2")}, Mark{8, 1, QStringLiteral("b3")}});
        QStringList messages;
        for (const Mark &mark : layer.marks(UnderlineLayer::Problem))
            messages.append(mark.message);
        QCOMPARE(messages, QStringList({"a", "b2", "b3", "c"}));
        QCOMPARE(layer.count(UnderlineLayer::Spelling), 1); // other kinds are untouched
        // Each setMarks call emits one marksChanged: three calls give three signals.
        QCOMPARE(changed.count(), 3);
        layer.clear(UnderlineLayer::Problem);
        QCOMPARE(layer.count(UnderlineLayer::Problem), 0);
    }

    void findsMarksByPosition()
    {
        TMemo memo;
        memo.setPlainText(QStringLiteral("0123456789abcdefghij"));
        UnderlineLayer layer(&memo);
        // p1 covers 2..4, p2 covers 12..13 and s1 covers 3..8.
        layer.setMarks(UnderlineLayer::Problem, 0, -1,
                       {Mark{2, 3, QStringLiteral("p1")}, Mark{12, 2, QStringLiteral("p2")}});
        layer.setMarks(UnderlineLayer::Spelling, 0, -1, {Mark{3, 6, QStringLiteral("s1")}});

        QCOMPARE(layer.marksAt(1).size(), 0);
        // Starts are inclusive and ends exclusive. Position 2 hits p1, 4 hits p1's last character
        // and s1, 5 hits only s1, and 14 is just past p2.
        QCOMPARE(layer.marksAt(2).size(), 1);
        QCOMPARE(layer.marksAt(4).size(), 2);
        QCOMPARE(layer.marksAt(5).value(0).message, QStringLiteral("s1"));
        QCOMPARE(layer.marksAt(14).size(), 0);

        // nextMark looks strictly after the position. From 2 it skips p1, which starts there, and
        // finds s1 at 3. Restricted to Problem, it finds p2 at 12.
        QCOMPARE(layer.nextMark(2)->message, QStringLiteral("s1"));
        QCOMPARE(layer.nextMark(2, UnderlineLayer::Problem)->message, QStringLiteral("p2"));
        // Nothing starts after 12, so the search comes round to p1. With -1 and false as further
        // arguments it returns null instead.
        QCOMPARE(layer.nextMark(12)->message, QStringLiteral("p1")); // goes round
        QVERIFY(!layer.nextMark(12, -1, false));
        // previousMark likewise skips p2 at 12 and takes s1 at 3 over p1 at 2. From 2 it comes
        // round to p2.
        QCOMPARE(layer.previousMark(12)->message, QStringLiteral("s1"));
        QCOMPARE(layer.previousMark(2)->message, QStringLiteral("p2")); // goes round
        QVERIFY(!layer.previousMark(2, UnderlineLayer::Problem, false));
    }

    void drawsWaveInKindColourAndShowsTooltip()
    {
        TMemo memo;
        memo.resize(400, 200);
        memo.setPlainText(QStringLiteral("plain ^zzz^ text\nsecond line"));
        UnderlineLayer layer(&memo);
        // This colour has red 0 and green and blue 200, so wavePixels can pick it out by green and
        // blue each exceeding red by more than 40.
        layer.setColor(UnderlineLayer::Problem, QColor(0, 200, 200));
        layer.setMarks(UnderlineLayer::Problem, 0, -1, {Mark{6, 5, QStringLiteral("unknown tag")}});
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));

        // There is one rect, since the mark lies on a single line.
        const QList<QRect> rects = layer.markRects(layer.marks(UnderlineLayer::Problem).first());
        QCOMPARE(rects.size(), 1);
        const QImage image = memo.viewport()->grab().toImage();
        // Setting RR_SAVE_GRABS writes the grab to underline.png, so it can be looked at by hand.
        if (qEnvironmentVariableIsSet("RR_SAVE_GRABS"))
            image.save(QStringLiteral("underline.png"));
        auto wavePixels = [&](const QRect &rect) {
            int found = 0;
            // The scan reaches one row below the rect's bottom, where the wave may be drawn under
            // the glyphs.
            for (int y = rect.top(); y <= rect.bottom() + 1; ++y)
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    found += c.green() - c.red() > 40 && c.blue() - c.red() > 40;
                }
            return found;
        };
        // More than half the rect's width in matching pixels counts as a wave drawn along the
        // mark.
        QVERIFY(wavePixels(rects.first()) > rects.first().width() / 2);
        // Nothing under the line below, and the text itself is still painted (red carets).
        QCOMPARE(wavePixels(rects.first().translated(0, rects.first().height())), 0);
        // Finding a strongly red pixel inside the rect shows that the wave did not paint over the
        // text.
        bool caretRed = false;
        for (int x = rects.first().left(); x < rects.first().right() && !caretRed; ++x)
            for (int y = rects.first().top(); y < rects.first().bottom(); ++y)
                caretRed = caretRed || (image.pixelColor(x, y).red() > 200 &&
                                        image.pixelColor(x, y).green() < 90 &&
                                        image.pixelColor(x, y).blue() < 90);
        QVERIFY(caretRed);

        const QPoint over = rects.first().center();
        // The help event is sent straight to the viewport at the rect's centre. QTRY_COMPARE
        // retries because the tooltip may appear after the event returns.
        QHelpEvent help(QEvent::ToolTip, over, memo.viewport()->mapToGlobal(over));
        QCoreApplication::sendEvent(memo.viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("unknown tag"));
    }
};

// QTEST_MAIN builds a QApplication, which the shown widget and its tooltip need.
QTEST_MAIN(UnderlineLayerTest)
#include "tst_underline_layer.moc"
