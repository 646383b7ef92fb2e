// Page files: line breaks normalised on reading, bytes written unchanged and atomically, and
// the two error texts.
#include "file_bytes.h"
#include "platform/page_file.h"
#include "write_failure.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace testsupport;

// Gives the 256 byte values in ascending order, leaving out the listed ones; with an empty list,
// all 256 bytes from 0 to 255.
static QByteArray everyByteBut(std::initializer_list<char> excluded)
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b) {
        // Both sides go through char, so the comparison matches even where char is signed and
        // bytes above 127 are negative.
        if (std::find(excluded.begin(), excluded.end(), char(b)) == excluded.end())
            bytes.append(char(b));
    }
    return bytes;
}

class TestPageFile : public QObject
{
    Q_OBJECT

private slots:
    void normalizeLineBreaks_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");

        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("no breaks") << QByteArray("abc") << QByteArray("abc");
        // A CR LF pair is already a break and is left as it is.
        QTest::newRow("CR LF kept") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("lone LF") << QByteArray("a\nb") << QByteArray("a\r\nb");
        QTest::newRow("lone CR") << QByteArray("a\rb") << QByteArray("a\r\nb");
        QTest::newRow("LF only file") << QByteArray("a\nb\nc\n") << QByteArray("a\r\nb\r\nc\r\n");
        QTest::newRow("CR only file") << QByteArray("a\rb\rc\r") << QByteArray("a\r\nb\r\nc\r\n");
        // LF followed by CR is not a pair: each one becomes its own CR LF.
        QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
        // The first CR is lone and becomes CR LF, then the following CR LF is kept, giving two
        // breaks.
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QByteArray("a\r\n\r\nb");
        // Traced: 1 CR LF kept, 2 LF becomes CR LF, 3 CR becomes CR LF, 4 LF LF gives two breaks,
        // 5 CR CR gives two breaks, 6 CR LF kept.
        QTest::newRow("mixed") << QByteArray("1\r\n2\n3\r4\n\n5\r\r6\r\n")
                               << QByteArray("1\r\n2\r\n3\r\n4\r\n\r\n5\r\n\r\n6\r\n");
        QTest::newRow("only breaks") << QByteArray("\n\r") << QByteArray("\r\n\r\n");
        QTest::newRow("final lone CR") << QByteArray("abc\r") << QByteArray("abc\r\n");
        // The explicit lengths of 4 and 5 keep the NUL; only the LF gains a CR, so the output is
        // one byte longer.
        QTest::newRow("NUL and high bytes kept")
            << QByteArray("\0\xff\n\x98", 4) << QByteArray("\0\xff\r\n\x98", 5);
        QTest::newRow("every other byte kept")
            << everyByteBut({'\r', '\n'}) << everyByteBut({'\r', '\n'});
    }

    void normalizeLineBreaks()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        QCOMPARE(pagefile::normalizeLineBreaks(input), output);
        // Normalising the output again must change nothing, so the function can be applied more
        // than once.
        QCOMPARE(pagefile::normalizeLineBreaks(output), output);
    }

    // Reuses the rows above, so reading a file must give what normalizeLineBreaks gives for its
    // bytes.
    void readNormalises_data() { normalizeLineBreaks_data(); }

    void readNormalises()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        const QString path = m_dir.filePath(u"read.mv"_s);
        QVERIFY(writeFile(path, input));
        // The buffer starts as "old", so the result must replace what it held and not add to it.
        QByteArray bytes = "old";
        QString error;
        QVERIFY(pagefile::read(path, &bytes, &error));
        QCOMPARE(bytes, output);
    }

    void readFailure_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing file") << m_dir.filePath(u"missing.mv"_s);
        QTest::newRow("missing folder") << m_dir.filePath(u"no folder/page.mv"_s);
        QTest::newRow("folder") << m_dir.path();
        // The file does not exist; the row checks that a Cyrillic path appears in the error text
        // as given.
        QTest::newRow("cyrillic name") << m_dir.filePath(u"Страница.mv"_s);
    }

    void readFailure()
    {
        QFETCH(QString, path);
        QByteArray bytes = "unchanged";
        QString error;
        QVERIFY(!pagefile::read(path, &bytes, &error));
        // A failed read leaves the caller's buffer as it was.
        QCOMPARE(bytes, QByteArray("unchanged"));
        const QString head = u"Cannot open file \"%1\". "_s.arg(path);
        QVERIFY2(error.startsWith(head), qPrintable(error));
        // Something must follow the fixed head, namely the reason for the failure.
        QVERIFY2(error.size() > head.size(), "the reason is given");
    }

    void writeKeepsBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("lone breaks are not touched") << QByteArray("a\nb\rc\r\n");
        QTest::newRow("every byte") << everyByteBut({});
        QTest::newRow("no final break") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2");
    }

    void writeKeepsBytes()
    {
        QFETCH(QByteArray, bytes);
        const QString path = m_dir.filePath(u"write.mv"_s);
        // The old file is 5000 bytes, longer than any row's new content, so leftover old bytes
        // would show in the comparison.
        QVERIFY(writeFile(path, QByteArray(5000, 'o'))); // a longer old file is replaced whole
        QString error;
        QVERIFY2(pagefile::write(path, bytes, &error), qPrintable(error));
        QCOMPARE(readFile(path), bytes);
    }

    void writeFailureKeepsOldFile_data()
    {
        QTest::addColumn<QString>("path");

        QTest::newRow("target is a folder") << m_dir.filePath(u"folder.mv"_s);
        QTest::newRow("parent is a file") << m_dir.filePath(u"plain/page.mv"_s);
    }

    void writeFailureKeepsOldFile()
    {
        QFETCH(QString, path);
        // Both rows' obstacles are set up every time: folder.mv with an entry inside it, and a
        // regular file named plain.
        QDir().mkpath(m_dir.filePath(u"folder.mv/inside"_s));
        QVERIFY(writeFile(m_dir.filePath(u"plain"_s), "plain file"));

        QString error;
        QVERIFY(!pagefile::write(path, "new text", &error));
        const QString head = u"Cannot create file \"%1\". "_s.arg(path);
        QVERIFY2(error.startsWith(head), qPrintable(error));
        QVERIFY2(error.size() > head.size(), "the reason is given");
        // After the failure, the folder, its entry and the plain file are all still there
        // unchanged.
        QCOMPARE(QFileInfo(m_dir.filePath(u"folder.mv"_s)).isDir(), true);
        QVERIFY(QFileInfo::exists(m_dir.filePath(u"folder.mv/inside"_s)));
        QCOMPARE(readFile(m_dir.filePath(u"plain"_s)), QByteArray("plain file"));
    }

    void writeFailureWhenFileTooLarge_data()
    {
        QTest::addColumn<int>("size");
        // A small page goes through the write buffer and fails only when the file is closed.
        QTest::newRow("small page") << 2000;
        // Far past the 1024-byte limit set in the test.
        QTest::newRow("large page") << 100000;
    }

    void writeFailureWhenFileTooLarge()
    {
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"page.mv"_s);
        const QByteArray old = "old page\r\nsecond line\r\n";
        QVERIFY(writeFile(path, old));
        const QStringList before = entries(dir.path());

        QString error;
        {
            // The limit lasts only until the closing brace, so the retry below runs without it.
            FileSizeLimit limit(1024);
            QVERIFY(limit.active());
            QVERIFY(!pagefile::write(path, QByteArray(size, 'x'), &error));
        }
        QVERIFY2(error.startsWith(u"Cannot create file \"%1\". "_s.arg(path)), qPrintable(error));
        QCOMPARE(readFile(path), old);
        // The folder holds the same entries as before the failed write.
        QCOMPARE(entries(dir.path()), before); // no temporary file left behind

        // Once the disk takes it again, the same write goes through.
        QVERIFY2(pagefile::write(path, QByteArray(size, 'x'), &error), qPrintable(error));
        QCOMPARE(readFile(path), QByteArray(size, 'x'));
    }

    void writeFailureInReadOnlyFolder()
    {
        if (geteuid() == 0)
            QSKIP("permissions do not stop root; the size-limit case covers this");
        QTemporaryDir dir;
        const QString path = dir.filePath(u"page.mv"_s);
        QVERIFY(writeFile(path, "old"));
        // With only read and search rights on the folder, no new file can be created in it.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        QString error;
        const bool written = pagefile::write(path, "new", &error);
        // Write permission is restored before any check, so the folder can still be removed even
        // when a check fails.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!written);
        QVERIFY(error.startsWith(u"Cannot create file \""_s));
        QCOMPARE(readFile(path), QByteArray("old"));
    }

    void writeThroughLink_data()
    {
        // Follow writes to the link's target and keeps the link; Replace puts a new file where the
        // link was.
        QTest::addColumn<savefile::Links>("links");
        QTest::addColumn<bool>("targetWritten");
        // A page opened through a link: the link stays and its target is the page.
        QTest::newRow("follow") << savefile::Links::Follow << true;
        // A file of the program's own folders: a planted link is replaced, its target untouched.
        QTest::newRow("replace") << savefile::Links::Replace << false;
    }

    void writeThroughLink()
    {
        QFETCH(savefile::Links, links);
        QFETCH(bool, targetWritten);
        const QString target = m_dir.filePath(u"target.txt"_s);
        const QString link = m_dir.filePath(u"link.html"_s);
        // Both rows use the same names in the shared folder, so the previous row's files are
        // removed first.
        QFile::remove(target);
        QFile::remove(link);
        QVERIFY(writeFile(target, "precious"));
        QVERIFY(QFile::link(target, link));
        QString error;
        QVERIFY2(pagefile::write(link, "new", &error, links), qPrintable(error));
        QCOMPARE(readFile(target), targetWritten ? QByteArray("new") : QByteArray("precious"));
        // The path is still a link only in Follow mode.
        QCOMPARE(QFileInfo(link).isSymLink(), targetWritten);
        // Reading the link's path gives "new" in both modes: through the link to its target, or
        // from the new file.
        QCOMPARE(readFile(link), QByteArray("new"));
    }

    void textConversion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("lines") << u"a\nb"_s << QByteArray("a\r\nb");
        QTest::newRow("final break") << u"a\n"_s << QByteArray("a\r\n");
        // Each Cyrillic letter becomes one byte, so six letters give six bytes, and the line feed
        // becomes CR LF.
        QTest::newRow("cyrillic") << u"Ёё\nПривет"_s
                                  << QByteArray("\xA8\xB8\r\n\xCF\xF0\xE8\xE2\xE5\xF2");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("blank lines") << u"\n\n"_s << QByteArray("\r\n\r\n");
    }

    void textConversion()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(pagefile::fromText(text), bytes);
        // toText turns CR LF back into a line feed and the bytes back into letters, so the
        // conversion goes both ways.
        QCOMPARE(pagefile::toText(bytes), text);
    }

    void openAndSaveGivesSameBytes()
    {
        // The page mixes caret markup, single-byte Cyrillic, a blank line and a last line with no
        // break, and all of it must survive the round trip.
        const QByteArray page = "^bolder^\xCF\xF0\xE8\xE2\xE5\xF2\r\n\r\n^br^ \x98\xA8\xB8\r\nlast";
        const QString path = m_dir.filePath(u"same.mv"_s);
        QVERIFY(writeFile(path, page));
        QByteArray read;
        QString error;
        QVERIFY(pagefile::read(path, &read, &error));
        // The text conversion sits between read and write, as when a page is opened, edited and
        // saved, and must give back the same bytes.
        QVERIFY(pagefile::write(path, pagefile::fromText(pagefile::toText(read)), &error));
        QCOMPARE(readFile(path), page);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestPageFile)
#include "tst_page_file.moc"
