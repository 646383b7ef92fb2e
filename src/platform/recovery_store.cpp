#include "platform/recovery_store.h"

#include "platform/codepage.h"
#include "platform/file_names.h"
#include "platform/interface_texts.h"
#include "platform/own_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>

#include <atomic>

namespace recovery {

namespace {

const QString CopySuffix = QStringLiteral(".recovery");
const QString LockSuffix = QStringLiteral(".lock");
const QString DamagedSuffix = QStringLiteral(".damaged");

// The layout of a copy: a few lines of text, an empty line, then the page's and the message's
// UTF-8 bytes one after the other. The lengths let a copy cut short (a power cut, a full disk)
// be told from a whole one, and what is there of it still be read.
const QByteArray Magic = QByteArrayLiteral("Mirvale Rivi Razare recovery copy 2\n");
const QByteArray FileKey = QByteArrayLiteral("page-file: ");
const QByteArray VersionKey = QByteArrayLiteral("page-version: ");
const QByteArray PageKey = QByteArrayLiteral("page: ");
const QByteArray MessageKey = QByteArrayLiteral("message: ");

// The text of a section: UTF-8 as written; anything else (a copy in code page 1251) is read
// in that code page, where every byte is some character, and the copy counts as damaged.
QString sectionText(QByteArrayView bytes, bool *whole)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    *whole = false;
    return cp1251::decode(bytes.toByteArray());
}

// The part of a section cut short that ends before a character the cut split.
QByteArrayView wholeCharacters(QByteArrayView bytes)
{
    qsizetype start = bytes.size();
    while (start > 0 && (uchar(bytes[start - 1]) & 0xC0) == 0x80 && bytes.size() - start < 3)
        --start;
    if (start == 0)
        return bytes;
    const uchar lead = uchar(bytes[start - 1]);
    const qsizetype needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (needed > bytes.size() - start + 1)
        return bytes.first(start - 1);
    return bytes;
}

std::optional<Decoded> decodeCopy(const QByteArray &bytes, bool headerOnly)
{
    if (!bytes.startsWith(Magic))
        return std::nullopt;
    Decoded result;
    Snapshot &snapshot = result.snapshot;
    qsizetype at = Magic.size();
    qint64 pageSize = -1;
    qint64 messageSize = -1;
    bool headerEnded = false;
    while (at < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            break;
        const QByteArrayView line = QByteArrayView(bytes).sliced(at, end - at);
        at = end + 1;
        if (line.isEmpty()) {
            headerEnded = true;
            break;
        }
        if (line.startsWith(FileKey)) {
            snapshot.pageFileName = filenames::decode(
                QByteArray::fromPercentEncoding(line.sliced(FileKey.size()).toByteArray()));
        } else if (line.startsWith(VersionKey)) {
            snapshot.pageFileVersion =
                QByteArray::fromHex(line.sliced(VersionKey.size()).toByteArray());
        } else if (line.startsWith(PageKey)) {
            pageSize = line.sliced(PageKey.size()).toLongLong();
            snapshot.hasPage = true;
        } else if (line.startsWith(MessageKey)) {
            messageSize = line.sliced(MessageKey.size()).toLongLong();
            snapshot.hasMessage = true;
        }
    }
    if (headerOnly)
        return result;
    const QByteArrayView body = QByteArrayView(bytes).sliced(at);
    const qint64 declared = qMax<qint64>(pageSize, 0) + qMax<qint64>(messageSize, 0);
    result.whole = headerEnded && body.size() == declared;
    qsizetype from = 0;
    const auto take = [&](qint64 size, QString *text) {
        if (size <= 0)
            return;
        QByteArrayView section = body.sliced(from).first(qMin<qint64>(size, body.size() - from));
        from += section.size();
        if (section.size() < size)
            section = wholeCharacters(section);
        *text = sectionText(section, &result.whole);
    };
    if (headerEnded) {
        take(pageSize, &snapshot.pageText);
        take(messageSize, &snapshot.messageText);
    }
    if (!result.whole) {
        // A text of which nothing is left is not put back as an empty one.
        snapshot.hasPage = snapshot.hasPage && !snapshot.pageText.isEmpty();
        snapshot.hasMessage = snapshot.hasMessage && !snapshot.messageText.isEmpty();
        if (!snapshot.hasPage) {
            snapshot.pageFileName.clear();
            snapshot.pageFileVersion.clear();
        }
    }
    return result;
}

// A copy left by an earlier version of the program.
std::optional<Snapshot> decodeJson(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    Snapshot snapshot;
    if (root.value(QStringLiteral("page")).isString()) {
        snapshot.hasPage = true;
        snapshot.pageText = root.value(QStringLiteral("page")).toString();
        snapshot.pageFileName = root.value(QStringLiteral("pageFile")).toString();
    }
    if (root.value(QStringLiteral("message")).isString()) {
        snapshot.hasMessage = true;
        snapshot.messageText = root.value(QStringLiteral("message")).toString();
    }
    return snapshot;
}

} // namespace

