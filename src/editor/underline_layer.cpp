/*
 * Keeps a colour for each kind number, with that kind's marks sorted by start and its longest
 * length, and draws the marks as wavy lines on the memo's viewport. The event filter catches each
 * paint, passes it on so the text is drawn, then paints the marks in view; a tool-tip event looks
 * up the marks under the pointer. Owners replace the marks of a block span or a position span.
 * documentChanged drops the marks an edit touches and moves the later ones, so each list stays
 * sorted. marksChanged is emitted only when marks are set, cleared or dropped, not when an edit
 * merely moves them.
 */
#include "editor/underline_layer.h"

#include "editor/highlighting_memo.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

UnderlineLayer::UnderlineLayer(TMemo *memo) : QObject(memo), m_memo(memo)
{
    // Installed after the text area's own viewport filter, so this one sees each paint first
    // and can let the text area paint before drawing on top.
    memo->viewport()->installEventFilter(this);
    // The baseline that documentChanged compares with, so that colour changes, which leave the
    // revision alone, are ignored.
    m_revision = memo->document()->revision();
    connect(memo->document(), &QTextDocument::contentsChange, this,
            &UnderlineLayer::documentChanged);
}

UnderlineLayer *UnderlineLayer::of(TMemo *memo)
{
    // Only a layer that is a direct child of the memo is found; the constructor parents the layer
    // to the memo, so each later call returns the first layer.
    auto *layer = memo->findChild<UnderlineLayer *>(QString(), Qt::FindDirectChildrenOnly);
    return layer ? layer : new UnderlineLayer(memo);
}

QColor UnderlineLayer::defaultColor(int kind)
{
    // Neither the red of separators nor the orange of keyword underlines.
    return kind == Spelling ? QColor(0xE0, 0x1B, 0x24) : QColor(0xC0, 0x00, 0xC0);
}

void UnderlineLayer::setColor(int kind, const QColor &color)
{
    auto it = m_kinds.find(kind);
    // Storing an entry with no marks keeps a colour that is set before any marks arrive.
    if (it == m_kinds.end())
        it = m_kinds.insert(kind, KindMarks{color, {}, 0});
    it->color = color;
    if (m_memo)
        m_memo->viewport()->update();
}

QColor UnderlineLayer::color(int kind) const
{
    const auto it = m_kinds.constFind(kind);
    // An invalid colour, for example that of an entry made by setMarksIn, falls back to the kind's
    // default.
    return it == m_kinds.constEnd() || !it->color.isValid() ? defaultColor(kind) : it->color;
}

void UnderlineLayer::setMarks(int kind, int firstBlock, int lastBlock, QList<Mark> marks)
{
    if (!m_memo)
        return;
    QTextDocument *document = m_memo->document();
    // A negative firstBlock means block 0, and lastBlock -1 means the last block.
    const QTextBlock first = document->findBlockByNumber(qMax(0, firstBlock));
    const QTextBlock last =
        lastBlock < 0 ? document->lastBlock() : document->findBlockByNumber(lastBlock);
    const int from = first.isValid() ? first.position() : 0;
    // The span runs through the last block's separator, so marks starting anywhere in that block
    // are included.
    const int to = last.isValid() ? last.position() + last.length() : document->characterCount();
    setMarksIn(kind, from, to, std::move(marks));
}

