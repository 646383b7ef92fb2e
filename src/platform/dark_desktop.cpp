#include "platform/dark_desktop.h"

#include <QGuiApplication>

namespace darkdesktop {

bool isDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

bool isDark()
{
    return isDark(QGuiApplication::palette());
}

} // namespace darkdesktop
