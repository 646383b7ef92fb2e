// The switches of the program's additions, kept in Additions.ini beside the settings file and
// never in Settings.ini.
#pragma once

#include <QString>

namespace additions {

// "true" and "false" (any case), or a number (0 is off); anything else gives the default.
bool readSwitch(const QString &file, const QString &section, const QString &key, bool defaultValue);
// Written as "true" or "false"; on failure *error says why.
bool writeSwitch(const QString &file, const QString &section, const QString &key, bool on,
                 QString *error = nullptr);

// A whole number; anything else gives the default.
int readNumber(const QString &file, const QString &section, const QString &key, int defaultValue);
bool writeNumber(const QString &file, const QString &section, const QString &key, int value,
                 QString *error = nullptr);

} // namespace additions
