// The main window's settings file (Settings.ini): its ten values as one value, read and written
// whole, and the place the window opens at made reachable on today's screens.
#pragma once

#include <QRect>
#include <QString>

#include <optional>

struct WindowSettings
{
    // The window's design place; also what a place on no screen gives.
    static constexpr QRect DefaultPlace{371, 328, 535, 368};

    QRect place = DefaultPlace;
    bool readOnly = false;
    bool statusBar = true;
    bool wordWrap = true;
    bool browser = true;
    QString fontFamily = QStringLiteral("Lucida Console"); // empty: the text area's own
    int fontSize = 10;                                     // 0 or less: the text area's own

    bool operator==(const WindowSettings &) const = default;
};

namespace settingsfile {

// Missing values and numbers that do not read give the defaults; the place is made reachable.
WindowSettings read(const QString &path);

// Writes the ten keys in their order: Left, Width, Top, Height, then Read_Only, StatusBar,
// WordWrap, Browser, Font, Size. Stops at the first value that cannot be written and returns
// its name ("Position/Left"); nothing when all were written.
std::optional<QString> write(const WindowSettings &settings, const QString &path);

// A stored place made reachable: on the screen it mostly lies on (a place on no screen, one
// that is no longer there, gives the default place), no larger than that screen's available
// area, with at least 100 by 50 pixels and its title bar on it. The numbers may be anything an
// int holds.
QRect reachablePlace(qint64 left, qint64 top, qint64 width, qint64 height);

} // namespace settingsfile
