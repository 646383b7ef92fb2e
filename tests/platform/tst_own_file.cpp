// Files in the program's own folders: only regular files of a bounded size are read, without
// ever blocking; writes replace the file, never through a link, with the mode kept or set. (A
// failed write is tested through the page files, which are written the same way.)
#include "fifo_trap.h"
#include "file_bytes.h"
#include "platform/file_names.h"
#include "platform/own_file.h"
#include "write_failure.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace testsupport;
using ownfile::Status;

namespace {

// Uses lstat, so a link reports its own mode and not its target's; masking with 07777 keeps the
// permission, setuid, setgid and sticky bits and drops the file-type bits; gives -1 when nothing
// is at the path.
int modeOf(const QString &path)
{
    struct stat info
    {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// QFileInfo::isSymLink looks at the path itself, so it is also true for a link whose target is
// missing.
bool isLink(const QString &path)
{
    return QFileInfo(path).isSymLink();
}

} // namespace

class TestOwnFile : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every row: the previous row's FIFO is dropped first, then a fresh folder is
    // made, so no row sees another row's files.
    void init()
    {
        m_fifo.reset();
        // Replacing the pointer destroys the previous QTemporaryDir and removes its contents.
        m_dir = std::make_unique<QTemporaryDir>();
        m_target = m_dir->filePath(u"target"_s);
        QVERIFY(writeFile(m_target, "precious"));
        // The target is left at 0644; write() later checks that it still is, proving nothing went
        // through a link.
        QVERIFY(QFile::setPermissions(m_target, QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadGroup | QFile::ReadOther));
    }

    void read_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("regular file")
            << u"file"_s << qint64(100) << Status::Ok << QByteArray("old");
        // The limit is inclusive: "old" is 3 bytes, so a limit of 3 reads it and a limit of 2
        // gives TooLarge.
        QTest::newRow("exactly the limit")
            << u"file"_s << qint64(3) << Status::Ok << QByteArray("old");
        QTest::newRow("one byte over")
            << u"file"_s << qint64(2) << Status::TooLarge << QByteArray();
        QTest::newRow("missing") << u"nothing"_s << qint64(100) << Status::Missing << QByteArray();
        QTest::newRow("link not followed")
            << u"link"_s << qint64(100) << Status::NotRegular << QByteArray();
        QTest::newRow("fifo never waited on")
            << u"fifo"_s << qint64(100) << Status::NotRegular << QByteArray();
        QTest::newRow("folder") << u"folder"_s << qint64(100) << Status::NotRegular << QByteArray();
        // A 320 MiB file with a 1 MiB (1 << 20) limit must be rejected by its size alone; the
        // memory check in read() confirms that its bytes were never loaded.
        QTest::newRow("huge file not read")
            << u"sparse 320 MB"_s << qint64(1 << 20) << Status::TooLarge << QByteArray();
    }

    void read()
    {
        QFETCH(QString, planted);
        QFETCH(qint64, limit);
        QFETCH(Status, status);
        QFETCH(QByteArray, bytes);
        const QString path = m_dir->filePath(u"own"_s);
        plant(planted, path);
        // The 64 MiB margin allowed below is far under the 320 MiB of the sparse row.
        const long before = peakMiB();

        const ownfile::Contents contents = ownfile::read(path, limit);
        QCOMPARE(contents.status, status);
        QCOMPARE(contents.bytes, bytes);
        // The reason is empty exactly when the status is Ok.
        QCOMPARE(contents.reason.isEmpty(), status == Status::Ok);
        // inspect must classify every row the same way read does.
        QCOMPARE(ownfile::inspect(path, limit), status);
        QVERIFY2(peakMiB() - before < 64, "nothing near the file's size was held");
        // m_fifo is set only on the FIFO row, whose trap must not have been triggered by the read.
        if (m_fifo)
            QVERIFY(!m_fifo->sprung());
    }

    void write_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<ownfile::Mode>("mode");
        QTest::addColumn<int>("expectedMode");

