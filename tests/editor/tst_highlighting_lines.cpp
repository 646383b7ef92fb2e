// Displayed lines of the text area and the caret position it reports.
#include "editor/highlighting_memo.h"

#include "text_area.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using testsupport::areaFont;

namespace {

// A paragraph that wraps over several lines in a narrow area.
QString paragraph(int words, const QString &word = QStringLiteral("слово"))
{
    // Each word gets its index appended, as in "слово0 слово1", so no two are alike and 40 of them
    // wrap over several lines in a narrow area.
    QStringList list;
    for (int i = 0; i < words; ++i)
        list << word + QString::number(i);
    return list.join(QLatin1Char(' '));
}

// Displayed lines counted the slow, sure way: every block laid out, its lines added up.
int laidOutLineCount(TMemo &memo, int beforeBlock = -1)
{
    // blockBoundingRect forces the block to be laid out, so lineCount() is valid even for blocks
    // never painted. Counting stops before block number beforeBlock; the default -1 matches no
    // block, so every block is counted.
    int lines = 0;
    for (QTextBlock b = memo.document()->firstBlock();
         b.isValid() && b.blockNumber() != beforeBlock; b = b.next()) {
        memo.document()->documentLayout()->blockBoundingRect(b);
        lines += b.layout()->lineCount();
    }
    return lines;
}

// Shows, activates and focuses the widget so that key clicks reach it, then waits until the window
// is exposed.
void showFocused(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    w.setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

QPair<int, int> lastReport(const QSignalSpy &spy)
{
    // Takes the signal's first two arguments as line and column. The spy must hold at least one
    // emission.
    const QList<QVariant> args = spy.last();
    return {args.at(0).toInt(), args.at(1).toInt()};
}

} // namespace

class TestHighlightingLines : public QObject
{
    Q_OBJECT
private slots:
    // The label shows the line counted from 1 and the column from 0, so the start reads "(1,0)",
    // while CaretLine() counts lines from 0.
    void startReportsFirstLine()
    {
        TMemo memo;
        QLabel label;
        memo.setPositionLabel(&label);
        QSignalSpy spy(&memo, &TMemo::positionReported);
        memo.UpdatePosition();
        QCOMPARE(label.text(), QStringLiteral("(1,0)"));
        QCOMPARE(lastReport(spy), qMakePair(1, 0));
        QCOMPARE(memo.CaretLine(), 0);
        QCOMPARE(memo.CaretColumn(), 0);
    }

    // Each typed key reports. After "abc" the label reads "(1,3)", and after Return it reads
    // "(2,0)".
    void typingReportsLineAndColumn()
    {
        TMemo memo;
        QLabel label;
        memo.setPositionLabel(&label);
        showFocused(memo);
        QSignalSpy spy(&memo, &TMemo::positionReported);
        QTest::keyClicks(&memo, QStringLiteral("abc"));
        QCOMPARE(label.text(), QStringLiteral("(1,3)"));
        QCOMPARE(lastReport(spy), qMakePair(1, 3));
        QTest::keyClick(&memo, Qt::Key_Return);
        QCOMPARE(label.text(), QStringLiteral("(2,0)"));
        QCOMPARE(lastReport(spy), qMakePair(2, 0));
    }

    // One key press reports at least twice: on key down, with the column still 2, and again once
    // the key has acted, with 3.
    void keyDownReportsBeforeTheKey()
    {
        TMemo memo;
        QLabel label;
        memo.setPositionLabel(&label);
        showFocused(memo);
        QTest::keyClicks(&memo, QStringLiteral("ab"));
        QSignalSpy spy(&memo, &TMemo::positionReported);
        QTest::keyClick(&memo, Qt::Key_C);
        QVERIFY(spy.size() >= 2);
        QCOMPARE(spy.first().at(1).toInt(), 2); // key down: the key has not acted yet
        QCOMPARE(lastReport(spy), qMakePair(1, 3));
    }

