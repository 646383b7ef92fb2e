/*
 * Splits one line of caret-tag markup into tokens of plain text and tags, and collects the
 * problems of the tags the site cannot read. ReadLine clears both lists and runs a LineReader,
 * which pairs carets and picks a reading by the tag's head: heads with colons go to readFields,
 * bare words to FindRule, and word-plus-number heads to readNumbered. Problems are either faults
 * or notices. A fault turns the tag back into typed text by dropping the tokens added for it,
 * while a notice keeps the tag. CheckReport runs ReadLine over each line and formats every problem
 * through ProblemMessage's templates.
 */
#include "markup/tag_grammar.h"

#include "markup/keywords.h"
#include "markup/site.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace markup {

using namespace Qt::Literals::StringLiterals;

// The table is a function-local static that is never changed, so the TagRule pointers that
// FindRule, readNumbered and the tokens hold stay valid for the whole run.
const QList<TagRule> &TagGrammar()
{
    // The keyword list, word by word, with what the builders make of each word.
    static const QList<TagRule> rules = {
        {u"br", TagShape::Standalone, u"^br^", {}},
        {u"u", TagShape::MemberRef, u"^u:LOGIN^", {}},
        {u"r", TagShape::NumberRef, u"^rNUMBER^", {}},
        {u"f", TagShape::NumberRef, u"^fNUMBER^", {}},
        {u"url", TagShape::Link, u"^url^ADDRESS^TEXT^", {}},
        {u"run",
         TagShape::RunningLine,
         u"^run:TYPE:BACKGROUND:DIRECTION:DURATION:COLOUR^TEXT^",
         {}},
        {u"scroll", TagShape::RunType, u"^run:TYPE:BACKGROUND:DIRECTION:DURATION:COLOUR^TEXT^", {}},
        {u"slide", TagShape::RunType, u"^run:TYPE:BACKGROUND:DIRECTION:DURATION:COLOUR^TEXT^", {}},
        {u"alternate",
         TagShape::RunType,
         u"^run:TYPE:BACKGROUND:DIRECTION:DURATION:COLOUR^TEXT^",
         {}},
        {u"left",
         TagShape::RunDirection,
         u"^run:TYPE:BACKGROUND:DIRECTION:DURATION:COLOUR^TEXT^",
         {}},
        {u"right",
         TagShape::RunDirection,
         u"^run:TYPE:BACKGROUND:DIRECTION:DURATION:COLOUR^TEXT^",
         {}},
        {u"jpg", TagShape::Image, u"^jpgNUMBER^CAPTION^", {}},
        {u"jpeg", TagShape::Image, u"^jpegNUMBER^CAPTION^", {}},
        {u"gif", TagShape::Image, u"^gifNUMBER^CAPTION^", {}},
        {u"png", TagShape::Image, u"^pngNUMBER^CAPTION^", {}},
        {u"jpgo", TagShape::Image, u"^jpgoNUMBER^CAPTION^", {}},
        {u"jpego", TagShape::Image, u"^jpegoNUMBER^CAPTION^", {}},
        {u"gifo", TagShape::Image, u"^gifoNUMBER^CAPTION^", {}},
        {u"pngo", TagShape::Image, u"^pngoNUMBER^CAPTION^", {}},
        {u"hr", TagShape::Standalone, u"^hr^", {}},
        {u"left", TagShape::Alignment, u"^left^", u"left"},
        {u"right", TagShape::Alignment, u"^right^", u"right"},
        {u"center", TagShape::Alignment, u"^center^", u"center"},
        {u"justify", TagShape::Alignment, u"^justify^", u"justify"},
        {u"n", TagShape::Cancel, u"^n^", {}},
        {u"bold", TagShape::Style, u"^bold^", u"font-weight:600"},
        {u"italic", TagShape::Style, u"^italic^", u"font-style:italic"},
        {u"underline", TagShape::Style, u"^underline^", u"text-decoration:underline"},
        {u"serif", TagShape::Style, u"^serif^", u"font-family:serif"},
        {u"arial", TagShape::Style, u"^arial^", u"font-family:Arial,sans-serif"},
        {u"text", TagShape::NumberRef, u"^textNUMBER^", {}},
        {u"bolder", TagShape::Style, u"^bolder^", u"font-weight:bold"},
        {u"lighter", TagShape::Style, u"^lighter^", u"font-weight:300"},
        {u"normal", TagShape::Style, u"^normal^", u"font-weight:normal"},
        {u"line-throught", TagShape::Style, u"^line-throught^", u"text-decoration:line-through"},
        {u"blink", TagShape::Style, u"^blink^", u"animation:rr-blink 1s step-end infinite"},
        {u"overline", TagShape::Style, u"^overline^", u"text-decoration:overline"},
    };
    return rules;
}

