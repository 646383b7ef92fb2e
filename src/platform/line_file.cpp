/*
 * Reads and writes files of one entry per line through ownfile, which applies the size limit,
 * refuses links on reading and replaces the file atomically. This layer only splits and joins the
 * lines.
 */
#include "platform/line_file.h"

#include "platform/interface_texts.h"

namespace linefile {

QList<QByteArray> read(const QString &path, qint64 limit, ownfile::Status *status)
{
    const ownfile::Contents contents = ownfile::read(path, limit);
    if (status)
        *status = contents.status;
    QList<QByteArray> lines = contents.bytes.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    // Empty pieces are dropped, including the one after a final LF and lines that held only CR.
    // Empty bytes give a single empty piece, so they yield no lines.
    lines.removeAll(QByteArray());
    return lines;
}

bool write(const QString &path, const QList<QByteArray> &lines, QString *error)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + '\n';
    QString reason;
    if (ownfile::write(path, bytes, &reason))
        return true;
    if (error)
        *error = interfacetexts::text(interfacetexts::CannotCreateFile).arg(path, reason);
    return false;
}

} // namespace linefile
