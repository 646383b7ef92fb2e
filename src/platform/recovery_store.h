// Recovery copies of unsaved text: one file per running instance in the program's data folder,
// guarded by a lock, so that only copies left by an instance that died are taken over.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QFileInfo;
class QLockFile;

namespace recovery {

// What one instance had not saved.
struct Snapshot
{
    bool hasPage = false;
    QString pageFileName; // the page's path, or empty for an untitled page
    QString pageText;
    bool hasMessage = false;
    QString messageText;
    // The version of the page file the page text was made from (a hash of its bytes as the
    // program last read or wrote them); empty when not known.
    QByteArray pageFileVersion;

    bool isEmpty() const { return !hasPage && !hasMessage; }
    bool operator==(const Snapshot &) const = default;
};

// A copy as read back: `whole` is false when it was cut off, was not in UTF-8 or was not a copy
// at all; `snapshot` then holds what could be read of it.
struct Decoded
{
    Snapshot snapshot;
    bool whole = true;
    bool operator==(const Decoded &) const = default;
};

QByteArray encode(const Snapshot &snapshot);
Decoded decode(const QByteArray &bytes);

// A copy taken over from an instance that died.
struct Adopted
{
    Snapshot snapshot;
    bool whole = true;
    QString keptAt; // a copy not read whole is never deleted: it is moved here
};

// A copy left where it is because it cannot be read or is past the size limit.
struct Refused
{
    QString path;
    bool tooLarge = false;
    QString reason; // the system's reason when it could not be read
};

class Store
{
public:
    // Copies beyond this size are not read: no page is that big, junk may be.
    static constexpr qint64 DefaultSizeLimit = qint64(256) << 20;

    // `folder` empty: "recovery" under the per-user data folder (AppDataLocation).
    explicit Store(const QString &folder = QString());
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    void setSizeLimit(qint64 bytes) { m_sizeLimit = bytes; }
    qint64 sizeLimit() const { return m_sizeLimit; }

    // Takes this instance's lock; false (and *error) when the folder cannot be used.
    bool open(QString *error = nullptr);

    // Takes over the newest readable copy whose owner is no longer running, if any: it becomes
    // this instance's copy and is returned. Copies of live instances are never touched.
    std::optional<Adopted> adoptOrphan();
    // The copies adoptOrphan passed over since the store was made.
    QList<Refused> refused() const { return m_refused; }
    // What the copy adoptOrphan would take next holds, read from its beginning alone: which
    // texts and the page's name, not the texts themselves. Nothing when there is no such copy;
    // a big copy in another layout counts as an untitled page.
    std::optional<Snapshot> peekOrphan();

    // Writes this instance's copy atomically; an empty snapshot removes it.
    bool write(const Snapshot &snapshot, QString *error = nullptr);
    void remove();
    // Removes the copy and gives up the lock: the instance ends cleanly.
    void close();

    QString folder() const { return m_folder; }
    QString copyPath() const; // this instance's copy
    static QString defaultFolder();

private:
    // Copies of instances that died, newest first; links and other odd entries are left out.
    QList<QFileInfo> orphanCopies() const;
    void removeStaleLocks();

    QString m_folder;
    QString m_id;
    std::unique_ptr<QLockFile> m_lock;
    qint64 m_sizeLimit = DefaultSizeLimit;
    QList<Refused> m_refused;
};

} // namespace recovery