void UnderlineLayer::setMarksIn(int kind, int from, int to, QList<Mark> marks)
{
    if (!m_memo)
        return;
    // operator[] makes the entry on first use, with an invalid colour and so the default one.
    KindMarks &target = m_kinds[kind];
    auto &list = target.marks;
    // Only marks that start inside [from, to) are replaced. Example: with marks at 3, 12 and 20,
    // setMarksIn(kind, 10, 20, ...) replaces only the mark at 12.
    const auto begin = std::lower_bound(list.begin(), list.end(), from,
                                        [](const Mark &m, int p) { return m.start < p; });
    const auto end =
        std::lower_bound(begin, list.end(), to, [](const Mark &m, int p) { return m.start < p; });
    // Empty marks are dropped before the check below, so a list holding only empty marks counts as
    // nothing.
    marks.removeIf([](const Mark &m) { return m.length <= 0; });
    // Nothing was there and nothing comes: the common case of a spelling sweep over clean
    // text, which must not repaint nor make the tag problems be counted again per block.
    if (begin == end && marks.isEmpty())
        return;
    for (Mark &mark : marks) {
        mark.kind = kind;
        // longest only grows here and is reset only by clear. A value that is too large only
        // widens the lookups of firstReaching; it never loses a mark.
        target.longest = qMax(target.longest, mark.length);
    }
    // The list stays sorted only if every new mark starts inside [from, to), because they are
    // inserted where the replaced run was.
    std::sort(marks.begin(), marks.end(),
              [](const Mark &a, const Mark &b) { return a.start < b.start; });
    const auto at = list.erase(begin, end);
    list.insert(at, marks.begin(), marks.end());
    m_memo->viewport()->update();
    emit marksChanged();
}

void UnderlineLayer::clear(int kind)
{
    auto it = m_kinds.find(kind);
    // Nothing to clear means no repaint and no signal.
    if (it == m_kinds.end() || it->marks.empty())
        return;
    it->marks.clear();
    it->longest = 0;
    if (m_memo)
        m_memo->viewport()->update();
    emit marksChanged();
}

int UnderlineLayer::count(int kind) const
{
    const auto it = m_kinds.constFind(kind);
    return it == m_kinds.constEnd() ? 0 : int(it->marks.size());
}

QList<UnderlineLayer::Mark> UnderlineLayer::marks(int kind) const
{
    const auto it = m_kinds.constFind(kind);
    if (it == m_kinds.constEnd())
        return {};
    return QList<Mark>(it->marks.begin(), it->marks.end());
}

std::vector<UnderlineLayer::Mark>::const_iterator
UnderlineLayer::firstReaching(const KindMarks &marks, int position)
{
    // A mark that reaches `position` starts at most `longest` characters before it.
    return std::lower_bound(marks.marks.begin(), marks.marks.end(), position - marks.longest,
                            [](const Mark &m, int p) { return m.start < p; });
}

// Results are grouped by kind, with kinds in hash order, and not in document order.
QList<UnderlineLayer::Mark> UnderlineLayer::marksAt(int position) const
{
    QList<Mark> found;
    for (const KindMarks &kind : m_kinds) {
        for (auto it = firstReaching(kind, position);
             it != kind.marks.end() && it->start <= position; ++it) {
            if (position < it->end())
                found.append(*it);
        }
    }
    return found;
}

std::optional<UnderlineLayer::Mark> UnderlineLayer::nextMark(int position, int kind,
                                                             bool wrap) const
{
    std::optional<Mark> best;
    std::optional<Mark> firstOfAll;
    for (auto k = m_kinds.constBegin(); k != m_kinds.constEnd(); ++k) {
        if ((kind >= 0 && k.key() != kind) || k->marks.empty())
            continue;
        // upper_bound skips a mark that starts exactly at `position`. The earliest such mark over
        // the matching kinds wins.
        const auto it = std::upper_bound(k->marks.begin(), k->marks.end(), position,
                                         [](int p, const Mark &m) { return p < m.start; });
        if (it != k->marks.end() && (!best || it->start < best->start))
            best = *it;
        if (!firstOfAll || k->marks.front().start < firstOfAll->start)
            firstOfAll = k->marks.front();
    }
    // Example: with marks at 5 and 30 and position 30, no mark follows, so with wrap the mark at 5
    // is returned. If no kind matches or all are empty, the result is empty.
    return best || !wrap ? best : firstOfAll;
}

