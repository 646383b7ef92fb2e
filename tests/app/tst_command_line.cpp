// The command-line face: the built program run on files, its output compared byte for byte.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Builds the expected --message-html output: a fixed head and tail, each line ended by CR LF,
// around the body. For example, pageOf("abc\r\n") is the head, then "abc\r\n", then
// "</body>\r\n</html>\r\n".
static QByteArray pageOf(const QByteArray &body)
{
    return "<html>\r\n<head><title>Message</title></head>\r\n<body>\r\n" + body +
           "</body>\r\n</html>\r\n";
}

// Each test runs the built program as a separate process through run or runBytes, with its input
// written into m_dir by fileWith. It then compares the exit code, standard output and standard
// error as raw bytes.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The program path is also the failure message, so a missing build shows which path was
        // looked for.
        QVERIFY2(QFileInfo(QStringLiteral(RR_PROGRAM)).isExecutable(), RR_PROGRAM);
        QVERIFY(m_dir.isValid());
    }

    void toLine_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QByteArray>("line");

        QTest::newRow("empty") << QByteArray() << QByteArray();
        // --to-line drops the line breaks and nothing else: "a b\r\nc" gives "a bc", and the space
        // inside the line is kept.
        QTest::newRow("lines joined") << QByteArray("a b\r\nc") << QByteArray("a bc");
        QTest::newRow("final break ignored") << QByteArray("a b\r\nc\r\n") << QByteArray("a bc");
        QTest::newRow("LF only") << QByteArray("^center^\n^bolder^Hi\n")
                                 << QByteArray("^center^^bolder^Hi");
        // A lone CR counts as a break, just as a lone LF does in the row above.
        QTest::newRow("CR only") << QByteArray("one\rtwo\r") << QByteArray("onetwo");
        // Every CR and LF is dropped whatever its pairing, so blank lines vanish:
        // "a\r\n\r\nb\n\rc\rd" gives "abcd".
        QTest::newRow("mixed and blank lines")
            << QByteArray("a\r\n\r\nb\n\rc\rd") << QByteArray("abcd");
        // Bytes above 127 are expected back exactly as they went in, with no re-encoding.
        QTest::newRow("code page 1251 kept")
            << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2,\r\n\xEC\xE8\xF0 \xA8\xB8\x98")
            << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2,\xEC\xE8\xF0 \xA8\xB8\x98");
        // every holds all 254 byte values other than CR and LF, NUL included. None of them may be
        // altered or taken for a break.
        QByteArray every;
        for (int b = 0; b < 256; ++b) {
            if (b != '\r' && b != '\n')
                every.append(char(b));
        }
        QTest::newRow("every byte but breaks") << every + "\r\n" + every << every + every;
        // A 10000-byte line and a 5000-byte line must join into one 15000-byte line, so no line
        // length limit may cut them.
        QTest::newRow("long line not cut")
            << QByteArray(10000, 'x') + "\r\n" + QByteArray(5000, 'y')
            << QByteArray(10000, 'x') + QByteArray(5000, 'y');
        // Spaces at both ends of each line survive: "  a  " and "  b  " join into "  a    b  ",
        // with four spaces in the middle.
        QTest::newRow("blanks kept") << QByteArray("  a  \r\n  b  ") << QByteArray("  a    b  ");
    }

    void toLine()
    {
        QFETCH(QByteArray, page);
        QFETCH(QByteArray, line);
        // Every conversion is expected to succeed silently: exit code 0 and nothing on standard
        // error.
        const Result r = run({u"--to-line"_s, fileWith(page)});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, line);
        QCOMPARE(r.err, QByteArray());
    }

    void messageHtml_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("page");

        QTest::newRow("empty") << QByteArray() << pageOf({});
        QTest::newRow("one line") << QByteArray("abc") << pageOf("abc\r\n");
        // A final break does not open an extra empty line, so "abc" and "abc\r\n" give the same
        // page.
        QTest::newRow("final break adds no line") << QByteArray("abc\r\n") << pageOf("abc\r\n");
        // Two breaks, on the other hand, give two empty lines, each one closed by CR LF.
        QTest::newRow("two breaks") << QByteArray("\r\n\r\n") << pageOf("\r\n\r\n");
        // ^bolder^ becomes <b>, ^br^ becomes <br> and ^center^ becomes a centred paragraph. In
        // "^center^^hr^br^", "^hr" stays as text and the following "^br^" becomes <br>. ^Bolder^
        // with a capital letter and ^url^a^b^ pass through unchanged.
        QTest::newRow("tags")
            << QByteArray("^bolder^Hi^br^\r\n^center^^hr^br^\r\n^Bolder^ ^url^a^b^")
            << pageOf("<b>Hi<br>\r\n<p align=\"center\">^hr<br>\r\n^Bolder^ ^url^a^b^\r\n");
        QTest::newRow("lone LF and CR become CR LF")
            << QByteArray("a\nb\rc") << pageOf("a\r\nb\r\nc\r\n");
        QTest::newRow("code page 1251 kept")
            << QByteArray("^italic^\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8\x98\x88")
            << pageOf("<i>\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8\x98\x88\r\n");
        // The message goes into the page unescaped: <, &, and both kinds of quote stay as they
        // are.
        QTest::newRow("nothing escaped")
            << QByteArray("<script>&\"'</script>") << pageOf("<script>&\"'</script>\r\n");
        // Tags are matched within one line only, so a tag split by a break is left as plain text.
        QTest::newRow("tag over two lines")
            << QByteArray("^bol\r\nder^") << pageOf("^bol\r\nder^\r\n");
    }

    void messageHtml()
    {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, page);
        const Result r = run({u"--message-html"_s, fileWith(message)});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, page);
        QCOMPARE(r.err, QByteArray());
    }

    // The path goes through QProcess, so the program must open a file whose name arrives in UTF-8.
    void cyrillicFileName()
    {
        const QString path = fileWith("\xCF\xF0\xE8\r\n\xE2\xE5\xF2", u"Страница.mv"_s);
        const Result r = run({u"--to-line"_s, path});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2"));
    }

    void nameThatIsNotUtf8_data()
    {
        QTest::addColumn<QByteArray>("option");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out"); // %1: the file's name

        QTest::newRow("--check") << QByteArray("--check") << 1
                                 << QByteArray("%1:1:1: empty reference: expected ^u:LOGIN^\n");
        // The file holds "^u:^\r\nx", so --to-line prints "^u:^x".
        QTest::newRow("--to-line") << QByteArray("--to-line") << 0 << QByteArray("^u:^x");
        QTest::newRow("--page-html")
            << QByteArray("--page-html") << 0 << QByteArray("<!DOCTYPE html>");
    }

    void nameThatIsNotUtf8()
    {
        QFETCH(QByteArray, option);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        // "Страница" in code page 1251, as an older system names it: no valid UTF-8.
        const QByteArray name =
            QFile::encodeName(m_dir.path()) + "/\xD1\xF2\xF0\xE0\xED\xE8\xF6\xE0.mv";
        // The file is created with POSIX open on the raw name bytes, because a QString path would
        // be re-encoded.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        // 7 bytes: "^u:^", CR, LF and "x".
        QCOMPARE(::write(fd, "^u:^\r\nx", 7), 7);
        ::close(fd);

        // The program is run through a shell script so the name bytes reach it untouched. The file
        // is deleted before any check, so an early return cannot leave it behind.
        const Result r = runBytes({option, name});
        ::unlink(name.constData());
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, exitCode);
        // Only the start of the output is compared. The name is substituted in as bytes, with no
        // conversion.
        QVERIFY2(r.out.startsWith(QByteArray(out).replace("%1", name)), r.out.constData());
    }

    void check_data()
    {
        QTest::addColumn<QList<QByteArray>>("pages");
        QTest::addColumn<QByteArray>("report"); // %1, %2: the files' paths
        QTest::addColumn<int>("exitCode");

        // A page with no problems prints nothing and exits 0.
        QTest::newRow("clean page")
            << QList<QByteArray>{"^center^^bolder^Hi ^url^x^y^\r\n^u:Me^"} << QByteArray() << 0;
        QTest::newRow("problems, 1-based")
            << QList<QByteArray>{"ok\r\n  ^bolde^ and ^url^http://x^\n^jpgl23^c^\r^u:^"}
            << QByteArray("%1:2:3: unknown tag ^bolde^\n"
                          "%1:2:15: wrong number of parts: expected ^url^ADDRESS^TEXT^\n"
                          "%1:3:5: not a number: \"l23\"\n"
                          "%1:4:1: empty reference: expected ^u:LOGIN^\n")
            << 1;
        // Only the second file's path appears in the report. An unclosed caret is reported once
        // per line: at column 1 of "^bol" and at column 4 of "der^".
        QTest::newRow("second file has the problem")
            << QList<QByteArray>{"fine", "^bol\r\nder^"}
            << QByteArray("%2:1:1: caret left open: no closing ^ on this line\n"
                          "%2:2:4: caret left open: no closing ^ on this line\n")
            << 1;
        // The page's bytes and the reported detail's bytes differ: the detail is written in UTF-8.
        QTest::newRow("cyrillic detail in UTF-8")
            << QList<QByteArray>{"^\xE6\xE8\xF0^"}
            << QByteArray("%1:1:1: unknown tag ^\xD0\xB6\xD0\xB8\xD1\x80^\n") << 1;
    }

    void check()
    {
        QFETCH(QList<QByteArray>, pages);
        QFETCH(QByteArray, report);
        QFETCH(int, exitCode);
        // The paths are appended in order, so argument 1 replaces %1 and argument 2 replaces %2.
        // value() gives an empty string for a row with only one file.
        QStringList arguments{u"--check"_s};
        for (const QByteArray &page : pages)
            arguments.append(fileWith(page));
        const Result r = run(arguments);
        QCOMPARE(r.exitCode, exitCode);
        report.replace("%1", arguments.value(1).toUtf8())
            .replace("%2", arguments.value(2).toUtf8());
        QCOMPARE(r.out, report);
        QCOMPARE(r.err, QByteArray());
    }

    void checkUnreadableFile()
    {
        // The readable files are still checked; the unreadable one decides the exit code.
        const QString broken = fileWith("^u:^");
        // The missing file comes first, so a report on the file after it shows the check goes on
        // past an unreadable file.
        const Result r = run({u"--check"_s, m_dir.filePath(u"missing.mv"_s), broken});
        // Exit code 2 for an unreadable file outranks exit code 1 for problems found.
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.startsWith(broken.toUtf8() + ":1:1: "));
        QVERIFY2(r.err.contains("missing.mv"), r.err.constData());
        // --check with no files at all also exits with 2.
        QCOMPARE(run({u"--check"_s}).exitCode, 2);
    }

    void pageHtml()
    {
        const Result r = run(
            {u"--page-html"_s, fileWith("^bolder^\xCF\xF0\xE8\xE2\xE5\xF2 <script>x</script>")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith("<!DOCTYPE html>"));
        // Unlike the other two outputs, this one escapes markup: the bold tag becomes a t-bolder
        // span and <script> becomes &lt;script&gt;.
        QVERIFY(r.out.contains("<span class=\"t-bolder\">\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2"
                               "\xD0\xB5\xD1\x82 &lt;script&gt;x&lt;/script&gt;"));
        QCOMPARE(r.err, QByteArray());
    }

    void unreadableFile_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("path");

        // Three cases per option (a missing file, a folder, and a missing file with a Cyrillic
        // name) make nine rows in all.
        for (const QString &option : {u"--to-line"_s, u"--message-html"_s, u"--page-html"_s}) {
            QTest::addRow("%s missing", qPrintable(option))
                << option << m_dir.filePath(u"missing.mv"_s);
            QTest::addRow("%s folder", qPrintable(option)) << option << m_dir.path();
            QTest::addRow("%s cyrillic name", qPrintable(option))
                << option << m_dir.filePath(u"Нет такого.mv"_s);
        }
    }

    void unreadableFile()
    {
        QFETCH(QString, option);
        QFETCH(QString, path);
        const Result r = run({option, path});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray());
        // Exactly one error line, ended by a newline, and it must contain the path in UTF-8.
        QVERIFY2(r.err.endsWith('\n') && r.err.count('\n') == 1, r.err.constData());
        QVERIFY2(r.err.contains(path.toUtf8()), r.err.constData());
    }

    void help()
    {
        const Result r = run({u"--help"_s});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains("--to-line"));
        QVERIFY(r.out.contains("--message-html"));
        QVERIFY(r.out.contains("--page-html"));
        QVERIFY(r.out.contains("--check"));
        QVERIFY(r.out.contains("--help"));
        QCOMPARE(r.err, QByteArray());
        // The manual page names every option the help names.
        QFile manual(QStringLiteral(RR_SOURCE_DIR "/resources/debian/rivirazare.1"));
        QVERIFY(manual.open(QIODevice::ReadOnly));
        // "\-" in the manual becomes "-", so the option names match the help text. Every --word
        // found in the help output must then appear in the manual page.
        const QString page = QString::fromUtf8(manual.readAll()).replace(u"\\-"_s, u"-"_s);
        const QRegularExpression option(u"--[a-z-]+"_s);
        for (const QRegularExpressionMatch &match : option.globalMatch(QString::fromUtf8(r.out)))
            QVERIFY2(page.contains(match.captured()), qPrintable(match.captured()));
    }

    void wrongArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown option") << QStringList{u"--no-such-option"_s};
        QTest::newRow("file missing") << QStringList{u"--to-line"_s};
        QTest::newRow("two files") << QStringList{u"--message-html"_s, u"a"_s, u"b"_s};
    }

    void wrongArguments()
    {
        QFETCH(QStringList, arguments);
        const Result r = run(arguments);
        // Any exit code above 0 is accepted, but standard output must stay empty and standard
        // error must not.
        QVERIFY(r.exitCode > 0);
        QCOMPARE(r.out, QByteArray());
        QVERIFY(!r.err.isEmpty());
    }

