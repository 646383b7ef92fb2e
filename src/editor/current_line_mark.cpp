/*
 * Keeps a faint full-width band on the text area's caret line: every caret move and every switch
 * rebuilds the area's extra selections, holding the band when on and empty when off.
 */
#include "editor/current_line_mark.h"

#include "editor/highlighting_memo.h"

CurrentLineMark::CurrentLineMark(TMemo *area) : QObject(area), m_area(area)
{
    connect(area, &QPlainTextEdit::cursorPositionChanged, this, &CurrentLineMark::mark);
}

void CurrentLineMark::setOn(bool on)
{
    m_on = on;
    mark();
}

void CurrentLineMark::mark()
{
    QList<QTextEdit::ExtraSelection> marks;
    if (m_on) {
        QTextEdit::ExtraSelection band;
        // The selection colour, faint: readable on light and dark grounds alike.
        QColor colour = m_area->palette().color(QPalette::Highlight);
        colour.setAlpha(40);
        band.format.setBackground(colour);
        // Full width stretches the band across the line, and clearing the selection keeps it to
        // the caret's single line.
        band.format.setProperty(QTextFormat::FullWidthSelection, true);
        band.cursor = m_area->textCursor();
        band.cursor.clearSelection();
        marks << band;
    }
    m_area->setExtraSelections(marks);
}
