// Fuzzes the tag reader and checker. Any text: the tokens cover each line exactly, each problem
// lies within one token, text holds a caret exactly when it holds a problem, a tag that reads
// obeys the tag rules (checked here with rules of our own), and the command line's report lists
// every problem. Inputs starting with a byte below 0x10 instead build one tag with a builder
// from well-formed arguments, which must read back as that tag with those arguments and no
// problem.
#include "fuzz_support.h"

#include "markup/tag_grammar.h"
#include "markup/tags.h"

#include <QRegularExpression>

#include <fuzzer/FuzzedDataProvider.h>

using namespace markup;
using namespace Qt::StringLiterals;
using fuzz::check;

namespace {

// Empty text is refused, and only the ASCII digits '0' to '9' count, so other Unicode digits fail;
// picture numbers, widths, durations and reference numbers are all checked with it.
bool isAsciiDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// ASCII letters compared without case; any other character only as itself.
bool sameWordAscii(QStringView a, QStringView b)
{
    // Different lengths can never match, which also keeps the index loop below within both views.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        // Only A to Z fold, by adding 32: "Red" and "rED" both become "red", while a non-ASCII
        // letter must match exactly.
        if (x >= 'A' && x <= 'Z')
            x += 32;
        if (y >= 'A' && y <= 'Z')
            y += 32;
        if (x != y)
            return false;
    }
    return true;
}

// A linear scan that returns on the first match; an empty list gives false.
bool isOneOf(QStringView word, std::initializer_list<QStringView> words)
{
    for (const QStringView w : words) {
        if (sameWordAscii(word, w))
            return true;
    }
    return false;
}

// The same sixteen names serve isColor and Arguments::color, so every colour the builder mode
// writes is one that isColor accepts.
const std::initializer_list<QStringView> colorNames = {
    u"aqua", u"black", u"blue",   u"fuchsia", u"gray",   u"green", u"lime",  u"maroon",
    u"navy", u"olive", u"purple", u"red",     u"silver", u"teal",  u"white", u"yellow"};

// Six hexadecimal digits or one of the sixteen colour names, in any case.
bool isColor(QStringView text)
{
    // No '#' prefix is allowed: "00ff7A" matches, but "#00ff7A" has seven characters and fails.
    static const QRegularExpression hex(u"^[0-9A-Fa-f]{6}$"_s);
    return hex.match(text).hasMatch() || isOneOf(text, colorNames);
}

// A view that is empty or lies inside `within`.
bool inside(QStringView part, QStringView within)
{
    // An empty view counts as inside, so an absent argument or caption passes whatever its data
    // pointer is.
    if (part.isEmpty())
        return true;
    // The test compares addresses, so the part must be a view into the same buffer as the tag. For
    // example, a tag at characters 5 to 12 with an argument at 7 to 9 passes.
    return part.data() >= within.data() &&
           part.data() + part.size() <= within.data() + within.size();
}

void checkGoodTag(QStringView line, const TagToken &token)
{
    // Called for every token that is not Text; `text` is the tag's own characters.
    const QStringView text = line.mid(token.start, token.length);
    // The rule is dereferenced below, so a tag without a rule is reported here first.
    check(token.rule != nullptr, "a tag that reads well has a rule", text);
    check(text.size() >= 2 && text.front() == u'^' && text.back() == u'^',
          "a tag starts and ends with a caret", text);
    for (const QStringView arg : token.args)
        check(inside(arg, text), "a tag's parts lie inside the tag", text);
    for (const QStringView part : {token.image.number, token.image.width, token.image.caption})
        check(inside(part, text), "a picture's parts lie inside the tag", text);

    const TagRule &rule = *token.rule;
    // A line format is judged by its alignment word and two colours alone, before and instead of
    // the shape switch.
    if (token.kind == TagToken::LineFormat) {
        check(isOneOf(rule.word, {u"left", u"center", u"right", u"justify"}),
              "a line format has an alignment", text);
        check(isColor(token.args[0]) && isColor(token.args[1]), "a line format's colours", text);
        return;
    }
    // Simple shapes compare the whole text with the rule's word, case included, so "^BOLD^" read
    // by the bold rule would fail.
    switch (rule.shape) {
    case TagShape::Style:
    case TagShape::Alignment:
    case TagShape::Cancel:
    case TagShape::Standalone:
        check(text == u'^' + rule.word.toString() + u'^', "a simple tag is its word", text);
        break;
    case TagShape::Link:
        check(text.startsWith(u"^url^"), "a link starts with ^url^", text);
        check(!token.args[0].isEmpty(), "a link has an address", text);
        // A set picture format marks an image link; its number must then be digits.
        if (token.image.format)
            check(isAsciiDigits(token.image.number), "an image link's number", text);
        break;
    case TagShape::MemberRef:
        check(text.startsWith(u"^u:") && !token.args[0].isEmpty(), "a member reference", text);
        break;
    case TagShape::NumberRef:
        check(isAsciiDigits(token.args[0]), "a reference's number", text);
        break;
    // The picture's format must be the very rule that matched, not merely an equal one.
    case TagShape::Image:
        check(token.image.format == &rule && isAsciiDigits(token.image.number),
              "a picture's number", text);
        if (token.image.hasWidth)
            check(isAsciiDigits(token.image.width), "a picture's width", text);
        break;
    // Arguments 0 to 4 are type, colour, direction, duration and colour; argument 5 is the shown
    // text and is checked only with other text.
    case TagShape::RunningLine:
        check(isOneOf(token.args[0], {u"scroll", u"slide", u"alternate"}), "a running line's type",
              text);
        check(isColor(token.args[1]) && isColor(token.args[4]), "a running line's colours", text);
        check(isOneOf(token.args[2], {u"left", u"right"}), "a running line's direction", text);
        check(isAsciiDigits(token.args[3]), "a running line's duration", text);
        break;
    // These shapes belong to words inside a running line, so a token carrying one fails outright.
    case TagShape::RunType:
    case TagShape::RunDirection:
        fuzz::fail("a running line's word is never a tag of its own", text);
    }
}

