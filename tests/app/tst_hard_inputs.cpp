// Hard inputs: a huge page, a binary file, broken settings, stored options and language files,
// and folders that cannot be written. The program keeps every byte, starts with its defaults
// and goes on.
#include "app_test_main.h"

#include "app/document_life.h"
#include "app/main_window.h"
#include "app/recent_pages_menu.h"
#include "app/site_view_export.h"
#include "app/splash_window.h"
#include "app/startup.h"
#include "browser/message_tab.h"
#include "browser/site_view_panel.h"
#include "editor/highlighting_memo.h"
#include "editor/page_commands.h"
#include "fifo_trap.h"
#include "file_bytes.h"
#include "options/options_dialog.h"
#include "options/stored_options.h"
#include "platform/app_paths.h"
#include "platform/codepage.h"
#include "scripted_prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>

#include <memory>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// The same bytes on every run, so that a failure can be repeated.
QByteArray randomBytes(int size, quint32 seed)
{
    // The fixed seed makes the sequence depend only on `seed`, so a row such as the settings row
    // with seed 1 gets the same 4096 bytes on every run, and rows with different seeds differ.
    QRandomGenerator generator(seed);
    // No zero fill is needed because the loop below overwrites every byte.
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

// About a million lines of tagged text in code page 1251, CR LF after each line: a 50 MB page.
QByteArray hugePage()
{
    // Head and tail are encoded once, outside the loop, so each line is just head, the decimal
    // index and tail, with only the number changing.
    const QByteArray head = cp1251::encode(QStringLiteral("^bolder^Строка "));
    const QByteArray tail =
        cp1251::encode(QStringLiteral("^br^^url^http://mv.example^ссылка^\r\n"));
    QByteArray page;
    // Reserving a little above the target avoids reallocation: the loop stops at the first line
    // that brings the size to 50,000,000 or more, and one line adds only a few dozen bytes.
    page.reserve(51'000'000);
    // The loop tests the size rather than counting lines, so the number of lines follows from the
    // line length.
    for (int i = 0; page.size() < 50'000'000; ++i)
        page += head + QByteArray::number(i) + tail;
    return page;
}

// Every byte value except CR and LF, which stand only as the CR LF pair: lone ones are
// normalised on opening by rule.
QByteArray everyByte(bool reversed)
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i) {
        // With `reversed` the walk runs from 255 down to 0, so a second copy in a row has the same
        // bytes in the opposite order.
        const int b = reversed ? 255 - i : i;
        // Skipping 13 and 10 leaves 254 bytes. A lone CR or LF would be changed on opening, and
        // the saved file could then not match byte for byte.
        if (b != '\r' && b != '\n')
            bytes.append(char(b));
    }
    return bytes;
}

// The language folder as the program sees it, and a name in it that leads to `path`: the
// shipped folder is shared with other tests, so what a test plants there has a name of this
// run's own and is gone when the test ends.
struct PlantedLanguage
{
    // The name is the kind, the process id and ".lng". For example, kind "Broken" with pid 4321
    // gives "Broken4321.lng", so runs sharing the folder do not overwrite each other's plants.
    QString name;
    explicit PlantedLanguage(const QString &kind)
        : name(kind + QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".lng"))
    {}
    // The path is rebuilt on each call from `apppaths::languageFolder()`, so it always lies
    // directly in the folder the program reads.
    QString path() const { return apppaths::languageFolder() + QLatin1Char('/') + name; }
    ~PlantedLanguage()
    {
        // A folder planted by the "folder" row needs `rmdir`, while a file or a FIFO goes through
        // `QFile::remove`. When nothing was planted under the name, the removal simply fails and
        // the test goes on.
        if (QFileInfo(path()).isDir())
            QDir().rmdir(path());
        else
            QFile::remove(path());
    }
};

void writeStoredLanguage(const QString &name)
{
    // The organisation and application names are those of the program's stored options, so the
    // next `startup::createWindows` sees this value as the chosen language.
    QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                    QLatin1String(storedoptions::Organization),
                    QLatin1String(storedoptions::Application));
    // The name is stored exactly as given, including relative or absolute paths, so the start has
    // to deal with whatever is there.
    store.setValue(QStringLiteral("Language/Current"), name);
}

