/*
 * Tells a dark palette by comparing the lightness of the window ground and the window text, and
 * picks the link colour from that. A single watch object, kept as a child of the application,
 * filters the application's events and relays each palette change.
 */
#include "platform/dark_desktop.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>

namespace darkdesktop {

bool isDark(const QPalette &palette)
{
    // Equal lightness reads as not dark.
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

bool isDark()
{
    return isDark(QGuiApplication::palette());
}

QColor linkColour()
{
    return isDark() ? QGuiApplication::palette().color(QPalette::Link) : QColor(0, 0, 255);
}

PaletteWatch::PaletteWatch() : QObject(QCoreApplication::instance())
{
    QCoreApplication::instance()->installEventFilter(this);
}

PaletteWatch *PaletteWatch::instance()
{
    // Owned by the application, and made again for a new one.
    static QPointer<PaletteWatch> watch;
    if (!watch)
        watch = new PaletteWatch;
    return watch;
}

bool PaletteWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange &&
        watched == QCoreApplication::instance())
        emit changed();
    // Passing on the base result lets the event go on to its target.
    return QObject::eventFilter(watched, event);
}

} // namespace darkdesktop