std::optional<UnderlineLayer::Mark> UnderlineLayer::previousMark(int position, int kind,
                                                                 bool wrap) const
{
    std::optional<Mark> best;
    std::optional<Mark> lastOfAll;
    for (auto k = m_kinds.constBegin(); k != m_kinds.constEnd(); ++k) {
        if ((kind >= 0 && k.key() != kind) || k->marks.empty())
            continue;
        // The mark before lower_bound's result is the last one that starts strictly before
        // `position`.
        auto it = std::lower_bound(k->marks.begin(), k->marks.end(), position,
                                   [](const Mark &m, int p) { return m.start < p; });
        if (it != k->marks.begin()) {
            --it;
            if (!best || it->start > best->start)
                best = *it;
        }
        if (!lastOfAll || k->marks.back().start > lastOfAll->start)
            lastOfAll = k->marks.back();
    }
    return best || !wrap ? best : lastOfAll;
}

void UnderlineLayer::documentChanged(int from, int removed, int added)
{
    // The highlighter reports its colour changes through the same signal with equal counts;
    // only a real edit moves the document's revision.
    QTextDocument *document = m_memo ? m_memo->document() : nullptr;
    if (!document)
        return;
    const int revision = document->revision();
    // An edit that replaces text of the same length still moves the revision, so it is not skipped
    // here.
    if (removed == added && revision == m_revision)
        return;
    m_revision = revision;
    const int delta = added - removed;
    bool changed = false;
    for (KindMarks &kind : m_kinds) {
        auto &list = kind.marks;
        const auto size = list.size();
        // A mark touched by the edit is stale: its owner issues it again for the changed block.
        std::erase_if(list, [&](const Mark &m) {
            // A mark is dropped if it overlaps the removed text or straddles an insertion point.
            // Example: inserting 3 characters at 10 drops a mark spanning 8..13, while a mark that
            // starts at 10 survives and moves to 13.
            return m.start < from + removed && m.end() > from && !(removed == 0 && m.start == from);
        });
        // Moving the marks alone does not count as a change.
        changed = changed || list.size() != size;
        if (delta == 0)
            continue;
        // Surviving marks from here on lie wholly after the removed text, and earlier ones lie
        // wholly before `from`. An equal shift therefore keeps the list sorted.
        auto it = std::lower_bound(list.begin(), list.end(), from + removed,
                                   [](const Mark &m, int p) { return m.start < p; });
        for (; it != list.end(); ++it)
            it->start += delta;
    }
    if (changed)
        emit marksChanged();
}

QList<QRect> UnderlineLayer::markRects(const Mark &mark) const
{
    if (!m_memo)
        return {};
    const auto [from, to] = m_memo->visibleStretch();
    // The stretch's second value is used as the last position in view, so one past it closes the
    // half-open span.
    return markRects(mark, from, to + 1);
}

QList<QRect> UnderlineLayer::markRects(const Mark &mark, int viewFrom, int viewTo) const
{
    QList<QRect> rects;
    // A mark may cover thousands of displayed lines (a long word with no place to break):
    // only those in view are measured.
    const int markStart = qMax(mark.start, viewFrom);
    const int markEnd = qMin(mark.end(), viewTo);
    if (!m_memo || markEnd <= markStart)
        return rects;
    QTextDocument *document = m_memo->document();
    for (QTextBlock block = document->findBlock(markStart);
         block.isValid() && block.position() < markEnd; block = block.next()) {
        const QTextLayout *layout = block.layout();
        // Hidden blocks, and blocks not laid out yet, give no rectangle.
        if (!layout || !block.isVisible() || layout->lineCount() == 0)
            continue;
        const int from = qMax(0, markStart - block.position());
        // Capped at length - 1 so the block's separator is never underlined.
        const int to = qMin(block.length() - 1, markEnd - block.position());
        // The line holding `from`, found without walking the thousands of lines a long
        // paragraph wraps into.
        int low = 0;
        int high = layout->lineCount() - 1;
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (layout->lineAt(middle).textStart() <= from)
                low = middle;
            else
                high = middle - 1;
        }
        for (int i = low; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (line.textStart() >= to)
                break;
            const int segmentStart = qMax(from, line.textStart());
            const int segmentEnd = qMin(to, line.textStart() + line.textLength());
            if (segmentEnd <= segmentStart)
                continue;
            QTextCursor cursor(document);
            cursor.setPosition(block.position() + segmentStart);
            // The caret rectangle of the segment's start gives the left, top and height in
            // viewport coordinates.
            const QRect caret = m_memo->cursorRect(cursor);
            const int width = qRound(line.cursorToX(segmentEnd) - line.cursorToX(segmentStart));
            // At least 2 pixels wide, so that a segment measuring zero width still shows.
            rects.append(QRect(caret.left(), caret.top(), qMax(width, 2), caret.height()));
        }
    }
    return rects;
}

