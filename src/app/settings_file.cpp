/*
 * Reads and writes the window's settings file through IniFile, and fits a stored window place to
 * the screens present now. read() takes the four position numbers as 64-bit values and passes them
 * through reachablePlace(). It then reads four switches, where any nonzero number is on, and the
 * font, each falling back to the WindowSettings default. write() sends ten keys in a fixed order
 * and stops at the first one that fails, returning its "section/key" name.
 */
#include "app/settings_file.h"

#include "platform/ini_file.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <array>

namespace settingsfile {

namespace {

const QString Position = QStringLiteral("Position");
const QString Settings = QStringLiteral("Settings");

// How much of the window must stay on a screen for the user to reach it.
constexpr int MinVisibleWidth = 100;
constexpr int MinVisibleHeight = 50;

// Pixels the stored place (left, top, width, height) shares with the rectangle. In 64 bits:
// stored numbers may be anything an int holds, and int arithmetic on them would overflow.
qint64 overlap(const std::array<qint64, 4> &place, const QRect &screen)
{
    // Horizontal extent shared by the two spans: the smaller right edge minus the larger left
    // edge. For place left 1800, width 400 on a screen at x 0, width 1920, that is 1920 - 1800 =
    // 120.
    const qint64 w = std::min(place[0] + place[2], qint64(screen.x()) + screen.width()) -
                     std::max(place[0], qint64(screen.x()));
    const qint64 h = std::min(place[1] + place[3], qint64(screen.y()) + screen.height()) -
                     std::max(place[1], qint64(screen.y()));
    // Spans that only touch or do not meet give 0, so such a screen never becomes the best one
    // below.
    return w > 0 && h > 0 ? w * h : 0;
}

QString bit(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QRect reachablePlace(qint64 left, qint64 top, qint64 width, qint64 height)
{
    constexpr QRect Default = WindowSettings::DefaultPlace;
    if (width <= 0)
        width = Default.width();
    if (height <= 0)
        height = Default.height();
    // The screen sharing the most pixels wins; on a tie the one listed first keeps it, because the
    // test is strictly greater.
    const QScreen *best = nullptr;
    qint64 bestOverlap = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const qint64 shared = overlap({left, top, width, height}, screen->geometry());
        if (shared > bestOverlap) {
            best = screen;
            bestOverlap = shared;
        }
    }
    // Nothing shared with any screen: the whole default place on the primary screen replaces the
    // stored one.
    if (!best) {
        best = QGuiApplication::primaryScreen();
        left = Default.x();
        top = Default.y();
        width = Default.width();
        height = Default.height();
    }
    // No primary screen either, so there is no area to fit to.
    if (!best)
        return Default;
    const QRect area = best->availableGeometry();
    width = std::min<qint64>(width, area.width());
    height = std::min<qint64>(height, area.height());
    // Left may run off the area's left edge only until 100 pixels remain. With area x 0, width
    // 1920 and window width 800, left -5000 becomes -700 and 5000 becomes 1820; either way 100
    // pixels stay on the area.
    left = std::clamp<qint64>(left, area.x() - std::max<qint64>(0, width - MinVisibleWidth),
                              area.x() + std::max(0, area.width() - MinVisibleWidth));
    // Top is never above the area, so the title bar stays reachable, and never lower than 50
    // pixels above the area's bottom.
    top =
        std::clamp<qint64>(top, area.y(), area.y() + std::max(0, area.height() - MinVisibleHeight));
    // Width and height are capped at the area's size, and left and top are clamped near it, so
    // each value fits an int here.
    return QRect(int(left), int(top), int(width), int(height));
}

WindowSettings read(const QString &path)
{
    const IniFile ini(path);
    WindowSettings settings;
    const QRect d = settings.place;
    const auto readPlace = [&ini](const char *name, int defaultValue) -> qint64 {
        return ini.readInteger(Position, QString::fromLatin1(name), defaultValue);
    };
    // A stored place may be anything a hand or a broken program wrote: the window still opens
    // where the user can reach it, and that place is what the exit writes back.
    settings.place = reachablePlace(readPlace("Left", d.left()), readPlace("Top", d.top()),
                                    readPlace("Width", d.width()), readPlace("Height", d.height()));
    const auto readSwitch = [&ini](const char *name, bool defaultValue) {
        // A stored 2 or -1 also reads as on; only 0 is off.
        return ini.readInteger(Settings, QString::fromLatin1(name), defaultValue ? 1 : 0) != 0;
    };
    settings.readOnly = readSwitch("Read_Only", settings.readOnly);
    settings.statusBar = readSwitch("StatusBar", settings.statusBar);
    settings.wordWrap = readSwitch("WordWrap", settings.wordWrap);
    settings.browser = readSwitch("Browser", settings.browser);
    settings.fontFamily = ini.readString(Settings, QStringLiteral("Font"), settings.fontFamily);
    settings.fontSize = ini.readInteger(Settings, QStringLiteral("Size"), settings.fontSize);
    return settings;
}

std::optional<QString> write(const WindowSettings &settings, const QString &path)
{
    const QRect &place = settings.place;
    // The section members refer to the namespace-scope strings, which outlive this array.
    const struct
    {
        const QString &section;
        const char *key;
        QString value;
    } values[] = {
        {Position, "Left", QString::number(place.x())},
        {Position, "Width", QString::number(place.width())},
        {Position, "Top", QString::number(place.y())},
        {Position, "Height", QString::number(place.height())},
        {Settings, "Read_Only", bit(settings.readOnly)},
        {Settings, "StatusBar", bit(settings.statusBar)},
        {Settings, "WordWrap", bit(settings.wordWrap)},
        {Settings, "Browser", bit(settings.browser)},
        {Settings, "Font", settings.fontFamily},
        {Settings, "Size", QString::number(settings.fontSize)},
    };
    IniFile ini(path);
    for (const auto &value : values) {
        // A failing key ends the loop, so the keys after it are not attempted.
        if (!ini.writeString(value.section, QString::fromLatin1(value.key), value.value))
            return value.section + QLatin1Char('/') + QString::fromLatin1(value.key);
    }
    return std::nullopt;
}

} // namespace settingsfile
