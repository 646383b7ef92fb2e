// The program's own questions: taken from a language file's [Messages], built-in where the
// file has nothing usable, and the shipped files give every one of them.
#include "platform/ini_file.h"
#include "platform/interface_texts.h"

#include "file_bytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace interfacetexts;

class TestInterfaceTexts : public QObject
{
    Q_OBJECT

private slots:
    void fromLanguageFile_data()
    {
        // Each row gives the raw bytes of a language file and the two texts expected after loading
        // it; the same two texts are checked on every row, so each row shows both a given value
        // and a fallback.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("question");

        // Rows whose file gives nothing usable expect these exact strings, the wording used when
        // no file supplies a text.
        const QString builtInSave = QStringLiteral("Сохранить");
        const QString builtInQuestion =
            QStringLiteral("Текст изменён. Сохранить изменения в «%1»?");
        QTest::newRow("given") << QByteArray(
                                      "[Messages]\r\nSave=Save\r\nSaveChanges=Save \"%1\"?\r\n")
                               << "Save"
                               << "Save \"%1\"?";
        QTest::newRow("missing section")
            << QByteArray("[Options]\r\nOK=OK\r\n") << builtInSave << builtInQuestion;
        // The key is present but holds only spaces, which counts as nothing given, so Save still
        // falls back to the built-in text.
        QTest::newRow("blank value")
            << QByteArray("[Messages]\r\nSave=   \r\n") << builtInSave << builtInQuestion;
        // The file holds the two characters backslash and n, and the loader turns each pair into a
        // real line feed: "a\n\nb" as written gives a, two line feeds, b.
        QTest::newRow("line break escape")
            << QByteArray("[Messages]\r\nSaveChanges=a\\n\\nb\r\n") << builtInSave << "a\n\nb";
        // The explicit length of 12 keeps the leading and embedded NUL bytes, which would end a
        // plain C string; text broken by a NUL must not be taken as the Messages section.
        QTest::newRow("binary garbage")
            << QByteArray("\0\xff\xfe[Mess\0ages]\x01", 12) << builtInSave << builtInQuestion;
    }

    void fromLanguageFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, save);
        QFETCH(QString, question);
        // The test relies on load() changing what text() returns afterwards; every row writes to
        // the same Test.lng path in m_dir.
        load(IniFile(write(content)));
        QCOMPARE(text(SaveButton), save);
        QCOMPARE(text(SaveChangesQuestion), question);
    }

    void shippedFilesGiveEveryText_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Russian") << "Russian.lng";
        QTest::newRow("English") << "English.lng";
    }

    void shippedFilesGiveEveryText()
    {
        QFETCH(QString, file);
        // The file is read from the source tree, with the folder pasted in from the RR_SOURCE_DIR
        // string macro.
        const IniFile language(QStringLiteral(RR_SOURCE_DIR "/lang/") + file);
        // Every key from 0 to TextCount - 1 must be non-empty under [Messages]; the key itself is
        // the failure message, so a gap is named.
        for (int i = 0; i < TextCount; ++i)
            QVERIFY2(!language.readString(QStringLiteral("Messages"), keyOf(Text(i))).isEmpty(),
                     qPrintable(keyOf(Text(i))));
        load(language);
        // The Russian file words every text as the program does without a file.
        if (file == QLatin1String("Russian.lng")) {
            for (int i = 0; i < TextCount; ++i)
                QCOMPARE(text(Text(i)), builtIn(Text(i)));
        }
        // These placeholder checks hold for whichever file was loaded, not only the Russian one.
        QVERIFY(text(CannotOpenFile).contains(QLatin1String("%1")));
        QVERIFY(text(CannotOpenFile).contains(QLatin1String("%2")));
        QVERIFY(text(SearchNotFound).contains(QLatin1String("%1")));
        // The placeholders survive the translation, or the question would lose its file name.
        QVERIFY(text(SaveChangesQuestion).contains(QLatin1String("%1")));
        QVERIFY(text(LossySaveQuestion).contains(QLatin1String("%1")));
        QVERIFY(text(LossySaveQuestion).contains(QLatin1String("%2")));
    }

private:
    QString write(const QByteArray &content);
    // One folder serves the whole test object and is removed with it.
    QTemporaryDir m_dir;
};

// Returns the written path, or an empty string when writeFile reports a failure.
QString TestInterfaceTexts::write(const QByteArray &content)
{
    const QString path = m_dir.filePath(QStringLiteral("Test.lng"));
    return testsupport::writeFile(path, content) ? path : QString();
}

QTEST_GUILESS_MAIN(TestInterfaceTexts)
#include "tst_interface_texts.moc"
