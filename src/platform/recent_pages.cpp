/*
 * Keeps the recent-pages list: added() puts a path in front, toLine() and fromLine() turn a path
 * into one escaped line and back, and load() and save() read and write those lines through
 * linefile. load() repeats the once-each and ten-at-most rules for lists edited by hand.
 */
#include "platform/recent_pages.h"

#include "platform/file_names.h"
#include "platform/line_file.h"

namespace recentpages {

QStringList added(QStringList list, const QString &path, int limit)
{
    // Removing first keeps each path once: with [a, b, c] and b added, the result is [b, a, c].
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > limit)
        list.removeLast();
    return list;
}

QByteArray toLine(const QString &path)
{
    QByteArray line;
    for (const char c : filenames::encode(path)) {
        switch (c) {
        case '\\':
            line += "\\\\";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\n':
            line += "\\n";
            break;
        default:
            line += c;
        }
    }
    return line;
}

QString fromLine(const QByteArray &line)
{
    QByteArray name;
    name.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line.at(i);
        // At the end of the line next is '\0', so a trailing backslash stays a plain one.
        const char next = i + 1 < line.size() ? line.at(i + 1) : '\0';
        // Any other backslash is a plain one, as an older list holds it.
        if (c == '\\' && (next == '\\' || next == 'r' || next == 'n')) {
            name += next == 'r' ? '\r' : next == 'n' ? '\n' : '\\';
            ++i;
        } else {
            name += c;
        }
    }
    return filenames::decode(name);
}

QStringList load(const QString &file)
{
    QStringList list;
    for (const QByteArray &line : linefile::read(file, MaxFileSize)) {
        const QString path = fromLine(line);
        // The first of duplicate lines wins, and lines past Limit are dropped.
        if (!list.contains(path) && list.size() < Limit)
            list.append(path);
    }
    return list;
}

bool save(const QString &file, const QStringList &list, QString *error)
{
    QList<QByteArray> lines;
    for (const QString &path : list)
        lines << toLine(path);
    return linefile::write(file, lines, error);
}

} // namespace recentpages
