// The settings file: folders, defaults, the values that drive the window, and the write at exit.
#include "app_test_main.h"

#include "app/main_window.h"
#include "app/settings_file.h"
#include "browser/message_tab.h"
#include "editor/highlighting_memo.h"
#include "editor/page_commands.h"
#include "platform/app_paths.h"

#include "file_bytes.h"
#include "scripted_prompts.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

using testsupport::readFile;
using testsupport::writeFile;

namespace {

// The root that init removes before each test. Every program folder and the settings file live
// somewhere under it.
QString makerRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Corvel SoftWare");
}

// Every file and folder below the maker's folder, with its modification time.
QStringList snapshot()
{
    // Hidden entries are included and subfolders are walked. Each entry carries its modification
    // time to the millisecond, so a rewrite with identical bytes still changes the list. Sorting
    // makes two snapshots comparable whatever order the iterator yields.
    QStringList entries;
    QDirIterator it(makerRoot(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries << it.filePath() + QLatin1Char(' ') +
                       it.fileInfo().lastModified().toString(Qt::ISODateWithMs);
    }
    entries.sort();
    return entries;
}

} // namespace

// Declaring the metatype lets WindowSettings be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(WindowSettings)

class TstSettingsFile : public QObject
{
    Q_OBJECT

    ScriptedPrompts m_prompts;

private slots:
    // init runs before every test function and every data row. Wiping the maker's folder makes
    // each new TForm1 see a first start with no settings file and no program folders. Resetting
    // m_prompts drops errors recorded by the previous test, so the checks on errors see only this
    // test's prompts.
    void init()
    {
        QDir(makerRoot()).removeRecursively();
        m_prompts = {};
    }

    void firstStartUsesTheDefaultsAndExitWritesAllTenKeys()
    {
        {
            TForm1 form(&m_prompts);
            QCOMPARE(form.pos(), QPoint(371, 328));
            QCOMPARE(form.size(), QSize(535, 368));
            QVERIFY(form.actions().WordWrap1->isChecked());
            QVERIFY(form.memoGen()->wordWrap());
            QVERIFY(form.actions().visstbar1->isChecked());
            QVERIFY(!form.statusBar1()->isHidden());
            QVERIFY(form.actions().browser1->isChecked());
            QVERIFY(!form.pageControl()->tabBar()->isHidden());
            QVERIFY(!form.actions().readonly1->isChecked());
            QVERIFY(!form.memoGen()->isReadOnly());
            QCOMPARE(form.memoGen()->font().family(), QStringLiteral("Lucida Console"));
            QCOMPARE(form.memoGen()->font().pointSize(), 10);
            // Every program folder already exists as a directory on a first start, before any
            // settings are written.
            for (const QString &folder : apppaths::programFolders())
                QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
            QVERIFY(!QFile::exists(apppaths::settingsFile()));
        }
        QStringList lines;
        for (const QByteArray &line : readFile(apppaths::settingsFile()).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (!trimmed.isEmpty())
                lines << QString::fromLatin1(trimmed).remove(QLatin1Char(' '));
        }
        QCOMPARE(lines, (QStringList{"[Position]", "Left=371", "Width=535", "Top=328", "Height=368",
                                     "[Settings]", "Read_Only=0", "StatusBar=1", "WordWrap=1",
                                     "Browser=1", "Font=LucidaConsole", "Size=10"}));
        QVERIFY(m_prompts.errors.isEmpty());
    }

