#include "editor/caret_tag_highlighter.h"

#include "markup/keywords.h"

#include <QPlainTextDocumentLayout>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

CaretTagHighlighter::CaretTagHighlighter(const QFont &areaFont, const QStringList &keywords,
                                         QTextDocument *document)
    : QSyntaxHighlighter(static_cast<QObject *>(nullptr)), m_keywords(keywords)
{
    buildFormats(areaFont);
    // Attached after the formats exist. The base class would colour every change at once,
    // and the whole text again a moment later; this class decides itself what is coloured
    // when, so it takes over the document's change reports and colours the text it has now
    // (which also settles the base class's own pending pass).
    setDocument(document);
    if (document) {
        m_ownsChangeReports = disconnect(document, SIGNAL(contentsChange(int, int, int)), this,
                                         SLOT(_q_reformatBlocks(int, int, int)));
        if (!m_ownsChangeReports)
            qWarning("CaretTagHighlighter: Qt's own colouring of changes could not be turned "
                     "off; every change is coloured twice");
        connect(document, &QTextDocument::contentsChange, this,
                &CaretTagHighlighter::contentsChanged);
        m_colouring = true;
        rehighlight();
        m_colouring = false;
        m_coloured.add(0, document->characterCount());
    }
}

void CaretTagHighlighter::contentsChanged(int from, int removed, int added)
{
    if (m_colouring)
        return; // new colours of a block, not new text
    // The new text is coloured by none of the ranges: a small change is coloured now, a big
    // one waits until it is drawn.
    m_coloured.follow(from, removed, added);
    if (added <= ImmediateLimit)
        colour(from, from + added);
}

bool CaretTagHighlighter::isColoured(const QTextBlock &block) const
{
    return m_coloured.covers(block.position(), block.position() + block.length());
}

bool CaretTagHighlighter::isPending() const
{
    return document() && !m_coloured.covers(0, document()->characterCount());
}

void CaretTagHighlighter::colour(int from, int to, bool waitingOnly)
{
    QTextDocument *doc = document();
    QTextBlock block = doc->findBlock(from);
    m_colouring = true;
    // New colours are no new text: whoever follows the text (the message preview, the caret
    // report) must not hear of them. The layout still redraws the block.
    const QSignalBlocker quiet(doc);
    for (; block.isValid() && block.position() <= to; block = block.next()) {
        if (waitingOnly && isColoured(block))
            continue;
        if (block.layout() && !block.layout()->preeditAreaText().isEmpty())
            rehighlightBlock(block); // the base class keeps an input method's composed text
        else
            setRanges(block, rangesOf(block));
        m_coloured.add(block.position(), block.position() + block.length());
    }
    m_colouring = false;
}

QList<QTextLayout::FormatRange> CaretTagHighlighter::rangesOf(const QTextBlock &block) const
{
    if (block.length() - 1 > LongLine)
        return {{0, block.length() - 1, m_hiddenInk}}; // a long line: see LongLine
    // The spans alternate between separators and words and cover the line, so each is a
    // range of its own, as the base class would merge them.
    QList<QTextLayout::FormatRange> ranges;
    for (const markup::WordSpan &span : markup::SplitLine(block.text(), m_keywords))
        ranges.append({int(span.start), int(span.length), formatOf(span.kind)});
    return ranges;
}

void CaretTagHighlighter::setRanges(const QTextBlock &block,
                                    const QList<QTextLayout::FormatRange> &wanted)
{
    // Straight into the layout. The base class's rehighlightBlock lays the block out first
    // (moving its cursor needs the layout) and throws that away with the new formats: most of
    // the time of colouring a big page. It also builds and compares a format for every
    // character, megabytes of work per keystroke in a long line.
    QTextLayout *layout = block.layout();
    if (layout->formats() == wanted)
        return;
    layout->setFormats(wanted);
    document()->markContentsDirty(block.position(), block.length());
}

void CaretTagHighlighter::highlightNow(int from, int to)
{
    colour(from, to, true);
}

void CaretTagHighlighter::finish()
{
    if (document())
        colour(0, document()->characterCount(), true);
}

