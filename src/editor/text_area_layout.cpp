#include "editor/text_area_layout.h"

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>
#include <QtMath>

#include <optional>

TextAreaLayout::TextAreaLayout(QTextDocument *document)
    : QPlainTextDocumentLayout(document), m_blockCount(document->blockCount())
{}

void TextAreaLayout::noteLineHeights(const QTextLayout &layout) const
{
    const QFont font = document()->defaultFont();
    if (font != m_heightFont) {
        m_heightFont = font;
        m_lineHeight = 0;
    }
    for (int i = 0; i < layout.lineCount() && m_lineHeight >= 0; ++i) {
        const qreal height = layout.lineAt(i).height();
        if (m_lineHeight == 0)
            m_lineHeight = height;
        else if (height != m_lineHeight)
            m_lineHeight = -1; // a taller glyph somewhere (another font): heights may differ
    }
}

int TextAreaLayout::wrapWidth() const
{
    // The text area wraps at the width of its viewport, the layout's paint device.
    const auto *viewport = dynamic_cast<const QWidget *>(paintDevice());
    return viewport ? viewport->width() : 0;
}

bool TextAreaLayout::laysOut() const
{
    // Without wrapping, the widest paragraph sets the horizontal scroll bar: Qt's own.
    const QTextOption::WrapMode wrap = document()->defaultTextOption().wrapMode();
    return wrapWidth() > 0 && wrap != QTextOption::NoWrap && wrap != QTextOption::ManualWrap;
}

QRectF TextAreaLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (block.isValid() && block.layout()->lineCount() == 0 && laysOut())
        layOut(block);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void TextAreaLayout::documentChanged(int from, int removed, int added)
{
    QTextDocument *doc = document();
    const int blockCount = doc->blockCount();
    const QTextBlock block = doc->findBlock(from);
    // The changed text now ends at from + added. (Qt's own test, from + removed + added, takes
    // a block coloured anew, reported as its whole length removed and added, for a change
    // reaching into the next block, and repaints the whole area for every keystroke.)
    const bool withinOneBlock =
        blockCount == m_blockCount && block == doc->findBlock(qMax(from, from + added - 1));
    m_blockCount = blockCount;
    if (!withinOneBlock || !block.isValid() || !laysOut()) {
        QPlainTextDocumentLayout::documentChanged(from, removed, added);
        return;
    }
    // What the base class means to do for an edit within one paragraph: redraw that paragraph
    // alone while the ones below stay where they are. The base class compares the paragraph's
    // height before and after, but the edit has thrown the old lines away by now, so it always
    // redrew the whole area. Here the paragraphs below stay put when no paragraph changed its
    // number of lines since the last edit and every line of the page has the same height.
    QTextBlock changed = block;
    changed.clearLayout();
    layOut(block);
    const bool stayPut = !m_linesMoved && m_lineHeight > 0;
    m_linesMoved = false;
    if (stayPut)
        emit updateBlock(block);
    else
        emit update(QRectF(0., -doc->documentMargin(), 1000000000., 1000000000.));
}

void TextAreaLayout::layOut(const QTextBlock &block) const
{
    QTextDocument *doc = document();
    const qreal margin = doc->documentMargin();
    QTextLayout *layout = block.layout();
    const QTextOption option = doc->defaultTextOption();
    QTextOption anywhere = option;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    layout->setTextOption(option);
    int extraMargin = 0;
    if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        extraMargin = QFontMetrics(block.charFormat().font()).horizontalAdvance(QChar(0x21B5));
    const qreal width = wrapWidth() - 2 * margin - extraMargin;

    const auto finish = [&] {
        layout->endLayout();
        const int linesBefore = doc->lineCount();
        const int visibleLines = block.isVisible() ? layout->lineCount() : 0;
        if (visibleLines != block.lineCount())
            m_linesMoved = true;
        noteLineHeights(*layout);
        QTextBlock laidOut = block;
        laidOut.setLineCount(visibleLines);
        if (doc->lineCount() != linesBefore)
            sizeChanged();
    };
    qreal height = 0;
    const auto place = [&](QTextLine &line) {
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += qCeil(line.leading());
    };
    layout->beginLayout();
    if (block.length() - 1 <= LongLine) {
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            place(line);
        }
        finish();
        return;
    }

    const QString text = block.text();
    const int size = int(text.size());
    // Made only when a stretch without blanks needs it: it reads the whole paragraph.
    std::optional<QTextBoundaryFinder> breaks;
    // Whether a word that starts at `from` ends by `to`: at a blank, at a place the Unicode
    // line-breaking rules allow a break, or at the end of the paragraph.
    const auto wordEndsBy = [&](int from, int to) {
        to = qMin(to, size);
        for (int at = from + 1; at <= to; ++at) {
            if (at == size || text.at(at).isSpace())
                return true;
        }
        if (!breaks)
            breaks.emplace(QTextBoundaryFinder::Line, text);
        for (int at = from + 1; at <= qMin(to, size - 1); ++at) {
            breaks->setPosition(at);
            if (breaks->isAtBoundary())
                return true;
        }
        return false;
    };

    int lookAhead = 256; // characters to look for the end of a word before breaking anywhere
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        const int from = line.textStart();
        if (from < size && !text.at(from).isSpace() && !wordEndsBy(from, from + lookAhead)) {
            // A word longer than a line is broken where the line is full, which is what
            // Qt's wrapping gives too, after reading to the end of the word. Only a word that
            // still fits (narrow characters) takes Qt's way after all.
            layout->setTextOption(anywhere);
            line.setLineWidth(width);
            layout->setTextOption(option);
            if (wordEndsBy(from, from + line.textLength()))
                line.setLineWidth(width);
        } else {
            line.setLineWidth(width);
        }
        place(line);
        lookAhead = qMax(256, 4 * line.textLength());
    }
    finish();
}

void TextAreaLayout::sizeChanged() const
{
    // Told at once, as Qt's layout does, for the scroll bar to take in the new lines. The text
    // area answers by measuring paragraphs near the end, which may lay out more of them; that
    // is told once it is over, not from within.
    if (m_telling) {
        m_changedMeanwhile = true;
        return;
    }
    auto *self = const_cast<TextAreaLayout *>(this);
    m_telling = true;
    do {
        m_changedMeanwhile = false;
        emit self->documentSizeChanged(documentSize());
    } while (m_changedMeanwhile);
    m_telling = false;
}
