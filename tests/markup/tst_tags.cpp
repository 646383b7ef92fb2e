// The tag builders and the colour converter: exact tag texts, inputs passed through untouched.
#include "markup/color_converter.h"
#include "markup/tags.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace markup;

// A fixed system colour table, standing in for the desktop's palette.
static quint32 fixedSystemColor(int index)
{
    // Pins the exact text each tag builder writes, and the conversion both ways between colour
    // values and six-digit hex text. The builders pass every field through untouched, with no
    // trimming, number checks or caret escaping, and each row compares the output with a literal.
    // Before every test, fixedSystemColor is installed as the system colour lookup, and it is
    // cleared after, so values with the top bit set resolve through a known table. ColorConverter
    // keeps the numeric value and its text side by side, and the tests check both fields after
    // ColorToHtml and HtmlToColor.
    switch (index) {
    case 5: // window background
        return 0x00F0E0D0;
    case 8: // window text
        return 0x00000000;
    case 15: // button face
        return 0x00C0C0C0;
    case 30:
        return 0x00123456;
    // Every other index gives white. The table holds red in the low byte, so index 5's 0x00F0E0D0
    // reads back as D0E0F0.
    default:
        return 0x00FFFFFF;
    }
}

class TestTags : public QObject
{
    Q_OBJECT

private slots:
    // A fresh lookup is installed before each test, since systemColorKeepsItsValue replaces it
    // partway through.
    void init() { setSystemColorLookup(fixedSystemColor); }

    // Clearing the lookup keeps the fixed table from outliving this class. An empty lookup is the
    // state systemColorWithoutLookupIsBlack depends on.
    void cleanup() { setSystemColorLookup({}); }

    void builders_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");

        const QStringList simpleWords = {
            u"bolder"_s,    u"bold"_s,          u"normal"_s,   u"lighter"_s, u"italic"_s,
            u"underline"_s, u"line-throught"_s, u"overline"_s, u"blink"_s,   u"n"_s,
            u"left"_s,      u"center"_s,        u"right"_s,    u"justify"_s, u"br"_s,
            u"hr"_s};
        // Each simple word comes out wrapped in carets and nothing else.
        for (const QString &w : simpleWords)
            QTest::addRow("style %s", qPrintable(w)) << StyleTag(w) << u'^' + w + u'^';

        QTest::newRow("link") << LinkTag(u"http://wap.example"_s, u"Home"_s)
                              << u"^url^http://wap.example^Home^"_s;
        // Empty fields still keep every caret, so the number of parts never changes.
        QTest::newRow("link empty") << LinkTag({}, {}) << u"^url^^^"_s;
        QTest::newRow("link keeps blanks")
            << LinkTag(u" http://a "_s, u"  t "_s) << u"^url^ http://a ^  t ^"_s;
        QTest::newRow("link mail")
            << LinkTag(u"mailto:a@b.example"_s, u"mail"_s) << u"^url^mailto:a@b.example^mail^"_s;

        QTest::newRow("user") << UserLinkTag(u"Vasya"_s) << u"^u:Vasya^"_s;
        QTest::newRow("user empty") << UserLinkTag({}) << u"^u:^"_s;
        QTest::newRow("user keeps blanks") << UserLinkTag(u" Вася "_s) << u"^u: Вася ^"_s;
        QTest::newRow("section") << SectionLinkTag(u"12"_s) << u"^r12^"_s;
        QTest::newRow("section empty") << SectionLinkTag({}) << u"^r^"_s;
        QTest::newRow("file") << FileLinkTag(u"345"_s) << u"^f345^"_s;
        QTest::newRow("file empty") << FileLinkTag({}) << u"^f^"_s;
        QTest::newRow("article") << ArticleLinkTag(u"7"_s) << u"^text7^"_s;
        QTest::newRow("article empty") << ArticleLinkTag({}) << u"^text^"_s;
        // Builders do no checking: letters in a number field are passed through.
        QTest::newRow("number not checked") << SectionLinkTag(u"abc"_s) << u"^rabc^"_s;