    // Each row writes a file that sets one or two keys; every other value must stay at its
    // default. "[settings]" and "browser" show that section and key names match regardless of
    // case. Read_Only=7 counts as on. Width=abc keeps the default width 535, while the valid Left,
    // Top and Height still apply. "$20" and "0x10" are both read as hexadecimal, giving 32 and 16.
    // With a place off every screen, the whole rectangle reverts to the defaults, including the
    // width and height given in the file.
    void storedValuesDriveTheWindow_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("statusBar");
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<bool>("browser");
        const QPoint home(371, 328);
        const QSize size(535, 368);
        QTest::newRow("status bar off") << QByteArray("[Settings]\nStatusBar=0\n") << home << size
                                        << false << false << true << true;
        QTest::newRow("word wrap off") << QByteArray("[Settings]\nWordWrap=0\n") << home << size
                                       << false << true << false << true;
        QTest::newRow("tab row off") << QByteArray("[settings]\nbrowser=0\n") << home << size
                                     << false << true << true << false;
        QTest::newRow("read-only on") << QByteArray("[Settings]\nRead_Only=1\n") << home << size
                                      << true << true << true << true;
        QTest::newRow("any non-zero switch is on") << QByteArray("[Settings]\nRead_Only=7\n")
                                                   << home << size << true << true << true << true;
        QTest::newRow("width not a number")
            << QByteArray("[Position]\nLeft=10\nTop=20\nWidth=abc\nHeight=400\n") << QPoint(10, 20)
            << QSize(535, 400) << false << true << true << true;
        QTest::newRow("hexadecimal") << QByteArray("[Position]\nLeft=$20\nTop=0x10\n")
                                     << QPoint(32, 16) << size << false << true << true << true;
        QTest::newRow("off every screen")
            << QByteArray("[Position]\nLeft=-9000\nTop=-9000\nWidth=600\nHeight=500\n") << home
            << size << false << true << true << true;
    }

    // Each switch is checked twice, on the menu action and on the widget it drives. Word wrap also
    // decides the horizontal scroll bar: always off while wrapping, always on otherwise. Whatever
    // Browser says, the window opens on the editor page.
    void storedValuesDriveTheWindow()
    {
        QFETCH(QByteArray, file);
        QFETCH(QPoint, place);
        QFETCH(QSize, size);
        QFETCH(bool, readOnly);
        QFETCH(bool, statusBar);
        QFETCH(bool, wordWrap);
        QFETCH(bool, browser);
        QVERIFY(writeFile(apppaths::settingsFile(), file));
        TForm1 form(&m_prompts);
        QCOMPARE(form.pos(), place);
        QCOMPARE(form.size(), size);
        QCOMPARE(form.actions().readonly1->isChecked(), readOnly);
        QCOMPARE(form.memoGen()->isReadOnly(), readOnly);
        QCOMPARE(form.actions().visstbar1->isChecked(), statusBar);
        QCOMPARE(form.statusBar1()->isHidden(), !statusBar);
        QCOMPARE(form.actions().WordWrap1->isChecked(), wordWrap);
        QCOMPARE(form.memoGen()->wordWrap(), wordWrap);
        QCOMPARE(form.memoGen()->horizontalScrollBarPolicy(),
                 wordWrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
        QCOMPARE(form.actions().browser1->isChecked(), browser);
        QCOMPARE(form.pageControl()->tabBar()->isHidden(), !browser);
        QCOMPARE(form.pageControl()->currentWidget(), form.editorPage());
    }

    // The test screen is 800 by 800 pixels.
    void hostilePlaceOpensReachableAndIsWrittenBack_data()
    {
        // On the 800 by 800 test screen, each row traces as follows. An oversized window is cut to
        // 800 by 800. With values near the int limits, left plus width would overflow, so the
        // whole place reverts to the defaults. Width 2147483647 from left -2147483000 is cut to
        // 800, and left becomes -700 so that 100 pixels stay on screen. A corner at 795 moves to
        // 700 and 750. A title bar above the screen gets top 0 and left -435, so 100 pixels show.
        // Width 0 and height -5 take the default size but keep the position.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QRect>("place");
        QTest::newRow("larger than the screen")
            << QByteArray("[Position]\nLeft=0\nTop=0\nWidth=100000\nHeight=100000\n")
            << QRect(0, 0, 800, 800);
        QTest::newRow("largest left")
            << QByteArray("[Position]\nLeft=2147483647\nTop=2147483647\nWidth=2147483647\n"
                          "Height=2147483647\n")
            << QRect(371, 328, 535, 368);
        QTest::newRow("smallest left")
            << QByteArray("[Position]\nLeft=-$80000000\nTop=10\nWidth=2147483647\n")
            << QRect(371, 328, 535, 368);
        QTest::newRow("wider than the screen from the far left")
            << QByteArray("[Position]\nLeft=-2147483000\nTop=10\nWidth=2147483647\n")
            << QRect(-700, 10, 800, 368);
        QTest::newRow("a corner on the screen")
            << QByteArray("[Position]\nLeft=795\nTop=795\nWidth=535\nHeight=368\n")
            << QRect(700, 750, 535, 368);
        QTest::newRow("title bar above the screen")
            << QByteArray("[Position]\nLeft=-500\nTop=-300\nWidth=535\nHeight=368\n")
            << QRect(-435, 0, 535, 368);
        QTest::newRow("no size") << QByteArray("[Position]\nLeft=10\nTop=20\nWidth=0\nHeight=-5\n")
                                 << QRect(10, 20, 535, 368);
    }

    // After the form is destroyed, the file must hold the corrected rectangle rather than the
    // hostile input. The check expects "Key=value" with no spaces around '='.
    void hostilePlaceOpensReachableAndIsWrittenBack()
    {
        QFETCH(QByteArray, file);
        QFETCH(QRect, place);
        QVERIFY(writeFile(apppaths::settingsFile(), file));
        {
            TForm1 form(&m_prompts);
            QCOMPARE(QRect(form.pos(), form.size()), place);
        }
        const QByteArray written = readFile(apppaths::settingsFile());
        for (const auto &[key, value] : {std::pair{"Left=", place.x()},
                                         {"Top=", place.y()},
                                         {"Width=", place.width()},
                                         {"Height=", place.height()}})
            QVERIFY2(written.contains(key + QByteArray::number(value)), written.constData());
    }

    // show() is needed because isVisible is false for any widget whose window is not shown, even
    // when the bar is not hidden. Triggering the action must show the bar and leave the action
    // checked.
    void statusBarItemShowsTheHiddenBar()
    {
        QVERIFY(writeFile(apppaths::settingsFile(), "[Settings]\nStatusBar=0\n"));
        TForm1 form(&m_prompts);
        form.show();
        QVERIFY(!form.statusBar1()->isVisible());
        form.actions().visstbar1->trigger();
        QVERIFY(form.statusBar1()->isVisible());
        QVERIFY(form.actions().visstbar1->isChecked());
    }

    // The file gives only family and size. The memo's font must not pick up bold from anywhere
    // else.
    void fontComesFromTheFile()
    {
        QVERIFY(writeFile(apppaths::settingsFile(), "[Settings]\nFont=DejaVu Serif\nSize=14\n"));
        TForm1 form(&m_prompts);
        QCOMPARE(form.memoGen()->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(form.memoGen()->font().pointSize(), 14);
        QVERIFY(!form.memoGen()->font().bold());
    }

    // The page that is current at exit decides which font is stored: here memo2's font, not
    // memoGen's. The next start applies the stored font to memoGen.
    void exitOnTheMessagePageStoresTheMessageFont()
    {
        {
            TForm1 form(&m_prompts);
            form.memo2()->setFont(QFont(QStringLiteral("DejaVu Sans"), 13));
            form.pageControl()->setCurrentWidget(form.messagePage());
        }
        QVERIFY(readFile(apppaths::settingsFile()).contains("Font=DejaVu Sans"));
        QVERIFY(readFile(apppaths::settingsFile()).contains("Size=13"));
        TForm1 next(&m_prompts);
        QCOMPARE(next.memoGen()->font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(next.memoGen()->font().pointSize(), 13);
    }

    // mkpath creates every parent folder. Then a plain file is created at the settings folder's
    // own path, so nothing can be written below it. Building the form reports nothing. The
    // explicit writeSettings reports exactly one error, naming the settings file.
    void writeFailureIsReported()
    {
        // A file where the settings folder should be: no value can be written below it.
        QDir().mkpath(makerRoot() + QStringLiteral("/Programs/Mirvale Rivi Razare"));
        QFile blocker(apppaths::settingsFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TForm1 form(&m_prompts);
        QVERIFY(m_prompts.errors.isEmpty());
        form.writeSettings();
        QCOMPARE(
            m_prompts.errors,
            QStringList{QStringLiteral("Unable to write to %1.").arg(apppaths::settingsFile())});
    }

    // The value alone, without a window: what is written reads back the same.
    void valueReadsBackAsWritten_data()
    {
        // The second row gives a rectangle, four switches, a font and a size, each differing from
        // the defaults.
        QTest::addColumn<WindowSettings>("settings");
        QTest::newRow("defaults") << WindowSettings{};
        QTest::newRow("every switch turned, another font") << WindowSettings{
            QRect(10, 20, 300, 200), true, false, false, false, QStringLiteral("DejaVu Serif"), 14};
    }

    // write returns nullopt on success. The value read back must compare equal through
    // WindowSettings' operator==. A temporary folder keeps this away from the program's own
    // settings file.
    void valueReadsBackAsWritten()
    {
        QFETCH(WindowSettings, settings);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Settings.ini"));
        QCOMPARE(settingsfile::write(settings, path), std::nullopt);
        QVERIFY(settingsfile::read(path) == settings);
    }

    // On failure, write returns the first key it could not write, as "Section/Key". Position/Left
    // comes first, matching the key order checked in the first test.
    void valueWriteNamesTheFirstValueItCouldNotWrite()
    {
        QTemporaryDir folder;
        // A folder where the file should be.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Settings.ini")));
        QCOMPARE(
            settingsfile::write(WindowSettings{}, folder.filePath(QStringLiteral("Settings.ini"))),
            QStringLiteral("Position/Left"));
    }

    // The snapshot is compared inside the second block, while the form still lives. Its
    // destruction writes the settings file again, which would change the modification times. So
    // the test proves only that starting with existing folders and file creates and rewrites
    // nothing.
    void secondStartCreatesNothing()
    {
        {
            TForm1 first(&m_prompts);
        }
        const QStringList before = snapshot();
        QVERIFY(!before.isEmpty());
        {
            TForm1 second(&m_prompts);
            QCOMPARE(snapshot(), before);
        }
        QVERIFY(m_prompts.errors.isEmpty());
    }
};

RR_APP_TEST_MAIN(TstSettingsFile)
#include "tst_settings_file.moc"