QByteArray encode(const Snapshot &snapshot)
{
    // The texts are encoded straight into the copy: a page of many megabytes is not held twice.
    // The lengths have a fixed width, so that they can be filled in once the texts are in.
    constexpr int Width = 18;
    QByteArray header = Magic;
    if (snapshot.hasPage) {
        header += FileKey + filenames::encode(snapshot.pageFileName).toPercentEncoding() + '\n';
        if (!snapshot.pageFileVersion.isEmpty())
            header += VersionKey + snapshot.pageFileVersion.toHex() + '\n';
    }
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const qsizetype room = utf8.requiredSpace(snapshot.pageText.size()) +
                           utf8.requiredSpace(snapshot.messageText.size());
    QByteArray bytes;
    // Only what is written of the room is ever touched, so it costs no memory beyond that.
    bytes.reserve(header.size() + 2 * (MessageKey.size() + Width + 1) + 1 + room);
    bytes += header;
    const auto section = [&](bool present, const QByteArray &key) -> qsizetype {
        if (!present)
            return -1;
        bytes += key + QByteArray(Width, '0') + '\n';
        return bytes.size() - 1 - Width;
    };
    const qsizetype pageLength = section(snapshot.hasPage, PageKey);
    const qsizetype messageLength = section(snapshot.hasMessage, MessageKey);
    bytes += '\n';
    const auto put = [&](qsizetype length, const QString &text) {
        if (length < 0)
            return;
        const qsizetype start = bytes.size();
        bytes.resize(start + utf8.requiredSpace(text.size()));
        const qsizetype end = utf8.appendToBuffer(bytes.data() + start, text) - bytes.data();
        bytes.resize(end);
        const QByteArray digits = QByteArray::number(end - start).rightJustified(Width, '0');
        std::copy(digits.begin(), digits.end(), bytes.begin() + length);
    };
    put(pageLength, snapshot.pageText);
    put(messageLength, snapshot.messageText);
    bytes.squeeze();
    return bytes;
}

Decoded decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {}; // nothing in it, nothing lost
    if (std::optional<Decoded> copy = decodeCopy(bytes, false))
        return *copy;
    if (bytes.startsWith('{')) {
        if (std::optional<Snapshot> old = decodeJson(bytes))
            return {*old, true};
        // The same in code page 1251: read, but not as it was written.
        if (std::optional<Snapshot> old = decodeJson(cp1251::decode(bytes).toUtf8()))
            return {*old, false};
    }
    // Not a copy, or one cut off before its texts: all of it as page text, so that nothing
    // that might be the user's text is lost.
    Decoded raw;
    raw.whole = false;
    raw.snapshot.hasPage = true;
    raw.snapshot.pageText = sectionText(bytes, &raw.whole);
    return raw;
}

Store::Store(const QString &folder) : m_folder(folder.isEmpty() ? defaultFolder() : folder)
{
    // The process id names the copy; the time keeps two instances apart that get the same id
    // one after the other (a restart in a fresh container). Within one process the number
    // only grows, so two stores made in the same millisecond do not share a lock.
    static std::atomic<qint64> last{0};
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 seen = last.load();
    qint64 stamp = 0;
    do
        stamp = qMax(now, seen + 1);
    while (!last.compare_exchange_weak(seen, stamp));
    m_id = QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(stamp);
}

Store::~Store() = default;

QString Store::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery");
}

QString Store::copyPath() const
{
    return m_folder + QLatin1Char('/') + m_id + CopySuffix;
}

bool Store::open(QString *error)
{
    if (m_lock)
        return true;
    if (!QDir().mkpath(m_folder)) {
        if (error)
            *error = interfacetexts::text(interfacetexts::RecoveryFolderUnusable).arg(m_folder);
        return false;
    }
    auto lock = std::make_unique<QLockFile>(m_folder + QLatin1Char('/') + m_id + LockSuffix);
    // Held for the whole run: only a dead owner makes a lock stale, never its age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (error)
            *error = interfacetexts::text(interfacetexts::RecoveryFolderUnusable).arg(m_folder);
        return false;
    }
    m_lock = std::move(lock);
    return true;
}