        QTest::newRow("image") << ImageTag(u"jpg"_s, false, u"1234"_s, u"image"_s)
                               << u"^jpg1234^image^"_s;
        QTest::newRow("image natural size")
            << ImageTag(u"jpg"_s, true, u"1234"_s, u"image"_s) << u"^jpgo1234^image^"_s;
        QTest::newRow("image leading zeros")
            << ImageTag(u"gif"_s, false, u"0042"_s, u"x"_s) << u"^gif0042^x^"_s;
        // A caret in the caption is written unchanged, not escaped.
        QTest::newRow("image caret in caption")
            << ImageTag(u"png"_s, false, u"5"_s, u"a^b"_s) << u"^png5^a^b^"_s;
        // Format and number are joined with no separator and no trimming, so "bmp " and " 9" leave
        // two blanks between them.
        QTest::newRow("image typed format")
            << ImageTag(u"bmp "_s, false, u" 9"_s, u""_s) << u"^bmp  9^^"_s;
        QTest::newRow("image all empty") << ImageTag({}, false, {}, {}) << u"^^^"_s;
        QTest::newRow("sized image")
            << SizedImageTag(u"gif"_s, false, u"77"_s, u"64"_s, {}) << u"^gif77:64^^"_s;
        // The natural-size flag puts an o between the format and the number: jpeg, o, 0042.
        QTest::newRow("sized image natural")
            << SizedImageTag(u"jpeg"_s, true, u"0042"_s, u"100"_s, u"cap"_s)
            << u"^jpego0042:100^cap^"_s;
        // An empty width still keeps its colon.
        QTest::newRow("sized image empty width keeps colon")
            << SizedImageTag(u"png"_s, false, u"3"_s, {}, u"c"_s) << u"^png3:^c^"_s;
        QTest::newRow("image link")
            << ImageLinkTag(u"http://a.example"_s, u"png"_s, true, u"5"_s, u"c"_s)
            << u"^url^http://a.example^pngo5^c^"_s;
        QTest::newRow("image link empty") << ImageLinkTag({}, {}, false, {}, {}) << u"^url^^^^"_s;

        QTest::newRow("running line defaults")
            << RunningLineTag(u"Scroll"_s, u"FFFFFF"_s, u"left"_s, u"100"_s, u"000000"_s, u"Hi"_s)
            << u"^run:Scroll:FFFFFF:left:100:000000^Hi^"_s;
        QTest::newRow("running line typed, order kept")
            << RunningLineTag(u"Alternate"_s, u"00FF00"_s, u"right"_s, u" 5 "_s, u"0000FF"_s,
                              u"a:b^c"_s)
            << u"^run:Alternate:00FF00:right: 5 :0000FF^a:b^c^"_s;
        // Six empty fields give the run word, five colons and two closing carets.
        QTest::newRow("running line empty")
            << RunningLineTag({}, {}, {}, {}, {}, {}) << u"^run:::::^^"_s;

