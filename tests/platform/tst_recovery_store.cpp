// Recovery copies: a copy round-trips, what is left of a damaged one is read and the copy kept,
// and only a dead instance's copy is ever taken over.
#include "platform/codepage.h"
#include "platform/recent_pages.h"
#include "platform/recovery_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using recovery::Decoded;
using recovery::Snapshot;
using recovery::Store;

Q_DECLARE_METATYPE(Decoded)

namespace recovery {
char *toString(const Decoded &decoded) // what QCOMPARE shows of a copy read back
{
    const Snapshot &s = decoded.snapshot;
    return QTest::toString(
        QStringLiteral("whole %1; page %2 \"%3\" «%4» %5; message %6 «%7»")
            .arg(decoded.whole)
            .arg(s.hasPage)
            .arg(s.pageFileName, s.pageText, QString::fromLatin1(s.pageFileVersion.toHex()))
            .arg(s.hasMessage)
            .arg(s.messageText));
}
} // namespace recovery

class TstRecoveryStore : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A copy as an instance with process id `pid` would have left it, with its lock.
    void leaveCopy(qint64 pid, const Snapshot &snapshot)
    {
        leaveCopy(pid, recovery::encode(snapshot));
    }
    void leaveCopy(qint64 pid, const QByteArray &bytes)
    {
        const QString base = m_dir.path() + QStringLiteral("/%1-1").arg(pid);
        QFile copy(base + QStringLiteral(".recovery"));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(bytes);
        QFile lock(base + QStringLiteral(".lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // The lock file's own layout: process id, program name, host name.
        lock.write(QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() +
                   '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
    }

private slots:
    void init()
    {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void copyKeepsEveryText_data()
    {
        QTest::addColumn<Snapshot>("snapshot");
        QTest::newRow("page with name and version")
            << Snapshot{true, "/p/a.mv", "a\nб ^br^", false, {}, "\x01\xff"};
        QTest::newRow("untitled page and message") << Snapshot{true, {}, "x", true, "ё\n", {}};
        QTest::newRow("message only") << Snapshot{false, {}, {}, true, "", {}};
        QTest::newRow("name with a line feed and a percent")
            << Snapshot{true, "/p/a\n100%.mv", "😀", false, {}, {}};
    }

    void copyKeepsEveryText()
    {
        QFETCH(Snapshot, snapshot);
        QCOMPARE(recovery::decode(recovery::encode(snapshot)), (Decoded{snapshot, true}));
    }

    // Whatever can be read of a damaged copy is given back, and the copy is marked as not
    // read whole (so that it is kept).
    void damagedCopyGivesWhatCanBeRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Decoded>("expected");
        const Snapshot both{true, "/p/a.mv", "первая\nвторая", true, "сообщение", "v"};
        const QByteArray whole = recovery::encode(both);
        const qsizetype body = whole.indexOf("\n\n") + 2;
        // Cut in the middle of "в" (two bytes in UTF-8): the half character goes.
        QTest::newRow("cut in the page")
            << whole.left(body + QByteArray("первая\nв").size() - 1)
            << Decoded{{true, "/p/a.mv", "первая\n", false, {}, "v"}, false};
        QTest::newRow("cut in the message")
            << whole.left(whole.size() - 4)
            << Decoded{{true, "/p/a.mv", "первая\nвторая", true, "сообщен", "v"}, false};
        QTest::newRow("cut in the header") << whole.left(body - 3) << Decoded{{}, false};
        // Each text in one byte a character, padded to the length its UTF-8 would have had.
        const QByteArray cp1251 =
            whole.left(body) + cp1251::encode(QStringLiteral("первая\nвторая")) +
            QByteArray(12, '?') + cp1251::encode(QStringLiteral("сообщение")) + QByteArray(9, '?');
        QTest::newRow("code page 1251")
            << cp1251
            << Decoded{{true, "/p/a.mv", "первая\nвторая" + QString(12, '?'), true,
                        "сообщение" + QString(9, '?'), "v"},
                       false};
        QTest::newRow("earlier program's copy")
            << QByteArray("{\"message\":\"м\",\"page\":\"п\",\"pageFile\":\"/p/a.mv\"}")
            << Decoded{{true, "/p/a.mv", "п", true, "м", {}}, true};
        QTest::newRow("earlier program's copy, cut off")
            << QByteArray("{\"page\":\"стр")
            << Decoded{{true, {}, "{\"page\":\"стр", false, {}, {}}, false};
        QTest::newRow("earlier program's copy in code page 1251")
            << (QByteArray("{\"page\":\"") + cp1251::encode(QStringLiteral("страница")) + "\"}")
            << Decoded{{true, {}, "страница", false, {}, {}}, false};
        QTest::newRow("not a copy") << cp1251::encode(QStringLiteral("просто текст"))
                                    << Decoded{{true, {}, "просто текст", false, {}, {}}, false};
        QTest::newRow("empty") << QByteArray() << Decoded{{}, true};
    }

    void damagedCopyGivesWhatCanBeRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Decoded, expected);
        QCOMPARE(recovery::decode(bytes), expected);
    }

    void onlyCopiesOfDeadInstancesAreTakenOver()
    {
        const Snapshot text{true, "/p/a.mv", "unsaved", false, {}, {}};
        Store live(m_dir.path());
        QVERIFY(live.open());
        QVERIFY(live.write(text));

        Store next(m_dir.path());
        QVERIFY(next.open());
        QVERIFY(!next.adoptOrphan()); // the live instance keeps its copy
        QVERIFY(QFileInfo::exists(live.copyPath()));

        // No process has this id: the instance that left the copy is dead.
        leaveCopy(2147480000, text);
        QCOMPARE(next.peekOrphan(), (std::optional(Snapshot{true, "/p/a.mv", {}, false, {}, {}})));
        const std::optional<recovery::Adopted> adopted = next.adoptOrphan();
        QVERIFY(adopted && adopted->whole);
        QCOMPARE(adopted->snapshot, text);
        QVERIFY(QFileInfo::exists(next.copyPath())); // now this instance's copy
        QCOMPARE(QDir(m_dir.path()).entryList({"2147480000-*"}), QStringList());
        QVERIFY(!next.adoptOrphan());

        live.close();
        QVERIFY(!QFileInfo::exists(live.copyPath()));
        QVERIFY(next.write(Snapshot{}));
        QVERIFY(!QFileInfo::exists(next.copyPath()));
    }

    // A copy that was not read whole is never deleted, junk past the size limit and a copy that
    // cannot be read stay where they are, and a link is not followed.
    void copiesNotReadWholeAreKept_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("adopted");
        QTest::addColumn<bool>("refused");
        QTest::newRow("cut off") << "cut" << true << false;
        QTest::newRow("past the size limit") << "big" << false << true;
        QTest::newRow("unreadable") << "unreadable" << false << true;
        QTest::newRow("link to another file") << "link" << false << false;
    }

    void copiesNotReadWholeAreKept()
    {
        QFETCH(QString, copy);
        QFETCH(bool, adopted);
        QFETCH(bool, refused);
        const QByteArray bytes = recovery::encode({true, "/p/a.mv", "текст", false, {}, {}});
        const QString path = m_dir.filePath(QStringLiteral("2147480000-1.recovery"));
        const QString outside = m_dir.path() + QStringLiteral("-outside");
        leaveCopy(2147480000, copy == QLatin1String("cut") ? bytes.chopped(2) : bytes);
        if (copy == QLatin1String("link")) {
            QFile::remove(outside);
            QVERIFY(QFile::rename(path, outside) && QFile::link(outside, path));
        } else if (copy == QLatin1String("unreadable")) {
            QFile::setPermissions(path, QFileDevice::WriteOwner);
            if (QFile(path).open(QIODevice::ReadOnly))
                QSKIP("running with the right to read any file");
        }

        Store store(m_dir.path());
        if (copy == QLatin1String("big"))
            store.setSizeLimit(bytes.size() - 1);
        QVERIFY(store.open());
        const std::optional<recovery::Adopted> taken = store.adoptOrphan();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(bool(taken), adopted);
        QCOMPARE(store.refused().size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(store.refused().first().path, path);
            QCOMPARE(store.refused().first().tooLarge, copy == QLatin1String("big"));
            QVERIFY(QFileInfo::exists(path)); // left in place
        }
        if (taken) {
            QVERIFY(!taken->whole);
            QCOMPARE(taken->snapshot.pageText, QStringLiteral("текс"));
            QFile kept(taken->keptAt);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), bytes.chopped(2)); // kept as it was, out of the way
            Store next(m_dir.path());
            QVERIFY(next.open());
            QVERIFY(!next.adoptOrphan());
        }
        if (copy == QLatin1String("link")) {
            QVERIFY(QFileInfo(path).isSymLink());
            QCOMPARE(QFileInfo(outside).size(), bytes.size());
        }
    }

    void recentListIsNewestFirstWithoutRepeatsAndTrimmed_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("new in front")
            << QStringList{"/a", "/b"} << "/c" << QStringList{"/c", "/a", "/b"};
        QTest::newRow("again moves to front")
            << QStringList{"/a", "/b", "/c"} << "/c" << QStringList{"/c", "/a", "/b"};
        QStringList ten;
        for (int i = 0; i < 10; ++i)
            ten << QStringLiteral("/%1").arg(i);
        QStringList trimmed = QStringList{"/new"} + ten.mid(0, 9);
        QTest::newRow("eleventh drops the oldest") << ten << "/new" << trimmed;
    }

    void recentListIsNewestFirstWithoutRepeatsAndTrimmed()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, opened);
        QFETCH(QStringList, after);
        QCOMPARE(recentpages::added(before, opened), after);
        const QString file = m_dir.filePath(QStringLiteral("RecentPages.txt"));
        QVERIFY(recentpages::save(file, after));
        QCOMPARE(recentpages::load(file), after);
    }

    // A link planted in the list's place is replaced, never written through; a FIFO there
    // reads as an empty list instead of hanging the start.
    void recentListFileIsNeverFollowed()
    {
        const QString file = m_dir.filePath(QStringLiteral("Recent.txt"));
        const QString target = m_dir.filePath(QStringLiteral("target.txt"));
        QVERIFY(QFile::link(target, file));
        QVERIFY(recentpages::save(file, {QStringLiteral("/a")}));
        QVERIFY(!QFileInfo(file).isSymLink());
        QVERIFY(!QFileInfo::exists(target));

        const QString fifo = m_dir.filePath(QStringLiteral("fifo.txt"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(recentpages::load(fifo).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstRecoveryStore)
#include "tst_recovery_store.moc"
