// The tag grammar: every word of the keyword list has its use, whatever the builders write
// reads without a problem, and each kind of broken tag is found at the right place.
#include "markup/keywords.h"
#include "markup/tag_grammar.h"
#include "markup/tags.h"

#include <QTest>

using namespace markup;

namespace {

// One line as the reader splits it.
struct LineRead
{
    // Checks the tag reader and the keyword table against each other and against the tag builders.
    // LineRead runs ReadLine once on a line and keeps the tokens and problems it fills, and every
    // test reads those two lists. The builder tests require the tokens to tile the line from
    // column 0 with no gap, and spell the token kinds as a string of letters. The problem tests
    // print each problem as kind@column+length and join them with commas, so both the order and
    // the exact spans count. The message tests compare ProblemMessage for the last problem, and a
    // last test pins how ForEachLine splits line ends.
    QList<TagToken> tokens;
    QList<TagProblem> problems;
    // ReadLine fills both lists through pointers while the object is being built. After that, the
    // tests only read them.
    explicit LineRead(QStringView line) { ReadLine(line, &tokens, &problems); }
};

} // namespace

class TagGrammarTest : public QObject
{
    Q_OBJECT
private slots:
    void grammarIsTheKeywordList()
    {
        QStringList words;
        // The words are collected in TagGrammar's own order. So the comparison fails on a missing,
        // extra or reordered word, not only on a different set of words.
        for (const TagRule &rule : TagGrammar())
            words.append(rule.word.toString());
        QCOMPARE(words, KeywordList());
    }

    void builderOutputReads_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("kinds"); // T text, G tag, L line format