        // Both colours get a # in front of them whatever they hold. The text follows the closing
        // caret with no caret after it.
        QTest::newRow("line format defaults")
            << LineFormatTag(u"center"_s, u"white"_s, u"black"_s, u"Hi"_s)
            << u"^center:#white:#black^Hi"_s;
        QTest::newRow("line format colours")
            << LineFormatTag(u"left"_s, u"FFFFFF"_s, u"000000"_s, u"Text"_s)
            << u"^left:#FFFFFF:#000000^Text"_s;
        QTest::newRow("line format empty") << LineFormatTag({}, {}, {}, {}) << u"^:#:#^"_s;
        // Blanks inside the colours are kept after the #, and blanks around the text are kept too.
        QTest::newRow("line format keeps blanks")
            << LineFormatTag(u"justify"_s, u" a"_s, u"b "_s, u" t "_s) << u"^justify:# a:#b ^ t "_s;
    }

    void builders()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void colorToHtml_data()
    {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QString>("html");

        QTest::newRow("black") << qint32(0) << u"000000"_s;
        QTest::newRow("white") << qint32(0x00FFFFFF) << u"FFFFFF"_s;
        // Values hold red in the low byte and blue in the third byte, and the text reverses them
        // into RRGGBB. So 0x000000FF gives FF0000.
        QTest::newRow("pure red") << qint32(0x000000FF) << u"FF0000"_s;
        QTest::newRow("pure green") << qint32(0x0000FF00) << u"00FF00"_s;
        QTest::newRow("pure blue") << qint32(0x00FF0000) << u"0000FF"_s;
        QTest::newRow("upper-case letters") << qint32(0x00ABCDEF) << u"EFCDAB"_s;
        // Each byte becomes two upper-case hex digits, padded with zeros: 0x00010203 gives 030201.
        QTest::newRow("two digits each") << qint32(0x00010203) << u"030201"_s;
        QTest::newRow("orange") << qint32(0x000080FF) << u"FF8000"_s;
        // With the top bit clear only the low three bytes count: 0x12345678 gives 78, 56, 34.
        QTest::newRow("top byte ignored") << qint32(0x12345678) << u"785634"_s;
        // The toolkit's "default colour" marker converts by its bytes: automatic gives black.
        QTest::newRow("default marker") << qint32(0x20000000) << u"000000"_s;
        QTest::newRow("none marker") << qint32(0x1FFFFFFF) << u"FFFFFF"_s;
        // With the top bit set the value names a system colour. 0x80000005 asks the lookup for
        // index 5, and its 0x00F0E0D0 reads as D0E0F0.
        QTest::newRow("system window") << qint32(0x80000005) << u"D0E0F0"_s;
        QTest::newRow("system window text") << qint32(0x80000008) << u"000000"_s;
        QTest::newRow("system button face") << qint32(0x8000000F) << u"C0C0C0"_s;
        // The index comes from the low byte alone. 0xFF00001E asks for index 0x1E, which is 30,
        // and its 0x00123456 reads as 563412.
        QTest::newRow("system index in low byte") << qint32(0xFF00001E) << u"563412"_s;
    }

    void colorToHtml()
    {
        QFETCH(qint32, value);
        QFETCH(QString, html);
        ColorConverter c;
        ColorToHtml(c, value);
        // The stored value is the input itself, even for system colours. The free function
        // HtmlColorText must give the same text as the converter.
        QCOMPARE(c.RGBColor, value);
        QCOMPARE(c.HTMLColor, html);
        QCOMPARE(HtmlColorText(value), html);
    }

    void systemColorKeepsItsValue()
    {
        ColorConverter c;
        ColorToHtml(c, qint32(0x80000005));
        // The value stays negative, so it still marks a system colour.
        QVERIFY(c.RGBColor < 0);
        QCOMPARE(quint32(c.RGBColor), 0x80000005u);
        QCOMPARE(c.HTMLColor, u"D0E0F0"_s);

        // The text follows the palette of the moment; the value still names the system colour.
        setSystemColorLookup([](int) { return quint32(0x00000080); });
        // Passing the stored value back in converts it again through the new lookup. Index 5 now
        // gives 0x00000080, which is the text 800000.
        ColorToHtml(c, c.RGBColor);
        QCOMPARE(quint32(c.RGBColor), 0x80000005u);
        QCOMPARE(c.HTMLColor, u"800000"_s);
    }

    void systemColorWithoutLookupIsBlack()
    {
        setSystemColorLookup({});
        // Starting from white shows that the black text comes from the conversion, not from the
        // starting value.
        ColorConverter c = ColorConverter::white();
        ColorToHtml(c, qint32(0x80000005));
        QCOMPARE(c.HTMLColor, u"000000"_s);
    }

    void htmlToColor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("value");

        QTest::newRow("black") << u"000000"_s << qint32(0);
        QTest::newRow("white") << u"FFFFFF"_s << qint32(0x00FFFFFF);
        QTest::newRow("red") << u"FF0000"_s << qint32(255);
        // ff8000 puts red 0xFF in the low byte and green 0x80 above it: 255 + 128 * 256 = 33023.
        QTest::newRow("lower case kept") << u"ff8000"_s << qint32(255 + 128 * 256);
        QTest::newRow("mixed case") << u"aBcDeF"_s << qint32(0xAB + 0xCD * 256 + 0xEF * 65536);
        QTest::newRow("blue") << u"0000ff"_s << qint32(0x00FF0000);
    }

    void htmlToColor()
    {
        QFETCH(QString, text);
        QFETCH(qint32, value);
        ColorConverter c;
        // Starting from another value shows that both fields are overwritten.
        c.RGBColor = 0x00123456;
        c.HTMLColor = u"563412"_s;
        HtmlToColor(c, text);
        QCOMPARE(c.RGBColor, value);
        QCOMPARE(c.HTMLColor, text); // not re-cased
    }

    void htmlToColorChangesNothingOnInvalidText_data()
    {
        QTest::addColumn<QString>("text");

        // Only exactly six ASCII hex digits are accepted. Signs, prefixes, blanks, colour names
        // and non-ASCII digits all fail.
        QTest::newRow("four digits") << u"FF80"_s;
        QTest::newRow("not hex") << u"GG0000"_s;
        QTest::newRow("empty") << QString();
        QTest::newRow("seven digits") << u"FF00001"_s;
        QTest::newRow("hash prefix") << u"#FF000"_s;
        QTest::newRow("hash and six") << u"#FF0000"_s;
        QTest::newRow("colour name") << u"Black"_s;
        QTest::newRow("six letters name") << u"Silver"_s;
        QTest::newRow("blank inside") << u"FF 000"_s;
        QTest::newRow("leading blank") << u" FF000"_s;
        QTest::newRow("sign") << u"+F0000"_s;
        QTest::newRow("minus") << u"-10000"_s;
        QTest::newRow("hex prefix") << u"0x1234"_s;
        QTest::newRow("last pair bad") << u"FFFFFg"_s;
        QTest::newRow("cyrillic") << u"АБВГДЕ"_s;
        QTest::newRow("fullwidth digits") << u"１２３４５６"_s;
    }

    void htmlToColorChangesNothingOnInvalidText()
    {
        QFETCH(QString, text);
        ColorConverter c;
        // Starting from a system colour makes any change to either field show.
        ColorToHtml(c, qint32(0x80000005));
        HtmlToColor(c, text);
        QCOMPARE(quint32(c.RGBColor), 0x80000005u);
        QCOMPARE(c.HTMLColor, u"D0E0F0"_s);
    }

    void startingValues()
    {
        const ColorConverter plain;
        QCOMPARE(plain.RGBColor, 0);
        QCOMPARE(plain.HTMLColor, u"000000"_s);
        const ColorConverter white = ColorConverter::white();
        QCOMPARE(white.RGBColor, 0x00FFFFFF);
        QCOMPARE(white.HTMLColor, u"FFFFFF"_s);
    }

    void roundTrip_data()
    {
        QTest::addColumn<qint32>("value");
        // Values from 0 to 0xFFFFFF, with single bytes set and mixed patterns. Row names are the
        // six hex digits, for example 7F7F7F.
        for (qint32 v : {0, 1, 0x80, 0xFF, 0x100, 0x8000, 0x10000, 0x7F7F7F, 0xFEDCBA, 0xFFFFFF})
            QTest::addRow("%06X", unsigned(v)) << v;
    }

    void roundTrip()
    {
        QFETCH(qint32, value);
        ColorConverter a;
        ColorToHtml(a, value);
        ColorConverter b;
        HtmlToColor(b, a.HTMLColor);
        // Only values with the top byte clear can come back unchanged, since the text carries
        // three bytes.
        QCOMPARE(b.RGBColor, value);
        QCOMPARE(b.HTMLColor, a.HTMLColor);
    }
};

// Runs with a non-GUI application object; none of these tests needs widgets.
QTEST_GUILESS_MAIN(TestTags)
#include "tst_tags.moc"
