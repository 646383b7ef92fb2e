// Notices when another program changes, replaces or deletes the open page file. The program's
// own reads and writes are told to it, so they never count as changes from outside.
#pragma once

#include "platform/page_file.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

class OutsideChanges : public QObject
{
    Q_OBJECT
public:
    enum class Kind { None, Changed, Deleted };

    explicit OutsideChanges(QObject *parent = nullptr);

    // The file at `path` now holds `bytes`, as the program itself read or wrote them. A change
    // from outside not yet resolved is resolved by that.
    void follow(const QString &path, const QByteArray &bytes);
    // The text in hand was made from the version of `path` whose hash is `version` (as
    // version() gave it in an earlier run). True when the file holds another version now: that
    // counts as a change from outside already told, so the next save asks first. An empty
    // `version` stands for the file as it is now.
    bool followVersion(const QString &path, const QByteArray &version);
    void stop();
    QString path() const { return m_path; }
    // What the program last read from or wrote to the file, as a hash of the bytes.
    QByteArray version() const { return m_hash; }

    // The change from outside not yet resolved by a read or write of the program.
    Kind pending() const { return m_state; }
    // Whether the file now holds something else than the program last read or wrote there.
    bool differsOnDisk() const;
    // Looks at the file now rather than after the watcher's next report.
    void check();

signals:
    void changedOutside(OutsideChanges::Kind kind);

private:
    void watchAgain();

    QFileSystemWatcher m_watcher;
    QTimer m_settle; // a program that writes in steps is looked at once it is done
    QString m_path;
    // Quick fingerprints: a page of many megabytes is fingerprinted at every open and save.
    QByteArray m_hash;
    std::optional<pagefile::Stamp> m_stamp; // of the file as the program last knew it
    QByteArray m_seenHash;                  // the outside version already reported
    Kind m_state = Kind::None;
};
