#include "platform/own_file.h"

#include "platform/file_names.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace ownfile {

namespace {

constexpr mode_t OwnerOnlyBits = S_IRUSR | S_IWUSR;

QString systemReason(int error)
{
    return qt_error_string(error);
}

void setReason(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
}

Status statusOfOpenError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return Status::Missing;
    case ELOOP:  // the path itself is a link (O_NOFOLLOW)
    case ENXIO:  // a FIFO without a writer or a socket
    case ENODEV: // a device without a driver
        return Status::NotRegular;
    default:
        return Status::Failed;
    }
}

// The status of an opened file, from its own descriptor (never from the path, which may have
// changed since it was opened).
Status statusOfOpened(int fd, qint64 limit, struct stat *info, QString *reason)
{
    if (fstat(fd, info) != 0) {
        setReason(reason, systemReason(errno));
        return Status::Failed;
    }
    if (!S_ISREG(info->st_mode)) {
        setReason(reason, QStringLiteral("Not a regular file"));
        return Status::NotRegular;
    }
    if (info->st_size > limit) {
        setReason(reason, QStringLiteral("File too large"));
        return Status::TooLarge;
    }
    return Status::Ok;
}

// Opened for reading without following a link and without waiting on a FIFO or a device.
int openForReading(const QByteArray &name)
{
    int fd;
    do
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    return fd;
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    // Closes now, so that a failure of the close (a delayed write error) can be reported.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        done += written;
    }
    return true;
}

QByteArray folderOf(const QByteArray &name)
{
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0)
        return QByteArray(".");
    return slash == 0 ? QByteArray("/") : name.left(slash);
}

QByteArray baseOf(const QByteArray &name)
{
    return name.mid(name.lastIndexOf('/') + 1);
}

// A new empty file beside `name`, made by this call alone (O_EXCL), with the usual permissions
// (0666 less the umask) or the owner's alone.
int createTemporary(const QByteArray &name, mode_t permissions, QByteArray *temporary)
{
    const QByteArray folder = folderOf(name);
    // A long name leaves room for the suffix: the temporary name must fit the folder's limit.
    const QByteArray stem = '.' + baseOf(name).left(200) + '.';
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray suffix =
            QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        *temporary = folder + '/' + stem + suffix;
        const int fd = ::open(temporary->constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

Contents read(const QString &path, qint64 limit)
{
    limit = std::clamp<qint64>(limit, 0, std::numeric_limits<qint64>::max() / 4);
    Contents contents;
    const Descriptor fd(openForReading(filenames::encode(path)));
    if (fd.get() < 0) {
        contents.reason = systemReason(errno);
        contents.status = statusOfOpenError(errno);
        return contents;
    }
    struct stat info;
    contents.status = statusOfOpened(fd.get(), limit, &info, &contents.reason);
    if (!contents.ok())
        return contents;
    // Read up to one byte past the limit: a file that grew since fstat is refused, not cut.
    // Files of the system report no size: they grow as they are read.
    QByteArray bytes(qsizetype(std::min<qint64>(limit, std::max<qint64>(info.st_size, 4096)) + 1),
                     Qt::Uninitialized);
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (qint64(done) > limit)
                break;
            bytes.resize(qsizetype(std::min<qint64>(qint64(done) * 2, limit + 1)));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + done, size_t(bytes.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            contents.status = Status::Failed;
            contents.reason = systemReason(errno);
            return contents;
        }
        if (got == 0)
            break;
        done += got;
    }
    if (qint64(done) > limit) {
        contents.status = Status::TooLarge;
        contents.reason = QStringLiteral("File too large");
        return contents;
    }
    bytes.truncate(done);
    contents.bytes = std::move(bytes);
    return contents;
}

Status inspect(const QString &path, qint64 limit, QString *reason)
{
    const Descriptor fd(openForReading(filenames::encode(path)));
    if (fd.get() < 0) {
        setReason(reason, systemReason(errno));
        return statusOfOpenError(errno);
    }
    struct stat info;
    return statusOfOpened(fd.get(), limit, &info, reason);
}

bool write(const QString &path, QByteArrayView bytes, QString *reason, Mode mode)
{
    const QByteArray name = filenames::encode(path);
    struct stat old;
    const bool exists = ::lstat(name.constData(), &old) == 0;
    const bool replacesFile = exists && S_ISREG(old.st_mode);
    if (exists && S_ISDIR(old.st_mode)) {
        setReason(reason, systemReason(EISDIR));
        return false;
    }
    QByteArray temporary;
    Descriptor fd(
        createTemporary(name, mode == Mode::OwnerOnly ? OwnerOnlyBits : 0666, &temporary));
    if (fd.get() < 0) {
        setReason(reason, systemReason(errno));
        return false;
    }
    // The permissions are set on the open file: a link cannot redirect them.
    int chmodTo = -1;
    if (mode == Mode::OwnerOnly)
        chmodTo = OwnerOnlyBits;
    else if (replacesFile)
        chmodTo = int(old.st_mode & 07777);
    const bool written = writeAll(fd.get(), bytes) &&
                         (chmodTo < 0 || ::fchmod(fd.get(), mode_t(chmodTo)) == 0) &&
                         ::fdatasync(fd.get()) == 0;
    const int writeError = errno;
    const bool closed = fd.close();
    const int error = !written ? writeError : errno;
    // rename() replaces a link at the path, never its target.
    if (written && closed && ::rename(temporary.constData(), name.constData()) == 0)
        return true;
    const int failure = written && closed ? errno : error;
    ::unlink(temporary.constData());
    setReason(reason, systemReason(failure));
    return false;
}

bool prepare(const QString &path, Mode mode, QString *reason)
{
    const QByteArray name = filenames::encode(path);
    struct stat info;
    if (::lstat(name.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            setReason(reason, systemReason(EISDIR));
            return false;
        }
        if (!S_ISREG(info.st_mode) && ::unlink(name.constData()) != 0) {
            setReason(reason, systemReason(errno));
            return false;
        }
    }
    // Opened for reading only: fchmod needs ownership, not write access.
    Descriptor fd(::open(name.constData(),
                         O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                         mode == Mode::OwnerOnly ? OwnerOnlyBits : 0666));
    if (fd.get() < 0) {
        setReason(reason, systemReason(errno));
        return false;
    }
    // Whatever took the place since lstat, only a regular file is changed.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        setReason(reason, QStringLiteral("Not a regular file"));
        return false;
    }
    if (mode == Mode::OwnerOnly && ::fchmod(fd.get(), OwnerOnlyBits) != 0) {
        setReason(reason, systemReason(errno));
        return false;
    }
    return true;
}

} // namespace ownfile