        // The mode a new file gets is 0666 less the umask; for example, a umask of 022 gives 0644.
        const int usual = 0666 & ~[] {
            // The umask can only be read by setting it, so it is set to 0 and put back at once.
            const mode_t mask = umask(0);
            umask(mask);
            return int(mask);
        }();
        QTest::newRow("new file") << u"nothing"_s << ownfile::Mode::Keep << usual;
        // The test sets the planted file to 0640 before writing, so Keep must carry 0640 over to
        // the new file.
        QTest::newRow("mode of the old file kept") << u"file"_s << ownfile::Mode::Keep << 0640;
        QTest::newRow("owner only") << u"file"_s << ownfile::Mode::OwnerOnly << 0600;
        QTest::newRow("new file, owner only") << u"nothing"_s << ownfile::Mode::OwnerOnly << 0600;
        // A link is replaced by a new regular file with the usual mode, not the mode of the file
        // it pointed at.
        QTest::newRow("link replaced") << u"link"_s << ownfile::Mode::Keep << usual;
        QTest::newRow("link replaced, owner only") << u"link"_s << ownfile::Mode::OwnerOnly << 0600;
        QTest::newRow("dangling link replaced")
            << u"dangling link"_s << ownfile::Mode::Keep << usual;
        QTest::newRow("fifo replaced") << u"fifo"_s << ownfile::Mode::Keep << usual;
    }

    void write()
    {
        QFETCH(QString, planted);
        QFETCH(ownfile::Mode, mode);
        QFETCH(int, expectedMode);
        const QString path = m_dir->filePath(u"own"_s);
        plant(planted, path);
        // Only a planted regular file gets 0640, a mode that differs from the usual one, so a kept
        // mode can be told apart from a fresh one.
        if (planted == u"file")
            QVERIFY(QFile::setPermissions(path,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

        QString reason;
        QVERIFY2(ownfile::write(path, "new", &reason, mode), qPrintable(reason));
        QCOMPARE(readFile(path), QByteArray("new"));
        QVERIFY(!isLink(path));
        QCOMPARE(modeOf(path), expectedMode);
        // The link target keeps its bytes and its 0644 mode, so nothing was written through a
        // link.
        QCOMPARE(readFile(m_target), QByteArray("precious"));
        QCOMPARE(modeOf(m_target), 0644);
        // The dangling link's missing target must not have been created by the write.
        QVERIFY(!QFileInfo::exists(m_dir->filePath(u"nowhere"_s)));
        // Exactly these two entries remain, so no other file, such as a temporary one, is left in
        // the folder.
        QCOMPARE(entries(m_dir->path()), QStringList({u"own"_s, u"target"_s}));
        if (m_fifo)
            QVERIFY(!m_fifo->sprung());
    }

    void namesKeepEveryByte_data()
    {
        QTest::addColumn<QByteArray>("name");

        QTest::newRow("ascii") << QByteArray("page.mv");
        // These rows mix valid UTF-8 with byte sequences that are not valid UTF-8; decode must map
        // each name to a string that encode turns back into the same bytes.
        QTest::newRow("cyrillic") << QByteArray("\xD1\x81\xD1\x82\xD1\x80.mv");
        QTest::newRow("code page 1251 name") << QByteArray("\xF1\xF2\xF0.mv");
        QTest::newRow("lone continuation byte") << QByteArray("a\x80z");
        QTest::newRow("cut sequence at the end") << QByteArray("a\xD1");
        QTest::newRow("overlong slash") << QByteArray("a\xC0\xAFz");
        QTest::newRow("encoded surrogate") << QByteArray("a\xED\xB2\x80z");
        QTest::newRow("past U+10FFFF") << QByteArray("a\xF4\x90\x80\x80z");
        QTest::newRow("four-byte character") << QByteArray("\xF0\x9F\x98\x80");
        QTest::newRow("line feed and backslash") << QByteArray("a\nb\\c\r");
    }

    void namesKeepEveryByte()
    {
        QFETCH(QByteArray, name);
        const QString text = filenames::decode(name);
        QCOMPARE(filenames::encode(text), name);
        // The comparison runs only for names that survive a UTF-8 round trip; the code page 1251
        // row and the broken sequences skip it.
        if (QString::fromUtf8(name).toUtf8() == name)
            QCOMPARE(text, QString::fromUtf8(name)); // valid names read as they always did

        // A file of that name is written and read back under it.
        const QString path = m_dir->path() + u'/' + text;
        QVERIFY(ownfile::write(path, "named"));
        QCOMPARE(ownfile::read(path, 100).bytes, QByteArray("named"));
        // Builds the on-disk name from the raw bytes, bypassing the decoded string.
        const QByteArray raw = QFile::encodeName(m_dir->path()) + '/' + name;
        QCOMPARE(::unlink(raw.constData()), 0); // also lets the folder go: Qt cannot name the file
    }

private:
    // Puts what a row names at `path`: a regular file, a link to one, a FIFO, a folder.
    void plant(const QString &what, const QString &path);
    QString m_target; // what a planted link points at
    // Held by pointer so init can replace the folder for every row.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Set only by a FIFO row; init drops it, and read and write check that it was never triggered.
    std::unique_ptr<FifoTrap> m_fifo;
};

// A failed QVERIFY here returns from plant only; the row is already marked failed, but the calling
// test goes on; any name not matched must be "nothing".
void TestOwnFile::plant(const QString &what, const QString &path)
{
    if (what == u"file")
        QVERIFY(writeFile(path, "old"));
    else if (what == u"link")
        QVERIFY(QFile::link(m_target, path));
    else if (what == u"dangling link")
        QVERIFY(QFile::link(m_dir->filePath(u"nowhere"_s), path));
    else if (what == u"fifo") {
        m_fifo = std::make_unique<FifoTrap>(path);
        QVERIFY(m_fifo->planted());
    } else if (what == u"folder")
        QVERIFY(QDir().mkdir(path));
    else if (what == u"sparse 320 MB") {
        QFile file(path);
        // Resizing the empty new file to 320LL << 20 bytes (335544320) sets its size without
        // writing the bytes.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(320LL << 20));
    } else
        QVERIFY(what == u"nothing");
}

QTEST_GUILESS_MAIN(TestOwnFile)
#include "tst_own_file.moc"
