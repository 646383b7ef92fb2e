// Fuzzes the INI reader and writer: any file reads by the profile rules (checked against a
// plain reader written here), every value written reads back, writing one key changes no other,
// and lines of any length read and write alike. The input is the file, then the writes, as
// libFuzzer's data provider takes them apart.
#include "fuzz_support.h"

#include "platform/codepage.h"
#include "platform/ini_file.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

using namespace Qt::StringLiterals;
using fuzz::check;

namespace {

// What a value longer than this is cut to, and a line length the reader must not stumble on.
constexpr qsizetype MaxValue = 2047;
constexpr qsizetype LongLine = 70 * 1024;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString trimBlanks(QStringView s)
{
    while (!s.isEmpty() && isBlank(s.front()))
        s = s.mid(1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s.toString();
}

// A value as it reads back: blanks around it dropped, then one enclosing pair of quotes, then
// cut to its first 2047 characters.
QString readForm(const QString &written)
{
    QString v = trimBlanks(written);
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v.left(MaxValue);
}

bool sameName(const QString &a, const QString &b)
{
    return a.toCaseFolded() == b.toCaseFolded();
}

// The lines of a file: LF ends a line, and a CR before it goes with it.
QStringList fileLines(const QByteArray &bytes)
{
    QStringList lines;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(cp1251::decode(line));
    }
    if (bytes.endsWith('\n') || bytes.isEmpty())
        lines.removeLast();
    return lines;
}

// "[name]": the name, or null when the line is no section line.
QString sectionOf(const QString &line)
{
    const QString t = trimBlanks(line);
    const qsizetype close = t.indexOf(u']');
    if (t.size() < 2 || t.front() != u'[' || close < 0)
        return {};
    QString name = trimBlanks(QStringView(t).mid(1, close - 1));
    return name.isNull() ? u""_s : name;
}

// The plain reader: the first section of the name, the first line of the key in it.
std::optional<QString> plainRead(const QStringList &lines, const QString &section,
                                 const QString &key)
{
    bool in = false;
    for (const QString &line : lines) {
        const QString name = sectionOf(line);
        if (!name.isNull()) {
            if (in)
                return std::nullopt;
            in = sameName(name, section);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (in && eq >= 0 && sameName(trimBlanks(QStringView(line).left(eq)), key))
            return readForm(line.mid(eq + 1));
    }
    return std::nullopt;
}

const QString missing = u"\x01missing"_s;

QString read(const IniFile &ini, const QString &section, const QString &key)
{
    return ini.readString(section, key, missing);
}

struct Name
{
    QString section, key;
};

// Every section and key name the file shows, the pairs the writes may reuse.
QList<Name> namesIn(const QStringList &lines)
{
    QList<Name> names;
    QString section;
    for (const QString &line : lines) {
        const QString name = sectionOf(line);
        if (!name.isNull())
            section = name;
        else if (line.contains(u'='))
            names.append({section, trimBlanks(QStringView(line).left(line.indexOf(u'=')))});
        if (names.size() >= 16)
            break;
    }
    return names;
}

// In the temporary folder, which the run's script puts in memory: every write syncs the file.
QString scratchFile()
{
    static QTemporaryDir dir;
    return dir.filePath(u"Settings.ini"_s);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider provider(data, size);
    const std::string content = provider.ConsumeRandomLengthString(8192);
    const QByteArray bytes(content.data(), qsizetype(content.size()));
    const QString path = scratchFile();
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                  file.write(bytes) == bytes.size(),
              "the scratch file is written");
    }
    IniFile ini(path);
    const QStringList lines = fileLines(bytes);
    const QList<Name> names = namesIn(lines);
    QList<std::pair<Name, QString>> before;
    for (const Name &name : names) {
        const QString value = read(ini, name.section, name.key);
        check(value == plainRead(lines, name.section, name.key).value_or(missing),
              "a file reads by the profile rules", name.section + u'/' + name.key, value);
        before.append({name, value});
    }

    // Writes, each to a name of the file or a new one; a value may be made longer than any
    // line the reader looks at whole.
    QList<std::pair<Name, QString>> written;
    int longValues = 0;
    for (int n = 0; n < 6 && provider.remaining_bytes() > 0; ++n) {
        const uint8_t how = provider.ConsumeIntegral<uint8_t>();
        Name name;
        if (!names.isEmpty() && (how & 1)) {
            name = names[(how >> 1) % names.size()];
        } else {
            const std::string s = provider.ConsumeRandomLengthString(24);
            const std::string k = provider.ConsumeRandomLengthString(24);
            name.section = cp1251::decode(QByteArray(s.data(), qsizetype(s.size())));
            name.key = cp1251::decode(QByteArray(k.data(), qsizetype(k.size())));
        }
        // Names a file can hold: no line break, no "]" in a section, no "=" in a key, no blanks
        // around them, and a key that does not read as a section line.
        name.section = trimBlanks(name.section.remove(u'\r').remove(u'\n').remove(u']'));
        name.key = trimBlanks(name.key.remove(u'\r').remove(u'\n').remove(u'='));
        while (name.key.startsWith(u'['))
            name.key = trimBlanks(QStringView(name.key).mid(1));
        if (name.key.isEmpty())
            name.key = u"k"_s;
        const std::string v = provider.ConsumeRandomLengthString(64);
        QString value = cp1251::decode(QByteArray(v.data(), qsizetype(v.size())));
        value.remove(u'\r').remove(u'\n');
        if ((how & 0x80) && longValues++ < 2)
            value = QString(LongLine, u'v') + value;

        if (how & 0x40) {
            const int number = provider.ConsumeIntegral<int>();
            check(ini.writeInteger(name.section, name.key, number), "a write succeeds",
                  ini.errorString());
            check(ini.readInteger(name.section, name.key, number ^ 1) == number,
                  "an integer reads back", name.key, QString::number(number));
            value = QString::number(number);
        } else {
            check(ini.writeString(name.section, name.key, value), "a write succeeds",
                  ini.errorString());
        }
        written.erase(std::remove_if(written.begin(), written.end(),
                                     [&](const auto &w) {
                                         return sameName(w.first.section, name.section) &&
                                                sameName(w.first.key, name.key);
                                     }),
                      written.end());
        written.append({name, readForm(value)});
    }

    // The file on disk, read afresh, and the object that wrote it agree on every name.
    const IniFile again(path);
    for (const auto &[name, value] : written) {
        check(read(again, name.section, name.key) == value, "a written value reads back",
              name.section + u'/' + name.key,
              read(again, name.section, name.key).left(200) + u" instead of "_s + value.left(200));
        check(read(ini, name.section, name.key) == value, "the writer reads what it wrote",
              name.section + u'/' + name.key);
    }
    for (const auto &[name, value] : before) {
        const Name &kept = name; // a lambda may not take a structured binding in C++20
        const bool overwritten = std::any_of(written.begin(), written.end(), [&](const auto &w) {
            return sameName(w.first.section, kept.section) && sameName(w.first.key, kept.key);
        });
        if (!overwritten)
            check(read(again, name.section, name.key) == value, "writing one key changes no other",
                  name.section + u'/' + name.key);
    }
    return 0;
}
