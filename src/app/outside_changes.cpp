#include "app/outside_changes.h"

#include "platform/file_names.h"
#include "platform/fingerprint.h"
#include "platform/page_file.h"

#include <QFile>
#include <QFileInfo>

OutsideChanges::OutsideChanges(QObject *parent) : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(300);
    connect(&m_settle, &QTimer::timeout, this, &OutsideChanges::check);
    const auto settle = [this] { m_settle.start(); };
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, settle);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, settle);
}

void OutsideChanges::follow(const QString &path, const QByteArray &bytes)
{
    const Kind was = m_state;
    if (path != m_path)
        stop();
    m_path = path;
    m_hash = fingerprint::of(bytes);
    m_stamp = pagefile::stamp(path);
    m_seenHash.clear();
    m_state = Kind::None;
    watchAgain();
    // The program's own save or reload has made what was told untrue.
    if (was != Kind::None)
        emit changedOutside(m_state);
}

bool OutsideChanges::followVersion(const QString &path, const QByteArray &version)
{
    follow(path, {});
    const QByteArray now = fingerprint::ofFile(path);
    // A copy that does not say which version it was made from: the file as it is now.
    m_hash = version.isEmpty() ? now : version;
    if (now.isEmpty() || now == m_hash)
        return false;
    m_seenHash = now;
    m_state = Kind::Changed;
    return true;
}

void OutsideChanges::stop()
{
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_settle.stop();
    m_path.clear();
    m_state = Kind::None;
}

void OutsideChanges::watchAgain()
{
    if (m_path.isEmpty())
        return;
    // A file replaced by renaming another over it is a new file: the watch goes with the old
    // one. The folder is watched too, so that a file deleted and made again is noticed.
    // A name that is not UTF-8 cannot be watched by itself (the watcher looks up a lossy copy of
    // it): its folder's watch tells.
    if (pagefile::isFile(m_path) && !m_watcher.files().contains(m_path) &&
        filenames::encode(m_path) == QFile::encodeName(m_path))
        m_watcher.addPath(m_path);
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!m_watcher.directories().contains(folder))
        m_watcher.addPath(folder);
}

bool OutsideChanges::differsOnDisk() const
{
    if (m_path.isEmpty() || !pagefile::isFile(m_path))
        return false;
    return fingerprint::ofFile(m_path) != m_hash;
}

void OutsideChanges::check()
{
    if (m_path.isEmpty())
        return;
    watchAgain();
    const std::optional<pagefile::Stamp> stamp = pagefile::stamp(m_path);
    if (!stamp) {
        if (m_state != Kind::Deleted) {
            m_state = Kind::Deleted;
            m_seenHash.clear();
            emit changedOutside(m_state);
        }
        return;
    }
    // Another file of the folder changed, or the program's own save: nothing new here.
    if (m_state == Kind::None && stamp == m_stamp)
        return;
    const QByteArray hash = fingerprint::ofFile(m_path);
    if (hash == m_hash) {
        m_stamp = stamp;
        if (m_state != Kind::None) {
            m_state = Kind::None; // put back as it was: nothing left to decide
            emit changedOutside(m_state);
        }
        return;
    }
    if (m_state == Kind::Changed && hash == m_seenHash)
        return;
    m_seenHash = hash;
    m_state = Kind::Changed;
    emit changedOutside(m_state);
}
