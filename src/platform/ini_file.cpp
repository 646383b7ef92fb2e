#include "platform/ini_file.h"

#include "platform/codepage.h"
#include "platform/own_file.h"

#include <algorithm>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

// What one line of the file is. Reading and writing both take it from here, whatever the
// line's length, so that they always agree on the sections and keys.
struct Line
{
    enum Kind { Other, Section, Key } kind = Other;
    QByteArrayView name;  // of the section or the key
    QByteArrayView value; // blanks around it dropped, quotes kept
};

Line parse(QByteArrayView text)
{
    const QByteArrayView t = trimmed(text);
    if (t.size() >= 2 && t[0] == '[') {
        const qsizetype close = t.indexOf(']');
        if (close >= 0)
            return {Line::Section, trimmed(t.sliced(1, close - 1)), {}};
    }
    const qsizetype eq = text.indexOf('=');
    if (eq >= 0)
        return {Line::Key, trimmed(text.first(eq)), trimmed(text.sliced(eq + 1))};
    return {};
}

bool sameName(QByteArrayView a, const QString &b)
{
    // One byte of the code page is one character: names of other lengths differ, and a huge
    // name is never decoded.
    return a.size() == b.size() &&
           cp1251::decode(a.toByteArray()).compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(const QString &path, qint64 limit) : m_path(path)
{
    load(limit);
}

void IniFile::load(qint64 limit)
{
    m_lines.clear();
    // Only a regular file of a sane size is read: a FIFO would block the start for ever, a
    // device never end, and a link may lead anywhere.
    const ownfile::Contents contents = ownfile::read(m_path, limit);
    const QByteArray &all = contents.bytes;
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        QByteArray line = all.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        m_lines.append(line);
        start = end + 1;
    }
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    bool inSection = false;
    for (const QByteArray &text : m_lines) {
        const Line line = parse(text);
        if (line.kind == Line::Section) {
            if (inSection)
                break; // the first section of that name is the one that counts
            inSection = sameName(line.name, section);
            continue;
        }
        if (!inSection || line.kind != Line::Key || !sameName(line.name, key))
            continue;
        QByteArrayView v = line.value;
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.sliced(1, v.size() - 2);
        return cp1251::decode(v.first(std::min(v.size(), MaxValueLength)).toByteArray());
    }
    return defaultValue;
}

std::optional<int> IniFile::parseInteger(const QString &input)
{
    QString text = input.trimmed();
    bool negative = false;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negative = text.at(0) == QLatin1Char('-');
        text.remove(0, 1);
    }
    int base = 10;
    if (text.startsWith(QLatin1Char('$'))) {
        base = 16;
        text.remove(0, 1);
    } else if (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X"))) {
        base = 16;
        text.remove(0, 2);
    }
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        const int d =
            c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
            : base == 16 && c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')
                ? c.toLower().unicode() - 'a' + 10
                : -1;
        if (d < 0)
            return std::nullopt;
        value = value * base + d;
        if (value > 0xFFFFFFFFLL)
            return std::nullopt;
    }
    if (base == 10) {
        if (negative)
            value = -value;
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(value);
    }
    // Hexadecimal text spells the 32 bits of the value: $FFFFFFFF is -1. The sign negates
    // those bits modulo 2^32, so -$80000000 is the smallest int rather than an overflow.
    const quint32 bits = quint32(value);
    return int(negative ? 0u - bits : bits);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    return parseInteger(readString(section, key)).value_or(defaultValue);
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QByteArray newLine = cp1251::encode(key) + '=' + cp1251::encode(value);
    qsizetype sectionLine = -1;
    qsizetype insertAt = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line line = parse(m_lines.at(i));
        if (line.kind == Line::Section) {
            if (sectionLine >= 0)
                break;
            if (sameName(line.name, section)) {
                sectionLine = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionLine < 0)
            continue;
        if (line.kind == Line::Key && sameName(line.name, key)) {
            const QByteArray old = m_lines[i];
            m_lines[i] = newLine;
            if (save())
                return true;
            m_lines[i] = old;
            return false;
        }
        if (!trimmed(m_lines.at(i)).isEmpty())
            insertAt = i + 1;
    }
    const QList<QByteArray> before = m_lines;
    if (sectionLine < 0) {
        if (!m_lines.isEmpty() && !trimmed(m_lines.last()).isEmpty())
            m_lines.append(QByteArray());
        m_lines.append('[' + cp1251::encode(section) + ']');
        m_lines.append(newLine);
    } else {
        m_lines.insert(insertAt, newLine);
    }
    if (save())
        return true;
    m_lines = before;
    return false;
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::save()
{
    qsizetype size = 0;
    for (const QByteArray &line : m_lines)
        size += line.size() + 2;
    QByteArray all;
    all.reserve(size);
    for (const QByteArray &line : m_lines) {
        all.append(line);
        all.append("\r\n", 2);
    }
    // The settings file lives in the program's own folder: a link there is replaced.
    if (!ownfile::write(m_path, all, &m_error))
        return false;
    m_error.clear();
    return true;
}
