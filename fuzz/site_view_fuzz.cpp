// Fuzzes the site view: whatever the page, the HTML is valid UTF-8 with the same head, holds
// only the elements and attributes the view writes (no event handler, no style or address of
// another kind, links only to web and mail addresses, pictures only from the image store and
// only when allowed), nests well, shows text without tags as typed, grows linearly, and is the
// same as the HTML of the page's one-line form.
#include "fuzz_support.h"

#include "markup/site.h"
#include "markup/site_view.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

using namespace markup;
using namespace Qt::StringLiterals;
using fuzz::check;

namespace {

// At most this many bytes of HTML per character of the page, beyond the head: the densest
// tags (an alignment reopening every style, a picture with its caption) write about 30.
constexpr qsizetype BytesPerCharacter = 40;

// The elements of the body and the attributes each may have.
const QHash<QString, QSet<QString>> &allowedElements()
{
    static const QHash<QString, QSet<QString>> allowed = {
        {u"div"_s, {u"style"_s, u"class"_s}},
        {u"span"_s, {u"style"_s, u"class"_s}},
        {u"a"_s, {u"href"_s}},
        {u"img"_s, {u"class"_s, u"src"_s, u"alt"_s, u"width"_s, u"style"_s}},
        {u"br"_s, {}},
        {u"hr"_s, {}},
    };
    return allowed;
}

bool isVoid(const QString &element)
{
    return element == u"br" || element == u"hr" || element == u"img";
}

const QString &colorPattern()
{
    static const QString pattern =
        u"(?:aqua|black|blue|fuchsia|gray|green|lime|maroon|navy|olive|purple|red|silver|teal|"
        "white|yellow|#[0-9A-F]{6})"_s;
    return pattern;
}

bool allowedClass(QStringView value)
{
    static const QRegularExpression word(
        u"^(?:pic|pic-off|badlink|run|run-(?:scroll|slide|alternate)-(?:left|right)|"
        "t-(?:bolder|bold|italic|underline|line-throught|overline|normal|lighter|blink|serif|"
        "arial))$"_s);
    const QList<QStringView> words = value.split(u' ');
    return std::all_of(words.begin(), words.end(),
                       [](QStringView w) { return word.match(w).hasMatch(); });
}

bool allowedStyle(QStringView value)
{
    static const QRegularExpression declaration(
        u"^(?:text-align:(?:left|center|right|justify)|background:"_s + colorPattern() +
        u"|color:"_s + colorPattern() +
        u"|animation-duration:[0-9]+(?:\\.[0-9])?s|max-width:100%)$"_s);
    const QList<QStringView> declarations = value.split(u';');
    return std::all_of(declarations.begin(), declarations.end(),
                       [](QStringView d) { return declaration.match(d).hasMatch(); });
}

// The entities the view writes for typed text.
QString decodeEntities(QStringView text)
{
    QString out = text.toString();
    out.replace(u"&lt;"_s, u"<"_s)
        .replace(u"&gt;"_s, u">"_s)
        .replace(u"&quot;"_s, u"\""_s)
        .replace(u"&#39;"_s, u"'"_s)
        .replace(u"&amp;"_s, u"&"_s);
    return out;
}

// An address a link may open: what the engine's address parser reads as an http, https, ftp or
// mailto address (it drops blanks and controls around it, and tabs and line breaks within it).
bool allowedHref(QStringView value)
{
    QString address = decodeEntities(value);
    address.remove(u'\t').remove(u'\n').remove(u'\r');
    while (!address.isEmpty() && address.front().unicode() <= 0x20)
        address.remove(0, 1);
    // The scheme: ASCII letters before the first colon, compared in lower case.
    const qsizetype colon = address.indexOf(u':');
    if (colon <= 0)
        return false;
    QString scheme;
    for (const QChar c : QStringView(address).left(colon)) {
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
        scheme += QChar(c.unicode() | 0x20);
    }
    return scheme == u"http" || scheme == u"https" || scheme == u"ftp" || scheme == u"mailto";
}

bool allowedValue(const QString &element, const QString &attribute, QStringView value)
{
    if (attribute == u"class")
        return allowedClass(value);
    if (attribute == u"style")
        return allowedStyle(value);
    if (attribute == u"href")
        return allowedHref(value);
    if (attribute == u"src") {
        static const QRegularExpression store(u"^"_s +
                                              QRegularExpression::escape(site::imageStoreHost()) +
                                              u"/origin/[0-9]{10}/origin\\.jpg$"_s);
        return element == u"img" && store.match(value).hasMatch();
    }
    if (attribute == u"width")
        return !value.isEmpty() && std::all_of(value.begin(), value.end(),
                                               [](QChar c) { return c >= u'0' && c <= u'9'; });
    return true; // alt: escaped text, checked with all text
}

// Typed text in the body: no markup characters but the entities the view writes.
void checkText(QStringView text, QStringView html)
{
    static const QRegularExpression entity(u"^&(?:amp|lt|gt|quot|#39);"_s);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        check(c != u'>' && c != u'"' && c != u'\'', "typed text is escaped", text, html);
        if (c == u'&')
            check(entity.match(text.mid(i)).hasMatch(), "an ampersand starts an entity", text,
                  html);
    }
}