        // Only the shapes StyleTag can build are fed to it, each followed by plain text. The
        // word's tag must come out as one G token and the text as one T token.
        for (const TagRule &rule : TagGrammar()) {
            if (rule.shape == TagShape::Style || rule.shape == TagShape::Alignment ||
                rule.shape == TagShape::Cancel || rule.shape == TagShape::Standalone)
                QTest::addRow("style %s", qPrintable(rule.word.toString()))
                    << StyleTag(rule.word.toString()) + QStringLiteral("текст") << "GT";
        }
        // Each row's kinds string spells the expected tokens in order. A whole-line tag such as a
        // link gives a single G, and text in front of it adds a leading T.
        QTest::newRow("link") << LinkTag("http://x.example/a?b=1", "сайт") << "G";
        QTest::newRow("mail link") << "a " + LinkTag("me@x.example", "почта") << "TG";
        QTest::newRow("member") << UserLinkTag("Ник Name") << "G";
        QTest::newRow("section") << SectionLinkTag("12") << "G";
        QTest::newRow("file") << FileLinkTag("7") << "G";
        QTest::newRow("article") << ArticleLinkTag("311655") << "G";
        // Covers all four picture formats, with and without the natural-size flag, both as a plain
        // picture and with a width. An empty caption must still read as a tag.
        for (const char *format : {"jpg", "jpeg", "gif", "png"}) {
            for (bool natural : {false, true}) {
                QTest::addRow("image %s %d", format, natural)
                    << ImageTag(format, natural, "0042", "кот") << "G";
                QTest::addRow("sized image %s %d", format, natural)
                    << SizedImageTag(format, natural, "77", "64", "") << "G";
            }
        }
        QTest::newRow("image link")
            << ImageLinkTag("http://x.example", "jpg", false, "1234", "image") << "G";
        QTest::newRow("running line")
            << RunningLineTag("Scroll", "FFFFFF", "left", "100", "000000", "Привет") << "G";
        // Colour names and a lower-case type word must read as well as the builder's hex defaults.
        QTest::newRow("running line, names")
            << RunningLineTag("slide", "white", "right", "5", "Red", "x") << "G";
        // The builder puts the line format first. This row reads as L for ^center:#white:#black^,
        // T for "Hi ", G for ^bolder^ and T for x.
        QTest::newRow("line format, words")
            << LineFormatTag("center", "white", "black", "Hi ^bolder^x") << "LTGT";
        QTest::newRow("line format, digits")
            << LineFormatTag("justify", "FFFF00", "0000ff", "") << "L";
        // Traced: ^bolder^ is G, a is T, ^br^ is G, "b " is T and ^u:x^ is G, which gives GTGTG.
        QTest::newRow("several") << "^bolder^a^br^b ^u:x^"
                                 << "GTGTG";
    }

    void builderOutputReads()
    {
        QFETCH(QString, line);
        QFETCH(QString, kinds);
        const LineRead split(line);
        QString read;
        qsizetype covered = 0;
        for (const TagToken &token : split.tokens) {
            // The kind is used as an index into "TGL". So the kind's values must run 0, 1, 2 in
            // the order text, tag, line format.
            read += QLatin1Char("TGL"[token.kind]);
            // Each token must start where the previous one ended, and the lengths must add up to
            // the line's size. A gap, an overlap or a dropped tail all fail here.
            QCOMPARE(token.start, covered);
            covered += token.length;
        }
        QCOMPARE(covered, line.size());
        // The message argument is evaluated even when the list is empty. value(0) gives a default
        // problem there instead of indexing past the end.
        QVERIFY2(split.problems.isEmpty(), qPrintable(ProblemMessage(split.problems.value(0))));
        QCOMPARE(read, kinds);
    }

    void problems_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("found"); // kind@column+length, 0-based, comma-separated

        // Columns are 0-based and a span runs from the opening caret through the closing one. So
        // "a ^bolde^ b" reports column 2 with length 7.
        QTest::newRow("unknown word") << "a ^bolde^ b"
                                      << "UnknownTag@2+7";
        // Keyword matching is case-sensitive: ^Bolder^ is not the listed word.
        QTest::newRow("upper case word") << "^Bolder^"
                                         << "UnknownTag@0+8";
        QTest::newRow("empty tag") << "x^^"
                                   << "UnknownTag@1+2";
        // A running-line word without its fields is a known word with the wrong number of parts,
        // not an unknown tag.
        QTest::newRow("running-line word alone") << "^scroll^"
                                                 << "WrongParts@0+8";
        QTest::newRow("unknown with fields") << "^http://x^"
                                             << "UnknownTag@0+10";
        // An unclosed caret is reported from the caret to the end of the line. Here "^bol" starts
        // at column 9 and runs 4 characters.
        QTest::newRow("caret left open") << "^bolder^ ^bol"
                                         << "OpenCaret@9+4";
        QTest::newRow("lone caret") << "2^3"
                                    << "OpenCaret@1+2";
        QTest::newRow("link without text") << "^url^http://x^"
                                           << "WrongParts@0+14";
        QTest::newRow("link without address") << "^url^^text^"
                                              << "EmptyReference@0+11";
        QTest::newRow("member without colon") << "^u^"
                                              << "WrongParts@0+3";
        QTest::newRow("empty member") << "^u:^"
                                      << "EmptyReference@0+4";
        QTest::newRow("empty section") << "^r^"
                                       << "EmptyReference@0+3";
        QTest::newRow("empty file") << "^f^"
                                    << "EmptyReference@0+3";
        QTest::newRow("empty article") << "^text^"
                                       << "EmptyReference@0+6";
        // Number faults point at the field alone. In ^r1x^ the field 1x starts right after the r,
        // at column 2, with length 2.
        QTest::newRow("section not a number") << "^r1x^"
                                              << "NotANumber@2+2";
        QTest::newRow("article not a number") << "^text1o^"
                                              << "NotANumber@5+2";
        // In ^jpgl23^cap^ the format jpg fills columns 1 to 3, so the number field l23 starts at
        // column 4 with length 3.
        QTest::newRow("image not a number") << "^jpgl23^cap^"
                                            << "NotANumber@4+3";
        QTest::newRow("image without number") << "^png^cap^"
                                              << "EmptyReference@0+5";
        // With no closing caret after the caption the tag has too few parts. The whole
        // 10-character text from the first caret is reported.
        QTest::newRow("image without caption") << "^jpg12^cap"
                                               << "WrongParts@0+10";
        QTest::newRow("width not digits") << "^gif77:6x^^"
                                          << "NotANumber@7+2";
        // An empty width still counts as not a number and is reported at column 7 with length 1.
        QTest::newRow("empty width") << "^gif77:^^"
                                     << "NotANumber@7+1";
        QTest::newRow("sized image, extra field") << "^gif77:6:7^^"
                                                  << "WrongParts@0+12";
        QTest::newRow("running line, four fields") << "^run:Scroll:FFFFFF:left:000000^x^"
                                                   << "WrongParts@0+33";
        QTest::newRow("running line, no text") << "^run:Scroll:FFFFFF:left:100:000000^x"
                                               << "WrongParts@0+36";
        QTest::newRow("running line, bad type") << "^run:Bounce:FFFFFF:left:1:000000^x^"
                                                << "BadRunValue@5+6";
        // Each run value is checked as its own field. Here direction up is reported at column 18,
        // right after ^run:Slide:FFFFFF:.
        QTest::newRow("running line, bad direction") << "^run:Slide:FFFFFF:up:1:000000^x^"
                                                     << "BadRunValue@18+2";
        QTest::newRow("running line, bad duration") << "^run:Slide:FFFFFF:left:1s:000000^x^"
                                                    << "NotANumber@23+2";
        // One tag can give several problems, listed left to right. FFFFF has five digits, the
        // empty duration at column 22 is not a number, and #000000, hash included, is a bad colour
        // here.
        QTest::newRow("running line, bad colours") << "^run:Slide:FFFFF:left::#000000^x^"
                                                   << "BadColor@11+5,NotANumber@22+1,BadColor@23+7";
        QTest::newRow("line format, bad alignment") << "^middle:#white:#black^Hi"
                                                    << "BadAlignment@1+6";
        // In a line format the span starts after the #: GG0000 at column 7 and bluish at column
        // 15.
        QTest::newRow("line format, bad colour") << "^left:#GG0000:#bluish^Hi"
                                                 << "BadColor@7+6,BadColor@15+6";
        // A known colour name without the # gives ColorNoHash. An unknown word in the same place
        // gives BadColor instead, as the rows that follow show.
        QTest::newRow("line format, colour without #") << "^left:white:#000000^Hi"
                                                       << "ColorNoHash@6+5";
        QTest::newRow("line format, colours without #") << "^center:white:black^x"
                                                        << "ColorNoHash@8+5,ColorNoHash@14+5";
        QTest::newRow("line format, no colour without #") << "^left:bluish:#000000^Hi"
                                                          << "BadColor@6+6";
        // A reference of only blanks counts as empty, the same as no reference at all.
        QTest::newRow("blank member") << "^u: ^"
                                      << "EmptyReference@0+5";
        QTest::newRow("blank address") << "^url^ ^x^"
                                       << "EmptyReference@0+9";
        // A web or mail scheme with nothing after it names nothing, so it is reported as an empty
        // reference.
        QTest::newRow("web address without host") << "^url^http://^x^"
                                                  << "EmptyReference@0+15";
        QTest::newRow("mail address without mailbox") << "^url^mailto:^x^"
                                                      << "EmptyReference@0+15";
        QTest::newRow("picture link, blank address") << "^url^ ^jpg1^c^"
                                                     << "EmptyReference@0+12";
        QTest::newRow("address with a host") << "^url^http://x^x^ ^url^mailto:a@b^x^ ^url^x:1^x^"
                                             << "";
        // Picture numbers may have up to ten digits. Eleven digits give LongImageNumber over the
        // number field alone, here from column 4.
        QTest::newRow("picture number too long") << "^jpg12345678901^x^"
                                                 << "LongImageNumber@4+11";
        QTest::newRow("sized picture number too long") << "^pngo12345678901:80^x^"
                                                       << "LongImageNumber@5+11";
        QTest::newRow("picture link number too long") << "^url^http://x^gif12345678901^x^"
                                                      << "LongImageNumber@17+11";
        QTest::newRow("picture number of ten digits") << "^jpg1234567890^x^"
                                                      << "";
        QTest::newRow("line format, missing colour") << "^right:#FFFFFF^Hi"
                                                     << "WrongParts@0+15";
        // Problems from separate tags are all kept, in the order they appear on the line.
        QTest::newRow("two problems") << "^bolde^ ok ^u:^"
                                      << "UnknownTag@0+7,EmptyReference@11+4";
    }

    void problems()
    {
        QFETCH(QString, line);
        QFETCH(QString, found);
        // Names are looked up with TagProblem's kind as an index. This list must follow the order
        // of the kinds and grow with them.
        static const QStringList kinds = {
            "UnknownTag",   "OpenCaret",      "WrongParts",  "NotANumber",  "BadColor",
            "BadAlignment", "EmptyReference", "BadRunValue", "ColorNoHash", "LongImageNumber"};
        const LineRead split(line);
        QStringList read;
        for (const TagProblem &problem : split.problems)
            read.append(QStringLiteral("%1@%2+%3")
                            .arg(kinds.at(problem.kind))
                            .arg(problem.column)
                            .arg(problem.length));
        QCOMPARE(read.join(QLatin1Char(',')), found);
        // A faulty tag stays text, as typed: the tokens still cover the whole line.
        qsizetype covered = 0;
        for (const TagToken &token : split.tokens)
            covered += token.length;
        QCOMPARE(covered, line.size());
    }

    void namingNothingStaysATag_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("blank member") << "^u: ^";
        QTest::newRow("address without host") << "^url^http://^x^";
        QTest::newRow("picture number too long") << "^jpg12345678901^x^";
    }

    void namingNothingStaysATag()
    {
        // Told as a problem, but the site still reads a tag there, and so does the site view.
        QFETCH(QString, line);
        const LineRead split(line);
        // Exactly one problem is reported, yet one Tag token spans the whole line.
        QCOMPARE(split.problems.size(), 1);
        QCOMPARE(split.tokens.size(), 1);
        QCOMPARE(split.tokens.first().kind, TagToken::Tag);
    }

    void messages_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("message");
        // Each message embeds the faulty text as it was typed: the whole tag for an unknown word,
        // or the bad field in quotes.
        QTest::newRow("unknown") << "^bolde^"
                                 << "unknown tag ^bolde^";
        QTest::newRow("open") << "^b"
                              << "caret left open: no closing ^ on this line";
        QTest::newRow("parts") << "^url^x^"
                               << "wrong number of parts: expected ^url^ADDRESS^TEXT^";
        QTest::newRow("number") << "^jpgl23^c^"
                                << "not a number: \"l23\"";
        QTest::newRow("colour")
            << "^left:#red:#12345^x"
            << "not a colour: \"12345\" is neither a colour name nor six hex digits";
        QTest::newRow("alignment")
            << "^top:#red:#red^x"
            << "alignment \"top\" is not one of left, right, center, justify";
        QTest::newRow("reference") << "^u:^"
                                   << "empty reference: expected ^u:LOGIN^";
        QTest::newRow("run value") << "^run:Go:red:left:1:red^x^"
                                   << "\"Go\" is not one of scroll, slide, alternate";
        QTest::newRow("colour without #")
            << "^center:white:#000000^x"
            << "colour \"white\" without \"#\": expected ^ALIGNMENT:#BACKGROUND:#COLOUR^TEXT";
        QTest::newRow("long picture number")
            << "^jpg12345678901^x^"
            << "picture number too long: \"12345678901\" has more than 10 digits";
        // Pins that a typed %1 and %2 come back literally in the message, not replaced as
        // placeholders.
        QTest::newRow("typed %1 stays") << "^%1%2^"
                                        << "unknown tag ^%1%2^";
    }

    void messages()
    {
        QFETCH(QString, line);
        QFETCH(QString, message);
        const LineRead split(line);
        QVERIFY(!split.problems.isEmpty());
        // Only the last problem is compared, so a row may hold earlier problems as well.
        QCOMPARE(ProblemMessage(split.problems.last()), message);
    }

    void linesSplitLikeTheMessageConversion()
    {
        QStringList lines;
        // CR LF, a lone CR and a lone LF each end one line. The empty line between two LFs is
        // kept, and the final LF opens no further line, which gives five lines.
        ForEachLine(u"a\r\nb\rc\n\nd\n", [&](int index, QStringView line) {
            // Indexes must arrive in order from 0, one for each call.
            QCOMPARE(index, lines.size());
            lines.append(line.toString());
        });
        QCOMPARE(lines, QStringList({"a", "b", "c", "", "d"}));
    }
};

// No application object is created; these tests use no widgets or events.
QTEST_APPLESS_MAIN(TagGrammarTest)
#include "tst_tag_grammar.moc"
