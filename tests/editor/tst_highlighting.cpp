// The colours of caret-tag markup, read from the formats the highlighter gives each block.
#include "editor/caret_tag_highlighter.h"
#include "editor/chunked_load.h"
#include "editor/highlighting_memo.h"

#include <QImage>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// One coloured run: its text and its class, S separator, K keyword, N number, W word.
using Runs = QList<QPair<QString, QChar>>;

// Maps a run's class letter to the highlighter's colour. Any letter other than S, K or N gives the
// word colour.
QColor colorOf(QChar kind)
{
    switch (kind.toLatin1()) {
    case 'S':
        return CaretTagHighlighter::separatorColor();
    case 'K':
        return CaretTagHighlighter::keywordColor();
    case 'N':
        return CaretTagHighlighter::numberColor();
    default:
        return CaretTagHighlighter::wordColor();
    }
}

// The runs of a block as the layout will draw them, classified back from their formats.
Runs runsOf(const QTextBlock &block)
{
    // Each format range becomes one run. Its class is found by comparing the foreground with the
    // four colours in turn; if two colours were equal, the later letter would win. A colour
    // matching none leaves '?'.
    Runs runs;
    const QString text = block.text();
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        const QColor color = range.format.foreground().color();
        QChar kind = QLatin1Char('?');
        for (QChar k : {u'S', u'K', u'N', u'W'}) {
            if (colorOf(k) == color)
                kind = k;
        }
        // A keyword is marked by a dotted underline in the orange 255, 128, 0; any other style or
        // colour of line does not count.
        const bool dotted = range.format.underlineStyle() == QTextCharFormat::DotLine &&
                            range.format.underlineColor() == QColor(255, 128, 0);
        // Either an underline style or the font's own underline flag counts as a line.
        const bool underlined = range.format.underlineStyle() != QTextCharFormat::NoUnderline ||
                                range.format.fontUnderline();
        // A keyword without its dotted orange line, or anything else with a line, is a fault.
        if ((kind == u'K') != dotted || (kind != u'K' && underlined))
            kind = QLatin1Char('!');
        // The run's text is cut from the block by the range's start and length, so the runs can be
        // compared with parse() text and all.
        runs.append({text.mid(range.start, range.length), kind});
    }
    return runs;
}

Runs parse(const QString &written)
{
    // "S:^|K:bold|S:^"
    Runs runs;
    // Splits on '|' and drops empty parts, so an empty string gives no runs. The first character
    // of each part is the class, and the text starts after "X:", so "S: ^" gives one run of a
    // blank and a caret.
    for (const QString &part : written.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        runs.append({part.mid(2), part.at(0)});
    return runs;
}

} // namespace

// A tagged page well over the size that is coloured at once.
QString bigPage(qsizetype size = 3 * CaretTagHighlighter::ImmediateLimit)
{
    QStringList lines;
    // Adds lines three at a time, a tagged line, a plain one and an empty one, until 40 characters
    // per line times the line count reaches the size. For a size of 120, one group is enough,
    // since 3 × 40 is no longer below 120.
    for (int i = 0; lines.size() * 40 < size; ++i)
        lines << QStringLiteral("^center^^bolder^Строка %1 ^url^http://x.example^сайт^").arg(i)
              << QStringLiteral("обычный текст 42") << QString();
    return lines.join(QLatin1Char('\n'));
}

// Whether every block from `first` on, up to and including `last`, holds the colours the
// reference area gives the same block.
bool sameColours(const QTextDocument *doc, const QTextDocument *reference, int first, int last)
{
    // Compares the whole format lists of each pair of blocks, ranges and formats alike, from first
    // through last inclusive.
    for (int i = first; i <= last; ++i) {
        if (doc->findBlockByNumber(i).layout()->formats() !=
            reference->findBlockByNumber(i).layout()->formats())
            return false;
    }
    return true;
}

// The colours the glyphs of a stretch of the first displayed line are drawn in.
QSet<QRgb> inkOf(TMemo &memo, int from, int to)
{
    // The viewport is grabbed as painted. Positions from cursorRect are in logical pixels and are
    // scaled by the image's device pixel ratio before reading.
    const QImage image = memo.viewport()->grab().toImage();
    QTextCursor at(memo.document());
    at.setPosition(from);
    const QRect start = memo.cursorRect(at);
    at.setPosition(to);
    const int end = memo.cursorRect(at).left();
    QSet<QRgb> ink;
    const qreal ratio = image.devicePixelRatio();
    // Scans from one pixel right of the start position's cursor rectangle up to the left edge of
    // the end position's rectangle, over the start's height only. Alpha is masked off, and white
    // pixels are taken as the ground and left out.
    for (int x = start.left() + 1; x < end; ++x) {
        for (int y = start.top(); y <= start.bottom(); ++y) {
            const QRgb pixel = image.pixel(int(x * ratio), int(y * ratio)) & 0xFFFFFF;
            if (pixel != 0xFFFFFF)
                ink.insert(pixel);
        }
    }
    return ink;
}

