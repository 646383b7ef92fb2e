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

int TextAreaLayout::wrapWidth() const
{
    // The text area wraps at the width of its viewport, the layout's paint device.
    const auto *viewport = dynamic_cast<const QWidget *>(paintDevice());
    return viewport ? viewport->width() : 0;
}

bool TextAreaLayout::laysOut(const QTextBlock &block) const
{
    // Without wrapping there is nothing to break, and Qt's layout costs what the text does.
    return block.isValid() && block.length() - 1 > LongLine && wrapWidth() > 0 &&
           document()->defaultTextOption().wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
}

QRectF TextAreaLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (laysOut(block) && block.layout()->lineCount() == 0)
        layOut(block);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void TextAreaLayout::documentChanged(int from, int removed, int added)
{
    QTextDocument *doc = document();
    const int blockCount = doc->blockCount();
    const QTextBlock block = doc->findBlock(from);
    const bool withinOneBlock =
        blockCount == m_blockCount && block == doc->findBlock(qMax(0, from + removed + added - 1));
    m_blockCount = blockCount;
    if (!withinOneBlock || !laysOut(block)) {
        QPlainTextDocumentLayout::documentChanged(from, removed, added);
        return;
    }
    // What the base class does for an edit within one paragraph, with this class's layout.
    const qreal before = block.layout()->lineCount() > 0
                             ? QPlainTextDocumentLayout::blockBoundingRect(block).height()
                             : -1;
    QTextBlock changed = block;
    changed.clearLayout();
    layOut(block);
    if (QPlainTextDocumentLayout::blockBoundingRect(block).height() == before)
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
        for (int at = from + 1; at < to; ++at) {
            breaks->setPosition(at);
            if (breaks->isAtBoundary())
                return true;
        }
        return false;
    };

    qreal height = 0;
    int lookAhead = 256; // characters to look for the end of a word before breaking anywhere
    layout->beginLayout();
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
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += qCeil(line.leading());
        lookAhead = qMax(256, 4 * line.textLength());
    }
    layout->endLayout();

    const int linesBefore = doc->lineCount();
    QTextBlock laidOut = block;
    laidOut.setLineCount(block.isVisible() ? layout->lineCount() : 0);
    if (doc->lineCount() != linesBefore)
        emit const_cast<TextAreaLayout *>(this)->documentSizeChanged(documentSize());
}