QString programRoot()
{
    // This folder under the generic config location is deleted whole before every test.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Corvel SoftWare");
}

// Forgets everything an earlier start left behind: settings, stored options, previews.
void freshUser()
{
    // `removeRecursively` on a folder that does not exist does nothing harmful, so a first run
    // starts the same way.
    QDir(programRoot()).removeRecursively();
    // The stored options file is removed on its own.
    QFile::remove(storedoptions::fileName());
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // A test leaves a plain file at the cache location. `removeRecursively` handles only folders,
    // so a file there must go through `QFile::remove`, or the next start would still find it.
    if (QFileInfo(cache).isDir())
        QDir(cache).removeRecursively();
    else
        QFile::remove(cache);
}

// How long `action` keeps the window from answering: the action, the repaint it causes and
// the events it leaves behind.
template <typename Action> qint64 blockingTime(TMemo *memo, Action action)
{
    // The timer spans three things: the action, a forced paint of the memo and one pass over the
    // queued events. Work that the action posts for later is therefore charged to it.
    QElapsedTimer clock;
    clock.start();
    action();
    // `repaint()` paints at once, unlike `update()`, so the cost of laying out the new view falls
    // inside the measurement.
    memo->viewport()->repaint();
    QCoreApplication::processEvents();
    return clock.elapsed();
}

} // namespace

// Qt Test runs each private slot as a test, once per data row, with `init` before it and `cleanup`
// after it.
class TstHardInputs : public QObject
{
    Q_OBJECT

    // The errors of the tests that expect none and do not look themselves.
    ScriptedPrompts m_unexpected;

private slots:
    void init()
    {
        // Running before every row means each start sees no settings, stored options or previews
        // left by the row before.
        freshUser();
        // A fresh prompt script drops errors and queued answers from the previous row.
        m_unexpected = {};
    }

    void cleanup()
    {
        // Tests that hand `m_unexpected` to the windows fail here if any error prompt was shown.
        // Tests that use their own `ScriptedPrompts` check it themselves.
        QVERIFY2(m_unexpected.errors.isEmpty(),
                 qPrintable(m_unexpected.errors.join(QLatin1Char('\n'))));
    }

    // --- Pages ---------------------------------------------------------------------------------

