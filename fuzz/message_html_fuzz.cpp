// Fuzzes message-to-HTML against the plain rule, written here the slow and obvious way: split
// the message into lines, join them with CR LF, replace each row's tag text by restarting the
// search at the start after every replacement, split again, add the head and tail lines. Also:
// a message cut after line feeds converts piece by piece into the same lines, and ReplaceAll
// with any pattern of the table's kind equals the restart rule.
#include "fuzz_support.h"

#include "markup/message_html.h"

using namespace markup;
using namespace Qt::StringLiterals;
using fuzz::check;

namespace {

// The leftmost occurrence is replaced and the search starts again at the start of the text.
QString restartingReplace(QString text, const QString &pattern, const QString &replacement)
{
    for (qsizetype at = text.indexOf(pattern); at >= 0; at = text.indexOf(pattern))
        text.replace(at, pattern.size(), replacement);
    return text;
}

// CR LF, a lone CR or a lone LF ends a line; a break at the very end adds no empty line.
QStringList lines(const QString &text)
{
    QStringList out;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            out.append(line);
            line.clear();
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            line += text[i];
        }
    }
    if (!line.isEmpty())
        out.append(line);
    return out;
}

QStringList plainRule(const QString &message)
{
    QString text;
    for (const QString &line : lines(message))
        text += line + u"\r\n"_s;
    // The table itself is pinned row by row by the unit tests; here the way it is applied is.
    for (const auto &[tag, html] : MessageReplacements())
        text = restartingReplace(text, tag, html);
    return QStringList{u"<html>"_s, u"<head><title>Message</title></head>"_s, u"<body>"_s} +
           lines(text) + QStringList{u"</body>"_s, u"</html>"_s};
}

QString shown(const QStringList &page)
{
    return page.join(u"\\n"_s);
}

// A pattern framed by carets with none inside, and a replacement that is not empty, holds no
// caret and holds a character the pattern does not: both taken from the message.
void checkReplaceAll(const QString &message)
{
    const qsizetype open = message.indexOf(u'^');
    const qsizetype close = open < 0 ? -1 : message.indexOf(u'^', open + 1);
    if (close < 0)
        return;
    const QString pattern = message.mid(open, close - open + 1);
    static const QChar extras[] = {u'<', u'>', u'\x01'};
    QString replacement = message.mid(close + 1, 8);
    replacement.remove(u'^');
    const auto extra = std::find_if(std::begin(extras), std::end(extras),
                                    [&](QChar c) { return !pattern.contains(c); });
    if (extra == std::end(extras))
        return;
    replacement += *extra;
    check(ReplaceAll(message, pattern, replacement) ==
              restartingReplace(message, pattern, replacement),
          "ReplaceAll equals the restart rule", message, pattern + u" -> "_s + replacement);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString message = fuzz::textOf(data, size);
    const QStringList page = MessageToHtml(message);
    const QStringList expected = plainRule(message);
    check(page == expected, "message-to-HTML equals the plain rule", message,
          shown(page) + u"  expected  "_s + shown(expected));

    // Cut after every n-th line feed, n from the message's length.
    const int every = 1 + int(message.size() % 3);
    QStringList pieces = MessagePageHead();
    qsizetype from = 0;
    int feeds = 0;
    for (qsizetype i = 0; i < message.size(); ++i) {
        if (message[i] == u'\n' && ++feeds % every == 0) {
            AppendMessageLines(QStringView(message).mid(from, i + 1 - from), pieces);
            from = i + 1;
        }
    }
    AppendMessageLines(QStringView(message).mid(from), pieces);
    pieces += MessagePageTail();
    check(pieces == page, "a message converts piece by piece as a whole", message, shown(pieces));

    checkReplaceAll(message);
    return 0;
}