// The checks on one line; returns its problem count.
qsizetype checkLine(QStringView line)
{
    QList<TagToken> tokens;
    QList<TagProblem> problems;
    ReadLine(line, &tokens, &problems);

    // The tokens cover the line, in order, without gaps or overlaps.
    qsizetype at = 0;
    // `at` is the start the next token must have. For "a^b^" read as [0,1) and [1,4), `at` ends at
    // 4, the line's size.
    for (const TagToken &token : tokens) {
        check(token.start == at && token.length > 0, "tokens cover the line in order", line);
        at += token.length;
    }
    check(at == line.size(), "tokens reach the end of the line", line);
    // A caret-free line must read as one Text token, or none if empty, and give no problem.
    const qsizetype carets = line.count(u'^');
    check(tokens.size() <= 2 * carets + 1, "at most two tokens a caret", line);
    check(problems.size() <= 3 * carets, "at most three problems a caret", line);

    // Every problem lies within one token: mostly text shown as typed (a tag that does not
    // read), or a tag that reads but names nothing. Text holds a caret exactly when it holds a
    // problem.
    QList<int> problemsIn(tokens.size(), 0);
    for (const TagProblem &problem : problems) {
        check(problem.column >= 0 && problem.length >= 1 &&
                  problem.column + problem.length <= line.size(),
              "a problem lies within its line", line);
        // Tokens are contiguous and in order, so this finds the first token ending after the
        // problem's column. Tokens [0,3) and [3,8) with a problem at column 4, length 2, give i =
        // 1, and 6 <= 8 passes.
        qsizetype i = 0;
        while (i < tokens.size() && tokens[i].start + tokens[i].length <= problem.column)
            ++i;
        check(i < tokens.size() &&
                  problem.column + problem.length <= tokens[i].start + tokens[i].length,
              "a problem lies within one token", line);
        // These counts tie problems to tokens for the caret rule checked below.
        ++problemsIn[i];
        // Kinds are compared with the enum's KindCount, so a kind outside the enum's range is
        // caught.
        check(int(problem.kind) >= 0 && int(problem.kind) < TagProblem::KindCount,
              "a problem has a known kind", line);
    }
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const TagToken &token = tokens[i];
        if (token.kind == TagToken::Text) {
            const bool caret = line.mid(token.start, token.length).contains(u'^');
            check(caret == (problemsIn[i] > 0),
                  "text holds a caret exactly when it holds a problem",
                  line.mid(token.start, token.length));
        } else {
            checkGoodTag(line, token);
        }
    }
    // The count is summed over all lines by checkText and compared with the report's length.
    return problems.size();
}

// The command line's report: one line per problem, "NAME:LINE:COLUMN: message".
void checkReport(QStringView text, qsizetype problemCount, int lineCount)
{
    // The file name "p.mv" is matched below with its dot escaped.
    const QString report = CheckReport(text, u"p.mv"_s);
    // Empty parts are skipped so a trailing line feed adds no report line.
    const QList<QStringView> lines = QStringView(report).split(u'\n', Qt::SkipEmptyParts);
    check(lines.size() == problemCount, "the report lists every problem once", report);
    // The pattern requires a non-blank character after ": ", so a report line whose message starts
    // with a blank fails.
    static const QRegularExpression form(u"^p\\.mv:([0-9]+):([0-9]+): \\S"_s);
    for (const QStringView line : lines) {
        const QRegularExpressionMatch match = form.match(line);
        check(match.hasMatch(), "a report line names the file, line and column", line);
        const int number = match.capturedView(1).toInt();
        // Line numbers count from 1 and must name a line ForEachLine actually passed.
        check(number >= 1 && number <= lineCount, "a report line names a line of the text", line);
        check(match.capturedView(2).toInt() >= 1, "columns count from 1", line);
    }
}