    // Five Shift+Left presses select "world" from 11 back to 6. The caret, and with it the report,
    // sits at the selection's left end, column 6.
    void rightToLeftSelectionReportsLeftEnd()
    {
        TMemo memo;
        QLabel label;
        memo.setPositionLabel(&label);
        showFocused(memo);
        QTest::keyClicks(&memo, QStringLiteral("hello world"));
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(&memo, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(memo.selectedText(), QStringLiteral("world"));
        QCOMPARE(label.text(), QStringLiteral("(1,6)"));
    }

    void mouseClickReportsNewPosition()
    {
        TMemo memo;
        memo.setFont(areaFont());
        memo.resize(300, 200);
        QLabel label;
        memo.setPositionLabel(&label);
        memo.setText(QStringLiteral("abc\ndef"));
        showFocused(memo);
        QTextCursor c(memo.document());
        c.setPosition(5);
        const QRect r = memo.cursorRect(c);
        QTest::mouseClick(memo.viewport(), Qt::LeftButton, {},
                          QPoint(r.left() + 1, r.center().y()));
        QCOMPARE(label.text(), QStringLiteral("(2,1)"));
    }

    void scrollingReports()
    {
        TMemo memo;
        memo.setFont(areaFont());
        memo.resize(300, 100);
        QLabel label;
        memo.setPositionLabel(&label);
        QStringList lines;
        for (int i = 0; i < 100; ++i)
            lines << QString::number(i);
        memo.setText(lines.join(QLatin1Char('\n')));
        memo.show();
        QSignalSpy spy(&memo, &TMemo::positionReported);
        // Moving only the scroll bar emits a report, though the caret stays at the first line.
        memo.verticalScrollBar()->setValue(20);
        QVERIFY(!spy.isEmpty());
        QCOMPARE(lastReport(spy), qMakePair(1, 0)); // scrolling leaves the caret where it was
    }

    // With no label set, no report is emitted, not even from UpdatePosition(). CaretLine() still
    // gives 1 after the Return.
    void areaWithoutLabelReportsNothing()
    {
        TMemo memo;
        memo.setObjectName(QStringLiteral("Memo2"));
        showFocused(memo);
        QSignalSpy spy(&memo, &TMemo::positionReported);
        QTest::keyClicks(&memo, QStringLiteral("abc"));
        QTest::keyClick(&memo, Qt::Key_Return);
        memo.UpdatePosition();
        QCOMPARE(spy.size(), 0);
        QCOMPARE(memo.CaretLine(), 1); // it still knows its position when asked
    }

    void visibleLineCount_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("count");
        // The counts are whole lines that fit the height. An area 14 pixels high holds none of a
        // 13-pixel font.
        QTest::newRow("13 px in 423 px") << 13 << 423 << 28;
        QTest::newRow("13 px in 14 px") << 13 << 14 << 0;
        QTest::newRow("20 px in 200 px") << 20 << 200 << 9;
    }

    void visibleLineCount()
    {
        QFETCH(int, pixelSize);
        QFETCH(int, height);
        QFETCH(int, count);
        TMemo memo;
        QFont font = areaFont();
        font.setPixelSize(pixelSize);
        memo.setFont(font);
        memo.resize(200, height);
        QCOMPARE(memo.VisibleLineCount(), count);
    }

    void lineCountIgnoresClosingBreak_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // A closing line break adds no line, but each break before it does. "\n" is one empty
        // line, and "a\n\n" is two lines, "a" and "".
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("one") << "abc" << QStringList{"abc"};
        QTest::newRow("closing break") << "abc\n" << QStringList{"abc"};
        QTest::newRow("break only") << "\n" << QStringList{""};
        QTest::newRow("empty middle line") << "a\n\nb" << QStringList{"a", "", "b"};
        QTest::newRow("two closing breaks") << "a\n\n" << QStringList{"a", ""};
    }

