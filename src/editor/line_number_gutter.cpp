/*
 * Draws one-based paragraph numbers in a strip that sits in the text area's left margin, beside
 * each visible paragraph. fit() sizes the margin and places the strip over it. It runs when the
 * strip is switched on or off, when the paragraph count changes, and on the area's resize and font
 * changes caught by the event filter. Scroll requests move the strip's pixels or repaint the
 * asked-for band, and only while the strip is on.
 */
#include "editor/line_number_gutter.h"

#include "editor/highlighting_memo.h"

#include <QEvent>
#include <QPainter>
#include <QTextBlock>

LineNumberGutter::LineNumberGutter(TMemo *area) : QWidget(area), m_area(area)
{
    setObjectName(QStringLiteral("LineNumbers"));
    hide();
    area->installEventFilter(this);
    connect(area, &QPlainTextEdit::blockCountChanged, this, [this] { fit(); });
    connect(area, &QPlainTextEdit::updateRequest, this, [this](const QRect &rect, int dy) {
        if (!m_on)
            return;
        // A nonzero dy is a scroll: the drawn numbers are shifted rather than redrawn.
        if (dy)
            scroll(0, dy);
        else
            update(0, rect.y(), width(), rect.height());
    });
}

void LineNumberGutter::setOn(bool on)
{
    m_on = on;
    setVisible(on);
    fit();
}

int LineNumberGutter::neededWidth() const
{
    // E.g. 1234 paragraphs give 4 digits; fewer than 2 still reserve two digit widths, plus 8
    // pixels of space.
    const int digits = int(QString::number(qMax(1, m_area->blockCount())).size());
    return m_area->fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(2, digits) + 8;
}

void LineNumberGutter::fit()
{
    // Width 0 while off hands the whole margin back to the text.
    const int width = m_on ? neededWidth() : 0;
    m_area->setLeftMargin(width);
    const QRect inside = m_area->contentsRect();
    setGeometry(inside.left(), inside.top(), width, inside.height());
}

bool LineNumberGutter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area &&
        (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        fit();
    return QWidget::eventFilter(watched, event);
}

void LineNumberGutter::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QPalette colours = m_area->palette();
    painter.fillRect(event->rect(), colours.color(QPalette::Window));
    painter.setPen(colours.color(QPalette::PlaceholderText));
    painter.setFont(m_area->font());
    const int lineHeight = m_area->fontMetrics().height();
    // The viewport starts below the area's frame, as this strip does.
    const int shift = m_area->viewport()->geometry().top() - geometry().top();
    for (QTextBlock block = m_area->firstBlockInView(); block.isValid(); block = block.next()) {
        const QRectF place = m_area->blockInView(block).translated(0, shift);
        // Blocks come in document order, so once one starts below the exposed rectangle, no later
        // one can reach it.
        if (place.top() > event->rect().bottom())
            break;
        if (block.isVisible() && place.bottom() >= event->rect().top())
            painter.drawText(QRectF(0, place.top(), width() - 4, lineHeight),
                             Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(block.blockNumber() + 1));
    }
}