private:
    struct Result
    {
        // Stays -1 when the process does not finish normally or when runBytes cannot write its
        // script, so any exit code check then fails.
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    Result run(const QStringList &arguments, const QString &program = QStringLiteral(RR_PROGRAM));
    // Runs the program with arguments of any bytes (QProcess would pass them on as UTF-8).
    Result runBytes(const QList<QByteArray> &arguments);
    QString fileWith(const QByteArray &bytes, const QString &name = QString());

    QTemporaryDir m_dir;
    int m_files = 0;
};

TestCommandLine::Result TestCommandLine::run(const QStringList &arguments, const QString &program)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // No display: the command-line face must not need one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"QT_QPA_PLATFORM"_s);
    process.setProcessEnvironment(env);
    process.start();
    Result r;
    // The program gets 60 seconds. On a timeout or a crash it is killed and the default Result
    // comes back, with -1 and no output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return r;
    }
    r.exitCode = process.exitCode();
    r.out = process.readAllStandardOutput();
    r.err = process.readAllStandardError();
    return r;
}

TestCommandLine::Result TestCommandLine::runBytes(const QList<QByteArray> &arguments)
{
    // A shell script is bytes: the names reach the program as they are written here.
    QByteArray script = "exec '" RR_PROGRAM "'";
    for (QByteArray argument : arguments)
        script += " '" + argument.replace("'", "'\\''") + '\'';
    // Scripts share the m_files counter with fileWith, so a script never overwrites an input file
    // or another script.
    const QString file = m_dir.filePath(u"run%1.sh"_s.arg(++m_files));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(script) != script.size())
        return {};
    f.close();
    // /bin/sh runs the script with run's environment and timeout. The script's own path is plain
    // ASCII.
    return run({file}, u"/bin/sh"_s);
}

QString TestCommandLine::fileWith(const QByteArray &bytes, const QString &name)
{
    // Default names are in1.mv, in2.mv and so on, numbered from m_files. A given name is used as
    // is and replaces any earlier file of that name.
    const QString path = m_dir.filePath(name.isEmpty() ? u"in%1.mv"_s.arg(++m_files) : name);
    QFile f(path);
    // A write failure stops the whole run through qFatal, not just the current test.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// QTEST_GUILESS_MAIN gives the test a core application only, with no GUI.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