// Whether some pixel of the ink is of the colour's hue (anti-aliasing blends the edges with
// the white ground, so exact values are rare).
bool hasHue(const QSet<QRgb> &ink, const QColor &colour)
{
    // Black is recognised by a low value alone. Other colours need a saturated pixel within 20
    // degrees of hue: a pixel of hue 10 and saturation over 100 passes for a colour of hue 0.
    for (const QRgb pixel : ink) {
        const QColor c(pixel);
        if (colour == Qt::black ? c.value() < 70
                                : c.saturation() > 100 && qAbs(c.hue() - colour.hue()) < 20)
            return true;
    }
    return false;
}

class TestHighlighting : public QObject
{
    Q_OBJECT
private slots:
    // Each row is one line of text and its expected runs, written as "class:text" and joined by
    // '|'.
    void colours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("runs");
        QTest::newRow("tag") << "^bold^"
                             << "S:^|K:bold|S:^";
        QTest::newRow("upper-case keyword") << "BOLD"
                                            << "K:BOLD";
        // The hyphen is a separator, so the word is split and neither half is a keyword.
        QTest::newRow("hyphen splits line-throught") << "^line-throught^"
                                                     << "S:^|W:line|S:-|W:throught|S:^";
        QTest::newRow("number") << "123"
                                << "N:123";
        QTest::newRow("letters and digits") << "jpg123"
                                            << "W:jpg123";
        // The full stop separates, so a decimal fraction is two numbers.
        QTest::newRow("decimal") << "12.5"
                                 << "N:12|S:.|N:5";
        // The rows expect capital Ё to be a separator while small ё is a letter.
        QTest::newRow("capital Ё separates") << "Ёлка"
                                             << "S:Ё|W:лка";
        QTest::newRow("small ё is a letter") << "ёлка"
                                             << "W:ёлка";
        // A hash colour code stays one word, as "jpg123" does: digits after letters do not make a
        // number.
        QTest::newRow("hash colour") << "#FF0000"
                                     << "W:#FF0000";
        QTest::newRow("separators only") << "^^^"
                                         << "S:^^^";
        QTest::newRow("empty") << ""
                               << "";
        // In a link, "://" and "." are separators and the address parts are words. The text after
        // the last tag is a word.
        QTest::newRow("link") << "^url^http://x.example^сайт^"
                              << "S:^|K:url|S:^|W:http|S:://|W:x|S:.|W:example|S:^|W:сайт|S:^";
        QTest::newRow("tab belongs to words") << "a\tb"
                                              << "W:a\tb";
    }

    void colours()
    {
        QFETCH(QString, text);
        QFETCH(QString, runs);
        TMemo memo;
        memo.setText(text);
        // Only the first block is checked, and every row is a single line.
        QCOMPARE(runsOf(memo.document()->firstBlock()), parse(runs));
    }

    // The second area carries the name "Memo2". The emptiness check keeps the comparison from
    // passing with no colours in either area.
    void messageAreaIsColouredAlike()
    {
        TMemo page;
        TMemo message;
        message.setObjectName(QStringLiteral("Memo2"));
        const QString text = QStringLiteral("^bolder^Привет 123 ^url^http://x.example^сайт^");
        page.setText(text);
        message.setText(text);
        QVERIFY(!runsOf(message.document()->firstBlock()).isEmpty());
        QCOMPARE(runsOf(message.document()->firstBlock()), runsOf(page.document()->firstBlock()));
    }

    // An empty line gets no ranges at all. The blank before a tag joins the caret in one separator
    // run, "S: ^".
    void everyLineIsColoured()
    {
        TMemo memo;
        memo.setText(QStringLiteral("^center^\n\n12 ^hr^\n"));
        const QTextDocument *doc = memo.document();
        QCOMPARE(runsOf(doc->findBlockByNumber(0)), parse(QStringLiteral("S:^|K:center|S:^")));
        QCOMPARE(runsOf(doc->findBlockByNumber(1)), Runs{});
        QCOMPARE(runsOf(doc->findBlockByNumber(2)), parse(QStringLiteral("N:12|S: ^|K:hr|S:^")));
    }

    void changesAreColouredByThisClassAlone()
    {
        TMemo memo;
        // The failure message names what to look for if the highlighter stops reporting that it
        // handles change reports itself.
        QVERIFY2(memo.highlighter()->ownsChangeReports(),
                 "QSyntaxHighlighter's private change slot is gone: find its new name");
    }

    // After "^url^" is typed, Left puts the caret before the closing caret. Typing "x" then
    // extends the keyword to "urlx", which is not in the list.
    void typedTextIsColoured()
    {
        TMemo memo;
        memo.show();
        memo.setFocus();
        QTest::keyClicks(&memo, QStringLiteral("^url^"));
        QCOMPARE(runsOf(memo.document()->firstBlock()), parse(QStringLiteral("S:^|K:url|S:^")));
        // Typing on turns the keyword into an ordinary word.
        QTest::keyClick(&memo, Qt::Key_Left);
        QTest::keyClicks(&memo, QStringLiteral("x"));
        QCOMPARE(runsOf(memo.document()->firstBlock()), parse(QStringLiteral("S:^|W:urlx|S:^")));
    }

    // The area's font is set bold, italic and underlined. Every range must still draw in its
    // family at 17 pixels, normal weight and upright. Only keyword ranges, which carry the dotted
    // line, may be underlined.
    void drawingFontIsRegular()
    {
        TMemo memo;
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(17);
        font.setBold(true);
        font.setItalic(true);
        font.setUnderline(true);
        memo.setFont(font);
        memo.setText(QStringLiteral("^bold^ plain"));
        for (const QTextLayout::FormatRange &range :
             memo.document()->firstBlock().layout()->formats()) {
            const QFont drawn = range.format.font();
            QCOMPARE(drawn.family(), font.family());
            QCOMPARE(drawn.pixelSize(), 17);
            QCOMPARE(drawn.weight(), QFont::Normal);
            QVERIFY(!drawn.italic());
            if (range.format.foreground().color() != CaretTagHighlighter::keywordColor())
                QCOMPARE(range.format.underlineStyle(), QTextCharFormat::NoUnderline);
        }
    }

    // Formats already made for the old font must carry the new family and point size after
    // setFont.
    void fontChangeRecolours()
    {
        TMemo memo;
        memo.setText(QStringLiteral("^bold^"));
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPointSize(14);
        memo.setFont(font);
        const auto formats = memo.document()->firstBlock().layout()->formats();
        QVERIFY(!formats.isEmpty());
        for (const QTextLayout::FormatRange &range : formats) {
            QCOMPARE(range.format.font().family(), font.family());
            QCOMPARE(range.format.font().pointSize(), 14);
        }
    }

    // The list replaces the default one: "foo" becomes a keyword and "bold" is left an ordinary
    // word.
    void ownKeywordList()
    {
        TMemo memo;
        memo.setText(QStringLiteral("foo bold"));
        memo.setKeywords({QStringLiteral("foo")});
        QCOMPARE(runsOf(memo.document()->firstBlock()), parse(QStringLiteral("K:foo|S: |W:bold")));
    }

    void bigPageColouredWhenDrawn_data()
    {
        QTest::addColumn<QString>("edit"); // made while most of the text is still uncoloured
        QTest::addColumn<int>("size");
        const int some = 3 * CaretTagHighlighter::ImmediateLimit;
        QTest::newRow("no edit") << QString() << some;
        QTest::newRow("typed at the end") << QStringLiteral("end") << some;
        QTest::newRow("typed at the start") << QStringLiteral("start") << some;
        QTest::newRow("new keyword list") << QStringLiteral("keywords") << some;
        QTest::newRow("new font") << QStringLiteral("font") << some;
        // So big that the text itself arrives in pieces.
        QTest::newRow("arriving in pieces, typed at the start")
            << QStringLiteral("start") << int(2 * (ChunkedLoad::AtOnce + ChunkedLoad::Piece));
    }

    void bigPageColouredWhenDrawn()
    {
        QFETCH(QString, edit);
        QFETCH(int, size);
        const QString text = bigPage(size);
        TMemo memo;
        memo.resize(400, 300);
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        memo.setText(text);
        // setText leaves colouring pending. Loading is expected exactly when the text is longer
        // than AtOnce.
        QVERIFY(memo.highlighter()->isPending());
        QCOMPARE(memo.isLoading(), text.size() > ChunkedLoad::AtOnce);

        // What is drawn is coloured before it is drawn; what is not drawn waits, without colours.
        memo.viewport()->repaint();
        // The reference is fully loaded and coloured at once, giving the colours every block
        // should end up with.
        TMemo reference;
        reference.setText(text);
        reference.finishLoading();
        reference.highlighter()->finish();
        // The block under the bottom pixel row of the viewport, the last one at least partly
        // shown. As a lambda it is measured anew each time it is used.
        const auto lastInView = [&memo] {
            return memo.cursorForPosition(QPoint(0, memo.viewport()->height() - 1))
                .block()
                .blockNumber();
        };
        // More than three blocks must be in view so that the check after the edit, of blocks 0 to
        // 3, covers only blocks that were drawn.
        QVERIFY(lastInView() > 3);
        QVERIFY(sameColours(memo.document(), reference.document(), 0, lastInView()));
        // A block a hundred past the view has no formats yet. After 100 ms of event processing,
        // colouring must still be pending.
        QVERIFY(
            memo.document()->findBlockByNumber(lastInView() + 100).layout()->formats().isEmpty());
        QTest::qWait(100);
        QVERIFY(memo.highlighter()->isPending());

        // Inserting "^br^\n12 " at the document start adds a block and shifts every later block
        // down by one. For "keywords" and "font", the reference is given the same change and
        // finished again.
        QTextCursor c(memo.document());
        if (edit == QLatin1String("end")) {
            c.movePosition(QTextCursor::End);
            c.insertText(QStringLiteral(" ^hr^"));
        } else if (edit == QLatin1String("start")) {
            c.insertText(QStringLiteral("^br^\n12 "));
        } else if (edit == QLatin1String("keywords")) {
            memo.setKeywords({QStringLiteral("center"), QStringLiteral("url")});
            reference.setKeywords(memo.keywords());
            reference.highlighter()->finish();
        } else if (edit == QLatin1String("font")) {
            QFont font(QStringLiteral("DejaVu Serif"));
            font.setPointSize(14);
            memo.setFont(font);
            reference.setFont(font);
            reference.highlighter()->finish();
        }
        // For text edits, the reference takes over the memo's text and is loaded and coloured in
        // full.
        if (edit == QLatin1String("end") || edit == QLatin1String("start")) {
            reference.setText(memo.text());
            reference.finishLoading();
            reference.highlighter()->finish();
        }
        // What was coloured before the change is coloured anew at once.
        QVERIFY(sameColours(memo.document(), reference.document(), 0, 3));
        memo.viewport()->repaint();
        QVERIFY(sameColours(memo.document(), reference.document(), 0, lastInView()));

        // Once the memo too has finished loading and colouring, the block counts and every block's
        // colours must match the reference.
        memo.finishLoading();
        memo.highlighter()->finish();
        QVERIFY(!memo.highlighter()->isPending());
        QCOMPARE(memo.document()->blockCount(), reference.document()->blockCount());
        QVERIFY(sameColours(memo.document(), reference.document(), 0,
                            memo.document()->blockCount() - 1));
    }

    void longLinePaintedInItsColours_data()
    {
        QTest::addColumn<int>("length"); // of the line
        QTest::newRow("short line, colours in the layout") << 200;
        QTest::newRow("long line, colours painted over") << CaretTagHighlighter::LongLine + 1000;
    }

    // The text begins "^bolder^ 123 plain ": the caret at 0, "bolder" from 1 to 7, "123" from 9 to
    // 12 and "plain" from 13 to 18, the stretch that gets selected. Each stretch's pixels must
    // show its own colour's hue and no black, on both the short line and the long one.
    void longLinePaintedInItsColours()
    {
        QFETCH(int, length);
        QString text = QStringLiteral("^bolder^ 123 plain ");
        while (text.size() < length)
            text += QStringLiteral("слово ^br^ 42 ");
        TMemo memo;
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(20);
        memo.setFont(font);
        memo.resize(500, 200);
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        memo.setText(text);
        QTextCursor selection(memo.document());
        selection.setPosition(13);
        selection.setPosition(18, QTextCursor::KeepAnchor); // "plain"
        memo.setTextCursor(selection);
        memo.viewport()->repaint();

        const QColor black = Qt::black;
        const QSet<QRgb> caret = inkOf(memo, 0, 1);
        QVERIFY(hasHue(caret, CaretTagHighlighter::separatorColor()));
        QVERIFY(!hasHue(caret, black));
        const QSet<QRgb> keyword = inkOf(memo, 1, 7);
        QVERIFY(hasHue(keyword, CaretTagHighlighter::keywordColor()));
        QVERIFY(!hasHue(keyword, black) && !hasHue(keyword, CaretTagHighlighter::separatorColor()));
        const QSet<QRgb> number = inkOf(memo, 9, 12);
        QVERIFY(hasHue(number, CaretTagHighlighter::numberColor()));
        QVERIFY(!hasHue(number, black));
        // Selected text is drawn on the selection's ground, in none of the highlighting colours.
        const QSet<QRgb> plain = inkOf(memo, 13, 18);
        // The selection's ground colour must appear among the non-white pixels, with neither the
        // separator hue nor the number hue.
        QVERIFY(plain.contains(memo.palette().color(QPalette::Highlight).rgb() & 0xFFFFFF));
        for (const QColor &colour :
             {CaretTagHighlighter::separatorColor(), CaretTagHighlighter::numberColor()})
            QVERIFY(!hasHue(plain, colour));
    }
};

QTEST_MAIN(TestHighlighting)
#include "tst_highlighting.moc"
