// The site view: each tag form's HTML, the escaping of everything typed, pictures only when
// allowed, and only web and mail addresses as links.
#include "markup/site.h"
#include "markup/site_view.h"

#include <QTest>

using namespace markup;
using namespace Qt::StringLiterals;

namespace {

// The body of a document, as text or as bytes, without the head and its style sheet.
template <typename Html> Html bodyOf(const Html &html)
{
    // Skips the six characters of "<body>" and stops before "</body>". The helper works on both
    // QString and QByteArray, since both accept the char text in indexOf.
    const qsizetype from = html.indexOf("<body>") + 6;
    return html.mid(from, html.indexOf("</body>") - from);
}

// Uses default options unless options are given.
QString body(const QString &page, const SiteViewOptions &options = {})
{
    return bodyOf(PageToSiteHtml(page, options));
}

// The row's page has the row's body.
void compareBody()
{
    // Shared by the slots whose data has page and html columns. QFETCH reads the current row of
    // whichever slot is running.
    QFETCH(QString, page);
    QFETCH(QString, html);
    QCOMPARE(body(page), html);
}

} // namespace

class SiteViewTest : public QObject
{
    Q_OBJECT
private slots:
    void tagForms_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("html");

        const QString img = u"<img class=\"pic\" src=\""_s;
        // Line breaks are dropped, not turned into spaces, so "b" and "c" meet.
        QTest::newRow("plain text, lines joined") << "a b\r\nc"
                                                  << "a bc";
        QTest::newRow("bolder") << "^bolder^x"
                                << "<span class=\"t-bolder\">x</span>";
        QTest::newRow("bold") << "^bold^x"
                              << "<span class=\"t-bold\">x</span>";
        QTest::newRow("lighter") << "^lighter^x"
                                 << "<span class=\"t-lighter\">x</span>";
        QTest::newRow("normal") << "^normal^x"
                                << "<span class=\"t-normal\">x</span>";
        QTest::newRow("italic") << "^italic^x"
                                << "<span class=\"t-italic\">x</span>";
        QTest::newRow("underline") << "^underline^x"
                                   << "<span class=\"t-underline\">x</span>";
        QTest::newRow("line-throught") << "^line-throught^x"
                                       << "<span class=\"t-line-throught\">x</span>";
        QTest::newRow("overline") << "^overline^x"
                                  << "<span class=\"t-overline\">x</span>";
        QTest::newRow("blink") << "^blink^x"
                               << "<span class=\"t-blink\">x</span>";
        QTest::newRow("serif") << "^serif^x"
                               << "<span class=\"t-serif\">x</span>";
        // Styles open spans that stay open across lines. They close together at ^n^, or at the end
        // of the body.
        QTest::newRow("n cancels styles, lasting over lines")
            << "^bolder^a\r\n^italic^b^n^c"
            << "<span class=\"t-bolder\">a<span class=\"t-italic\">b</span></span>c";
        // A style that is already open is not opened again.
        QTest::newRow("a style twice nests once") << "^bolder^a^bolder^b"
                                                  << "<span class=\"t-bolder\">ab</span>";
        // An alignment opens a div that lasts until the next alignment tag or the end.
        QTest::newRow("alignment until the next")
            << "^center^a^right^b"
            << "<div style=\"text-align:center\">a</div><div style=\"text-align:right\">b</div>";
        // Open styles are closed before the div and reopened inside it, so the elements nest.
        QTest::newRow("alignment keeps styles")
            << "^bolder^a^justify^b"
            << "<span class=\"t-bolder\">a</span><div style=\"text-align:justify\">"
               "<span class=\"t-bolder\">b</span></div>";
        QTest::newRow("br and hr") << "a^br^b^hr^"
                                   << "a<br>b<hr>";
        // The '&' in the address is escaped in the href, and the link text is kept as typed.
        QTest::newRow("web link") << "^url^http://x.example/?a=1&b=2^сайт^"
                                  << "<a href=\"http://x.example/?a=1&amp;b=2\">сайт</a>";
        QTest::newRow("link without scheme") << "^url^x.example^x^"
                                             << "<a href=\"http://x.example\">x</a>";
        QTest::newRow("mail link") << "^url^me@x.example^почта^"
                                   << "<a href=\"mailto:me@x.example\">почта</a>";
        QTest::newRow("link with empty text shows the address")
            << "^url^http://x^^"
            << "<a href=\"http://x\">http://x</a>";
        // Member, section, file and article links take their addresses from the site helpers.
        // Section, file and article links show a fixed word followed by the number.
        QTest::newRow("member") << "^u:Ник Name^"
                                << "<a href=\"" + site::memberPage(u"Ник Name"_s) +
                                       "\">Ник Name</a>";
        QTest::newRow("section") << "^r12^"
                                 << "<a href=\"" + site::sectionPage(u"12"_s) + "\">Рубрика 12</a>";
        QTest::newRow("file") << "^f7^"
                              << "<a href=\"" + site::filePage(u"7"_s) + "\">Файл 7</a>";
        QTest::newRow("article") << "^text311655^"
                                 << "<a href=\"" + site::articlePage(u"311655"_s) +
                                        "\">Статья 311655</a>";
        // The caption becomes alt, and the picture is held to the page's width.
        QTest::newRow("picture") << "^jpg1234^кот^"
                                 << img + site::imageAddress(u"1234"_s) +
                                        "\" alt=\"кот\" style=\"max-width:100%\">";
        // The letter o after the type drops the width limit. An empty caption becomes a fixed word
        // with the number.
        QTest::newRow("picture, natural size")
            << "^pngo55^^" << img + site::imageAddress(u"55"_s) + "\" alt=\"Рисунок 55\">";
        // A number after a colon becomes the width attribute.
        QTest::newRow("picture with width")
            << "^gif77:64^c^" << img + site::imageAddress(u"77"_s) + "\" alt=\"c\" width=\"64\">";
        // A picture tag can serve as a link's text and ends up inside the anchor.
        QTest::newRow("picture link")
            << "^url^http://x^jpg1234^c^"
            << "<a href=\"http://x\">" + img + site::imageAddress(u"1234"_s) +
                   "\" alt=\"c\" style=\"max-width:100%\"></a>";
        // The number sets the animation length to a tenth of it in seconds: 100 gives 10s and 5
        // gives 0.5s. Hex colours gain '#', names are lower-cased, and the lower-cased kind and
        // direction make up the class.
        QTest::newRow("running line")
            << "^run:Scroll:FFFFFF:left:100:000000^Hi^"
            << "<div class=\"run run-scroll-left\" style=\"background:#FFFFFF\"><span "
               "style=\"color:#000000;animation-duration:10s\">Hi</span></div>";
        QTest::newRow("running line, names, right")
            << "^run:alternate:yellow:right:5:Red^Hi^"
            << "<div class=\"run run-alternate-right\" style=\"background:yellow\"><span "
               "style=\"color:red;animation-duration:0.5s\">Hi</span></div>";
        // A line format lasts to the end of the page's one line, which, once breaks are removed,
        // is the rest of the page. The first colour is the background, the second the text, and
        // names lose their '#'.
        QTest::newRow("line format, for the rest of the page's one line")
            << "^center:#white:#black^Hi\r\nnext"
            << "<div style=\"text-align:center;background:white;color:black\">Hinext</div>";
        // Hex digits are upper-cased: "#0000ff" becomes "#0000FF".
        QTest::newRow("line format, digits")
            << "^right:#FFFF00:#0000ff^Hi"
            << "<div style=\"text-align:right;background:#FFFF00;color:#0000FF\">Hi</div>";
        // A tag that does not parse is shown as its typed text.
        QTest::newRow("broken tags show as typed") << "^bolde^ ^u:^ ^url^x^"
                                                   << "^bolde^ ^u:^ ^url^x^";
        // Breaks are removed before tags are read, so a tag word split over two lines is still
        // recognised.
        QTest::newRow("tag word over two lines") << "^bol\r\nder^x"
                                                 << "<span class=\"t-bolder\">x</span>";
    }

    void tagForms() { compareBody(); }

    // Every place typed text reaches gets <, >, &, " and ' as entities: plain text, link text and
    // address, caption, member name and running line.
    void typedTextIsEscaped_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("html");
        QTest::newRow("markup in text") << "<script>alert('x')</script> & \"q\""
                                        << "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; "
                                           "&quot;q&quot;";
        QTest::newRow("in a link's text and address")
            << "^url^http://x/\"><script>^<b>^"
            << "<a href=\"http://x/&quot;&gt;&lt;script&gt;\">&lt;b&gt;</a>";
        QTest::newRow("in a caption") << "^jpgo1^\" onerror=\"x^"
                                      << "<img class=\"pic\" src=\"" + site::imageAddress(u"1"_s) +
                                             "\" alt=\"&quot; onerror=&quot;x\">";
        QTest::newRow("in a member name")
            << "^u:<i>^"
            << "<a href=\"" + site::memberPage(u"<i>"_s) + "\">&lt;i&gt;</a>";
        QTest::newRow("in a running line")
            << "^run:Slide:red:left:1:red^<img src=x>^"
            << "<div class=\"run run-slide-left\" "
               "style=\"background:red\"><span style=\"color:red;"
               "animation-duration:0.1s\">&lt;img src=x&gt;</span></div>";
    }

    void typedTextIsEscaped() { compareBody(); }

    // The site receives the page as one line: its view is that of the line, whatever the breaks.
    void oneLineForm_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("link text over a line end") << u"^url^http://x^Длинный текст\r\nссылки^"_s;
        QTest::newRow("address over a line end") << u"^url^http://x.exa\nmple/a^текст^"_s;
        QTest::newRow("caption over line ends") << u"^jpg12^Мой\n\nкот^ и ^gif3:40^a\rb^"_s;
        QTest::newRow("running line over a line end")
            << u"^run:Scroll:FFFFFF:left:100:000000^Бегущая\r\nстрока^"_s;
        QTest::newRow("line format reaches on") << u"^right:#FFFF00:#0000FF^a\nb\n^center^c"_s;
        QTest::newRow("caret pairs across lines") << u"5^2 ошибка\n^bolder^x"_s;
        QTest::newRow("styles and alignment go on") << u"^bolder^a\n^center^b\n^n^c^br^d"_s;
        QTest::newRow("breaks first, last and alone") << u"\r\n^bolder^a\n\r\n\r"_s;
    }

    void oneLineForm()
    {
        QFETCH(QString, page);
        // Works on a copy, since remove changes the string it is called on. Every CR and LF is
        // removed.
        const QString oneLine = QString(page).remove(u'\r').remove(u'\n');
        // The whole document must be identical with and without the breaks.
        QCOMPARE(PageToSiteHtml(page), PageToSiteHtml(oneLine));
        QVERIFY(!oneLine.contains(u'\n'));
    }

    // A long page is read a window at a time: a tag longer than a window, a caret whose pair lies
    // windows away, and many tags across window ends read as in one piece.
    void windowsOfALongPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("start");  // the body begins so
        QTest::addColumn<QString>("finish"); // and ends so
        QTest::addColumn<int>("links");
        // "слово " is six characters, so words is 120,000 characters, enough to span many windows.
        const QString words = u"слово "_s.repeated(20'000);
        QTest::newRow("link text of many windows")
            << u"^url^http://x^"_s + words + u"^^bolder^b"_s << u"<a href=\"http://x\">слово "_s
            << u"слово </a><span class=\"t-bolder\">b</span>"_s << 1;
        // The caret after "a" finds its pair only in ^bolder^, far away, so the text between is no
        // tag and ^bolder^ is shown as typed. No link is made.
        QTest::newRow("stray caret, its pair windows away")
            << u"a^b "_s + words + u"^bolder^x"_s << u"a^b слово"_s << u"слово ^bolder^x"_s << 0;
        // 30,000 links, each with a line feed in its text. The line feed vanishes, so every link
        // reads "ab".
        QTest::newRow("many links over line ends")
            << u"^url^http://x^a\nb^ "_s.repeated(30'000) << u"<a href=\"http://x\">ab</a> "_s
            << u"<a href=\"http://x\">ab</a> "_s << 30'000;
    }

    void windowsOfALongPage()
    {
        QFETCH(QString, page);
        QFETCH(QString, start);
        QFETCH(QString, finish);
        QFETCH(int, links);
        // Checks both ends of the body, and that opening and closing anchors are counted the same.
        const QString html = body(page);
        QVERIFY(html.startsWith(start));
        QVERIFY(html.endsWith(finish));
        QCOMPARE(html.count(u"<a href"_s), links);
        QCOMPARE(html.count(u"</a>"_s), links);
    }

    // The pieces rebuild the document, each stands alone, and an edit changes few of them.
    void piecesMakeTheDocument()
    {
        // Four kinds of line, mixing alignments, styles, links, line formats and pictures.
        const QString lines[] = {u"^center^^bolder^Привет ^url^http://x^сайт^"_s,
                                 u"Текст страницы.^br^"_s, u"^italic^Курсив^n^ ^hr^"_s,
                                 u"^left:#white:#000080^Строка ^jpg7^кот^^br^"_s};
        QString page;
        // The appended number makes each line different. Lines are added until the page reaches
        // 400,000 characters.
        for (int i = 0; page.size() < 400'000; ++i)
            page += lines[i % 4] + QString::number(i) + u'\n';
        const QList<SiteHtmlPiece> pieces = PageToSiteHtmlPieces(page);
        QVERIFY(pieces.size() > 10);
        QByteArray joined;
        for (const SiteHtmlPiece &piece : pieces) {
            // Each piece closes every div, span and a it opens. An opening tag is counted as the
            // name followed by a space or '>'.
            for (const char *element : {"div", "span", "a"}) {
                QCOMPARE(piece.html.count(QByteArray("<") + element + ' ') +
                             piece.html.count(QByteArray("<") + element + '>'),
                         piece.html.count(QByteArray("</") + element + '>'));
            }
            // Each piece covers at least one line.
            QVERIFY(piece.lines > 0);
            joined += piece.html;
        }
        // The joined pieces, put into the empty page's body, must equal the whole page's document
        // byte for byte. This holds only if the head and tail are the same for any page.
        QCOMPARE(PageToSiteHtmlUtf8(u""_s).replace("<body></body>", "<body>" + joined + "</body>"),
                 PageToSiteHtmlUtf8(page));
        // A word typed in the middle changes one or two pieces; the rest stay the same bytes.
        const QList<SiteHtmlPiece> after =
            PageToSiteHtmlPieces(page.insert(page.size() / 2, u"x"_s));
        QCOMPARE(after.size(), pieces.size());
        qsizetype changed = 0;
        for (qsizetype i = 0; i < pieces.size(); ++i)
            changed += after[i].html != pieces[i].html;
        QVERIFY(changed >= 1 && changed <= 2);
    }

    void picturesOnlyWhenAllowed()
    {
        SiteViewOptions off;
        // With pictures off, each picture becomes its caption in a pic-off span, or the fixed word
        // and number when there is no caption. The policy then allows no image source.
        off.images = false;
        QCOMPARE(body(u"^jpg1234^кот^^jpg5^^"_s, off),
                 u"<span class=\"pic-off\">кот</span><span class=\"pic-off\">Рисунок 5</span>"_s);
        QVERIFY(PageToSiteHtml(u"x"_s, off).contains(u"img-src 'none'"_s));
        // On, the store named in the options is the one place pictures may come from.
        SiteViewOptions store;
        // imageStore sets both the policy's img-src and the start of each picture address.
        store.imageStore = u"http://127.0.0.1:8080"_s;
        const QString html = PageToSiteHtml(u"^jpg5^^"_s, store);
        QVERIFY(html.contains(u"img-src http://127.0.0.1:8080\""_s));
        // The address pads the number 5 to ten digits. The eleven-digit number below does not fit,
        // so only its caption shows.
        QVERIFY(html.contains(u"src=\"http://127.0.0.1:8080/origin/0000000005/origin.jpg\""_s));
        // A number too long for the store has no address: its caption shows instead.
        QCOMPARE(body(u"^jpg12345678901^c^"_s), u"<span class=\"pic-off\">c</span>"_s);
    }

    void linkAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("safe");
        QTest::newRow("http") << "http://x"
                              << "http://x";
        QTest::newRow("https upper case") << "HTTPS://x"
                                          << "HTTPS://x";
        QTest::newRow("ftp") << "ftp://x/f"
                             << "ftp://x/f";
        QTest::newRow("mailto") << "mailto:a@b"
                                << "mailto:a@b";
        QTest::newRow("host and port") << "x.example:8080/a"
                                       << "http://x.example:8080/a";
        QTest::newRow("mail") << "a@b.example"
                              << "mailto:a@b.example";
        QTest::newRow("script") << "javascript:alert(1)"
                                << "";
        QTest::newRow("script, tab inside") << "java\tscript:alert(1)"
                                            << "";
        QTest::newRow("data") << "data:text/html,<script>"
                              << "";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void linkAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, safe);
        QCOMPARE(SafeLinkAddress(address), safe);
        // A refused address must leave the link without any href in the page.
        if (safe.isEmpty() && !address.isEmpty())
            QVERIFY(!body(u"^url^"_s + address + u"^t^"_s).contains(u"href"_s));
    }

    void documentRunsNoScript()
    {
        // The document has a doctype, a UTF-8 meta, a policy whose default source is 'none', and
        // no script element.
        const QString html = PageToSiteHtml(u"^bolder^x"_s);
        QVERIFY(html.startsWith(u"<!DOCTYPE html>"_s));
        QVERIFY(html.contains(u"<meta charset=\"utf-8\">"_s));
        QVERIFY(html.contains(u"default-src 'none'"_s));
        QVERIFY(!html.contains(u"<script"_s));
    }

    // The UTF-8 document is written directly, piece by piece: the bytes must be those of the whole
    // text converted at once, where a character's halves meet across pieces or stand alone.
    void utf8Bytes_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QByteArray>("body");
        // The two halves of U+1F600, the same character the first row writes whole.
        const QChar high(0xD83D), low(0xDE00);
        QTest::newRow("pair") << u"a\U0001F600b"_s
                              << QByteArray("a\xF0\x9F\x98\x80"
                                            "b");
        // Breaks are removed before encoding, so halves separated by a line break join into one
        // four-byte character.
        QTest::newRow("pair across a line break") << u"a"_s + high + u"\r\n"_s + low + u"b"_s
                                                  << QByteArray("a\xF0\x9F\x98\x80"
                                                                "b");
        // A half standing alone is written as '?', here before the escaped '&'.
        QTest::newRow("half before an entity") << u"x"_s + high + u"&y"_s << QByteArray("x?&amp;y");
        // The link tag stands between the halves, so neither has its partner and each becomes '?'.
        QTest::newRow("halves split by a tag") << u"^url^http://a^"_s + high + u"^"_s + low
                                               << QByteArray("<a href=\"http://a\">?</a>?");
        // NUL is written as U+FFFD, three bytes.
        QTest::newRow("NUL") << u"x"_s + QChar(0) + u"y"_s << QByteArray("x\xEF\xBF\xBDy");
        // "\u017F" (long s) folds to "s" in Unicode only: no colour, and the tag stays as typed.
        QTest::newRow("colour by case folding")
            << u"^left:#\u017Filver:#aBcDeF^\u0442"_s
            << QByteArray("^left:#\xC5\xBFilver:#aBcDeF^\xD1\x82");
    }

    void utf8Bytes()
    {
        QFETCH(QString, page);
        QFETCH(QByteArray, body);
        const QByteArray html = PageToSiteHtmlUtf8(page);
        QCOMPARE(bodyOf(html), body);
        // The bytes written directly must equal the text document converted to UTF-8 all at once.
        QCOMPARE(html, PageToSiteHtml(page).toUtf8());
    }
};

// Runs the slots without creating any application object.
QTEST_APPLESS_MAIN(SiteViewTest)
#include "tst_site_view.moc"