void checkText(const QString &text)
{
    qsizetype problemCount = 0;
    int lineCount = 0;
    // Indices must arrive consecutively from 0, and no line may keep a CR or LF.
    ForEachLine(text, [&](int index, QStringView line) {
        check(index == lineCount && !line.contains(u'\n') && !line.contains(u'\r'),
              "lines are split at every break", line);
        ++lineCount;
        problemCount += checkLine(line);
    });
    // The report is checked only after every line, since it needs the total problem count and line
    // count.
    checkReport(text, problemCount, lineCount);
}

// Builder mode: well-formed arguments from the fuzzer's bytes.
class Arguments
{
public:
    // Holds a reference to the provider, so it must not outlive it; each call consumes bytes, so
    // the order of calls in checkBuilt decides which value comes from which bytes.
    explicit Arguments(FuzzedDataProvider &data) : m_data(data) {}

    // Typed text without carets or line breaks; `nonEmpty` makes it at least one character.
    QString text(bool nonEmpty)
    {
        // At most 40 bytes; QString::fromUtf8 turns invalid UTF-8 into replacement characters
        // rather than failing.
        const std::string bytes = m_data.ConsumeRandomLengthString(40);
        QString s = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        // Removing carets and breaks keeps the text from opening another tag or ending the line.
        s.remove(u'^').remove(u'\r').remove(u'\n');
        if (nonEmpty && s.isEmpty())
            s = u"x"_s;
        return s;
    }
    // One leading digit plus 0 to 9 more gives 1 to 10 digits; leading zeros such as "007" are
    // possible.
    QString number()
    {
        // At most ten digits: a longer picture number has no address in the store.
        QString s = QString::number(m_data.ConsumeIntegral<uint8_t>() % 10);
        const int more = m_data.ConsumeIntegralInRange(0, 9);
        for (int i = 0; i < more; ++i)
            s += QChar(u'0' + m_data.ConsumeIntegral<uint8_t>() % 10);
        return s;
    }
    // A word as typed: each ASCII letter in either case.
    QString word(std::initializer_list<QStringView> words, bool anyCase)
    {
        // The fuzzer's bytes choose an index into the word list.
        QString w =
            std::data(words)[m_data.ConsumeIntegralInRange<size_t>(0, words.size() - 1)].toString();
        // Each character may be uppercased; characters without case, such as '-', stay as they
        // are.
        if (anyCase) {
            for (QChar &c : w) {
                if (m_data.ConsumeBool())
                    c = c.toUpper();
            }
        }
        return w;
    }
    QString color()
    {
        // Half the time a named colour in mixed case, otherwise six characters from 22 choices,
        // e.g. byte 30 gives 30 % 22 = 8, the digit '8'.
        if (m_data.ConsumeBool())
            return word(colorNames, true);
        static const char digits[] = "0123456789ABCDEFabcdef";
        QString s;
        for (int i = 0; i < 6; ++i)
            s += QLatin1Char(digits[m_data.ConsumeIntegral<uint8_t>() % 22]);
        return s;
    }
    // Formats stay in lower case.
    QString format() { return word({u"jpg", u"jpeg", u"gif", u"png"}, false); }
    bool flag() { return m_data.ConsumeBool(); }

private:
    FuzzedDataProvider &m_data;
};

// A link's text that is a picture's head would make it an image link.
bool looksLikePicture(const QString &text)
{
    // "png123" or "jpgo5" would read as a picture head, which is why case 1 prepends '_' to such
    // text.
    static const QRegularExpression head(u"^(jpg|jpeg|gif|png)o?[0-9]+$"_s);
    return head.match(text).hasMatch();
}

// What a built tag must read back as.
struct Expected
{
    // Defaults are a plain tag and empty strings; unused arguments must read back empty.
    TagToken::Kind kind = TagToken::Tag;
    QString word;
    QString args[6];
    QString number, width, caption;
};

