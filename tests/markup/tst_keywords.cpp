// The keyword list and the word routines that split a line for the highlighting.
#include "markup/keywords.h"
#include "platform/codepage.h"

#include <QRandomGenerator>
#include <QTest>

#include <set>

using namespace Qt::StringLiterals;
using namespace markup;

// Renders spans as a kind letter, a colon and the covered text, joined by '|'. The letter comes
// from indexing "SKNW" with the kind, so the rows below read S, K, N and W as separator, keyword,
// number and word. Comparing strings prints the whole split when a check fails.
static QString describe(QStringView line, const QList<WordSpan> &spans)
{
    QStringList parts;
    for (const WordSpan &s : spans) {
        const char kind = "SKNW"[s.kind];
        parts << QString(QLatin1Char(kind)) + u':' + line.mid(s.start, s.length).toString();
    }
    return parts.join(u'|');
}

class TestKeywords : public QObject
{
    Q_OBJECT

private slots:
    void keywordListInOrder()
    {
        // The list is compared whole, so order and duplicates count. "left" and "right" each
        // appear twice, and every entry is already lower case.
        const QStringList expected = {
            u"br"_s,    u"u"_s,       u"r"_s,         u"f"_s,         u"url"_s,
            u"run"_s,   u"scroll"_s,  u"slide"_s,     u"alternate"_s, u"left"_s,
            u"right"_s, u"jpg"_s,     u"jpeg"_s,      u"gif"_s,       u"png"_s,
            u"jpgo"_s,  u"jpego"_s,   u"gifo"_s,      u"pngo"_s,      u"hr"_s,
            u"left"_s,  u"right"_s,   u"center"_s,    u"justify"_s,   u"n"_s,
            u"bold"_s,  u"italic"_s,  u"underline"_s, u"serif"_s,     u"arial"_s,
            u"text"_s,  u"bolder"_s,  u"lighter"_s,   u"normal"_s,    u"line-throught"_s,
            u"blink"_s, u"overline"_s};
        // Guards the expected list itself against an entry lost in editing.
        QCOMPARE(expected.size(), 37);
        QCOMPARE(KeywordList(), expected);
        QCOMPARE(KeywordList().count(u"left"_s), 2);
        QCOMPARE(KeywordList().count(u"right"_s), 2);
        for (const QString &w : KeywordList())
            QCOMPARE(w, w.toLower());
    }

    // The separator set is defined on code page 1251 codes: every byte is checked through the
    // character it stands for.
    void separatorsByCodePage()
    {
        // The set mirrors IsSeparator's rule code by code. The size check catches a dropped or
        // repeated entry, since std::set would quietly fold a repeat into one.
        const std::set<int> separatorCodes = {32, 33, 34,  37,  39,  40,  41,  42,  43,  44,
                                              45, 46, 47,  58,  59,  61,  63,  91,  92,  93,
                                              94, 96, 123, 125, 161, 168, 170, 183, 186, 191};
        QCOMPARE(separatorCodes.size(), size_t(30));
        // All 256 codes are decoded one by one, and each must become exactly one character, so the
        // check below reads the character for that very byte.
        for (int code = 0; code < 256; ++code) {
            const QString c = cp1251::decode(QByteArray(1, char(code)));
            QCOMPARE(c.size(), 1);
            const bool expected = separatorCodes.count(code) > 0;
            // QFAIL is used rather than QCOMPARE, so a mismatch names the byte, its code point in
            // four hex digits and the class it should have.
            if (IsSeparator(c.at(0)) != expected)
                QFAIL(qPrintable(u"code %1 (U+%2): expected %3"_s.arg(code)
                                     .arg(c.at(0).unicode(), 4, 16, QLatin1Char('0'))
                                     .arg(expected ? u"separator"_s : u"word"_s)));
        }
        // The two letters named in the rule: capital Ё (168) separates, small ё (184) does not.
        QCOMPARE(cp1251::code(u'Ё'), 168);
        QVERIFY(IsSeparator(u'Ё'));
        QCOMPARE(cp1251::code(u'ё'), 184);
        QVERIFY(!IsSeparator(u'ё'));
    }

    void separatorsOutsideCodePage()
    {
        // Characters that the code page cannot hold belong to words.
        for (char16_t c : {char16_t(u'中'), char16_t(u'é'), char16_t(0x2014), char16_t(0x00A0),
                           char16_t(0xD83D), char16_t(0xDE00), char16_t(0xFFFD)})
            QVERIFY2(!IsSeparator(QChar(c)), qPrintable(QString::number(c, 16)));
    }

