// The document layout of the text area: Qt's plain-text layout, except that a paragraph of more
// than LongLine characters is laid out here, line by line, so that a stretch of it with no
// place to break (a pasted blob, a long address, NUL bytes) costs time in proportion to its
// length. Qt's own word-boundary-or-anywhere wrapping reads on to the end of such a stretch for
// every line it makes of it: seconds for a few hundred kilobytes. The lines break where Qt's
// would.
#pragma once

#include <QPlainTextDocumentLayout>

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
    bool laysOut(const QTextBlock &block) const;
    void layOut(const QTextBlock &block) const;

    int m_blockCount = 1; // as the base class last saw it
};
