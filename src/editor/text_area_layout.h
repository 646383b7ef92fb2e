// The document layout of the text area: Qt's plain-text layout, except that with word wrap on
// the paragraphs are laid out here. Lines break where Qt's would, but
// - a paragraph of more than LongLine characters is laid out line by line, so that a stretch of
//   it with no place to break (a pasted blob, a long address, NUL bytes) costs time in
//   proportion to its length: Qt's word-boundary-or-anywhere wrapping reads on to the end of
//   such a stretch for every line it makes of it, seconds for a few hundred kilobytes;
// - Qt's layout keeps the widest paragraph for a horizontal scroll bar that wrapped text never
//   shows, and when that paragraph narrows (a word typed into it wraps) it measures every
//   paragraph of the page again, making a layout for each: 30 MB and a pause on a page of
//   100 000 lines.
#pragma once

#include <QFont>
#include <QPlainTextDocumentLayout>

class QTextLayout;

class TextAreaLayout : public QPlainTextDocumentLayout
{
    Q_OBJECT
public:
    explicit TextAreaLayout(QTextDocument *document);

    static constexpr int LongLine = 16 * 1024;

    QRectF blockBoundingRect(const QTextBlock &block) const override;

protected:
    void documentChanged(int from, int removed, int added) override;

private:
    int wrapWidth() const;
    bool laysOut() const; // word wrap is on
    void layOut(const QTextBlock &block) const;
    void sizeChanged() const;
    void noteLineHeights(const QTextLayout &layout) const;

    int m_blockCount = 1;           // as the base class last saw it
    mutable bool m_telling = false; // a change of size is being told
    mutable bool m_changedMeanwhile = false;
    // Whether a paragraph got another number of lines since the last edit was told.
    mutable bool m_linesMoved = true;
    // The height of every line laid out in m_heightFont; 0 before the first, -1 once two differ.
    mutable qreal m_lineHeight = 0;
    mutable QFont m_heightFont;
};
