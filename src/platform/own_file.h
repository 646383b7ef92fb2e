// Every file in the program's own folders is read and written here: only regular files are
// read, never more than a given size and never blocking; writes replace the file atomically and
// never go through a link planted in its place.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace ownfile {

enum class Status {
    Ok,
    Missing,    // nothing there, or a folder on the way is missing
    NotRegular, // a link, FIFO, device, socket or folder: never opened for reading
    TooLarge,   // over the caller's size limit: nothing read
    Failed,     // there, but cannot be read (permissions, an I/O error)
};

struct Contents
{
    Status status = Status::Missing;
    QByteArray bytes;
    QString reason; // why it was not read, as the system words it
    bool ok() const { return status == Status::Ok; }
};

// The whole file when it is a regular file of at most `limit` bytes. A link is not followed;
// a FIFO or device is never waited on; a file larger than the limit is not read at all (nor
// one that grows past it while being read).
Contents read(const QString &path, qint64 limit);

// What read() would find, without reading: for files that another library opens by itself.
Status inspect(const QString &path, qint64 limit, QString *reason = nullptr);

// The permissions a written file gets: those of the file it replaces (a new file: the usual
// ones, 0666 less the umask), or readable and writable by its owner alone.
enum class Mode { Keep, OwnerOnly };

// Writes the bytes to a new file beside the path and renames it over the path: the whole new
// content or, on any failure, the old file untouched and no temporary file left. A link at the
// path is replaced by the file, its target untouched. The mode is set on the open file, never
// through a link. On failure *reason says why.
bool write(const QString &path, QByteArrayView bytes, QString *reason = nullptr,
           Mode mode = Mode::Keep);

// Makes the path a regular file with the given mode, for a library that then writes it by
// itself: an existing regular file keeps its content; a link, FIFO or device there is removed
// first (a link's target untouched). A folder there is refused.
bool prepare(const QString &path, Mode mode, QString *reason = nullptr);

} // namespace ownfile
