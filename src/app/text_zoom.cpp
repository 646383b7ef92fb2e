/*
 * Scales the font of each given text area by one shared percentage, kept in the additions file and
 * changed with Ctrl and the mouse wheel. Each area keeps its own unscaled font, and show derives
 * the shown font from it. The event filter takes a font set from outside as the new own font, and
 * m_showing marks show's own setFont so it is not taken that way.
 */
#include "app/text_zoom.h"

#include "editor/highlighting_memo.h"
#include "platform/additions_file.h"

#include <QFontInfo>
#include <QWheelEvent>

namespace {

const QString Section = QStringLiteral("Zoom");
const QString PercentKey = QStringLiteral("Percent");

} // namespace

TextZoom::TextZoom(const QList<TMemo *> &areas, const QString &additionsFile, QObject *parent)
    : QObject(parent), m_file(additionsFile)
{
    for (TMemo *memo : areas) {
        m_areas.append({memo, memo->font()});
        memo->installEventFilter(this);
        // Wheel events arrive at a scroll area's viewport, font changes at the area itself, so
        // both are watched.
        memo->viewport()->installEventFilter(this);
    }
    m_percent = std::clamp(additions::readNumber(m_file, Section, PercentKey, Normal), Least, Most);
    for (Area &area : m_areas)
        show(area);
}

void TextZoom::setPercent(int percent)
{
    percent = std::clamp(percent, Least, Most);
    if (percent == m_percent)
        return;
    m_percent = percent;
    for (Area &area : m_areas)
        show(area);
    QString error;
    // A convenience: when it cannot be kept the program goes on without it.
    if (!additions::writeNumber(m_file, Section, PercentKey, m_percent, &error))
        qWarning("%s", qPrintable(error));
}

QFont TextZoom::ownFont(const TMemo *area) const
{
    for (const Area &known : m_areas) {
        if (known.memo == area)
            return known.own;
    }
    return area->font();
}

void TextZoom::show(Area &area)
{
    QFont shown = area.own;
    if (m_percent != Normal) {
        // In pixels: the dialog's and the settings' fonts are in points, so a font given
        // later never equals a scaled one and always arrives as a change.
        const int pixels = QFontInfo(area.own).pixelSize();
        // Rounds to the nearest pixel and never goes below one.
        shown.setPixelSize(qMax(1, (pixels * m_percent + Normal / 2) / Normal));
    }
    m_showing = true;
    area.memo->setFont(shown);
    m_showing = false;
}

bool TextZoom::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FontChange && !m_showing) {
        for (Area &area : m_areas) {
            if (area.memo == watched) {
                area.own = area.memo->font();
                show(area);
            }
        }
    } else if (event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            m_wheel += wheel->angleDelta().y();
            // Deltas add up until a whole 120-unit notch: 60 then 60 gives one step; -200 gives -1
            // step, because the division truncates, and keeps -80.
            const int steps = m_wheel / 120;
            m_wheel -= steps * 120;
            setPercent(m_percent + steps * Step);
            // Consumed, so the text area does not also act on the Ctrl+wheel.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
