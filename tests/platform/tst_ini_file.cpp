// IniFile: the Windows profile reading rules, garbage that reads as missing keys, writes that
// keep the rest of the file, and failed writes that leave the old file untouched.
#include "file_bytes.h"
#include "platform/ini_file.h"
#include "write_failure.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace testsupport;

// The default is unlike any value in the test files. A result equal to it proves the key was not
// found, while an empty result proves the key was found with an empty value.
static const QString Default = u"<default>"_s;

// Each row reads its own file, made fresh by fileWith in m_dir, so no row sees what another row
// wrote.
class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void readString_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");

        // Two sections with CRLF line ends and a blank line between them.
        const QByteArray settings = "[Position]\r\nLeft=10\r\n\r\n[Settings]\r\nFont=Arial\r\n";
        QTest::newRow("plain") << settings << u"Settings"_s << u"Font"_s << u"Arial"_s;
        QTest::newRow("section without case")
            << settings << u"SETTINGS"_s << u"Font"_s << u"Arial"_s;
        QTest::newRow("key without case") << settings << u"Settings"_s << u"font"_s << u"Arial"_s;
        QTest::newRow("file names without case")
            << QByteArray("[sEtTiNgS]\r\nfONT=x\r\n") << u"Settings"_s << u"Font"_s << u"x"_s;
        // Cyrillic names in code page 1251 must also match without case, so case folding cannot be
        // limited to ASCII bytes.
        QTest::newRow("cyrillic names without case")
            << QByteArray("[\xD0\xE0\xE7\xE4\xE5\xEB]\r\n\xCA\xEB\xFE\xF7=1\r\n") // [Раздел] Ключ
            << u"РАЗДЕЛ"_s << u"ключ"_s << u"1"_s;
        // A key belongs only to the section it follows. Font sits under Settings and is not found
        // when Position is asked.
        QTest::newRow("key in other section") << settings << u"Position"_s << u"Font"_s << Default;
        QTest::newRow("missing section") << settings << u"Other"_s << u"Font"_s << Default;
        QTest::newRow("missing key") << settings << u"Settings"_s << u"Size"_s << Default;
        // A key above the first section header belongs to no section and is never found.
        QTest::newRow("key before any section")
            << QByteArray("Font=x\r\n[Settings]\r\n") << u"Settings"_s << u"Font"_s << Default;
        // An empty value counts as present and is returned empty, not replaced by the default.
        QTest::newRow("empty value is a value")
            << QByteArray("[S]\r\nK=\r\n") << u"S"_s << u"K"_s << QString();
        // Blanks and tabs around both the key and the value are dropped. The blank inside the
        // value stays.
        QTest::newRow("blanks dropped") << QByteArray("[S]\r\n  K \t=   Lucida Console \t \r\n")
                                        << u"S"_s << u"K"_s << u"Lucida Console"_s;
        // After trimming, one matching pair of the same quote at both ends is removed, double or
        // single.
        QTest::newRow("double quotes dropped")
            << QByteArray("[S]\r\nK=\"Arial\"\r\n") << u"S"_s << u"K"_s << u"Arial"_s;
        QTest::newRow("single quotes dropped")
            << QByteArray("[S]\r\nK='Arial'\r\n") << u"S"_s << u"K"_s << u"Arial"_s;
        // The blanks outside the quotes are trimmed first; those inside the pair survive because
        // the pair is removed last.
        QTest::newRow("blanks inside quotes kept")
            << QByteArray("[S]\r\nK= \" a b \" \r\n") << u"S"_s << u"K"_s << u" a b "_s;
        // Only the outer pair goes: the doubled quotes leave "x" with its own quotes.
        QTest::newRow("one pair only")
            << QByteArray("[S]\r\nK=\"\"x\"\"\r\n") << u"S"_s << u"K"_s << u"\"x\""_s;
        QTest::newRow("mixed quotes kept")
            << QByteArray("[S]\r\nK=\"x'\r\n") << u"S"_s << u"K"_s << u"\"x'"_s;
        // With no closing quote of the same kind at the end (mixed, opening only, or one lone
        // character that cannot be both ends), the value is kept as written.
        QTest::newRow("opening quote only")
            << QByteArray("[S]\r\nK=\"x\r\n") << u"S"_s << u"K"_s << u"\"x"_s;
        QTest::newRow("a lone quote")
            << QByteArray("[S]\r\nK=\"\r\n") << u"S"_s << u"K"_s << u"\""_s;
        QTest::newRow("empty quotes")
            << QByteArray("[S]\r\nK=''\r\n") << u"S"_s << u"K"_s << QString();
        // Only the first '=' splits the line; every later '=' belongs to the value.
        QTest::newRow("equals in value")
            << QByteArray("[S]\r\nK=a=b\r\n") << u"S"_s << u"K"_s << u"a=b"_s;
        // When a key appears twice in a section, the first one wins.
        QTest::newRow("first of two keys")
            << QByteArray("[S]\r\nK=1\r\nK=2\r\n") << u"S"_s << u"K"_s << u"1"_s;
        QTest::newRow("no final line break")
            << QByteArray("[S]\r\nK=v") << u"S"_s << u"K"_s << u"v"_s;
        // Bare LF line ends read the same as CRLF.
        QTest::newRow("LF line ends")
            << QByteArray("[S]\nA=1\nK=v\n") << u"S"_s << u"K"_s << u"v"_s;
        // Value bytes are decoded as code page 1251.
        QTest::newRow("code page 1251 value")
            << QByteArray("[S]\r\nK=\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8\r\n") << u"S"_s << u"K"_s
            << u"Привет Ёё"_s;
        QTest::newRow("2047 characters") << "[S]\r\nK=" + QByteArray(2047, 'a') + "\r\n"
                                         << u"S"_s << u"K"_s << QString(2047, u'a');
        // Values are cut to their first 2047 characters, so the 3001-character value loses 954
        // 'a's and the final 'b'.
        QTest::newRow("longer value cut to 2047")
            << "[S]\r\nK=" + QByteArray(3000, 'a') + 'b' + "\r\n"
            << u"S"_s << u"K"_s << QString(2047, u'a');
        // The quotes are removed before the cut. The 2049-character quoted value drops to 2047
        // 'q's and fits; cutting first would have kept the opening quote and 2046 'q's.
        QTest::newRow("quotes dropped before the cut")
            << "[S]\r\nK=\"" + QByteArray(2047, 'q') + "\"\r\n"
            << u"S"_s << u"K"_s << QString(2047, u'q');
        QTest::newRow("value of 70 000 characters cut to 2047")
            << "[S]\r\nK=" + QByteArray(2047, 'a') + QByteArray(70000, 'b') + "\r\n"
            << u"S"_s << u"K"_s << QString(2047, u'a');
        // This value has no line break at all, so a line running to the end of a large file must
        // still be cut and returned.
        QTest::newRow("10 MB value cut to 2047") << "[S]\r\nK=" + QByteArray(10 * 1024 * 1024, '7')
                                                 << u"S"_s << u"K"_s << QString(2047, u'7');
        QTest::newRow("quoted value of 70 000 characters")
            << "[S]\r\nK=\"" + QByteArray(70000, 'a') + "\"\r\n"
            << u"S"_s << u"K"_s << QString(2047, u'a');
        // A 100 000-character line must not swallow or shift the next line, so K is still found.
        QTest::newRow("line after a long line")
            << "[S]\r\nX=" + QByteArray(100000, 'x') + "\r\nK=v\r\n"
            << u"S"_s << u"K"_s << u"v"_s;
    }

    void readString()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const IniFile ini(fileWith(file));
        QCOMPARE(ini.readString(section, key, Default), value);
    }

    void readInteger_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("value");

        // Integers take decimal digits with an optional minus sign, after the same trimming and
        // quote removal as strings.
        QTest::newRow("decimal") << QByteArray("535") << 535;
        QTest::newRow("zero") << QByteArray("0") << 0;
        QTest::newRow("negative") << QByteArray("-12") << -12;
        QTest::newRow("leading zeros") << QByteArray("0042") << 42;
        QTest::newRow("blanks dropped") << QByteArray("  42  ") << 42;
        QTest::newRow("quoted") << QByteArray("\"42\"") << 42;
        // Hex needs a prefix of $, 0x or 0X; hex digits are accepted in either case.
        QTest::newRow("dollar hex") << QByteArray("$1F") << 31;
        QTest::newRow("0x hex") << QByteArray("0x1F") << 31;
        QTest::newRow("0X hex") << QByteArray("0X1f") << 31;
        QTest::newRow("largest") << QByteArray("2147483647") << 2147483647;
        QTest::newRow("smallest") << QByteArray("-2147483648") << int(-2147483647 - 1);
        // Hex is read as a 32-bit pattern: $FFFFFFFF sets all bits and becomes -1 as an int.
        QTest::newRow("all bits") << QByteArray("$FFFFFFFF") << -1;
        // The minus applies to the hex value: -0x80000000 gives the smallest int, -2147483648.
        QTest::newRow("minus sign bit") << QByteArray("-$80000000") << int(-2147483647 - 1);
        // The rows that expect -7, the default passed below, hold text that does not parse whole.
        // These fall back rather than giving a partial number.
        QTest::newRow("text") << QByteArray("abc") << -7;
        QTest::newRow("empty") << QByteArray("") << -7;
        // The whole text must be a number. A leading run of digits is not enough.
        QTest::newRow("digits then text") << QByteArray("12abc") << -7;
        QTest::newRow("decimal point") << QByteArray("1.5") << -7;
        QTest::newRow("blank inside") << QByteArray("1 2") << -7;
        QTest::newRow("dollar alone") << QByteArray("$") << -7;
        QTest::newRow("0x alone") << QByteArray("0x") << -7;
        QTest::newRow("bad hex digit") << QByteArray("$1G") << -7;
        QTest::newRow("hex letters without prefix") << QByteArray("1F") << -7;
        // A value beyond the 32-bit range falls back to the default instead of wrapping.
        QTest::newRow("too large") << QByteArray("99999999999") << -7;
        QTest::newRow("minus alone") << QByteArray("-") << -7;
        QTest::newRow("cyrillic") << QByteArray("\xEF\xFF\xF2\xFC") << -7; // пять
    }

    void readInteger()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, value);
        const IniFile ini(fileWith("[Position]\r\nWidth=" + text + "\r\n"));
        QCOMPARE(ini.readInteger(u"Position"_s, u"Width"_s, -7), value);
        // A key missing from the section also gives the default.
        QCOMPARE(ini.readInteger(u"Position"_s, u"Missing"_s, -7), -7);
    }

    void garbageReadsAsMissing_data()
    {
        QTest::addColumn<QByteArray>("file");

        // The fixed seed makes the binary row the same bytes on every run.
        QRandomGenerator random(1251);
        QByteArray binary(256 * 1024, Qt::Uninitialized);
        for (char &c : binary)
            c = char(random.bounded(256));
        QTest::newRow("binary bytes") << binary;
        QTest::newRow("NULs") << QByteArray(100000, '\0');
        // The explicit length of 22 keeps the embedded NULs, where a constructor taking a C string
        // would stop at the first one.
        QTest::newRow("NULs in names") << QByteArray("[Pos\0ition]\r\nLeft\0=5\r\n", 22);
        QTest::newRow("10 MB line") << QByteArray(10 * 1024 * 1024, 'x');
        QTest::newRow("a million empty lines") << QByteArray(1024 * 1024, '\n');
        // The section name has 10 MiB of 'P's; it neither matches Position nor stops the rest of
        // the file being read.
        QTest::newRow("10 MB section name")
            << '[' + QByteArray(10 * 1024 * 1024, 'P') + "]\r\nLeft=1";
        QTest::newRow("no final break") << QByteArray("[Position");
        // Empty or malformed headers and lines with no key before '=' must not match a section or
        // key.
        QTest::newRow("brackets only") << QByteArray("[]\r\n[\r\n]\r\n=\r\n==\r\n[=]");
        QTest::newRow("empty file") << QByteArray();
    }

    void garbageReadsAsMissing()
    {
        QFETCH(QByteArray, file);
        const IniFile ini(fileWith(file));
        // Every garbage file must read like a file without the keys, whether strings or integers
        // are asked for.
        QCOMPARE(ini.readString(u"Position"_s, u"Left"_s, Default), Default);
        QCOMPARE(ini.readInteger(u"Position"_s, u"Left"_s, 371), 371);
        QCOMPARE(ini.readString(u"Settings"_s, u"Font"_s, u"Lucida Console"_s),
                 u"Lucida Console"_s);
    }

    void missingFileAndFolder()
    {
        // A file that does not exist, or whose folder does not exist, reads as having no keys.
        const IniFile missing(m_dir.filePath(u"nothing here.ini"_s));
        QCOMPARE(missing.readInteger(u"Position"_s, u"Left"_s, 371), 371);
        const IniFile inMissingFolder(m_dir.filePath(u"no/such/folder.ini"_s));
        QCOMPARE(inMissingFolder.readString(u"S"_s, u"K"_s, Default), Default);
        // A folder standing at the file's path must read as empty, not fail some other way.
        QDir().mkpath(m_dir.filePath(u"folder.ini"_s));
        const IniFile folder(m_dir.filePath(u"folder.ini"_s));
        QCOMPARE(folder.readString(u"S"_s, u"K"_s, Default), Default);
        // A FIFO would block the reader for ever; a device would never end.
        const QString fifo = m_dir.filePath(u"fifo.ini"_s);
        // mkfifo returns 0 on success. No writer ever opens this FIFO, so the read below returns
        // only if the reader does not wait on it.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(IniFile(fifo).readString(u"S"_s, u"K"_s, Default), Default);
        // /dev/zero yields NULs without end. The read must still return the default.
        QCOMPARE(IniFile(u"/dev/zero"_s).readString(u"S"_s, u"K"_s, Default), Default);
    }

    void writeKeepsOtherLines_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        // This file has a comment line, a line without '=', a key written with spaces around '=',
        // a blank line and a quoted value; each must survive a write to another line.
        const QByteArray file = "; comment\r\n"
                                "[Position]\r\n"
                                "Left=1\r\n"
                                "odd line\r\n"
                                "Width = 2\r\n"
                                "\r\n"
                                "[Settings]\r\n"
                                "Font=\"Arial\"\r\n";
        // The replaced line is written as key=value without the old spaces, and every other line
        // stays byte for byte.
        QTest::newRow("replace in place")
            << file << u"Position"_s << u"Width"_s << u"535"_s
            << QByteArray("; comment\r\n[Position]\r\nLeft=1\r\nodd line\r\nWidth=535\r\n\r\n"
                          "[Settings]\r\nFont=\"Arial\"\r\n");
        // Matching ignores case. The key line is rewritten with the name as passed (FONT), the
        // section header keeps its own case, and the old value's quotes are not carried over.
        QTest::newRow("replace without case")
            << file << u"SETTINGS"_s << u"FONT"_s << u"Tahoma"_s
            << QByteArray("; comment\r\n[Position]\r\nLeft=1\r\nodd line\r\nWidth = 2\r\n\r\n"
                          "[Settings]\r\nFONT=Tahoma\r\n");
        // A new key goes after the last line of its section, odd line included, and before the
        // blank line that separates the sections.
        QTest::newRow("new key at the end of its section")
            << file << u"Position"_s << u"Top"_s << u"328"_s
            << QByteArray(
                   "; comment\r\n[Position]\r\nLeft=1\r\nodd line\r\nWidth = 2\r\nTop=328\r\n"
                   "\r\n[Settings]\r\nFont=\"Arial\"\r\n");
        QTest::newRow("new key in last section")
            << file << u"Settings"_s << u"Size"_s << u"10"_s
            << QByteArray("; comment\r\n[Position]\r\nLeft=1\r\nodd line\r\nWidth = 2\r\n\r\n"
                          "[Settings]\r\nFont=\"Arial\"\r\nSize=10\r\n");
        // A new section is added at the end, after a blank line, with its header and then the key.
        QTest::newRow("new section")
            << file << u"Other"_s << u"K"_s << u"v"_s
            << QByteArray("; comment\r\n[Position]\r\nLeft=1\r\nodd line\r\nWidth = 2\r\n\r\n"
                          "[Settings]\r\nFont=\"Arial\"\r\n\r\n[Other]\r\nK=v\r\n");
        // Values are written in code page 1251.
        QTest::newRow("cyrillic value in code page 1251")
            << QByteArray("[S]\r\n") << u"S"_s << u"Font"_s << u"Шрифт"_s
            << QByteArray("[S]\r\nFont=\xD8\xF0\xE8\xF4\xF2\r\n");
        // A missing final line break is not kept: every written line ends in CRLF.
        QTest::newRow("file without final break") << QByteArray("[S]\r\nA=1") << u"S"_s << u"A"_s
                                                  << u"2"_s << QByteArray("[S]\r\nA=2\r\n");
        // Lines of any length are read and written alike: no second section that nothing reads.
        const QByteArray pad(70000, ' ');
        // The padded header must still match Settings. Otherwise Font would go into a second
        // [Settings] added at the end, which reads would never reach.
        QTest::newRow("section line padded past 64 KiB")
            << "[Settings]" + pad + "\r\nFont=Arial\r\n"
            << u"Settings"_s << u"Font"_s << u"Tahoma"_s
            << "[Settings]" + pad + "\r\nFont=Tahoma\r\n";
        QTest::newRow("section line after 64 KiB of blanks")
            << pad + "[Settings]\r\nFont=Arial\r\n"
            << u"Settings"_s << u"Font"_s << u"Tahoma"_s << pad + "[Settings]\r\nFont=Tahoma\r\n";
        // The long old value is replaced whole, not only its first part.
        QTest::newRow("key line past 64 KiB")
            << "[S]\r\nK=" + QByteArray(70000, 'x') + "\r\n"
            << u"S"_s << u"K"_s << u"v"_s << QByteArray("[S]\r\nK=v\r\n");
    }

    void writeKeepsOtherLines()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        const QString path = fileWith(before);
        IniFile ini(path);
        // On failure, errorString gives the reason, which the message prints.
        QVERIFY2(ini.writeString(section, key, value), qPrintable(ini.errorString()));
        QCOMPARE(readFile(path), after);
        // The same object reads back what it wrote, and a fresh object reads it from disk, so the
        // value is both held in memory and saved.
        QCOMPARE(ini.readString(section, key, Default), value);
        QCOMPARE(IniFile(path).readString(section, key, Default), value);
    }

    void writeCreatesMissingFile()
    {
        const QString path = m_dir.filePath(u"created.ini"_s);
        QVERIFY(!QFileInfo::exists(path));
        IniFile ini(path);
        QVERIFY2(ini.writeInteger(u"Position"_s, u"Left"_s, 371), qPrintable(ini.errorString()));
        // A created file holds only the written section and key, with no blank line before the
        // header.
        QCOMPARE(readFile(path), QByteArray("[Position]\r\nLeft=371\r\n"));
    }

    // The settings file as the program creates it: sections and keys in the order of writing.
    void writeInOrderOfWriting()
    {
        const QString path = m_dir.filePath(u"Settings.ini"_s);
        IniFile ini(path);
        const QList<std::tuple<QString, QString, QString>> values = {
            {u"Position"_s, u"Left"_s, u"371"_s},
            {u"Position"_s, u"Width"_s, u"535"_s},
            {u"Position"_s, u"Top"_s, u"328"_s},
            {u"Position"_s, u"Height"_s, u"368"_s},
            {u"Settings"_s, u"Read_Only"_s, u"0"_s},
            {u"Settings"_s, u"StatusBar"_s, u"1"_s},
            {u"Settings"_s, u"WordWrap"_s, u"1"_s},
            {u"Settings"_s, u"Browser"_s, u"1"_s},
            {u"Settings"_s, u"Font"_s, u"Lucida Console"_s},
            {u"Settings"_s, u"Size"_s, u"10"_s}};
        for (const auto &[section, key, value] : values)
            QVERIFY(ini.writeString(section, key, value));

        // Blank lines and surrounding blanks are dropped before comparing, so only the order and
        // content of the lines count, not the separators between sections.
        QList<QByteArray> lines = readFile(path).split('\n');
        lines.removeIf([](const QByteArray &l) { return l.trimmed().isEmpty(); });
        for (QByteArray &l : lines)
            l = l.trimmed();
        const QList<QByteArray> expected = {
            "[Position]", "Left=371",   "Width=535",           "Top=328",
            "Height=368", "[Settings]", "Read_Only=0",         "StatusBar=1",
            "WordWrap=1", "Browser=1",  "Font=Lucida Console", "Size=10"};
        QCOMPARE(lines, expected);

        // A second exit rewrites the values in place: no key stands twice.
        for (const auto &[section, key, value] : values)
            QVERIFY(ini.writeString(section, key, value));
        lines = readFile(path).split('\n');
        lines.removeIf([](const QByteArray &l) { return l.trimmed().isEmpty(); });
        // The same line count after the second round shows that every key was rewritten in place
        // and none was added again.
        QCOMPARE(lines.size(), expected.size());
    }

    void writeIsReadBack()
    {
        const QString path = m_dir.filePath(u"back.ini"_s);
        IniFile ini(path);
        QVERIFY(ini.writeInteger(u"Position"_s, u"Left"_s, -20));
        QVERIFY(ini.writeString(u"Settings"_s, u"Font"_s, u"Ёлочка"_s));
        const IniFile again(path);
        // Names given in other cases find the written ones, and the negative integer comes back
        // unchanged.
        QCOMPARE(again.readInteger(u"position"_s, u"LEFT"_s, 0), -20);
        QCOMPARE(again.readString(u"Settings"_s, u"Font"_s), u"Ёлочка"_s);
    }

    void writeKeepsGarbageBytes()
    {
        QByteArray junk;
        // Every byte except CR and LF goes in, so the junk stays on one line.
        for (int b = 0; b < 256; ++b) {
            if (b != '\n' && b != '\r')
                junk.append(char(b));
        }
        const QByteArray before =
            "[S]\r\n" + junk + "\r\n" + QByteArray(3 * 1024 * 1024, 'x') + "\r\nA=1\r\n";
        const QString path = fileWith(before);
        IniFile ini(path);
        QVERIFY(ini.writeString(u"S"_s, u"A"_s, u"2"_s));
        QByteArray expected = before;
        // chop(5) removes "A=1\r\n", five bytes, which the write replaces with "A=2\r\n". All
        // earlier bytes, the junk and the 3 MiB line included, must come back exactly as they
        // were.
        expected.chop(5);
        expected += "A=2\r\n";
        QCOMPARE(readFile(path), expected);
    }

    void writeFailure_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("target is a folder") << m_dir.filePath(u"target folder.ini"_s);
        QTest::newRow("parent is a file") << m_dir.filePath(u"plain file/Settings.ini"_s);
        // A write fails when the folder is missing, so writing never creates parent folders.
        QTest::newRow("missing folder") << m_dir.filePath(u"missing/Settings.ini"_s);
    }

    void writeFailure()
    {
        QFETCH(QString, path);
        // This runs for each row. mkpath does nothing when the folder already exists, and
        // writeFile puts a plain file where one row expects a parent folder.
        QDir().mkpath(m_dir.filePath(u"target folder.ini/inside"_s));
        writeFile(m_dir.filePath(u"plain file"_s), "plain");

        IniFile ini(path);
        QVERIFY(!ini.writeInteger(u"Position"_s, u"Left"_s, 1));
        QVERIFY(!ini.errorString().isEmpty());
        // The failed write must leave the folder and the plain file in its way exactly as they
        // were.
        QVERIFY(QFileInfo(m_dir.filePath(u"target folder.ini/inside"_s)).isDir());
        QCOMPARE(readFile(m_dir.filePath(u"plain file"_s)), QByteArray("plain"));
        // The failed value is not kept as if it had been written.
        QCOMPARE(ini.readInteger(u"Position"_s, u"Left"_s, 371), 371);
    }

    void writeFailureKeepsOldFile()
    {
        // A separate folder, so the entries comparison sees only this test's files.
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Settings.ini"_s);
        const QByteArray old = "[Position]\r\nLeft=5\r\n";
        QVERIFY(writeFile(path, old));
        const QStringList before = entries(dir.path());

        IniFile ini(path);
        {
            // The limit holds only inside this block. A 2000-character value cannot fit within
            // 1024, so the write must fail; the later write runs without the limit.
            FileSizeLimit limit(1024);
            QVERIFY(limit.active());
            QVERIFY(!ini.writeString(u"Settings"_s, u"Font"_s, QString(2000, u'f')));
        }
        QVERIFY(!ini.errorString().isEmpty());
        QCOMPARE(readFile(path), old);
        QCOMPARE(entries(dir.path()), before); // no temporary file left behind

        // The failed value is not held as if written, so the next write does not carry it along.
        QCOMPARE(ini.readString(u"Settings"_s, u"Font"_s, Default), Default);
        // The next write succeeds and saves only Position, since the failed Settings value was
        // dropped.
        QVERIFY2(ini.writeInteger(u"Position"_s, u"Left"_s, 7), qPrintable(ini.errorString()));
        QCOMPARE(readFile(path), QByteArray("[Position]\r\nLeft=7\r\n"));
        // A successful write clears the earlier error text.
        QVERIFY(ini.errorString().isEmpty());
    }

private:
    // Writes the bytes to a new numbered file in m_dir and returns its path.
    QString fileWith(const QByteArray &bytes);
    // One temporary folder, shared by every slot of this object and removed when the object is
    // destroyed.
    QTemporaryDir m_dir;
    // Counts the files made so far; fileWith increments it first, so the first file is f1.ini and
    // no name is used twice.
    int m_files = 0;
};

QString TestIniFile::fileWith(const QByteArray &bytes)
{
    const QString path = m_dir.filePath(u"f%1.ini"_s.arg(++m_files));
    // qFatal ends the whole run, since a row without its file would test nothing.
    if (!writeFile(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_ini_file.moc"
