// Small files of one entry a line in the program's own folders: the recent pages and the
// personal word list.
#pragma once

#include "platform/own_file.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace linefile {

// The non-empty lines of a regular file of at most `limit` bytes, without their line ends
// (LF, or CR LF). None when it cannot be read; *status says why.
QList<QByteArray> read(const QString &path, qint64 limit, ownfile::Status *status = nullptr);
// Writes the lines, each ended by LF, replacing the file (and a link planted in its place);
// on failure *error is the "Cannot create file" message.
bool write(const QString &path, const QList<QByteArray> &lines, QString *error = nullptr);

} // namespace linefile