void CaretTagHighlighter::recolourAll()
{
    QTextDocument *doc = document();
    if (!doc)
        return;
    // Only what was coloured: every other block gets the new formats when it is drawn, and a
    // block laid out meanwhile (the caret's line count) never keeps those of an old font.
    const std::vector<TextRanges::Range> coloured = m_coloured.ranges();
    m_coloured.clear();
    for (const TextRanges::Range &range : coloured)
        colour(range.start, range.end - 1);
    if (auto *layout = qobject_cast<QPlainTextDocumentLayout *>(doc->documentLayout()))
        layout->requestUpdate();
}

QFont CaretTagHighlighter::drawingFont(const QFont &areaFont)
{
    QFont font;
    if (areaFont.families().isEmpty())
        font.setFamily(areaFont.family());
    else
        font.setFamilies(areaFont.families());
    // The style hint carries the fallback for families that Linux lacks.
    font.setStyleHint(areaFont.styleHint(), areaFont.styleStrategy());
    if (areaFont.pixelSize() > 0)
        font.setPixelSize(areaFont.pixelSize());
    else
        font.setPointSizeF(areaFont.pointSizeF());
    return font;
}

void CaretTagHighlighter::buildFormats(const QFont &areaFont)
{
    QTextCharFormat base;
    // Every property of the font is written, so a bold or italic area font cannot leak
    // into the drawing.
    base.setFont(drawingFont(areaFont), QTextCharFormat::FontPropertiesAll);

    m_separator = base;
    m_separator.setForeground(m_colours.separator);
    m_keyword = base;
    m_keyword.setForeground(m_colours.keyword);
    m_keyword.setUnderlineStyle(QTextCharFormat::DotLine);
    m_keyword.setUnderlineColor(m_colours.keywordUnderline);
    m_number = base;
    m_number.setForeground(m_colours.number);
    m_word = base;
    m_word.setForeground(m_colours.word);

    // Only the ink: a font in the format would cost the layout of a long line dearly.
    m_hiddenInk = QTextCharFormat();
    m_hiddenInk.setForeground(QColor(Qt::transparent));
}

const QTextCharFormat &CaretTagHighlighter::formatOf(int kind) const
{
    switch (kind) {
    case markup::WordSpan::Separator:
        return m_separator;
    case markup::WordSpan::Keyword:
        return m_keyword;
    case markup::WordSpan::Number:
        return m_number;
    default:
        return m_word;
    }
}

QList<CaretTagHighlighter::Run> CaretTagHighlighter::runsIn(const QString &line, int from,
                                                            int to) const
{
    QList<Run> runs;
    from = qBound(0, from, int(line.size()));
    to = qBound(from, to, int(line.size()));
    if (from == to)
        return runs;
    // Runs change where separators and word characters meet, so the stretch widened to the
    // runs it cuts splits exactly as the whole line does there.
    int start = from;
    while (start > 0 &&
           markup::IsSeparator(line.at(start - 1)) == markup::IsSeparator(line.at(start)))
        --start;
    int end = to;
    while (end < line.size() &&
           markup::IsSeparator(line.at(end)) == markup::IsSeparator(line.at(end - 1)))
        ++end;
    for (const markup::WordSpan &span :
         markup::SplitLine(QStringView(line).mid(start, end - start), m_keywords))
        runs.append({start + int(span.start), int(span.length), formatOf(span.kind)});
    return runs;
}

void CaretTagHighlighter::setAreaFont(const QFont &areaFont)
{
    buildFormats(areaFont);
    recolourAll();
}

CaretTagHighlighter::Colours CaretTagHighlighter::darkColours(const QColor &text)
{
    // Red, blue, orange and green a member knows at once, light enough to read on a dark
    // ground as the light desktop's read on white.
    return {QColor(0xFF, 0x6E, 0x6E), QColor(0x7A, 0xB4, 0xFF), QColor(0xFF, 0xA5, 0x4A),
            QColor(0x6C, 0xD4, 0x6C), text};
}

void CaretTagHighlighter::setColours(const Colours &colours)
{
    if (colours == m_colours)
        return;
    m_colours = colours;
    buildFormats(m_word.font());
    recolourAll();
}

void CaretTagHighlighter::setKeywords(const QStringList &keywords)
{
    m_keywords = keywords;
    recolourAll();
}

void CaretTagHighlighter::highlightBlock(const QString &)
{
    // Only for the constructor's first pass and an input method's composed text: colour()
    // sets the same ranges straight into the layout.
    for (const QTextLayout::FormatRange &range : rangesOf(currentBlock()))
        setFormat(range.start, range.length, range.format);
}