// Reads the body's elements: only those allowed, well nested; returns the text without tags.
QString checkBody(QStringView body, bool images)
{
    static const QRegularExpression tagForm(u"^<(/?)([a-z]+)((?: [a-z]+=\"[^\"<>]*\")*)>"_s);
    static const QRegularExpression attributeForm(u" ([a-z]+)=\"([^\"<>]*)\""_s);
    QStringList open;
    QString text;
    qsizetype i = 0;
    while (i < body.size()) {
        const qsizetype lt = body.indexOf(u'<', i);
        const QStringView piece = body.mid(i, (lt < 0 ? body.size() : lt) - i);
        checkText(piece, body);
        text += piece;
        if (lt < 0)
            break;
        const QRegularExpressionMatch tag = tagForm.match(body.mid(lt));
        check(tag.hasMatch(), "markup is well formed", body.mid(lt, 80));
        const QString element = tag.captured(2);
        check(allowedElements().contains(element), "only allowed elements", body.mid(lt, 80));
        check(images || element != u"img", "no picture when pictures are off", body.mid(lt, 80));
        if (tag.capturedLength(1) > 0) {
            check(!open.isEmpty() && open.takeLast() == element, "end tags match", body.mid(lt, 80),
                  body);
        } else {
            QSet<QString> seen;
            auto attributes = attributeForm.globalMatch(tag.capturedView(3));
            while (attributes.hasNext()) {
                const QRegularExpressionMatch attribute = attributes.next();
                const QString name = attribute.captured(1);
                check(allowedElements()[element].contains(name) && !seen.contains(name),
                      "only allowed attributes, once each", body.mid(lt, 120));
                seen.insert(name);
                check(allowedValue(element, name, attribute.capturedView(2)),
                      "attribute values are of their kind", body.mid(lt, 200));
                if (name == u"alt")
                    checkText(attribute.capturedView(2), body);
            }
            if (element == u"div")
                check(!open.contains(u"span"_s) && !open.contains(u"a"_s),
                      "no block inside inline text", body.mid(lt, 80), body);
            if (element == u"a")
                check(!open.contains(u"a"_s), "no link inside a link", body.mid(lt, 80), body);
            if (!isVoid(element))
                open.append(element);
        }
        i = lt + tag.capturedLength(0);
    }
    check(open.isEmpty(), "every element is closed", open.join(u' '), body);
    return decodeEntities(text);
}

void checkPage(const QString &page, bool images)
{
    SiteViewOptions options;
    options.images = images;
    const QByteArray html = PageToSiteHtmlUtf8(page, options);
    static const QByteArray emptyHtml[2] = {PageToSiteHtmlUtf8({},
                                                               [] {
                                                                   SiteViewOptions o;
                                                                   o.images = false;
                                                                   return o;
                                                               }()),
                                            PageToSiteHtmlUtf8({}, {})};
    const QByteArray &empty = emptyHtml[images];
    const qsizetype headSize = empty.indexOf("<body>") + 6;

    const QString text = QString::fromUtf8(html);
    check(text.toUtf8() == html, "the HTML is valid UTF-8", page);
    check(html.startsWith(empty.left(headSize)), "the head never depends on the page", page);
    check(html.endsWith("</body></html>\n"), "the document ends with its body", page);
    check(html.size() <= empty.size() + BytesPerCharacter * page.size(),
          "the HTML grows linearly with the page", page,
          QString::number(html.size()) + u" bytes for "_s + QString::number(page.size()));

    const QString body = text.mid(headSize, text.size() - headSize - 15);
    const QString shown = checkBody(body, images);

    // Text without tags is shown whole, lines joined, as the engine receives it: a NUL as the
    // replacement character, half a surrogate pair as "?".
    if (!page.contains(u'^')) {
        QString joined;
        for (qsizetype i = 0; i < page.size(); ++i) {
            const QChar c = page[i];
            if (c == u'\r' || c == u'\n')
                continue;
            if (c.isHighSurrogate() && i + 1 < page.size() && page[i + 1].isLowSurrogate())
                joined += page.mid(i++, 2);
            else if (c.isSurrogate())
                joined += u'?';
            else
                joined += c.isNull() ? QChar(QChar::ReplacementCharacter) : c;
        }
        check(shown == joined, "text without tags is shown as typed", page, shown);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString page = fuzz::textOf(data, size);
    checkPage(page, true);
    checkPage(page, false);
    // The site receives the page joined into one line, and shows it so.
    QString oneLine = page;
    oneLine.remove(u'\r').remove(u'\n');
    check(PageToSiteHtmlUtf8(page) == PageToSiteHtmlUtf8(oneLine), "a page looks as its one line",
          page);
    // Each line on its own as a link address: the address is refused or of an allowed kind.
    for (const QStringView line : QStringView(page).split(u'\n')) {
        const QString safe = SafeLinkAddress(line);
        check(safe.isEmpty() || allowedHref(safe), "a link address is refused or safe", line, safe);
    }
    return 0;
}