void checkBuilt(const uint8_t *data, size_t size)
{
    FuzzedDataProvider provider(data, size);
    Arguments args(provider);
    // Nine cases; 8 falls to the default branch, the line format.
    const int which = provider.ConsumeIntegral<uint8_t>() % 9;
    const QString before = args.text(false);
    Expected want;
    QString tag;
    switch (which) {
    case 0:
        want.word = args.word({u"bolder", u"bold", u"italic", u"underline", u"line-throught",
                               u"overline", u"normal", u"lighter", u"blink", u"serif", u"arial",
                               u"n", u"left", u"center", u"right", u"justify", u"br", u"hr"},
                              false);
        tag = StyleTag(want.word);
        break;
    case 1:
        want.word = u"url"_s;
        want.args[0] = args.text(false) + u'x'; // never blank, never a bare scheme
        want.args[1] = args.text(false);
        if (looksLikePicture(want.args[1]))
            want.args[1].prepend(u'_');
        tag = LinkTag(want.args[0], want.args[1]);
        break;
    case 2: {
        want.word = u"url"_s;
        want.args[0] = args.text(false) + u'x';
        const QString format = args.format();
        const bool natural = args.flag();
        want.number = args.number();
        want.caption = args.text(false);
        // The second argument joins format, optional "o" and number, e.g. "png" + "o" + "42" =
        // "pngo42".
        want.args[1] = format + (natural ? u"o"_s : QString()) + want.number;
        tag = ImageLinkTag(want.args[0], format, natural, want.number, want.caption);
        break;
    }
    case 3:
        want.word = u"u"_s;
        want.args[0] = args.text(false) + u'x';
        tag = UserLinkTag(want.args[0]);
        break;
    case 4: {
        want.args[0] = args.number();
        // The number builders for sections, files and articles carry the words "r", "f" and "text"
        // respectively.
        const int kind = provider.ConsumeIntegralInRange(0, 2);
        tag = kind == 0   ? SectionLinkTag(want.args[0])
              : kind == 1 ? FileLinkTag(want.args[0])
                          : ArticleLinkTag(want.args[0]);
        want.word = kind == 0 ? u"r"_s : kind == 1 ? u"f"_s : u"text"_s;
        break;
    }
    case 5:
    case 6: {
        const QString format = args.format();
        const bool natural = args.flag();
        // A picture's word is its format, with "o" when `natural` is set, e.g. "gifo".
        want.word = format + (natural ? u"o"_s : QString());
        want.number = args.number();
        if (which == 6)
            want.width = args.number();
        want.caption = args.text(false);
        tag = which == 5 ? ImageTag(format, natural, want.number, want.caption)
                         : SizedImageTag(format, natural, want.number, want.width, want.caption);
        break;
    }
    case 7:
        want.word = u"run"_s;
        // The type and direction may come in any case, and the reader must keep that case in the
        // arguments.
        want.args[0] = args.word({u"Scroll", u"Slide", u"Alternate"}, true);
        want.args[1] = args.color();
        want.args[2] = args.word({u"left", u"right"}, true);
        want.args[3] = args.number();
        want.args[4] = args.color();
        want.args[5] = args.text(false);
        tag = RunningLineTag(want.args[0], want.args[1], want.args[2], want.args[3], want.args[4],
                             want.args[5]);
        break;
    default:
        want.kind = TagToken::LineFormat;
        want.word = args.word({u"left", u"center", u"right", u"justify"}, false);
        want.args[0] = args.color();
        want.args[1] = args.color();
        // The fourth argument is passed empty.
        tag = LineFormatTag(want.word, want.args[0], want.args[1], {});
        break;
    }

    // The tag sits between two stretches of typed text, either of which may be empty.
    const QString line = before + tag + args.text(false);
    QList<TagToken> tokens;
    QList<TagProblem> problems;
    ReadLine(line, &tokens, &problems);
    check(problems.isEmpty(), "a built tag has no problem", line);
    // Non-empty text before the tag reads as one Text token, so the tag is then token 1.
    const qsizetype first = before.isEmpty() ? 0 : 1;
    // This makes sure tokens[first] exists before it is read.
    check(tokens.size() > first, "a built tag is read", line);
    const TagToken &got = tokens[first];
    check(got.kind == want.kind && got.start == before.size() && got.length == tag.size(),
          "a built tag is read as one tag", line);
    check(got.rule && got.rule->word == want.word, "a built tag keeps its word", line);
    // All six slots are compared, so an unused slot must read back empty.
    for (int i = 0; i < 6; ++i)
        check(got.args[i] == want.args[i], "a built tag keeps its arguments", line);
    // Only case 6 sets a width, and hasWidth must hold exactly then.
    check(got.image.number == want.number && got.image.width == want.width &&
              got.image.caption == want.caption && got.image.hasWidth == !want.width.isEmpty(),
          "a built picture keeps its number, width and caption", line);
    // The built line must also pass every check on arbitrary text.
    checkText(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A first byte below 0x10 selects builder mode and is not passed on to it.
    if (size > 0 && data[0] < 0x10)
        checkBuilt(data + 1, size - 1);
    else
        checkText(fuzz::textOf(data, size));
    return 0;
}