namespace {

// The rule of a tag word with one of the shapes, or null.
const TagRule *FindRule(QStringView word, std::initializer_list<TagShape> shapes)
{
    // Looked up for every tag of a page. The words are short and few of each length, so the
    // rules are kept by length, in the keyword list's order, and compared first by their
    // first letter: cheaper than hashing the word.
    static const auto byLength = [] {
        // Slot N holds the rules whose word has N characters, in table order. For example, slot 4
        // holds the RunDirection "left" before the Alignment "left", and the shape test picks
        // between them.
        QList<QVarLengthArray<const TagRule *, 8>> table;
        for (const TagRule &rule : TagGrammar()) {
            // Grows the table to the longest word plus one, so that word.size() is always a valid
            // index. "line-throught", at 13 characters, makes 14 slots.
            if (rule.word.size() >= table.size())
                table.resize(rule.word.size() + 1);
            table[rule.word.size()].append(&rule);
        }
        return table;
    }();
    // Stops empty or over-long words before they index the table. Because the word is not empty,
    // word.front() is defined below.
    if (word.isEmpty() || word.size() >= byLength.size())
        return nullptr;
    for (const TagRule *rule : byLength[word.size()]) {
        // The first letter rejects most candidates cheaply. memcmp then compares the UTF-16 units
        // exactly, so case matters here. If the word matches but the shape does not, the loop goes
        // on, because a later rule may have the same word with an accepted shape.
        if (rule->word.front() == word.front() &&
            std::memcmp(rule->word.utf16(), word.utf16(), word.size() * sizeof(char16_t)) == 0 &&
            std::find(shapes.begin(), shapes.end(), rule->shape) != shapes.end())
            return rule;
    }
    return nullptr;
}

} // namespace

const QList<QStringView> &ColorNames()
{
    // The sixteen colour names every browser knows.
    static const QList<QStringView> names = {
        u"aqua", u"black", u"blue",   u"fuchsia", u"gray",   u"green", u"lime",  u"maroon",
        u"navy", u"olive", u"purple", u"red",     u"silver", u"teal",  u"white", u"yellow",
    };
    return names;
}

