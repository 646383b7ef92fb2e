/*
 * Reads and writes single switches and whole numbers in an ini file through IniFile, making a new
 * IniFile for each call so nothing is kept between calls.
 */
#include "platform/additions_file.h"

#include "platform/ini_file.h"

namespace additions {

bool readSwitch(const QString &file, const QString &section, const QString &key, bool defaultValue)
{
    // Surrounding spaces are dropped first, so " TRUE " counts as true.
    const QString text = IniFile(file).readString(section, key).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // After the two words, "2" or "-1" read as on and "0" as off.
    const std::optional<int> number = IniFile::parseInteger(text);
    return number ? *number != 0 : defaultValue;
}

bool writeSwitch(const QString &file, const QString &section, const QString &key, bool on,
                 QString *error)
{
    IniFile ini(file);
    if (ini.writeString(section, key, on ? QStringLiteral("true") : QStringLiteral("false")))
        return true;
    // error may be null, and it is filled only when the write fails.
    if (error)
        *error = ini.errorString();
    return false;
}

int readNumber(const QString &file, const QString &section, const QString &key, int defaultValue)
{
    return IniFile::parseInteger(IniFile(file).readString(section, key).trimmed())
        .value_or(defaultValue);
}

bool writeNumber(const QString &file, const QString &section, const QString &key, int value,
                 QString *error)
{
    IniFile ini(file);
    if (ini.writeString(section, key, QString::number(value)))
        return true;
    if (error)
        *error = ini.errorString();
    return false;
}

} // namespace additions
