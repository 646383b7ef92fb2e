#include "platform/fingerprint.h"

#include "platform/file_names.h"

#include <QFile>
#include <QHash>

#include <fcntl.h>
#include <unistd.h>

namespace fingerprint {

namespace {

// Hashed a piece at a time, each piece seeded with the value so far, so that a file is read in
// pieces of this size and gives the value of its bytes in memory.
constexpr qsizetype Piece = 1 << 20;
constexpr size_t Start = 0x6d76726976697261; // any fixed value: fingerprints are kept on disk

QByteArray finish(size_t hash, qint64 size)
{
    QByteArray value;
    value.append(reinterpret_cast<const char *>(&hash), sizeof hash);
    value.append(reinterpret_cast<const char *>(&size), sizeof size);
    return value;
}

} // namespace

QByteArray of(QByteArrayView bytes)
{
    size_t hash = Start;
    for (qsizetype at = 0; at < bytes.size(); at += Piece)
        hash = qHash(bytes.sliced(at, qMin(Piece, bytes.size() - at)), hash);
    return finish(hash, bytes.size());
}

QByteArray of(QStringView text)
{
    return of(QByteArrayView(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
}

QByteArray ofFile(const QString &path)
{
    // By the name's bytes: QFile would look a name that is not UTF-8 up by a lossy copy.
    const int descriptor = ::open(filenames::encode(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return {};
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return {};
    }
    QByteArray piece(Piece, Qt::Uninitialized);
    size_t hash = Start;
    qint64 size = 0;
    for (bool end = false; !end;) {
        // Whole pieces, as `of` takes them, until the end.
        qsizetype filled = 0;
        while (filled < Piece) {
            const qint64 read = file.read(piece.data() + filled, Piece - filled);
            if (read < 0)
                return {};
            if (read == 0) {
                end = true;
                break;
            }
            filled += read;
        }
        if (filled > 0)
            hash = qHash(QByteArrayView(piece.constData(), filled), hash);
        size += filled;
    }
    return finish(hash, size);
}

} // namespace fingerprint