    void isKeyword_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("keyword");

        // Every listed word is a keyword as it stands; "left" and "right" add their rows twice.
        for (const QString &w : KeywordList())
            QTest::addRow("%s", qPrintable(w)) << w << true;
        // Matching ignores ASCII case, so BOLD, Bolder, LeFt and Text all count.
        QTest::newRow("BOLD") << u"BOLD"_s << true;
        QTest::newRow("Bolder") << u"Bolder"_s << true;
        QTest::newRow("LeFt") << u"LeFt"_s << true;
        QTest::newRow("Text") << u"Text"_s << true;
        QTest::newRow("empty") << QString() << false;
        // The whole word must match. A prefix, a longer word, digits after it, or a blank or caret
        // inside all fail.
        QTest::newRow("prefix") << u"bol"_s << false;
        QTest::newRow("longer") << u"boldx"_s << false;
        QTest::newRow("with digits") << u"jpg123"_s << false;
        QTest::newRow("blank inside") << u"bo ld"_s << false;
        QTest::newRow("trailing blank") << u"bold "_s << false;
        QTest::newRow("caret") << u"^bold^"_s << false;
        QTest::newRow("cyrillic") << u"жирный"_s << false;
        QTest::newRow("not a tag word") << u"strong"_s << false;
        // Only ASCII letters have case here: a long s folds to "s" in Unicode, not on the site.
        QTest::newRow("long s") << u"ju\u017Ftify"_s << false;
        QTest::newRow("Kelvin sign") << u"\u212Ao"_s << false;
    }

    void isKeyword()
    {
        QFETCH(QString, word);
        QFETCH(bool, keyword);
        QCOMPARE(IsKeyword(word), keyword);
    }

    void isNumber_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("number");

        // IsNumber accepts only the ASCII digits 0 to 9, and it accepts the empty word too. Signs,
        // blanks, hex marks, other digit scripts and superscripts all fail.
        QTest::newRow("digits") << u"123"_s << true;
        QTest::newRow("leading zeros") << u"0042"_s << true;
        QTest::newRow("one digit") << u"0"_s << true;
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("letters after") << u"12a"_s << false;
        QTest::newRow("letters before") << u"jpg123"_s << false;
        QTest::newRow("minus") << u"-1"_s << false;
        QTest::newRow("blank") << u" 1"_s << false;
        QTest::newRow("hex") << u"#FF0000"_s << false;
        QTest::newRow("arabic-indic digits") << u"١٢"_s << false;
        QTest::newRow("fullwidth digits") << u"１２"_s << false;
        QTest::newRow("superscript two") << u"²"_s << false;
    }

    void isNumber()
    {
        QFETCH(QString, word);
        QFETCH(bool, number);
        QCOMPARE(IsNumber(word), number);
    }

    void splitNextWord_data()
    {
        QTest::addColumn<QString>("line");
        // Each step as "separators|word", until the line is empty.
        QTest::addColumn<QStringList>("steps");

        // Each call takes the leading separators, and then the word after them, off the front of
        // the line. An empty line gives one step with both parts empty.
        QTest::newRow("empty") << QString() << QStringList{u"|"_s};
        // "^bold^" ends with a step holding a lone caret and no word. "12.5" ends on the word "5"
        // with no extra empty step, because the line is already used up.
        QTest::newRow("bold tag") << u"^bold^"_s << QStringList{u"^|bold"_s, u"^|"_s};
        QTest::newRow("BOLD") << u"BOLD"_s << QStringList{u"|BOLD"_s};
        QTest::newRow("line-throught")
            << u"^line-throught^"_s << QStringList{u"^|line"_s, u"-|throught"_s, u"^|"_s};
        QTest::newRow("decimal") << u"12.5"_s << QStringList{u"|12"_s, u".|5"_s};
        QTest::newRow("letters and digits") << u"jpg123"_s << QStringList{u"|jpg123"_s};
        QTest::newRow("hash colour") << u"#FF0000"_s << QStringList{u"|#FF0000"_s};
        QTest::newRow("carets only") << u"^^^"_s << QStringList{u"^^^|"_s};
        // Capital Ё is a separator, so "Ёлка" starts with it, while small ё stays in the word.
        QTest::newRow("capital IO") << u"Ёлка"_s << QStringList{u"Ё|лка"_s};
        QTest::newRow("capital IO inside") << u"ЕЁЖ"_s << QStringList{u"|Е"_s, u"Ё|Ж"_s};
        QTest::newRow("small io") << u"ёлка"_s << QStringList{u"|ёлка"_s};
        // Tab and control characters are not separators, so they stay inside the word.
        QTest::newRow("tab is a word") << u"a\tb"_s << QStringList{u"|a\tb"_s};
        QTest::newRow("control chars are words") << u"\x01\x7f"_s << QStringList{u"|\x01\x7f"_s};
        QTest::newRow("leading blanks") << u"  x"_s << QStringList{u"  |x"_s};
        QTest::newRow("trailing blanks") << u"x  "_s << QStringList{u"|x"_s, u"  |"_s};
        // These ASCII signs belong to words; the next row lists the ASCII signs that separate.
        QTest::newRow("word characters")
            << u"a#b$c&d<e>f_g|h~i@j"_s << QStringList{u"|a#b$c&d<e>f_g|h~i@j"_s};
        QTest::newRow("ascii separators")
            << u"a !\"%'()*+,-./:;=?[\\]^`{}b"_s
            << QStringList{u"|a"_s, u" !\"%'()*+,-./:;=?[\\]^`{}|b"_s};
        QTest::newRow("cyrillic signs")
            << u"aЎbЄc·dєeїf"_s
            << QStringList{u"|a"_s, u"Ў|b"_s, u"Є|c"_s, u"·|d"_s, u"є|e"_s, u"ї|f"_s};
        QTest::newRow("link") << u"^url^http://x.ru^Text^"_s
                              << QStringList{u"^|url"_s, u"^|http"_s, u"://|x"_s,
                                             u".|ru"_s,  u"^|Text"_s, u"^|"_s};
        QTest::newRow("member") << u"^u:Вася^"_s << QStringList{u"^|u"_s, u":|Вася"_s, u"^|"_s};
    }

    void splitNextWord()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, steps);

        QString rest = line;
        QStringList actual;
        // The guard stops a split that never shortens the line from looping forever.
        for (int guard = 0; guard < 1000; ++guard) {
            const SplitWord s = SplitNextWord(rest);
            actual << s.separators + u'|' + s.word;
            // The line must always end with what is left, so each call removes text only from the
            // front.
            QVERIFY2(line.endsWith(rest), "only the front of the line is taken");
            // An empty word ends the loop and is allowed only once the line is used up. A line
            // ending in a word stops on the emptiness check below instead.
            if (s.word.isEmpty()) {
                QVERIFY2(rest.isEmpty(), "an empty word comes only with an empty line");
                break;
            }
            if (rest.isEmpty())
                break;
        }
        QCOMPARE(actual, steps);
        // Once empty, the line stays empty and gives empty runs.
        const SplitWord again = SplitNextWord(rest);
        QVERIFY(again.separators.isEmpty() && again.word.isEmpty() && rest.isEmpty());
    }

    void splitLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("spans");

        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("bold tag") << u"^bold^"_s << u"S:^|K:bold|S:^"_s;
        QTest::newRow("BOLD") << u"BOLD"_s << u"K:BOLD"_s;
        // The hyphen separates, so the list entry "line-throught" can never come out as one word.
        QTest::newRow("line-throught never a keyword")
            << u"^line-throught^"_s << u"S:^|W:line|S:-|W:throught|S:^"_s;
        QTest::newRow("number") << u"123"_s << u"N:123"_s;
        // Letters followed by digits make a plain word, neither keyword nor number. '#' is a word
        // character, so "#FF0000" is one word as well.
        QTest::newRow("jpg123") << u"jpg123"_s << u"W:jpg123"_s;
        QTest::newRow("decimal") << u"12.5"_s << u"N:12|S:.|N:5"_s;
        QTest::newRow("hash colour") << u"#FF0000"_s << u"W:#FF0000"_s;
        QTest::newRow("carets only") << u"^^^"_s << u"S:^^^"_s;
        QTest::newRow("capital IO") << u"Ёлка"_s << u"S:Ё|W:лка"_s;
        QTest::newRow("small io") << u"ёлка"_s << u"W:ёлка"_s;
        QTest::newRow("image tag") << u"^jpg1234^image^"_s << u"S:^|W:jpg1234|S:^|W:image|S:^"_s;
        QTest::newRow("image format") << u"^jpgo 1234^"_s << u"S:^|K:jpgo|S: |N:1234|S:^"_s;
        QTest::newRow("member") << u"^u:login^"_s << u"S:^|K:u|S::|W:login|S:^"_s;
        QTest::newRow("link") << u"^url^http://x.ru^Text^"_s
                              << u"S:^|K:url|S:^|W:http|S:://|W:x|S:.|W:ru|S:^|K:Text|S:^"_s;
        // Within one line, "Scroll" is matched without regard to case as a keyword, "FFFFFF" is a
        // word, and "100" and "000000" are numbers.
        QTest::newRow("running line")
            << u"^run:Scroll:FFFFFF:left:100:000000^Hi^"_s
            << u"S:^|K:run|S::|K:Scroll|S::|W:FFFFFF|S::|K:left|S::|N:100|S::|N:000000|S:^|W:Hi|S:^"_s;
        QTest::newRow("line format") << u"^center:#white:#black^Hi"_s
                                     << u"S:^|K:center|S::|W:#white|S::|W:#black|S:^|W:Hi"_s;
    }

    void splitLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, spans);
        QCOMPARE(describe(line, SplitLine(line)), spans);
    }

    // The fast split that the highlighting paints with must give the runs of the routine that
    // the painting rule is written with.
    void splitLineAgreesWithSplitNextWord()
    {
        // The pieces mix separators, keywords, numbers and words and are joined at random, so new
        // words form across their borders. For example, "bold" and "123" become the plain word
        // "bold123".
        const QStringList pieces = {
            u"^"_s,   u"^^"_s,  u" "_s,  u"-"_s,  u"."_s,    u":"_s,    u"Ё"_s,    u"ё"_s,
            u"Ў"_s,   u"·"_s,   u"\t"_s, u"#"_s,  u"bold"_s, u"BOLD"_s, u"line"_s, u"url"_s,
            u"jpg"_s, u"123"_s, u"0"_s,  u"x"_s,  u"Вася"_s, u"<b>"_s,  u"&"_s,    u"left"_s,
            u"n"_s,   u"u"_s,   u"中"_s, u"\""_s, u"{"_s,    u"}"_s,    u"text"_s, u"5"_s};
        // The fixed seed makes the 5000 lines the same on every run, so a failing line comes back.
        QRandomGenerator random(20240611);
        for (int round = 0; round < 5000; ++round) {
            QString line;
            // Each line takes between 0 and 23 pieces, so the empty line is among the cases.
            const int count = random.bounded(0, 24);
            for (int i = 0; i < count; ++i)
                line += pieces.at(random.bounded(pieces.size()));

            QList<WordSpan> expected;
            QString rest = line;
            qsizetype position = 0;
            // The reference split is built the slow way: a Separator span for each non-empty run
            // of separators, then the word, with keyword tested before number. The loop leaves on
            // the empty word before IsNumber, which accepts an empty word, could class it.
            for (;;) {
                const SplitWord s = SplitNextWord(rest);
                if (!s.separators.isEmpty()) {
                    expected.append({WordSpan::Separator, position, s.separators.size()});
                    position += s.separators.size();
                }
                if (s.word.isEmpty())
                    break;
                const WordSpan::Kind kind = IsKeyword(s.word)  ? WordSpan::Keyword
                                            : IsNumber(s.word) ? WordSpan::Number
                                                               : WordSpan::Word;
                expected.append({kind, position, s.word.size()});
                position += s.word.size();
            }
            // The spans must cover the whole line with no gap.
            QCOMPARE(position, line.size());

            const QList<WordSpan> actual = SplitLine(line);
            // Descriptions are compared first, to print a readable failure. No piece contains '|',
            // so equal descriptions mean equal span counts and the index loop below stays in
            // range. That loop checks the positions, which the text alone cannot show.
            if (describe(line, actual) != describe(line, expected)) {
                QFAIL(qPrintable(u"line \"%1\": got %2, expected %3"_s.arg(
                    line, describe(line, actual), describe(line, expected))));
            }
            for (qsizetype i = 0; i < actual.size(); ++i) {
                QCOMPARE(actual[i].start, expected[i].start);
                QCOMPARE(actual[i].length, expected[i].length);
            }
        }
    }
};

// QTEST_GUILESS_MAIN gives a QCoreApplication, since nothing here needs widgets.
QTEST_GUILESS_MAIN(TestKeywords)
#include "tst_keywords.moc"
