// Code page 1251: every byte round-trips, Cyrillic maps right, unencodable text is found.
#include "platform/codepage.h"

#include <QTest>

#include <set>

using namespace Qt::StringLiterals;

class TestCodepage : public QObject
{
    Q_OBJECT

private slots:
    void everyByteRoundTrips()
    {
        // Holds all 256 byte values in ascending order, so a single decode and encode covers the
        // whole table.
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = cp1251::decode(all);
        // Exactly one QChar per byte: no byte is dropped, merged or turned into a surrogate pair.
        QCOMPARE(text.size(), 256);
        QCOMPARE(cp1251::encode(text), all);
        // Every decoded character encodes back, so canEncode must accept the full 256-character
        // text.
        QVERIFY(cp1251::canEncode(text));

        std::set<char16_t> seen;
        for (int b = 0; b < 256; ++b) {
            const QString one = cp1251::decode(QByteArray(1, char(b)));
            QCOMPARE(one.size(), 1);
            // insert reports false for a character already in the set. A repeat would mean two
            // bytes decode alike, and encode could return only one of them.
            QVERIFY2(seen.insert(one.at(0).unicode()).second, "two bytes share one character");
            QCOMPARE(cp1251::encode(one), QByteArray(1, char(b)));
            // code is compared with an int from 0 to 255, so bytes from 128 up must come back as
            // 128 to 255 and not as negative char values.
            QCOMPARE(cp1251::code(one.at(0)), b);
        }
    }

    void knownCharacters_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("character");

        // Each row fixes one byte in both directions. Hex and decimal are mixed freely because
        // both end up as the same int column.
        QTest::newRow("A") << 0x41 << u"A"_s;
        QTest::newRow("capital A cyrillic") << 0xC0 << u"А"_s;
        QTest::newRow("small ya") << 0xFF << u"я"_s;
        QTest::newRow("capital IO") << 168 << u"Ё"_s;
        QTest::newRow("small io") << 184 << u"ё"_s;
        QTest::newRow("euro") << 0x88 << u"€"_s;
        QTest::newRow("numero") << 0xB9 << u"№"_s;
        QTest::newRow("capital short U") << 161 << u"Ў"_s;
        QTest::newRow("middle dot") << 183 << u"·"_s;
        // Built from QChar because a no-break space typed in a literal looks like a plain blank.
        QTest::newRow("no-break space") << 0xA0 << QString(QChar(0x00A0));
        // QString(QChar(0)) has size 1. An empty literal would have size 0 and would not test the
        // NUL byte.
        QTest::newRow("NUL") << 0 << QString(QChar(0));
    }

    void knownCharacters()
    {
        QFETCH(int, byte);
        QFETCH(QString, character);
        QCOMPARE(cp1251::decode(QByteArray(1, char(byte))), character);
        QCOMPARE(cp1251::encode(character), QByteArray(1, char(byte)));
    }

    void encodeReplacesWithQuestionMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");

        // The emoji takes two QChars as a surrogate pair, yet it yields a single '?', so encode
        // works on whole code points.
        QTest::newRow("emoji is one character") << u"a😀b"_s << QByteArray("a?b");
        QTest::newRow("chinese") << u"世界"_s << QByteArray("??");
        QTest::newRow("latin accent") << u"café"_s << QByteArray("caf?");
        // An unpaired high surrogate still becomes exactly one '?', and the characters around it
        // are kept.
        QTest::newRow("lone high surrogate")
            << u"a"_s + QChar(0xD83D) + u"b"_s << QByteArray("a?b");
        // Encodable text passes through with no replacement.
        QTest::newRow("cyrillic") << u"Привет"_s << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2");
    }

    void encodeReplacesWithQuestionMark()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(cp1251::encode(text), bytes);
    }

    void firstUnencodable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("position"); // -1: none
        QTest::addColumn<uint>("character");

        // When nothing is unencodable, the character column is unused and 0 only fills it.
        QTest::newRow("empty") << QString() << qsizetype(-1) << 0u;
        QTest::newRow("cyrillic") << u"Привет, мир! Ёё №1 €"_s << qsizetype(-1) << 0u;
        // position counts UTF-16 units, so the emoji starts at index 2. character is the whole
        // code point 0x1F600, not its first surrogate.
        QTest::newRow("emoji") << u"ab😀c"_s << qsizetype(2) << 0x1F600u;
        QTest::newRow("emoji first") << u"😀"_s << qsizetype(0) << 0x1F600u;
        // The eight units before the Chinese character are six letters, a comma and a blank, which
        // puts it at 8.
        QTest::newRow("chinese") << u"Привет, 世界"_s << qsizetype(8) << uint(0x4E16);
        // Only the first offender is reported: the Chinese character at index 1 wins over the
        // later emoji.
        QTest::newRow("emoji after chinese") << u"x中😀"_s << qsizetype(1) << uint(0x4E2D);
        QTest::newRow("latin accent") << u"aé"_s << qsizetype(1) << 0xE9u;
        // A surrogate with no partner is reported as itself, with its own value as the character.
        QTest::newRow("lone high surrogate") << u"a"_s + QChar(0xD83D) << qsizetype(1) << 0xD83Du;
        QTest::newRow("lone low surrogate")
            << u"a"_s + QChar(0xDE00) + u"b"_s << qsizetype(1) << 0xDE00u;
    }

    void firstUnencodable()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, position);
        QFETCH(uint, character);
        const std::optional<cp1251::Unencodable> found = cp1251::firstUnencodable(text);
        // canEncode must agree with firstUnencodable: it is true exactly for the rows that expect
        // no position.
        QCOMPARE(cp1251::canEncode(text), position < 0);
        if (position < 0) {
            QVERIFY(!found);
            return;
        }
        QVERIFY(found);
        QCOMPARE(found->position, position);
        // The cast lets the found character be compared as a plain code point number with the
        // column.
        QCOMPARE(uint(found->character), character);
    }
};

QTEST_GUILESS_MAIN(TestCodepage)
#include "tst_codepage.moc"