    void hugePageOpensScrollsAndSavesWithoutAFreeze()
    {
        // The temporary folder and the 50 MB page in it are removed when the test ends.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("huge.mv"));
        const QByteArray original = hugePage();
        QVERIFY(writeFile(path, original));

        // The form reports through `m_unexpected`, so any error prompt during opening, editing or
        // saving fails the test in `cleanup`.
        TForm1 form(&m_unexpected);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TMemo *memo = form.memoGen();
        QVERIFY(memo->wordWrap()); // the harder case: displayed lines are counted
        PageCommands *commands = form.pageCommands();

        // The first screen comes at once and the rest arrives in idle steps; the steps below
        // may take no longer than the whole arrival.
        bool opened = false;
        // The clock starts before `openFile`, so `openMs` covers the first screen plus all idle
        // loading until `isLoading()` turns false.
        QElapsedTimer arrival;
        arrival.start();
        // Only the part of opening that runs before control returns is counted as the first
        // screen.
        const qint64 firstScreenMs = blockingTime(memo, [&] { opened = commands->openFile(path); });
        QVERIFY(opened);
        QCOMPARE(form.pageFileName(), path);
        // The QTRY macro processes events while it polls, which lets the idle loading steps run.
        // It allows up to 60 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!memo->isLoading(), 60000);
        // The whole load time is the limit for every step below: no single step may hold the
        // window longer than the full arrival took.
        const qint64 openMs = arrival.elapsed();
        qInfo("open: first screen %lld ms, whole %lld ms", firstScreenMs, openMs);
        // Loading must not count as an edit, or the save below could differ in meaning from a
        // plain write-back.
        QVERIFY(!memo->document()->isModified());

        QScrollBar *bar = memo->verticalScrollBar();
        // The steps run in this order and build on each other. "page up" starts from the end,
        // "undo" takes back the X typed just before, and "save" writes what the earlier steps
        // left.
        const std::pair<const char *, std::function<void()>> steps[] = {
            {"caret to the end", [&] { QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier); }},
            {"page up", [&] { QTest::keyClick(memo, Qt::Key_PageUp); }},
            {"type at the end", [&] { QTest::keyClick(memo, Qt::Key_X); }},
            {"undo", [&] { QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier); }},
            {"caret to the start",
             [&] { QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier); }},
            {"page down", [&] { QTest::keyClick(memo, Qt::Key_PageDown); }},
            {"scroll bar to the end", [&] { bar->setValue(bar->maximum()); }},
            {"scroll bar to the middle", [&] { bar->setValue(bar->maximum() / 2); }},
            {"scroll bar to the start", [&] { bar->setValue(bar->minimum()); }},
            {"a page down with the bar",
             [&] { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); }},
            {"narrower window", [&] { form.resize(form.width() - 100, form.height()); }},
            {"save", [&] { commands->save1Click(); }},
        };
        // Each step is timed with `blockingTime`, so its repaint and the events it leaves behind
        // count against `openMs`.
        for (const auto &[name, action] : steps) {
            const qint64 ms = blockingTime(memo, action);
            qInfo("%s: %lld ms", name, ms);
            QVERIFY2(ms <= openMs, qPrintable(QStringLiteral("%1 blocked for %2 ms, the open %3 ms")
                                                  .arg(QLatin1String(name))
                                                  .arg(ms)
                                                  .arg(openMs)));
        }
        // The saved file must equal the original: the X is undone, and every CR LF and code page
        // 1251 byte survives the round trip.
        QVERIFY(readFile(path) == original);

        // The exact caret line is found in idle slices; none of them holds the window long.
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        // For two seconds after the caret jumps to the end, the loop keeps the longest single idle
        // slice while the caret line is worked out.
        qint64 longest = 0;
        QElapsedTimer idle;
        idle.start();
        // An empty action measures one repaint and one pass over pending events, which is one idle
        // slice.
        while (idle.elapsed() < 2000)
            longest = qMax(longest, blockingTime(memo, [] {}));
        // Panel 1 of the status bar is only logged, not compared.
        qInfo("longest idle slice: %lld ms; report %s", longest,
              qPrintable(form.statusPanel(1)->text()));
        QVERIFY(longest <= openMs);
    }

    void binaryFileSavesBackByteIdentical_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Each row holds only CR LF pairs as line breaks, so opening normalises nothing and a
        // byte-identical save is possible.
        const QByteArray all = everyByte(false);
        QTest::newRow("every byte value") << all;
        // Three lines of 254 bytes each: forward, reversed, forward. Every line holds every byte
        // value other than CR and LF.
        QTest::newRow("every byte value, lines") << all + "\r\n" + everyByte(true) + "\r\n" + all;
        QTest::newRow("NUL bytes only") << QByteArray(4096, '\0');
        // The length of 10 is given explicitly because the literal contains NUL bytes; without it
        // the array would end at the first NUL and be empty.
        QTest::newRow("NUL lines") << QByteArray("\0\r\n\0\0\r\n\r\n\0", 10);
        // A closing CR LF must be neither dropped nor doubled on save.
        QTest::newRow("closing line break") << all + "\r\n";
        QTest::newRow("empty lines around") << "\r\n\r\n" + all + "\r\n\r\n";
        QByteArray mixed;
        // This builds 64 lines of 300 random bytes, using seeds 0 to 63. CR and LF inside each
        // line become NUL, so only the appended CR LF breaks lines.
        for (int i = 0; i < 64; ++i)
            mixed += randomBytes(300, quint32(i)).replace('\r', '\0').replace('\n', '\0') + "\r\n";
        QTest::newRow("random lines") << mixed;
    }

    void binaryFileSavesBackByteIdentical()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("binary.mv"));
        const QString copy = folder.filePath(QStringLiteral("copy.mv"));
        QVERIFY(writeFile(path, bytes));

        // The alias lets the test queue the save-as answer while errors still reach the check in
        // `cleanup`.
        ScriptedPrompts &prompts = m_unexpected;
        TForm1 form(&prompts);
        PageCommands *commands = form.pageCommands();
        QVERIFY(commands->openFile(path));
        // The save is expected to rewrite `path` itself, and the comparison right after checks
        // that it did.
        commands->save1Click();
        QCOMPARE(readFile(path), bytes);
        // Save as goes through the same text: the copy holds the same bytes.
        prompts.pageFiles << copy;
        // Save as takes its target from the `pageFiles` answer queued just before.
        commands->saveas1Click();
        QCOMPARE(readFile(copy), bytes);
        // After save as, the form's file name follows the copy rather than the opened file.
        QCOMPARE(form.pageFileName(), copy);
    }

    // --- Broken files at start -----------------------------------------------------------------

    void brokenSettingsFileStartsWithDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<bool>("wordWrap");
        // This is the position every row expects when the file yields no complete Left and Top.
        const QPoint home(371, 328);
        QTest::newRow("random bytes") << randomBytes(4096, 1) << home << true;
        QTest::newRow("random bytes with sections")
            << QByteArray("[Position]\r\n") + randomBytes(2000, 2) + "\r\n[Settings]\r\n" +
                   randomBytes(2000, 3)
            << home << true;
        QTest::newRow("NUL bytes") << QByteArray(1000, '\0') << home << true;
        QTest::newRow("cut in a section name") << QByteArray("[Posi") << home << true;
        // Left and Top are complete before the cut, so the window goes to (40, 50). The cut
        // WordWrap key leaves word wrap at its default of true.
        QTest::newRow("cut in a key")
            << QByteArray("[Position]\r\nLeft=40\r\nTop=50\r\n[Settings]\r\nWordWr")
            << QPoint(40, 50) << true;
        // `WordWrap=0` is complete, so wrapping turns off. The empty Font value must still leave a
        // usable font, which the point size check confirms.
        QTest::newRow("cut after the equals sign")
            << QByteArray("[Settings]\r\nWordWrap=0\r\nFont=") << home << false;
        // The font value is two non-ASCII bytes with no line end; it must neither break the start
        // nor turn off word wrap.
        QTest::newRow("cut in a Cyrillic font name")
            << QByteArray("[Settings]\r\nFont=\xc0\xe1") << home << true;
    }

    void brokenSettingsFileStartsWithDefaults()
    {
        QFETCH(QByteArray, content);
        QFETCH(QPoint, place);
        QFETCH(bool, wordWrap);
        // The broken file is in place before the start, so `createWindows` reads it.
        QVERIFY(writeFile(apppaths::settingsFile(), content));

        TSplashF splash;
        // Errors go to `m_unexpected`, so a broken settings file must start the program without
        // any error prompt.
        const startup::Windows windows = startup::createWindows(splash, &m_unexpected);
        TForm1 *form = windows.mainWindow;
        QVERIFY(form);
        form->show();
        QCOMPARE(form->pos(), place);
        // The size is a fixed value in every row, including the row whose Left and Top were read.
        QCOMPARE(form->size(), QSize(535, 368));
        QCOMPARE(form->memoGen()->wordWrap(), wordWrap);
        QVERIFY(!form->memoGen()->isReadOnly());
        QVERIFY(form->statusBar1()->isVisible());
        QVERIFY(form->memoGen()->font().pointSize() > 0);
        // The title shows the default unnamed page, as with no settings at all.
        QCOMPARE(form->windowTitle(), QStringLiteral("Без имени.mv - Mirvale Rivi Razare"));
        // Typing a tag proves the memo takes input after such a start.
        QTest::keyClicks(form->memoGen(), QStringLiteral("^bolder^"));
        QCOMPARE(form->memoGen()->text(), QStringLiteral("^bolder^"));
        // Deleting the form runs the exit path, which writes the settings file checked below.
        delete form;
        // The exit writes a sound file in place of the broken one.
        const QByteArray written = readFile(apppaths::settingsFile());
        // Only the presence of sections and keys is checked, not their values.
        QVERIFY2(written.contains("[Position]") && written.contains("WordWrap="), written);
    }

    void brokenStoredOptionsStartWithDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("login");
        // From random or NUL bytes no login can be read, so the field stays empty.
        QTest::newRow("random bytes") << randomBytes(4096, 4) << QString();
        QTest::newRow("NUL bytes") << QByteArray(512, '\0') << QString();
        QTest::newRow("cut in a group name") << QByteArray("[Prog") << QString();
        // The complete `L` line survives, while the key cut after it is dropped.
        QTest::newRow("cut in a key")
            << QByteArray("[Program]\nL=member\nP=secret\nImag") << QStringLiteral("member");
        // The unclosed quote still yields the value `mem`.
        QTest::newRow("cut in a quoted value")
            << QByteArray("[Program]\nL=\"mem") << QStringLiteral("mem");
    }

    void brokenStoredOptionsStartWithDefaults()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, login);
        QVERIFY(writeFile(storedoptions::fileName(), content));

        // The test checks its own prompt script below, before the stored options are read back.
        ScriptedPrompts prompts;
        TSplashF splash;
        const startup::Windows windows = startup::createWindows(splash, &prompts);
        // The start must build the options window as well as the main window, even when the store
        // is broken.
        QVERIFY(windows.mainWindow && windows.options);
        TOptionsF *options = windows.options;
        QCOMPARE(options->findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), login);
        // In every row CheckBox1 ends up checked and CheckBox2 unchecked, whatever the broken
        // store held.
        QVERIFY(options->findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->isChecked());
        QVERIFY(!options->findChild<QCheckBox *>(QStringLiteral("CheckBox2"))->isChecked());
        // No language can be read from the store, so the combo box falls back to Russian.lng.
        QCOMPARE(options->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->currentText(),
                 QStringLiteral("Russian.lng"));
        // The menu texts come from that fallback language.
        QCOMPARE(windows.mainWindow->actions().new1->text(), QStringLiteral("Создать страницу"));
        // Deleting the main window writes the stored options that are read back below.
        delete windows.mainWindow;
        QVERIFY2(prompts.errors.isEmpty(), qPrintable(prompts.errors.join(QLatin1Char('\n'))));
        // The exit leaves a store the next start reads.
        const StoredOptions stored = storedoptions::read();
        QCOMPARE(stored.login, login);
        QCOMPARE(stored.language, std::optional<QString>(QStringLiteral("Russian.lng")));
    }

    void brokenLanguageFileStartsTheProgram_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("newPage"); // the text of Файл > Создать страницу
        // The shipped English file is the base for the rows that cut it short.
        const QByteArray english = readFile(apppaths::languageFolder() + "/English.lng");
        // A failure in a data function stops the test before any row runs.
        QVERIFY(!english.isEmpty());
        QTest::newRow("random bytes") << randomBytes(8192, 5) << QString();
        QTest::newRow("NUL bytes") << QByteArray(8192, '\0') << QString();
        // The cut point is where the `Nick=` key starts.
        const qsizetype cut = english.indexOf("Nick=");
        QVERIFY(cut > 0);
        // Cutting three bytes past that point leaves the key unfinished mid-line. The expected
        // "New page" shows that the entries before the cut are still applied.
        QTest::newRow("cut mid-line") << english.left(cut + 3) << QStringLiteral("New page");
        // Only the first four bytes of the section header survive; the expected empty text shows
        // that nothing after it is taken.
        QTest::newRow("cut in a section name")
            << english.left(english.indexOf("[General]") + 4) << QString();
    }

    void brokenLanguageFileStartsTheProgram()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, newPage);
        // The planted file has a name of its own for this run and is removed when the test ends.
        const PlantedLanguage broken(QStringLiteral("Broken"));
        QVERIFY(writeFile(broken.path(), content));
        // The stored language points at the broken file, so the start loads it.
        writeStoredLanguage(broken.name);

        TSplashF splash;
        const startup::Windows windows = startup::createWindows(splash, &m_unexpected);
        TForm1 *form = windows.mainWindow;
        QVERIFY(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // A key the file does not give leaves no text or a built-in one; never garbage.
        QCOMPARE(form->actions().new1->text(), newPage);
        // The title does not depend on the language file, so it is the same in every row.
        QCOMPARE(form->windowTitle(), QStringLiteral("Без имени.mv - Mirvale Rivi Razare"));
        QTest::keyClicks(form->memoGen(), QStringLiteral("text"));
        QCOMPARE(form->memoGen()->text(), QStringLiteral("text"));
        // Deleting the form at the end of a row lets the next row start from a clean state.
        delete form;
    }

    void hostileLanguageNameStartsWithBuiltInTexts_data()
    {
        QTest::addColumn<QString>("name"); // %1: a name planted in the language folder
        QTest::addColumn<QString>("plant");
        // This relative path climbs out of the language folder to a device that returns zeros
        // without end.
        QTest::newRow("a path out of the folder")
            << QStringLiteral("../../../../../../../../../../dev/zero") << QString();
        QTest::newRow("an absolute path") << QStringLiteral("/dev/zero") << QString();
        // `%1` is replaced by the planted name, so the stored name is a plain file name in the
        // language folder, and `plant` decides what lies there.
        QTest::newRow("a FIFO") << QStringLiteral("%1") << QStringLiteral("fifo");
        // The planted file is far larger than a language file, so reading it would be slow.
        QTest::newRow("a file of 17 MB") << QStringLiteral("%1") << QStringLiteral("huge");
        QTest::newRow("a folder") << QStringLiteral("%1") << QStringLiteral("folder");
    }

    void hostileLanguageNameStartsWithBuiltInTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, plant);
        // Rows without a plant still get a guard named from "none", which finds nothing to remove.
        const PlantedLanguage planted(plant.isEmpty() ? QStringLiteral("none") : plant);
        if (plant == QLatin1String("fifo")) {
            // Opening a FIFO for reading blocks until a writer appears, so a start that reads it
            // would hang.
            QCOMPARE(mkfifo(QFile::encodeName(planted.path()).constData(), 0600), 0);
        } else if (plant == QLatin1String("huge")) {
            QFile huge(planted.path());
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.write("[General]\r\nNew=Huge\r\n") > 0);
            // A short valid header is followed by growth to 17 × 1024 × 1024 = 17,825,792 bytes,
            // and the growth is filled with zeros.
            QVERIFY(huge.resize(17 * 1024 * 1024));
        } else if (plant == QLatin1String("folder")) {
            // A folder carrying a language file name must not be read as a file.
            QVERIFY(QDir().mkdir(planted.path()));
        }
        // The copy keeps the fetched row value intact. With the "fifo" row, "%1" becomes a name
        // such as "fifo4321.lng", while path rows are stored unchanged.
        writeStoredLanguage(QString(name).replace(QStringLiteral("%1"), planted.name));

        ScriptedPrompts prompts;
        TSplashF splash;
        const startup::Windows windows = startup::createWindows(splash, &prompts);
        // The window is deleted even when a check below returns early.
        std::unique_ptr<TForm1> form(windows.mainWindow);
        QVERIFY(form);
        // As with a missing language file: no message, the built-in texts.
        QVERIFY2(prompts.errors.isEmpty(), qPrintable(prompts.errors.join(QLatin1Char('\n'))));
        // The built-in text for New is empty, the same text the random-bytes rows expect.
        QCOMPARE(form->actions().new1->text(), QString());
        QCOMPARE(form->windowTitle(), QStringLiteral("Без имени.mv - Mirvale Rivi Razare"));
    }

    // --- Folders that cannot be written --------------------------------------------------------

    void settingsFolderThatIsAFileIsReportedAtExit()
    {
        // A file stands where the settings folder should be; as root a permission would not stop
        // the writes, a file does.
        QVERIFY(QDir().mkpath(QFileInfo(apppaths::settingsFolder()).absolutePath()));
        // The parent folder is made first so that a plain file can stand where the settings folder
        // should be.
        QVERIFY(writeFile(apppaths::settingsFolder(), "not a folder"));

        ScriptedPrompts prompts;
        TSplashF splash;
        const startup::Windows windows = startup::createWindows(splash, &prompts);
        TForm1 *form = windows.mainWindow;
        QVERIFY(form);
        form->show();
        // The start reads no settings, so the window takes the default position.
        QCOMPARE(form->pos(), QPoint(371, 328));
        // A folder that cannot be written causes no message at start; the message comes only when
        // the settings are written.
        QVERIFY(prompts.errors.isEmpty());
        QTest::keyClicks(form->memoGen(), QStringLiteral("goes on"));
        QCOMPARE(form->memoGen()->text(), QStringLiteral("goes on"));
        // An explicit write gives exactly one message, and that message names the settings file.
        form->writeSettings();
        QCOMPARE(
            prompts.errors,
            QStringList{QStringLiteral("Unable to write to %1.").arg(apppaths::settingsFile())});
        // The program still answers after the message.
        QTest::keyClicks(form->memoGen(), QStringLiteral("!"));
        QCOMPARE(form->memoGen()->text(), QStringLiteral("goes on!"));
        delete form;
        // Deleting the form writes the settings again, yet the planted file keeps its bytes.
        QCOMPARE(readFile(apppaths::settingsFolder()), QByteArray("not a folder"));
    }

    void cacheFolderThatIsAFileIsReportedWhenTyping()
    {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        // A plain file at the cache location stops a preview from being created there. The next
        // test's `init` removes it.
        QVERIFY(writeFile(cache, "not a folder"));

        TSplashF splash;
        ScriptedPrompts prompts;
        const startup::Windows windows = startup::createWindows(splash, &prompts);
        TForm1 *form = windows.mainWindow;
        QVERIFY(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY2(prompts.errors.isEmpty(), qPrintable(prompts.errors.join(QLatin1Char('\n'))));

        // Typing on the message page is what writes a preview file into the cache.
        form->pageControl()->setCurrentWidget(form->messagePage());
        QTest::keyClick(form->memo2(), Qt::Key_A);
        // A single keystroke gives exactly one error message.
        QCOMPARE(prompts.errors.size(), 1);
        // The error must name the preview file that the message tab tried to create.
        const QString preview = form->messageTab()->previewFile();
        QVERIFY2(prompts.errors.first().startsWith(
                     QStringLiteral("Cannot create file \"%1\"").arg(preview)),
                 qPrintable(prompts.errors.first()));
        // The keystroke is kept even though the preview failed.
        QCOMPARE(form->memo2()->text(), QStringLiteral("a"));

        // The program goes on: the page is edited and saved as ever.
        form->pageControl()->setCurrentWidget(form->editorPage());
        QTest::keyClicks(form->memoGen(), QStringLiteral("page"));
        QTemporaryDir folder;
        const QString page = folder.filePath(QStringLiteral("page.mv"));
        // The page has no name yet, so the save asks for one and gets this queued answer.
        prompts.pageFiles << page;
        form->pageCommands()->save1Click();
        QCOMPARE(readFile(page), QByteArray("page"));
        // Saving the page adds no error, so the count stays at the one from the preview.
        QCOMPARE(prompts.errors.size(), 1);
        delete form;
        // Neither the typing nor the exit replaced the planted file.
        QCOMPARE(readFile(cache), QByteArray("not a folder"));
    }

    // --- The program's own files ---------------------------------------------------------------

    void ownFileThatIsALinkOrFifoIsNeverFollowedNorWaitedOn_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("fifo");
        // Five files, each as a link and as a FIFO, give ten rows.
        for (const char *file : {"Settings.ini", "Additions.ini", "RecentPages.txt", "Options.conf",
                                 "SiteView.html"}) {
            QTest::addRow("%s, link", file) << QString::fromLatin1(file) << false;
            QTest::addRow("%s, FIFO", file) << QString::fromLatin1(file) << true;
        }
    }

    // Each file is read at start (when it is read at all) and written by what the user does; a
    // link planted in its place leads to a file that would show if it were read, and must stay
    // as it was.
    void ownFileThatIsALinkOrFifoIsNeverFollowedNorWaitedOn()
    {
        QFETCH(QString, file);
        QFETCH(bool, fifo);
        // Each row name maps to the place the program uses for that file.
        const QMap<QString, QString> paths = {
            {u"Settings.ini"_s, apppaths::settingsFile()},
            {u"Additions.ini"_s, apppaths::additionsFile()},
            {u"RecentPages.txt"_s, apppaths::recentPagesFile()},
            {u"Options.conf"_s, storedoptions::fileName()},
            {u"SiteView.html"_s, apppaths::cacheFolder() + u"/SiteView.html"_s}};
        // Each content would show visibly if it were read: the window would move to Left 40,
        // spelling would be off, a planted recent page would appear, the login would read
        // "planted", and the preview would contain the planted text.
        const QMap<QString, QByteArray> held = {{u"Settings.ini"_s, "[Position]\r\nLeft=40\r\n"},
                                                {u"Additions.ini"_s, "[Spelling]\r\nOn=false\r\n"},
                                                {u"RecentPages.txt"_s, "/planted.mv\n"},
                                                {u"Options.conf"_s, "[Program]\nL=planted\n"},
                                                {u"SiteView.html"_s, "<p>planted</p>"}};
        const QString path = paths.value(file);
        // The parent folder must exist before a link or FIFO can be put at the path.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // The link target lies outside every folder the program uses, so any write to it can only
        // have come through the link.
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(u"target"_s);
        QVERIFY(writeFile(target, held.value(file)));
        // A FIFO row puts a `FifoTrap` at the path, whose `sprung()` is checked after the exit. A
        // link row points the path at the target instead.
        std::unique_ptr<testsupport::FifoTrap> trap;
        if (fifo)
            trap = std::make_unique<testsupport::FifoTrap>(path);
        else
            QVERIFY(QFile::link(target, path));

        ScriptedPrompts prompts;
        TSplashF splash;
        const startup::Windows windows = startup::createWindows(splash, &prompts);
        TForm1 *form = windows.mainWindow;
        QVERIFY(form);
        form->show();
        // Nothing was read through the link.
        QCOMPARE(form->pos(), QPoint(371, 328));
        // Spelling stays on, so `On=false` was not read.
        QVERIFY(form->actions().Spelling1->isChecked());
        QVERIFY(!form->documentLife()->recentPages()->pages().contains(u"/planted.mv"_s));
        // An empty login shows the planted options were not read.
        QCOMPARE(windows.options->findChild<QLineEdit *>(u"Edit1"_s)->text(), QString());
        // What writes each file.
        form->actions().Spelling1->trigger();
        form->documentLife()->recentPages()->add(u"/new.mv"_s);
        QTest::keyClicks(form->memoGen(), u"^bolder^text"_s);
        // Rebuilding the site view at once writes SiteView.html without waiting for an idle step.
        form->siteViewExport()->siteView()->rebuildNow();
        delete form; // writes the settings and the options

        QVERIFY2(prompts.errors.isEmpty(), qPrintable(prompts.errors.join(QLatin1Char('\n'))));
        // When a FIFO was planted, the trap must not have been sprung.
        if (trap)
            QVERIFY(!trap->sprung());
        // The target keeps its bytes, so no write went through the link.
        QCOMPARE(readFile(target), held.value(file));
        // The path now holds a regular file rather than the link or the FIFO.
        QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
    }
};

RR_APP_TEST_MAIN(TstHardInputs)
#include "tst_hard_inputs.moc"