QList<QFileInfo> Store::orphanCopies() const
{
    QList<QFileInfo> orphans;
    if (!m_lock)
        return orphans;
    const QFileInfoList copies = QDir(m_folder).entryInfoList(
        {QStringLiteral("*") + CopySuffix}, QDir::Files | QDir::NoSymLinks, QDir::Time);
    for (const QFileInfo &copy : copies) {
        const QString id = copy.completeBaseName();
        if (id == m_id)
            continue;
        QLockFile owner(m_folder + QLatin1Char('/') + id + LockSuffix);
        owner.setStaleLockTime(0);
        // A live owner holds its lock; a dead one left a stale lock, which tryLock clears.
        if (owner.tryLock(0))
            orphans << copy;
    }
    return orphans;
}

std::optional<Snapshot> Store::peekOrphan()
{
    for (const QFileInfo &copy : orphanCopies()) {
        // Read whole: a copy is no bigger than the page it holds, and this happens only when a
        // copy waits and a page is named at the start.
        const ownfile::Contents contents = ownfile::read(copy.absoluteFilePath(), m_sizeLimit);
        if (!contents.ok() || contents.bytes.isEmpty())
            continue; // passed over by adoptOrphan too
        std::optional<Decoded> decoded = decodeCopy(contents.bytes, true);
        if (!decoded)
            decoded = decode(contents.bytes);
        Snapshot header;
        header.hasPage = decoded->snapshot.hasPage;
        header.pageFileName = decoded->snapshot.pageFileName;
        header.hasMessage = decoded->snapshot.hasMessage;
        return header;
    }
    return std::nullopt;
}

std::optional<Adopted> Store::adoptOrphan()
{
    for (const QFileInfo &copy : orphanCopies()) {
        const QString path = copy.absoluteFilePath();
        const QString id = copy.completeBaseName();
        QLockFile owner(m_folder + QLatin1Char('/') + id + LockSuffix);
        owner.setStaleLockTime(0);
        // Held while the copy is read and moved: another instance starting now passes it by.
        if (!owner.tryLock(0))
            continue;
        // One that cannot be read, or junk past any page's size, is left where it is, so that
        // nothing is lost, and the user is told. (Links and the like are not listed.)
        ownfile::Contents contents = ownfile::read(path, m_sizeLimit);
        if (!contents.ok()) {
            if (contents.status != ownfile::Status::Missing) {
                m_refused << Refused{path, contents.status == ownfile::Status::TooLarge,
                                     contents.reason};
            }
            continue;
        }
        Decoded decoded = decode(std::exchange(contents.bytes, QByteArray()));
        if (decoded.whole && decoded.snapshot.isEmpty()) {
            QFile::remove(path); // nothing in it to give back
            continue;
        }
        Adopted adopted{std::move(decoded.snapshot), decoded.whole, {}};
        if (!decoded.whole) {
            // What was read is given back; the copy itself stays, out of the way of the next
            // start, for whatever could not be read of it.
            const QString kept = m_folder + QLatin1Char('/') + id + DamagedSuffix;
            adopted.keptAt = !QFileInfo::exists(kept) && QFile::rename(path, kept) ? kept : path;
            return adopted;
        }
        // A rename keeps exactly one copy of the text at every moment.
        QFile::remove(copyPath());
        if (!QFile::rename(path, copyPath()))
            continue;
        return adopted;
    }
    removeStaleLocks();
    return std::nullopt;
}

void Store::removeStaleLocks()
{
    const QStringList locks =
        QDir(m_folder).entryList({QStringLiteral("*") + LockSuffix}, QDir::Files);
    for (const QString &name : locks) {
        const QString id = name.chopped(LockSuffix.size());
        if (id == m_id || QFileInfo::exists(m_folder + QLatin1Char('/') + id + CopySuffix))
            continue;
        QLockFile owner(m_folder + QLatin1Char('/') + name);
        owner.setStaleLockTime(0);
        if (owner.tryLock(0))
            owner.unlock(); // removes the file a dead instance left without a copy
    }
}

bool Store::write(const Snapshot &snapshot, QString *error)
{
    if (snapshot.isEmpty()) {
        remove();
        return true;
    }
    QString reason;
    // Unsaved text is the user's alone to read.
    if (ownfile::write(copyPath(), encode(snapshot), &reason, ownfile::Mode::OwnerOnly))
        return true;
    if (error)
        *error =
            interfacetexts::text(interfacetexts::RecoveryCopyNotWritten).arg(copyPath(), reason);
    return false;
}

void Store::remove()
{
    QFile::remove(copyPath());
}

void Store::close()
{
    remove();
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

} // namespace recovery