    void lineCountIgnoresClosingBreak()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        TMemo memo;
        memo.setText(text);
        QCOMPARE(memo.lineCount(), lines.size());
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(memo.lineText(i), lines.at(i));
    }

    // lineCount() counts displayed lines, so a wrapped paragraph is many lines, and the count must
    // agree with the laid-out count. The caret at the end sits on the last line at a column equal
    // to that line's length.
    void wrappedParagraphIsSeveralLines()
    {
        TMemo memo;
        memo.setFont(areaFont());
        memo.resize(220, 300);
        memo.show();
        const QString text = paragraph(40);
        memo.setText(text);
        memo.moveCursor(QTextCursor::End);
        const int lines = memo.lineCount();
        QVERIFY(lines > 5);
        QCOMPARE(lines, laidOutLineCount(memo));
        QString joined;
        for (int i = 0; i < lines; ++i) {
            QVERIFY(!memo.lineText(i).isEmpty());
            joined += memo.lineText(i);
        }
        QCOMPARE(joined, text); // the blanks at the wraps stay with their lines
        QCOMPARE(memo.CaretLine(), lines - 1);
        QCOMPARE(memo.CaretColumn(), memo.lineText(lines - 1).size());
        // The start of the second displayed line is column 0 of line 1.
        QTextCursor c = memo.textCursor();
        c.setPosition(memo.lineText(0).size());
        memo.setTextCursor(c);
        QCOMPARE(memo.CaretLine(), 1);
        QCOMPARE(memo.CaretColumn(), 0);
    }

    void wordWrapComesWithItsScrollBars_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<Qt::ScrollBarPolicy>("horizontal");
        // With word wrap on there is no horizontal scroll bar; with it off the bar is always
        // shown. The vertical bar is always on in both cases.
        QTest::newRow("on") << true << Qt::ScrollBarAlwaysOff;
        QTest::newRow("off") << false << Qt::ScrollBarAlwaysOn;
    }

    void wordWrapComesWithItsScrollBars()
    {
        QFETCH(bool, on);
        QFETCH(Qt::ScrollBarPolicy, horizontal);
        TMemo memo;
        memo.setFont(areaFont());
        memo.resize(120, 200);
        // Setting the opposite state first makes the later setWordWrap(on) an actual change.
        memo.setWordWrap(!on);
        memo.show();
        memo.setText(paragraph(10));
        memo.setWordWrap(on);
        QCOMPARE(memo.wordWrap(), on);
        // Ten words wrap in 120 pixels only when wrap is on.
        QCOMPARE(memo.lineCount() > 1, on);
        QCOMPARE(memo.horizontalScrollBarPolicy(), horizontal);
        QCOMPARE(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void ordinaryLinesBreakAtWordBoundaries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ordinary"); // every word fits on a line
        QTest::newRow("words") << paragraph(60) << true;
        QTest::newRow("tags, numbers, address")
            << QStringLiteral("^center^^bolder^Привет, мир! 123 ^url^http://x.example^сайт^ ") +
                   paragraph(30, QStringLiteral("^br^текст-и-дефисы"))
            << true;
        QTest::newRow("blanks and tabs")
            << paragraph(20).replace(QLatin1Char(' '), QStringLiteral("\t  ")) << true;
        QTest::newRow("long paragraph") << paragraph(3000, QStringLiteral("^b^слово-")) << true;
        // Nothing to break at: broken where the line is full instead of running past its end.
        QTest::newRow("one long word") << QString(3000, QLatin1Char('a')) << false;
        QTest::newRow("NUL bytes") << QString(3000, QChar(0)) << false;
        QTest::newRow("long paragraph, long word inside")
            << paragraph(1500) + QString(6000, QLatin1Char('a')) + paragraph(1500) << false;
        // No blanks, but places where a line may break all the same.
        QTest::newRow("long address")
            << QStringLiteral("http://x.example/путь-и?a=1&b=2/").repeated(700) << true;
        QTest::newRow("long paragraph of NUL bytes") << QString(20000, QChar(0)) << false;
    }

    void ordinaryLinesBreakAtWordBoundaries()
    {
        QFETCH(QString, text);
        QFETCH(bool, ordinary);
        // The line starts of the first paragraph of an area, shown.
        const auto lineStarts = [&text](QPlainTextEdit &area) {
            area.setFont(areaFont());
            area.resize(300, 200);
            area.show();
            area.setPlainText(text);
            const QTextBlock block = area.document()->firstBlock();
            area.document()->documentLayout()->blockBoundingRect(block);
            QList<int> starts;
            for (int i = 0; i < block.layout()->lineCount(); ++i)
                starts << block.layout()->lineAt(i).textStart();
            return starts;
        };
        TMemo memo;
        const QList<int> starts = lineStarts(memo);
        // More than one line is needed so that there are breaks to compare.
        QVERIFY(starts.size() > 1);
        // Qt's own wrapping: at word boundaries only, and falling back to anywhere.
        QPlainTextEdit wordsOnly;
        wordsOnly.setWordWrapMode(QTextOption::WordWrap);
        // In every row the memo breaks as WrapAtWordBoundaryOrAnywhere does. It matches word-only
        // wrapping exactly for the rows marked ordinary.
        QCOMPARE(starts == lineStarts(wordsOnly), ordinary);
        QPlainTextEdit orAnywhere;
        orAnywhere.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QCOMPARE(starts, lineStarts(orAnywhere));
    }

    void caretLineTextMatchesNumberedLine()
    {
        TMemo memo;
        memo.setFont(areaFont());
        memo.resize(220, 300);
        memo.show();
        memo.setText(paragraph(20) + QStringLiteral("\n\n") + paragraph(9) + QLatin1Char('\n'));
        // characterCount() includes the final paragraph separator, so one less is the last caret
        // position.
        const int end = memo.document()->characterCount() - 1;
        // Walks the caret in steps of 7, clamped to the end so the last position is checked too.
        // At each position caretLineText() is compared with the text of the numbered line the
        // caret reports.
        for (int position = 0;; position = qMin(position + 7, end)) {
            QTextCursor c(memo.document());
            c.setPosition(position);
            memo.setTextCursor(c);
            QCOMPARE(memo.caretLineText(), memo.lineText(memo.CaretLine()));
            if (position == end)
                break;
        }
    }

    void caretLineFollowsRelayout()
    {
        TMemo memo;
        memo.setFont(areaFont());
        memo.resize(400, 300);
        memo.show();
        QStringList paragraphs;
        for (int i = 0; i < 30; ++i)
            paragraphs << paragraph(12);
        memo.setText(paragraphs.join(QLatin1Char('\n')));
        memo.moveCursor(QTextCursor::End);
        QCOMPARE(memo.CaretLine(), laidOutLineCount(memo) - 1);
        const int wide = memo.CaretLine();
        memo.resize(200, 300);
        QCOMPARE(memo.CaretLine(), laidOutLineCount(memo) - 1);
        QVERIFY(memo.CaretLine() > wide);
        memo.setLineWrapMode(QPlainTextEdit::NoWrap);
        QCOMPARE(memo.CaretLine(), 29);
        memo.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        QFont bigger = areaFont();
        bigger.setPixelSize(20);
        memo.setFont(bigger);
        QCOMPARE(memo.CaretLine(), laidOutLineCount(memo) - 1);
    }

    void caretLineExactBeforePainting()
    {
        TMemo memo;
        memo.setFont(areaFont());
        memo.resize(200, 300);
        memo.show();
        QStringList paragraphs;
        for (int i = 0; i < 200; ++i)
            paragraphs << paragraph(i % 7 + 1);
        memo.setText(paragraphs.join(QLatin1Char('\n')));
        // Straight to a late paragraph, before any paint has laid the blocks above it out.
        QTextCursor c(memo.document()->findBlockByNumber(150));
        memo.setTextCursor(c);
        const int line = memo.CaretLine();
        // The caret line at block 150 equals the displayed lines of blocks 0 to 149, each counted
        // by laying it out.
        QCOMPARE(line, laidOutLineCount(memo, 150));
        // An edit above the caret that wraps over several lines moves it down by as many.
        QTextCursor top(memo.document());
        top.insertText(paragraph(20) + QLatin1Char('\n'));
        // The inserted paragraph and its break push the caret's block to 151. Its 20 words wrap
        // over more than three lines in 200 pixels, hence after > line + 3.
        c = QTextCursor(memo.document()->findBlockByNumber(151));
        memo.setTextCursor(c);
        const int after = memo.CaretLine();
        QCOMPARE(after, laidOutLineCount(memo, 151));
        QVERIFY(after > line + 3);
    }

    void firstVisibleLine()
    {
        TMemo memo;
        memo.setFont(areaFont());
        memo.resize(200, 150);
        QStringList paragraphs;
        for (int i = 0; i < 60; ++i)
            paragraphs << paragraph(6);
        memo.setText(paragraphs.join(QLatin1Char('\n')));
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        QCOMPARE(memo.FirstVisibleLine(), 0);
        const int perParagraph = memo.document()->firstBlock().layout()->lineCount();
        QVERIFY(perParagraph > 1);
        // The result is unused; the call lays out every block before scrolling.
        laidOutLineCount(memo);
        // The scroll value 2 × perParagraph + 1 is one line into the third paragraph, and
        // FirstVisibleLine reports that same number. Without wrapping, the value 7 is paragraph 7.
        memo.verticalScrollBar()->setValue(2 * perParagraph + 1);
        QCOMPARE(memo.FirstVisibleLine(), 2 * perParagraph + 1);
        memo.setLineWrapMode(QPlainTextEdit::NoWrap);
        memo.verticalScrollBar()->setValue(7);
        QCOMPARE(memo.FirstVisibleLine(), 7);
    }

    void newTextWhileCaretDeep()
    {
        // Setting a shorter text scrolls while the caret still points into the old one.
        TMemo memo;
        QLabel label;
        memo.setPositionLabel(&label);
        memo.resize(200, 100);
        memo.show();
        QStringList paragraphs;
        for (int i = 0; i < 300; ++i)
            paragraphs << paragraph(5);
        memo.setText(paragraphs.join(QLatin1Char('\n')));
        memo.moveCursor(QTextCursor::End);
        memo.ensureCursorVisible();
        memo.setText(QStringLiteral("x"));
        QCOMPARE(label.text(), QStringLiteral("(1,0)"));
        memo.setText(QString());
        QCOMPARE(memo.CaretLine(), 0);
    }

    void hugePageReportCatchesUp()
    {
        TMemo memo;
        memo.setFont(areaFont());
        QLabel label;
        memo.setPositionLabel(&label);
        memo.resize(200, 200);
        memo.show();
        QStringList paragraphs;
        for (int i = 0; i < 3000; ++i)
            paragraphs << paragraph(12);
        memo.setText(paragraphs.join(QLatin1Char('\n')));
        memo.moveCursor(QTextCursor::End);
        // Too many unlaid blocks above the caret for one report: it comes back at once, short.
        memo.UpdatePosition();
        // Reads the line from a label such as "(123,4)": mid(1) drops the parenthesis, and the
        // section before the comma gives 123.
        const int quick = label.text().mid(1).section(QLatin1Char(','), 0, 0).toInt();
        const int exact = laidOutLineCount(memo);
        QVERIFY(quick < exact);
        const QString column = QString::number(memo.lineText(exact - 1).size());
        // QTRY_COMPARE keeps processing events until the label shows the exact last line, or it
        // times out. Counted from 1, that line equals the total line count, and its column is the
        // length of that line.
        QTRY_COMPARE(label.text(), QStringLiteral("(%1,%2)").arg(exact).arg(column));
    }

    // Without wrapping, a 10000-character line stays one displayed line, and lineText(0) returns
    // it whole.
    void longLineKeptWhole()
    {
        TMemo memo;
        memo.setLineWrapMode(QPlainTextEdit::NoWrap);
        const QString line = QString(10000, QLatin1Char('x'));
        memo.setText(line + QStringLiteral("\nend"));
        QCOMPARE(memo.lineCount(), 2);
        QCOMPARE(memo.lineText(0), line);
    }

    // setText turns each "\r\n" into "\n". The closing break adds no line, so there are two.
    void crLfEndsOneLine()
    {
        TMemo memo;
        memo.setText(QStringLiteral("a\r\nb\r\n"));
        QCOMPARE(memo.text(), QStringLiteral("a\nb\n"));
        QCOMPARE(memo.lineCount(), 2);
    }

    // Shift+Return must start a new block, so the document holds two blocks rather than one block
    // with an inner break.
    void shiftEnterIsALineBreak()
    {
        TMemo memo;
        showFocused(memo);
        QTest::keyClicks(&memo, QStringLiteral("a"));
        QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(&memo, QStringLiteral("b"));
        QCOMPARE(memo.text(), QStringLiteral("a\nb"));
        QCOMPARE(memo.document()->blockCount(), 2);
    }

    // Read-only still lets the keyboard move and select: Down, then Shift+Right, selects "d".
    // Typing is ignored until read-only is cleared; then "x" replaces the selection.
    void readOnlyCaretMovesByKeyboard()
    {
        TMemo memo;
        memo.setText(QStringLiteral("abc\ndef"));
        memo.setReadOnly(true);
        showFocused(memo);
        QTest::keyClick(&memo, Qt::Key_Down);
        QTest::keyClick(&memo, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(memo.selectedText(), QStringLiteral("d"));
        QTest::keyClicks(&memo, QStringLiteral("x"));
        QCOMPARE(memo.text(), QStringLiteral("abc\ndef"));
        memo.setReadOnly(false);
        QTest::keyClicks(&memo, QStringLiteral("x"));
        QCOMPARE(memo.text(), QStringLiteral("abc\nxef"));
    }

    void darkDesktopKeepsTheTextReadable()
    {
        QPalette dark;
        dark.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
        dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
        dark.setColor(QPalette::Window, QColor(0x31, 0x36, 0x3B));
        // The application palette is saved here and set back after the check, so later tests get
        // the original.
        const QPalette before = QApplication::palette();
        QApplication::setPalette(dark);
        TMemo memo;
        // Plain words are painted black: the ground under them must stay light.
        QVERIFY(memo.palette().color(QPalette::Base).lightness() > 200);
        QApplication::setPalette(before);
    }

    void editsDrawnAsAFreshPaint_data()
    {
        QTest::addColumn<int>("line");   // the paragraph typed in
        QTest::addColumn<int>("column"); // where, -1 for its end
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("backspaces"); // pressed before typing
        QTest::newRow("within a line") << 2 << 3 << QStringLiteral("x^bold^") << 0;
        QTest::newRow("the line wraps: the lines below move down")
            << 2 << -1 << QStringLiteral(" ^url^http://mirvale.example/^сайт^") << 0;
        QTest::newRow("the line unwraps: the lines below move up") << 4 << -1 << QString() << 30;
        QTest::newRow("a line break") << 1 << 2 << QStringLiteral("\n") << 0;
        QTest::newRow("two paragraphs joined") << 3 << 0 << QString() << 1;
    }

    // Only what an edit touches is drawn again; the window must show exactly what a paint of the
    // whole area shows.
    void editsDrawnAsAFreshPaint()
    {
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(int, backspaces);
        QApplication::setCursorFlashTime(0); // the caret drawn the same in both pictures
        TMemo memo;
        memo.setFont(areaFont());
        memo.resize(300, 220);
        QStringList lines;
        for (int i = 0; i < 40; ++i) // more than the area shows: its scroll bar is there throughout
            lines << QStringLiteral("^bolder^строка %1 ^n^").arg(i);
        lines[4] = paragraph(6); // wraps in 300 pixels
        memo.setPlainText(lines.join(QLatin1Char('\n')));
        showFocused(memo);
        // A column of -1 moves the caret to the block's end; otherwise it moves forward that many
        // characters from the block's start.
        QTextCursor caret(memo.document()->findBlockByNumber(line));
        caret.movePosition(column < 0 ? QTextCursor::EndOfBlock : QTextCursor::NextCharacter,
                           QTextCursor::MoveAnchor, qMax(0, column));
        memo.setTextCursor(caret);
        QApplication::processEvents();
        for (int i = 0; i < backspaces; ++i)
            QTest::keyClick(&memo, Qt::Key_Backspace);
        // Characters other than the break are sent as key events that carry their text with
        // Key_unknown, so any letter, Cyrillic included, reaches the area. A break becomes Return.
        for (const QChar c : typed) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(&memo, Qt::Key_Return);
            else
                QTest::sendKeyEvent(QTest::Click, &memo, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
        QApplication::processEvents();
        // The window, as left by the partial updates of the edit, is grabbed first. The viewport
        // is then repainted whole and grabbed again, and the two grabs must be pixel-identical.
        const QImage shown = memo.screen()->grabWindow(memo.winId()).toImage();
        memo.viewport()->repaint();
        QApplication::processEvents();
        const QImage fresh = memo.screen()->grabWindow(memo.winId()).toImage();
        QVERIFY(!shown.isNull());
        QVERIFY2(shown == fresh, "the window shows stale lines after the edit");
    }
};

QTEST_MAIN(TestHighlightingLines)
#include "tst_highlighting_lines.moc"