void UnderlineLayer::paint(const QRect &area)
{
    QWidget *viewport = m_memo->viewport();
    // Only the marks that reach the lines in view.
    const auto [firstPosition, lastPosition] = m_memo->visibleStretch();

    QPainter painter(viewport);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto k = m_kinds.constBegin(); k != m_kinds.constEnd(); ++k) {
        if (k->marks.empty())
            continue;
        painter.setPen(QPen(color(k.key()), 1));
        for (auto it = firstReaching(*k, firstPosition);
             it != k->marks.end() && it->start <= lastPosition; ++it) {
            // A mark reached through the longest-length bound may still end before the view.
            if (it->end() < firstPosition)
                continue;
            for (const QRect &rect : markRects(*it, firstPosition, lastPosition + 1)) {
                if (!rect.intersects(area))
                    continue;
                // One extra pixel keeps the stroke at the right and bottom edges, and intersecting
                // with `area` keeps painting inside the part being repainted.
                painter.setClipRect(rect.adjusted(0, 0, 1, 1).intersected(area));
                // A wave two pixels high, four pixels long, along the bottom of the line.
                const qreal y = rect.bottom() - 1.5;
                QPainterPath wave(QPointF(rect.left(), y));
                // Each step draws one 4-pixel period, an arc up then an arc down. The last period
                // may pass rect.right(); the clip cuts it.
                for (qreal x = rect.left(); x < rect.right(); x += 4) {
                    wave.quadTo(x + 1, y - 2, x + 2, y);
                    wave.quadTo(x + 3, y + 2, x + 4, y);
                }
                painter.drawPath(wave);
            }
        }
    }
}

void UnderlineLayer::showToolTip(const QPoint &viewportPos, const QPoint &globalPos)
{
    const int position = m_memo->cursorForPosition(viewportPos).position();
    QStringList messages;
    QRect where;
    const auto [from, to] = m_memo->visibleStretch();
    // Both the position under the pointer and the one before it are tried, so a mark that ends
    // right at the returned position still answers.
    for (const int at : {position, position - 1}) {
        for (const Mark &mark : marksAt(at)) {
            for (const QRect &rect : markRects(mark, from, to + 1)) {
                // Two pixels below the rectangle still count, so a pointer just under the wave
                // finds the mark. A message shared by several marks is shown once.
                if (rect.adjusted(0, 0, 0, 2).contains(viewportPos) &&
                    !messages.contains(mark.message)) {
                    messages.append(mark.message);
                    where = where.united(rect);
                }
            }
        }
    }
    if (messages.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPos, messages.join(QLatin1Char('\n')), m_memo->viewport(), where);
}

bool UnderlineLayer::eventFilter(QObject *watched, QEvent *event)
{
    // Only painting and tool tips matter here. Checked first: the viewport also gets events
    // while its text area is being destroyed, when the text area must not be touched.
    if (event->type() != QEvent::Paint && event->type() != QEvent::ToolTip)
        return false;
    if (!m_memo || watched != m_memo->viewport())
        return false;
    // sendEvent runs this filter again. The flag makes that nested call return false, so the
    // viewport paints the text itself.
    if (event->type() == QEvent::Paint && !m_inPaint) {
        // Let the text area paint its text first, then draw the underlines over it.
        m_inPaint = true;
        QCoreApplication::sendEvent(watched, event);
        m_inPaint = false;
        paint(static_cast<QPaintEvent *>(event)->rect());
        // True stops the outer event, so the text is not painted a second time over the
        // underlines.
        return true;
    }
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        showToolTip(help->pos(), help->globalPos());
        // Handled here, so the viewport's own tool-tip handling does not also run.
        return true;
    }
    return false;
}
