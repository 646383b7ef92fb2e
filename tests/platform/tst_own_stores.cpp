// The stores of the program's own folders (recent pages, personal words, INI files) never read
// or write through a planted link, never wait on a FIFO and never load a huge file; the recent
// list keeps every byte of a path.
#include "fifo_trap.h"
#include "file_bytes.h"
#include "platform/file_names.h"
#include "platform/ini_file.h"
#include "platform/recent_pages.h"
#include "platform/spell_dictionary.h"
#include "write_failure.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace testsupport;

namespace {

// One store through its own reading and writing code.
struct Store
{
    QByteArray holding; // the file's bytes when it holds the entry "planted"
    // The store's maximum file size; a file the store writes must end up below it.
    qint64 limit;
    // True when loading the file at path through the store finds the entry "planted".
    std::function<bool(const QString &path)> holdsPlanted;
    // The store's own saving code; its result is compared with the row's written flag.
    std::function<bool(const QString &path)> write;
};

// Any name other than the two matched gives the INI store, so "INI file" takes the last return.
Store store(const QString &name)
{
    if (name == u"recent pages")
        return {"/planted\n", recentpages::MaxFileSize,
                [](const QString &path) { return recentpages::load(path).contains(u"/planted"_s); },
                [](const QString &path) { return recentpages::save(path, {u"/new.mv"_s}); }};
    if (name == u"personal words")
        return {"planted\n", SpellDictionary::MaxPersonalFileSize,
                [](const QString &path) {
                    // A new SpellDictionary is made on each call, so each call reads the personal
                    // file at path afresh.
                    return SpellDictionary({}, path, u"/nonexistent"_s).isCorrect(u"planted"_s);
                },
                [](const QString &path) {
                    // Adding a word is what writes the personal file.
                    return SpellDictionary({}, path, u"/nonexistent"_s).addToPersonal(u"слово"_s);
                }};
    return {
        "[S]\r\nK=planted\r\n", IniFile::MaxFileSize,
        [](const QString &path) { return IniFile(path).readString(u"S"_s, u"K"_s) == u"planted"; },
        [](const QString &path) { return IniFile(path).writeString(u"S"_s, u"K"_s, u"v"_s); }};
}

} // namespace

class TestOwnStores : public QObject
{
    Q_OBJECT

private slots:
    void plantedFileIsNeitherFollowedWaitedOnNorLoaded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("written"); // a word list too large is the user's own: kept
        for (const char *name : {"recent pages", "personal words", "INI file"}) {
            for (const char *planted : {"link", "FIFO", "320 MB"}) {
                // Only a personal word list of 320 MB is expected to stay unwritten; every other
                // row expects the store to replace what was planted.
                const bool kept =
                    QByteArray(name) == "personal words" && QByteArray(planted) == "320 MB";
                QTest::addRow("%s, %s", name, planted)
                    << QString::fromLatin1(name) << QString::fromLatin1(planted) << !kept;
            }
        }
    }

    void plantedFileIsNeitherFollowedWaitedOnNorLoaded()
    {
        QFETCH(QString, name);
        QFETCH(QString, planted);
        QFETCH(bool, written);
        const Store s = store(name);
        // Each row gets an unused name, since the shared folder is not cleared between rows.
        const QString path = freshPath();
        const QString target = path + u".target"_s;
        // The target holds the entry, so a read that followed the link would find it.
        QVERIFY(writeFile(target, s.holding));
        std::optional<FifoTrap> trap;
        if (planted == u"link") {
            QVERIFY(QFile::link(target, path));
        } else if (planted == u"FIFO") {
            trap.emplace(path);
        } else {
            // The entry again and again, without the disk space.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(s.holding) > 0);
            // The file starts with the entry and is then extended to 320LL << 20 bytes
            // (335544320).
            QVERIFY(file.resize(320LL << 20));
        }
        const long before = peakMiB();

        // The entry must not be found in any case: the link is not followed, the FIFO is not read
        // and the huge file is not loaded.
        QVERIFY(!s.holdsPlanted(path));
        QCOMPARE(s.write(path), written);
        QVERIFY2(peakMiB() - before < 64, "nothing near a huge file's size was held");
        // Ties the size to the written flag: a replaced file is below the limit, and the kept word
        // list is still 320 MiB.
        QCOMPARE(QFileInfo(path).size() < s.limit, written);
        QVERIFY(!QFileInfo(path).isSymLink());
        // The target's bytes are unchanged, so a write replaced the link rather than writing
        // through it.
        QCOMPARE(readFile(target), s.holding);
        if (trap)
            QVERIFY(!trap->sprung());
    }

    void recentPathKeepsEveryByte_data()
    {
        QTest::addColumn<QByteArray>("name");
        // Line breaks and backslashes must be escaped in a one-path-per-line file, and the last
        // rows add a name that is not UTF-8 and a Cyrillic one.
        QTest::newRow("line feed") << QByteArray("/pages/a\nb.mv");
        QTest::newRow("carriage return") << QByteArray("/pages/a\rb.mv");
        QTest::newRow("line feed at the end") << QByteArray("/pages/a.mv\n");
        QTest::newRow("backslash") << QByteArray("/pages/a\\b.mv");
        QTest::newRow("backslash and n") << QByteArray("/pages/a\\nb.mv");
        QTest::newRow("backslash at the end") << QByteArray("/pages/a\\");
        QTest::newRow("not UTF-8") << QByteArray("/pages/\xF1\xF2\xF0.mv");
        QTest::newRow("cyrillic") << QByteArray("/pages/\xD1\x81\xD1\x82.mv");
    }

    void recentPathKeepsEveryByte()
    {
        QFETCH(QByteArray, name);
        const QString path = filenames::decode(name);
        const QStringList list = {path, u"/pages/other.mv"_s};
        const QString file = freshPath();
        QVERIFY(recentpages::save(file, list));
        // Loading gives back the same strings in the same order.
        QCOMPARE(recentpages::load(file), list);
        // Encoding the loaded path gives back the original bytes, not only an equal-looking
        // string.
        QCOMPARE(filenames::encode(recentpages::load(file).first()), name);
    }

    void olderRecentListReadsAsWritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("list");
        // Files in the older plain format, with one path per line and no escapes.
        QTest::newRow("plain paths") << QByteArray("/a.mv\n/b/Страница.mv\n")
                                     << QStringList{u"/a.mv"_s, u"/b/Страница.mv"_s};
        QTest::newRow("CR LF line ends")
            << QByteArray("/a.mv\r\n/b.mv\r\n") << QStringList{u"/a.mv"_s, u"/b.mv"_s};
        // A backslash not followed by an escape letter is read as a literal backslash.
        QTest::newRow("a lone backslash") << QByteArray("/a\\b.mv\n") << QStringList{u"/a\\b.mv"_s};
        // Blank lines are dropped, a repeated path is kept once, and a last line without a line
        // feed is still read.
        QTest::newRow("blank lines and repeats")
            << QByteArray("\n/a.mv\n\n/a.mv\n/b.mv") << QStringList{u"/a.mv"_s, u"/b.mv"_s};
    }

    void olderRecentListReadsAsWritten()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, list);
        const QString file = freshPath();
        QVERIFY(writeFile(file, bytes));
        QCOMPARE(recentpages::load(file), list);
    }

private:
    QTemporaryDir m_dir;
    int m_files = 0;
    // Numbers the files store1, store2 and so on, so each call returns a name not yet used in
    // m_dir.
    QString freshPath() { return m_dir.filePath(u"store%1"_s.arg(++m_files)); }
};

QTEST_GUILESS_MAIN(TestOwnStores)
#include "tst_own_stores.moc"