namespace {

bool isDigits(QStringView text)
{
    // False for an empty view. Only ASCII digits count, so a field like "10" passes while "1.5" or
    // "" do not.
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool hasDigit(QStringView text)
{
    // True if any ASCII digit appears anywhere. This is how readNumbered tells a mistyped number
    // ("l23") from a plain word.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// An address or login that names nothing: blank, or a scheme alone ("http://", "mailto:").
bool isBlankReference(QStringView text)
{
    text = text.trimmed();
    const qsizetype colon = text.indexOf(u':');
    // Without a colon there is no scheme, so only blank text counts. "home" names something.
    if (colon < 0)
        return text.isEmpty();
    const QStringView scheme = text.left(colon);
    const auto schemeChar = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'+' || c == u'-' || c == u'.';
    };
    // The part before the colon must be a scheme: a letter first, then letters, digits, "+", "-"
    // or ".". "1x:" or "a b:" is not one, so such text is not treated as blank.
    if (scheme.isEmpty() || !scheme.front().isLetter() ||
        !std::all_of(scheme.begin(), scheme.end(), schemeChar))
        return false;
    const QStringView rest = text.mid(colon + 1);
    return std::all_of(rest.begin(), rest.end(), [](QChar c) { return c == u'/'; });
}

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A word of one of the shapes, compared without case (the running-line dialog writes "Scroll").
const TagRule *findWordAnyCase(QStringView word, TagShape shape)
{
    for (const TagRule &rule : TagGrammar()) {
        // A linear scan with an ASCII case-insensitive comparison, unlike FindRule's exact match.
        // It is used only for a running line's type and direction fields.
        if (rule.shape == shape && equalsIgnoringAsciiCase(rule.word, word))
            return &rule;
    }
    return nullptr;
}

QString wordsOf(TagShape shape)
{
    // Builds the list of allowed words for BadRunValue and BadAlignment messages. For Alignment it
    // joins the words in table order: "left, right, center, justify".
    QStringList words;
    for (const TagRule &rule : TagGrammar()) {
        if (rule.shape == shape)
            words.append(rule.word.toString());
    }
    return words.join(u", "_s);
}

// The rules of a shape, longest word first, so that "jpego12" is read as "jpego" + "12".
QList<const TagRule *> longestFirst(TagShape shape)
{
    QList<const TagRule *> found;
    for (const TagRule &rule : TagGrammar()) {
        if (rule.shape == shape)
            found.append(&rule);
    }
    // The stable sort keeps table order among words of equal length. The image order is therefore
    // jpego, jpeg, jpgo, gifo, pngo, then jpg, gif, png, so no shorter prefix can claim a longer
    // word.
    std::stable_sort(found.begin(), found.end(), [](const TagRule *a, const TagRule *b) {
        return a->word.size() > b->word.size();
    });
    return found;
}

// A word followed by a number, as the picture and number-reference tags write it.
struct Numbered
{
    // None means no word of the shape. Ok means the word is followed by digits, and Empty means
    // the word stands alone. BadNumber means a known word is followed by text that holds a digit
    // but is not all digits.
    enum Result { None, Ok, Empty, BadNumber };
    Result result = None;
    const TagRule *rule = nullptr;
    QStringView number;
};

// Traces: "jpg12" strips digits back to "jpg" and gives Ok with "12". "jpg" gives Empty. "jpgl23"
// finds no rule for "jpgl" and falls back to the prefix "jpg" with rest "l23", giving BadNumber.
// "jpgx" has no digit and gives None.
Numbered readNumbered(QStringView head, TagShape shape)
{
    // The common case first: a word of the shape followed by digits, or the word alone.
    qsizetype digitsFrom = head.size();
    while (digitsFrom > 0 && head[digitsFrom - 1] >= u'0' && head[digitsFrom - 1] <= u'9')
        --digitsFrom;
    if (const TagRule *rule = FindRule(head.left(digitsFrom), {shape}))
        return {digitsFrom == head.size() ? Numbered::Empty : Numbered::Ok, rule,
                head.mid(digitsFrom)};
    // "jpgl23", "r1x": meant as a number, but not one.
    static const QList<const TagRule *> images = longestFirst(TagShape::Image);
    static const QList<const TagRule *> references = longestFirst(TagShape::NumberRef);
    for (const TagRule *rule : shape == TagShape::Image ? images : references) {
        const QStringView rest = head.mid(rule->word.size());
        // Takes the first word of the shape that prefixes the head. For references, "text" is
        // tried before "r" and "f", so "text1x" gives the rest "1x".
        if (head.startsWith(rule->word) && hasDigit(rest))
            return {Numbered::BadNumber, rule, rest};
    }
    return {};
}

// Appends to the caller's lists without clearing them. m_notices counts the problems that keep
// their tag, so faults() can tell whether reading a tag added a problem that turns it into text.
class LineReader
{
public:
    LineReader(QStringView line, QList<TagToken> *tokens, QList<TagProblem> *problems)
        : m_line(line), m_tokens(tokens), m_problems(problems)
    {}

    void read()
    {
        const qsizetype size = m_line.size();
        qsizetype textStart = 0;
        qsizetype pos = 0;
        while (pos < size) {
            // The closing caret of a tag is never reused as the next opening, because pos moves
            // past the tag's end.
            const qsizetype open = nextCaret(pos);
            if (open < 0)
                break;
            const qsizetype close = nextCaret(open + 1);
            // An unclosed caret marks a problem from itself to the line's end. The rest of the
            // line, from textStart, then becomes the last text token.
            if (close < 0) {
                problem(TagProblem::OpenCaret, open, size - open, {});
                break;
            }
            // Tokens are built in place (they are large): the text before the tag and the
            // tag go in first, and come out again when the tag shows as typed text.
            const qsizetype faultsBefore = faults();
            const qsizetype tokensBefore = m_tokens->size();
            if (open > textStart)
                appendText(textStart, open);
            // readTag adds no tokens, so this reference stays valid until the tag has been read.
            TagToken &token = m_tokens->emplaceBack();
            token.start = open;
            const qsizetype end = readTag(token, open, close);
            // Trace "a^zz^b": "a" and the tag token go in, and UnknownTag is a fault. The list
            // shrinks back, and textStart stays 0, so "a^zz^b" ends up as one text token.
            if (faults() == faultsBefore) {
                // The length runs to the end that readTag returned. For ^url^A^T^ that is past the
                // text part's caret, not just past the head.
                token.length = end - open;
                textStart = end;
            } else {
                m_tokens->resize(tokensBefore);
            }
            pos = end;
        }
        if (size > textStart)
            appendText(textStart, size);
    }

private:
    void appendText(qsizetype from, qsizetype to)
    {
        TagToken &token = m_tokens->emplaceBack();
        token.start = from;
        token.length = to - from;
    }

    // Gives the column of a view into m_line. It is meaningful only for views taken from the line,
    // such as fields, args and numbers.
    qsizetype at(QStringView part) const { return part.data() - m_line.data(); }

    // The next caret at or after `from`, or -1. Tags are short, so the few characters up to
    // the next caret are looked at in place; a long run of text goes to the library's
    // vectorised search.
    qsizetype nextCaret(qsizetype from) const
    {
        // Checks at most 16 characters in place. If those reach the line's end without a caret,
        // there is none. Otherwise the search continues from there with indexOf.
        const qsizetype stop = std::min(m_line.size(), from + 16);
        for (qsizetype i = from; i < stop; ++i) {
            if (m_line[i] == u'^')
                return i;
        }
        return stop == m_line.size() ? -1 : m_line.indexOf(u'^', stop);
    }

    void problem(TagProblem::Kind kind, qsizetype column, qsizetype length, QStringView detail,
                 QStringView expected = {})
    {
        // The length is at least 1, so a problem on an empty field or a zero-length span still
        // marks one column.
        m_problems->append(
            {kind, column, qMax<qsizetype>(1, length), detail.toString(), expected.toString()});
    }
    void problemAt(TagProblem::Kind kind, QStringView part, QStringView expected = {})
    {
        problem(kind, at(part), part.size(), part, expected);
    }
    // A problem of a tag that still reads as one, though it names nothing the site has: the
    // tag is kept (the site shows it as a tag too).
    void notice(TagProblem::Kind kind, qsizetype column, qsizetype length, QStringView detail,
                QStringView expected = {})
    {
        problem(kind, column, length, detail, expected);
        // Counting the notice keeps faults() unchanged, so read() keeps the tag token.
        ++m_notices;
    }
    // The problems that leave a tag as typed text.
    qsizetype faults() const { return m_problems->size() - m_notices; }

    // Reads the parts that follow a tag's head; the position after the last one, or the end
    // of the line (with a problem) when the line holds too few carets.
    qsizetype readParts(QStringView *parts, int count, qsizetype from, qsizetype open,
                        QStringView form, bool *complete = nullptr)
    {
        // Each part runs up to the next caret. For example, after "^url^" the text "a^b^" gives
        // the parts "a" and "b" and returns the position after the second caret.
        if (complete)
            *complete = true;
        for (int i = 0; i < count; ++i) {
            const qsizetype close = nextCaret(from);
            // With too few carets, WrongParts spans from the tag to the line's end. Because that
            // is a fault, the whole rest of the line becomes text.
            if (close < 0) {
                problem(TagProblem::WrongParts, open, m_line.size() - open, {}, form);
                if (complete)
                    *complete = false;
                return m_line.size();
            }
            parts[i] = m_line.mid(from, close - from);
            from = close + 1;
        }
        return from;
    }

    void checkColor(QStringView color)
    {
        if (!IsColor(color))
            problemAt(TagProblem::BadColor, color);
    }

    qsizetype readTag(TagToken &token, qsizetype open, qsizetype close)
    {
        const QStringView head = m_line.mid(open + 1, close - open - 1);
        const qsizetype after = close + 1;
        const qsizetype length = after - open;
        // "^^" has an empty head. It is a fault, so both carets stay as text.
        if (head.isEmpty()) {
            problem(TagProblem::UnknownTag, open, length, head);
            return after;
        }
        // Any colon sends the head to readFields, even when it starts with a bare word such as
        // "bold:x". readFields then reports an unknown head.
        if (std::find(head.begin(), head.end(), u':') != head.end())
            return readFields(token, head, open, after);

        // Bare words that take no parts: style, alignment, cancel and standalone tags. This check
        // comes before the run words, so ^left^ reads as an alignment.
        if (const TagRule *rule = FindRule(head, {TagShape::Style, TagShape::Alignment,
                                                  TagShape::Cancel, TagShape::Standalone})) {
            token.kind = TagToken::Tag;
            token.rule = rule;
            return after;
        }
        if (const TagRule *rule = FindRule(head, {TagShape::Link})) {
            token.kind = TagToken::Tag;
            token.rule = rule;
            bool complete = true;
            qsizetype end = readParts(token.args, 2, after, open, rule->form, &complete);
            // A missing part has already been reported as WrongParts by readParts.
            if (!complete)
                return end;
            if (token.args[0].isEmpty())
                problem(TagProblem::EmptyReference, open, end - open, {}, rule->form);
            else if (isBlankReference(token.args[0]))
                notice(TagProblem::EmptyReference, open, end - open, {}, rule->form);
            // Only a well-formed picture word in the link's text takes one more part as its
            // caption. "jpg" alone or "jpgx1" stays the link's plain text.
            const Numbered picture = readNumbered(token.args[1], TagShape::Image);
            if (picture.result == Numbered::Ok) {
                token.image.format = picture.rule;
                token.image.number = picture.number;
                end = readParts(&token.image.caption, 1, end, open,
                                u"^url^ADDRESS^FORMATNUMBER^CAPTION^");
                numberProblem(picture, open, end - open);
            }
            return end;
        }
        // These words need fields or more parts, so standing bare they are reported with their own
        // form, such as the member reference's "^u:LOGIN^".
        if (const TagRule *rule = FindRule(head, {TagShape::MemberRef, TagShape::RunningLine,
                                                  TagShape::RunType, TagShape::RunDirection})) {
            problem(TagProblem::WrongParts, open, length, {}, rule->form);
            return after;
        }
        // Empty and BadNumber still make a picture token, and its caption is still read. The fault
        // from numberProblem then turns the tag, caption included, into text.
        const Numbered picture = readNumbered(head, TagShape::Image);
        if (picture.result != Numbered::None) {
            token.kind = TagToken::Tag;
            token.rule = picture.rule;
            token.image.format = picture.rule;
            token.image.number = picture.number;
            numberProblem(picture, open, length);
            return readParts(&token.image.caption, 1, after, open, picture.rule->form);
        }
        // "r12" gives the number "12", and "r" alone gives Empty. "text" reaches here as a
        // NumberRef because the earlier lookups pass no NumberRef shape.
        const Numbered reference = readNumbered(head, TagShape::NumberRef);
        if (reference.result != Numbered::None) {
            token.kind = TagToken::Tag;
            token.rule = reference.rule;
            token.args[0] = reference.number;
            numberProblem(reference, open, length);
            return after;
        }
        problem(TagProblem::UnknownTag, open, length, head);
        return after;
    }

    void numberProblem(const Numbered &numbered, qsizetype open, qsizetype length)
    {
        // Empty and BadNumber are faults. Only a well-formed image number that the site cannot
        // address gives a notice.
        if (numbered.result == Numbered::Empty)
            problem(TagProblem::EmptyReference, open, length, {}, numbered.rule->form);
        else if (numbered.result == Numbered::BadNumber)
            problemAt(TagProblem::NotANumber, numbered.number);
        // A picture's number names a folder of the image store, which has room for so many
        // digits: a longer one names no picture at all.
        else if (numbered.rule->shape == TagShape::Image && !site::hasImageAddress(numbered.number))
            notice(TagProblem::LongImageNumber, at(numbered.number), numbered.number.size(),
                   numbered.number, QString::number(site::imageNumberDigits));
    }

    // Heads with fields: the running line, the member reference, the sized picture and the
    // line format.
    qsizetype readFields(TagToken &token, QStringView head, qsizetype open, qsizetype after)
    {
        const qsizetype length = after - open;
        constexpr int kept = 6; // the most fields a tag has
        QStringView fields[kept];
        int count = 0;
        // Counts every field but keeps only the first six. Each pass except the last adds one to
        // count, so the increment after the loop counts the last field. "u:" gives the fields "u"
        // and "", with count 2.
        for (qsizetype from = 0;; ++count) {
            const qsizetype colon = head.indexOf(u':', from);
            if (count < kept)
                fields[count] = head.mid(from, colon < 0 ? head.size() - from : colon - from);
            if (colon < 0)
                break;
            from = colon + 1;
        }
        ++count;
        token.kind = TagToken::Tag;

        if (fields[0] == u"u") {
            // The table holds a MemberRef rule for "u", so this lookup finds one.
            token.rule = FindRule(u"u", {TagShape::MemberRef});
            // The login is everything after "u:", further colons included, so "u:a:b" gives "a:b".
            token.args[0] = head.mid(2);
            if (token.args[0].isEmpty())
                problem(TagProblem::EmptyReference, open, length, {}, token.rule->form);
            else if (token.args[0].trimmed().isEmpty())
                notice(TagProblem::EmptyReference, open, length, {}, token.rule->form);
            return after;
        }
        if (fields[0] == u"run") {
            token.rule = FindRule(u"run", {TagShape::RunningLine});
            bool complete = true;
            // The text part is read first, into the last argument, so that a missing caret is
            // reported before the field count is checked.
            const qsizetype end =
                readParts(&token.args[5], 1, after, open, token.rule->form, &complete);
            if (!complete)
                return end;
            // A running line needs exactly "run" plus five fields. With more or fewer, the tag and
            // its text are reported together.
            if (count != 6) {
                problem(TagProblem::WrongParts, open, end - open, {}, token.rule->form);
                return end;
            }
            for (int i = 0; i < 5; ++i)
                token.args[i] = fields[i + 1];
            if (!findWordAnyCase(token.args[0], TagShape::RunType))
                problemAt(TagProblem::BadRunValue, token.args[0], wordsOf(TagShape::RunType));
            checkColor(token.args[1]);
            if (!findWordAnyCase(token.args[2], TagShape::RunDirection))
                problemAt(TagProblem::BadRunValue, token.args[2], wordsOf(TagShape::RunDirection));
            // The duration must be all ASCII digits. An empty duration fails as well.
            if (!isDigits(token.args[3]))
                problemAt(TagProblem::NotANumber, token.args[3]);
            checkColor(token.args[4]);
            return end;
        }
        // A head like "jpg12:300" gives the picture word from fields[0] and the width from
        // fields[1].
        const Numbered picture = readNumbered(fields[0], TagShape::Image);
        if (picture.result != Numbered::None) {
            static constexpr QStringView sizedForm = u"^FORMATNUMBER:WIDTH^CAPTION^";
            token.rule = picture.rule;
            token.image.format = picture.rule;
            token.image.number = picture.number;
            token.image.hasWidth = true;
            bool complete = true;
            const qsizetype end =
                readParts(&token.image.caption, 1, after, open, sizedForm, &complete);
            if (!complete)
                return end;
            // The sized form allows only one colon.
            if (count != 2) {
                problem(TagProblem::WrongParts, open, end - open, {}, sizedForm);
                return end;
            }
            token.image.width = fields[1];
            numberProblem(picture, open, length);
            if (!isDigits(fields[1]))
                problemAt(TagProblem::NotANumber, fields[1]);
            return end;
        }
        const TagRule *alignment = FindRule(fields[0], {TagShape::Alignment});
        // A line format starts either with an alignment word or with a second field that begins
        // with "#". In the second case an unknown first word is still read as a line format, so it
        // is reported as BadAlignment rather than UnknownTag.
        if (alignment || (count > 1 && fields[1].startsWith(u'#'))) {
            static constexpr QStringView lineForm = u"^ALIGNMENT:#BACKGROUND:#COLOUR^TEXT";
            // The text is not read as a part here: the tokens after this one carry it.
            if (count != 3) {
                problem(TagProblem::WrongParts, open, length, {}, lineForm);
                return after;
            }
            token.kind = TagToken::LineFormat;
            // This is null when the first field is not an alignment. The BadAlignment fault then
            // turns the tag into text.
            token.rule = alignment;
            if (!alignment)
                problemAt(TagProblem::BadAlignment, fields[0], wordsOf(TagShape::Alignment));
            for (int i = 1; i < 3; ++i) {
                if (fields[i].startsWith(u'#')) {
                    // Drops the "#" before checking, so "#ffffff" is tested as "ffffff". "#fff"
                    // fails, because three digits are not six and name no colour.
                    token.args[i - 1] = fields[i].mid(1);
                    checkColor(token.args[i - 1]);
                } else {
                    // A good colour that only lacks its "#" is told so: that is all to fix.
                    problemAt(IsColor(fields[i]) ? TagProblem::ColorNoHash : TagProblem::BadColor,
                              fields[i], lineForm);
                }
            }
            return after;
        }
        problem(TagProblem::UnknownTag, open, length, fields[0]);
        return after;
    }

    // Every token and problem view points into this line, so the caller's text must outlive the
    // tokens.
    QStringView m_line;
    QList<TagToken> *m_tokens;
    QList<TagProblem> *m_problems;
    qsizetype m_notices = 0;
};

} // namespace

bool IsColor(QStringView text)
{
    // Exactly six hex digits, with no "#". "FF00aa" passes, and "#ff00aa" does not.
    if (text.size() == 6 && std::all_of(text.begin(), text.end(), isHex))
        return true;
    // Otherwise the text must be one of the sixteen names, compared without ASCII case, so "Navy"
    // passes.
    return std::any_of(ColorNames().begin(), ColorNames().end(),
                       [text](QStringView name) { return equalsIgnoringAsciiCase(name, text); });
}

const QStringList &EnglishProblemTemplates()
{
    // The templates are in TagProblem::Kind order. %1 is the detail and %2 the expected text.
    static const QStringList templates = {
        u"unknown tag ^%1^"_s,
        u"caret left open: no closing ^ on this line"_s,
        u"wrong number of parts: expected %2"_s,
        u"not a number: \"%1\""_s,
        u"not a colour: \"%1\" is neither a colour name nor six hex digits"_s,
        u"alignment \"%1\" is not one of %2"_s,
        u"empty reference: expected %2"_s,
        u"\"%1\" is not one of %2"_s,
        u"colour \"%1\" without \"#\": expected %2"_s,
        u"picture number too long: \"%1\" has more than %2 digits"_s,
    };
    return templates;
}

QString ProblemMessage(const TagProblem &problem, const QStringList &templates)
{
    // A list of any other length falls back to English, so chosen.at(problem.kind) always has an
    // entry.
    const QStringList &chosen =
        templates.size() == TagProblem::KindCount ? templates : EnglishProblemTemplates();
    QString message = chosen.at(problem.kind);
    // Replaced by hand: the typed text may itself hold "%1".
    message.replace(u"%1"_s, QStringLiteral("\x01"));
    message.replace(u"%2"_s, problem.expected);
    message.replace(QStringLiteral("\x01"), problem.detail);
    return message;
}

QString CheckReport(QStringView text, const QString &name)
{
    QString report;
    QList<TagToken> tokens;
    QList<TagProblem> problems;
    // ReadLine clears both lists for each line, so only this line's problems are printed. Lines
    // and columns are shifted to be 1-based, for example "page:3:5: unknown tag ^zz^".
    ForEachLine(text, [&](int index, QStringView line) {
        ReadLine(line, &tokens, &problems);
        for (const TagProblem &problem : problems) {
            report += name + u':' + QString::number(index + 1) + u':' +
                      QString::number(problem.column + 1) + u": "_s + ProblemMessage(problem) +
                      u'\n';
        }
    });
    return report;
}

void ReadLine(QStringView line, QList<TagToken> *tokens, QList<TagProblem> *problems)
{
    // Clearing here is what makes every character of the line belong to exactly one token of this
    // call.
    tokens->clear();
    problems->clear();
    LineReader(line, tokens, problems).read();
}

} // namespace markup
