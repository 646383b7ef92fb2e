// The list of recent pages: newest first, each path once, at most ten; kept in a file of its
// own beside the settings file, one path a line.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace recentpages {

constexpr int Limit = 10;
// Ten paths, each at most a few kilobytes: a larger file is no list of this program's.
constexpr qint64 MaxFileSize = 1024 * 1024;

// The list with `path` moved (or put) in front, trimmed to `limit`.
QStringList added(QStringList list, const QString &path, int limit = Limit);

// A path as its line: the bytes of the name, with "\" written "\\", CR "\r" and LF "\n", so
// that any name keeps one line. Lines of older lists (plain UTF-8 paths) read as they are.
QByteArray toLine(const QString &path);
QString fromLine(const QByteArray &line);

// A file that is missing, no regular file or larger than MaxFileSize reads as an empty list.
QStringList load(const QString &file);
bool save(const QString &file, const QStringList &list, QString *error = nullptr);

} // namespace recentpages
