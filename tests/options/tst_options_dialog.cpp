// The Options dialog: stored options read at creation and written at exit, the language list,
// the relabelling of its own texts.
#include "fifo_trap.h"
#include "file_bytes.h"
#include "options/options_dialog.h"
#include "options/qt_translations.h"
#include "options/stored_options.h"
#include "scripted_prompts.h"
#include "shell_catcher.h"
#include "test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

#include <sys/stat.h>

namespace {

// Opens the same store the dialog uses, through the organization and application names from
// storedoptions, so a value written here is one the dialog reads at creation and a value the
// dialog writes at exit can be checked here; callers close it in a brace block so its contents
// reach the file before the dialog is made.
QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QLatin1String(storedoptions::Organization),
                     QLatin1String(storedoptions::Application));
}

// Builds the path of a shipped language file from the RR_SOURCE_DIR macro; copying such a file
// into the test folder gives a test the real texts rather than a minimal file.
QString shippedFile(const QString &name)
{
    return QStringLiteral(RR_SOURCE_DIR "/lang/") + name;
}

// The one folder that holds the settings store for the whole test run.
QString g_storeFolder;

// The settings store of the tests lives in a folder of their own, never the user's.
void useStoreFolder()
{
    // Both the native and the INI format are sent to the same folder so neither form of store can
    // land outside it; init sets the native path again from g_storeFolder before each test.
    g_storeFolder = QDir::homePath() + QStringLiteral("/store");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, g_storeFolder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, g_storeFolder);
}

} // namespace

class TstOptionsDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test: the store path is restored because failedWriteNamesTheValue points it
    // at a plain file, and removing the store afterwards makes every test start as a first start
    // with nothing stored.
    void init()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, g_storeFolder);
        QFile::remove(storedoptions::fileName());
        // A fresh temporary folder serves as the language folder, and the switch record and prompt
        // record are emptied so counts such as one error or one switch call belong to this test
        // alone.
        m_folder = std::make_unique<QTemporaryDir>();
        m_switched.clear();
        m_prompts = {};
    }

    // Each test's dialog is a local that writes the store when destroyed at the end of the test
    // function, so by now that write is done and the folder with its language files can go.
    void cleanup() { m_folder.reset(); }

    // With nothing stored, the dialog picks Russian.lng when that file is present, applies its
    // texts, and calls the image switch once with the default, images on.
    void firstStartShowsTheRussianFile()
    {
        QVERIFY(QFile::copy(shippedFile("Russian.lng"), m_folder->filePath("Russian.lng")));
        QVERIFY(QFile::copy(shippedFile("English.lng"), m_folder->filePath("English.lng")));
        auto dialog = create();
        QCOMPARE(dialog->login(), QString());
        QCOMPARE(dialog->password(), QString());
        QVERIFY(dialog->loadImages());
        QVERIFY(!dialog->refreshBrowserAtStart());
        QCOMPARE(m_switched, QList<bool>{true});
        QCOMPARE(dialog->languageName(), QStringLiteral("Russian.lng"));
        QCOMPARE(dialog->findChild<QLabel *>("LabelAutor")->text(),
                 QStringLiteral("Corvel SoftWare"));
        QCOMPARE(dialog->findChild<QCheckBox *>("CheckBox1")->toolTip(),
                 QStringLiteral("Загружать изображения"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Настройки"));
        QVERIFY(m_prompts.errors.isEmpty());
    }

    // English.lng alone is not taken as a default: nothing is selected, the box lists the one
    // file, and only the built-in default texts are applied.
    void firstStartWithoutRussianFileLeavesTheBoxEmpty()
    {
        QVERIFY(QFile::copy(shippedFile("English.lng"), m_folder->filePath("English.lng")));
        auto dialog = create();
        QCOMPARE(dialog->languageName(), QString());
        // Nothing applied but defaults: the author labels say so.
        QCOMPARE(dialog->findChild<QLabel *>("LabelAutor")->text(), QStringLiteral("n/a"));
        QCOMPARE(dialog->findChild<QGroupBox *>("GroupBox1")->title(),
                 QStringLiteral("Персональня страница"));
        QCOMPARE(dialog->findChild<QComboBox *>("ComboBox1")->count(), 1);
    }

    // A stored empty name is not the same as no stored name: it is kept, and Russian.lng is not
    // chosen even though it is in the folder.
    void storedEmptyLanguageIsKept()
    {
        addFile("Russian.lng");
        {
            QSettings settings = store();
            settings.setValue("Language/Current", QString());
        }
        auto dialog = create();
        QCOMPARE(dialog->languageName(), QString());
    }

    // Only the stored string "0" turns images off; "2", "abc", an empty string and an absent key
    // all leave them on.
    void imagesOption_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("on");
        QTest::newRow("0") << QVariant("0") << false;
        QTest::newRow("1") << QVariant("1") << true;
        QTest::newRow("2") << QVariant("2") << true;
        QTest::newRow("abc") << QVariant("abc") << true;
        QTest::newRow("empty") << QVariant("") << true;
        QTest::newRow("absent") << QVariant() << true;
    }

    void imagesOption()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, on);
        // An invalid QVariant marks the absent row, where nothing is written and the dialog reads
        // a missing key.
        if (stored.isValid()) {
            QSettings settings = store();
            settings.setValue("Program/Images", stored);
        }
        auto dialog = create();
        QCOMPARE(dialog->loadImages(), on);
        QCOMPARE(m_switched, QList<bool>{on}); // the site browser follows the stored option

        // A click switches the browser at once.
        dialog->findChild<QCheckBox *>("CheckBox1")->click();
        // Each click flips the box and calls the switch with the new state, so the record grows
        // from one entry to two, the second the opposite of the first.
        QCOMPARE(m_switched, (QList<bool>{on, !on}));
    }

    // This option reads differently from the images one: "1" and "-1" turn it on, while "0", "x"
    // and an absent key leave it off.
    void refreshBrowserOption_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("on");
        QTest::newRow("1") << QVariant("1") << true;
        QTest::newRow("0") << QVariant("0") << false;
        QTest::newRow("-1") << QVariant("-1") << true;
        QTest::newRow("absent") << QVariant() << false;
        QTest::newRow("x") << QVariant("x") << false;
    }

    void refreshBrowserOption()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, on);
        if (stored.isValid()) {
            QSettings settings = store();
            settings.setValue("Program/RefreshBrowser", stored);
        }
        auto dialog = create();
        QCOMPARE(dialog->refreshBrowserAtStart(), on);
        // Reading this option does not call the image switch; the one entry is the creation-time
        // call with images on by default.
        QCOMPARE(m_switched, QList<bool>{true}); // the other switch stays alone
    }

    // A typed name that matches no file is stored and read back as it stands, and the list still
    // holds only the files found in the folder.
    void typedLanguageNameSurvivesARestart()
    {
        addFile("Russian.lng");
        auto dialog = create();
        auto *box = dialog->findChild<QComboBox *>("ComboBox1");
        box->clearEditText();
        // keyClicks types one letter at a time into the editable box, so the dialog sees every
        // partial name on the way to "Klingon".
        QTest::keyClicks(box->lineEdit(), "Klingon");
        QCOMPARE(dialog->languageName(), QStringLiteral("Klingon")); // never completed to a file
        // Destroying the dialog writes the stored options, which is why the store can be read
        // right after.
        dialog.reset();
        QCOMPARE(store().value("Language/Current").toString(), QStringLiteral("Klingon"));

        dialog = create();
        QCOMPARE(dialog->languageName(), QStringLiteral("Klingon"));
        box = dialog->findChild<QComboBox *>("ComboBox1");
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->itemText(0), QStringLiteral("Russian.lng"));
    }

    void listsLanguageFilesOnly()
    {
        // Only regular files whose suffix is lng in any letter case are listed: d.txt, e.lngx, the
        // hidden .h.lng and the folder x.lng are left out, and the result is sorted without regard
        // to case.
        for (const char *name : {"c.Lng", "a.lng", "d.txt", "B.LNG", ".h.lng", "e.lngx"})
            addFile(QLatin1String(name));
        QVERIFY(QDir(m_folder->path()).mkdir("x.lng"));
        auto dialog = create();
        auto *box = dialog->findChild<QComboBox *>("ComboBox1");
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, QStringList({"a.lng", "B.LNG", "c.Lng"}));
        QCOMPARE(dialog->languageName(), QString());
    }

    void missingFolderKeepsBuiltInTexts()
    {
        const QString missing = m_folder->filePath("Language");
        // Built directly rather than through create() so the language folder can be one that does
        // not exist; the image switch is an empty ImageSwitch here.
        auto dialog = std::make_unique<TOptionsF>(m_prompts, TOptionsF::ImageSwitch(), missing);
        // The missing folder gives exactly one error prompt, and its text names the folder's path.
        QCOMPARE(m_prompts.errors.size(), 1);
        QVERIFY2(m_prompts.errors.first().contains(missing), qPrintable(m_prompts.errors.first()));
        auto *box = dialog->findChild<QComboBox *>("ComboBox1");
        QCOMPARE(box->count(), 1);
        // With no folder the box falls back to a single built-in item, which is not selected as
        // the language name.
        QCOMPARE(box->itemText(0), QStringLiteral("Русский"));
        QCOMPARE(dialog->languageName(), QString());
        // No file was applied: no default texts either.
        QCOMPARE(dialog->findChild<QLabel *>("LabelAutor")->text(), QString());
        QCOMPARE(dialog->findChild<QCheckBox *>("CheckBox1")->toolTip(), QString());
    }

    // Picking an item relabels the dialog at once, and typing re-checks the name after each key:
    // "Russ" matches no file and gives the defaults, while completing "Russian.lng" applies that
    // file.
    void choosingAFileRelabelsAtOnce()
    {
        QVERIFY(QFile::copy(shippedFile("Russian.lng"), m_folder->filePath("Russian.lng")));
        QVERIFY(QFile::copy(shippedFile("English.lng"), m_folder->filePath("English.lng")));
        auto dialog = create();
        auto *box = dialog->findChild<QComboBox *>("ComboBox1");
        box->setCurrentIndex(box->findText("English.lng"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Options"));
        QCOMPARE(dialog->findChild<QPushButton *>("Button1")->text(), QStringLiteral("Cancel"));
        QCOMPARE(dialog->findChild<QCheckBox *>("CheckBox2")->toolTip(),
                 QStringLiteral("Refresh the browser at start-up"));

        // Typing, letter by letter: a name that matches no file gives the defaults.
        box->clearEditText();
        QTest::keyClicks(box->lineEdit(), "Russ");
        QCOMPARE(dialog->findChild<QLabel *>("LabelAutor")->text(), QStringLiteral("n/a"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Настройки"));
        QTest::keyClicks(box->lineEdit(), "ian.lng");
        QCOMPARE(dialog->findChild<QLabel *>("LabelAutor")->text(),
                 QStringLiteral("Corvel SoftWare"));
    }

    // Button1 is Cancel; it rejects and hides the dialog, yet the typed login is kept and
    // writeStoredOptions stores it all the same.
    void cancelKeepsTheChangedLogin()
    {
        auto dialog = create();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTest::keyClicks(dialog->findChild<QLineEdit *>("Edit1"), "member");
        dialog->findChild<QPushButton *>("Button1")->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(dialog->login(), QStringLiteral("member"));
        dialog->writeStoredOptions();
        QCOMPARE(store().value("Program/L").toString(), QStringLiteral("member"));
    }

    // Focus goes back to the login field each time the dialog is shown, even after the user moved
    // it to the password field before closing with Button2.
    void focusGoesToLoginAtEveryShow()
    {
        auto dialog = create();
        auto *login = dialog->findChild<QLineEdit *>("Edit1");
        auto *password = dialog->findChild<QLineEdit *>("Edit2");
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QCOMPARE(QApplication::focusWidget(), login);
        password->setFocus();
        QCOMPARE(QApplication::focusWidget(), password);
        dialog->findChild<QPushButton *>("Button2")->click();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QCOMPARE(QApplication::focusWidget(), login);
        // expandedTo keeps the larger of each dimension, so the dialog is 456 by 199 unless its
        // layout needs more.
        QCOMPARE(dialog->size(), QSize(456, 199).expandedTo(dialog->minimumSizeHint()));
    }

    // Every value reaches the store only when the dialog is destroyed: a login with a comma and a
    // password with outer spaces come back unchanged, the two boxes are written as "0" and "1",
    // and a language name is stored even when no such file exists.
    void valuesAreWrittenAtExit()
    {
        addFile("Russian.lng");
        auto dialog = create();
        dialog->findChild<QLineEdit *>("Edit1")->setText("Логин, с запятой");
        dialog->findChild<QLineEdit *>("Edit2")->setText(" пароль ");
        dialog->findChild<QCheckBox *>("CheckBox1")->setChecked(false);
        dialog->findChild<QCheckBox *>("CheckBox2")->setChecked(true);
        dialog->findChild<QComboBox *>("ComboBox1")->setEditText("English.lng");
        // init removed the store, so its absence here shows that nothing was written at creation
        // or on each edit.
        QVERIFY(!QFileInfo::exists(storedoptions::fileName())); // nothing before the exit
        dialog.reset();

        QSettings settings = store();
        QCOMPARE(settings.value("Program/L").toString(), QStringLiteral("Логин, с запятой"));
        QCOMPARE(settings.value("Program/P").toString(), QStringLiteral(" пароль "));
        QCOMPARE(settings.value("Program/Images").toString(), QStringLiteral("0"));
        QCOMPARE(settings.value("Program/RefreshBrowser").toString(), QStringLiteral("1"));
        QCOMPARE(settings.value("Language/Current").toString(), QStringLiteral("English.lng"));

        dialog = create();
        QCOMPARE(dialog->login(), QStringLiteral("Логин, с запятой"));
        QCOMPARE(dialog->password(), QStringLiteral(" пароль "));
        QVERIFY(!dialog->loadImages());
        QVERIFY(dialog->refreshBrowserAtStart());
        QCOMPARE(dialog->languageName(), QStringLiteral("English.lng"));
        QVERIFY(m_prompts.errors.isEmpty());
    }

    // A store left readable by group and others is closed to owner-only access as soon as the
    // dialog reads it, and it stays that way after a write holding a password.
    void storeIsReadableByItsOwnerOnly()
    {
        // A store left readable by others (an older run) is closed up too.
        QDir().mkpath(QFileInfo(storedoptions::fileName()).absolutePath());
        QFile old(storedoptions::fileName());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        QVERIFY(old.setPermissions(old.permissions() | QFile::ReadOther | QFile::ReadGroup));

        // True only when no group or other bit is set and the owner can both read and write.
        const auto ownerOnly = [] {
            const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup |
                                              QFile::ExeGroup | QFile::ReadOther |
                                              QFile::WriteOther | QFile::ExeOther;
            const QFile::Permissions permissions =
                QFileInfo(storedoptions::fileName()).permissions();
            return (permissions & others) == QFile::Permissions() &&
                   (permissions & QFile::ReadOwner) && (permissions & QFile::WriteOwner);
        };
        // Closed up as soon as the store is read, for the whole run, not only at the write.
        auto dialog = create();
        QVERIFY(ownerOnly());
        dialog->findChild<QLineEdit *>("Edit2")->setText("secret");
        dialog->writeStoredOptions();
        QVERIFY(ownerOnly());
    }

    // Each row puts something other than a small regular file at the store's path: a symbolic
    // link, a FIFO, or a 320 MB file.
    void storeThatIsNoPlainFileIsNeitherFollowedNorWaitedOn_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::newRow("link") << QStringLiteral("link");
        QTest::newRow("FIFO") << QStringLiteral("fifo");
        QTest::newRow("320 MB file") << QStringLiteral("huge");
    }

    void storeThatIsNoPlainFileIsNeitherFollowedNorWaitedOn()
    {
        QFETCH(QString, planted);
        const QString path = storedoptions::fileName();
        // The path the dialog code uses must be the one QSettings itself would open, or the
        // planted object would never be met.
        QCOMPARE(path, store().fileName());
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QByteArray held = "[Program]\nL=planted\n";
        const QString target = m_folder->filePath("target.conf");
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(held) == held.size());
        // The target is given mode 0604, owner read and write plus read by others, so any change
        // to its mode can be seen afterwards.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        file.close();
        std::unique_ptr<testsupport::FifoTrap> fifo;
        if (planted == u"link") {
            QVERIFY(QFile::link(target, path));
        } else if (planted == u"fifo") {
            fifo = std::make_unique<testsupport::FifoTrap>(path);
        } else {
            QFile huge(path);
            QVERIFY(huge.open(QIODevice::WriteOnly) && huge.write(held) == held.size());
            // 320LL << 20 is 320 times 1,048,576, or 335,544,320 bytes, with the planted login as
            // its first line.
            QVERIFY(huge.resize(320LL << 20));
        }

        auto dialog = create(); // reads the store
        // The planted login is not taken in any of the three cases: the dialog starts as if
        // nothing were stored.
        QCOMPARE(dialog->login(), QString());
        dialog->findChild<QLineEdit *>("Edit1")->setText("member");
        dialog.reset(); // writes it

        // Neither the read nor the write raises an error, and the FIFO trap reports that it was
        // never sprung.
        QVERIFY(m_prompts.errors.isEmpty());
        if (fifo)
            QVERIFY(!fifo->sprung());
        struct stat info
        {};
        // lstat looks at the path itself rather than what a link leads to, so this shows a regular
        // file with mode 0600 now sits there, holding the new login.
        QCOMPARE(lstat(QFile::encodeName(path).constData(), &info), 0);
        QVERIFY(S_ISREG(info.st_mode));
        QCOMPARE(int(info.st_mode & 0777), 0600);
        QCOMPARE(storedoptions::read().login, QStringLiteral("member"));
        // The file a link led to is neither written nor opened up nor closed up.
        QFile untouched(target);
        QVERIFY(untouched.open(QIODevice::ReadOnly));
        QCOMPARE(untouched.readAll(), held);
        QCOMPARE(lstat(QFile::encodeName(target).constData(), &info), 0);
        // The link's target keeps both its planted text and the 0604 mode it was given.
        QCOMPARE(int(info.st_mode & 0777), 0604);
    }

    // The store is moved only after the dialog has read it, so the failure comes at the exit
    // write, which must give one error naming the key Program/L and ending in a full stop.
    void failedWriteNamesTheValue()
    {
        auto dialog = create();
        // A store whose folder cannot be made: its place is taken by a plain file.
        QFile blocker(m_folder->filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // setPath is process-wide; pointing it at a plain file leaves no folder that can be made,
        // and init restores the path for the next test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker.fileName());
        dialog.reset();
        QCOMPARE(m_prompts.errors.size(), 1);
        QVERIFY2(m_prompts.errors.first().contains(u"Program/L"),
                 qPrintable(m_prompts.errors.first()));
        QVERIFY(m_prompts.errors.first().endsWith(u'.'));
    }

    // A click on the e-mail label hands one mailto URL to the shell, which ShellCatcher records
    // instead of opening.
    void emailLabelOpensMail()
    {
        QVERIFY(QFile::copy(shippedFile("English.lng"), m_folder->filePath("English.lng")));
        {
            QSettings settings = store();
            settings.setValue("Language/Current", "English.lng");
        }
        ShellCatcher catcher({QStringLiteral("mailto")});
        auto dialog = create();
        dialog->show();
        auto *label = dialog->findChild<QLabel *>("LabelEmail");
        // The click lands near the label's left edge at half its height.
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, label->height() / 2));
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened.first().toString(),
                 QStringLiteral("mailto:support@corvel-software.example"));
    }

    void textsFitTheWindow_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Russian") << "Russian.lng";
        QTest::newRow("English") << "English.lng";
    }

    // For each shipped language, the shown dialog is at least 456 by 199 and each listed button
    // and label is at least as wide as its size hint, so no text is cut.
    void textsFitTheWindow()
    {
        QFETCH(QString, file);
        QVERIFY(QFile::copy(shippedFile(file), m_folder->filePath(file)));
        {
            QSettings settings = store();
            settings.setValue("Language/Current", file);
        }
        auto dialog = create();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QVERIFY(dialog->width() >= 456 && dialog->height() >= 199);
        for (const char *name : {"CheckBox1", "CheckBox2", "Button1", "Button2"}) {
            auto *button = dialog->findChild<QAbstractButton *>(name);
            QVERIFY2(button->width() >= button->sizeHint().width(), name);
        }
        for (const char *name : {"Label1", "Label2", "LabelAutor2", "LabelEmail2"}) {
            auto *label = dialog->findChild<QLabel *>(name);
            QVERIFY2(label->width() >= label->sizeHint().width(), name);
        }
        // When RR_SCREENSHOT_DIR is set, a picture is saved there, for example as
        // options_English.lng.png.
        if (const QByteArray folder = qgetenv("RR_SCREENSHOT_DIR"); !folder.isEmpty())
            dialog->grab().save(QString::fromLocal8Bit(folder) + "/options_" + file + ".png");
    }

    // The language comes from the file name without its folder and lng suffix, in any case; an
    // unknown word, an empty name or a name with further dots gives AnyLanguage.
    void languageOfFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QLocale::Language>("language");
        QTest::newRow("Russian") << "/x/Russian.lng" << QLocale::Russian;
        QTest::newRow("lower case") << "/x/english.lng" << QLocale::English;
        QTest::newRow("Ukrainian") << "Ukrainian.lng" << QLocale::Ukrainian;
        QTest::newRow("no language") << "/x/Klingonish.lng" << QLocale::AnyLanguage;
        QTest::newRow("empty box") << "/x/" << QLocale::AnyLanguage;
        QTest::newRow("dots in the name") << "/x/Russian.old.lng" << QLocale::AnyLanguage;
    }

    void languageOfFile()
    {
        QFETCH(QString, file);
        QFETCH(QLocale::Language, language);
        QCOMPARE(qttranslations::languageOfFile(file), language);
    }

    // Qt's own widget texts follow the chosen file, shown by QFileDialog's "Look in:" string:
    // Russian.lng is chosen at creation, so an untranslated string there means Qt's Russian
    // translation is not installed and the test is skipped.
    void qtTextsFollowTheLanguage()
    {
        const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
        QVERIFY(QFile::copy(shippedFile("Russian.lng"), m_folder->filePath("Russian.lng")));
        QVERIFY(QFile::copy(shippedFile("English.lng"), m_folder->filePath("English.lng")));
        auto dialog = create();
        if (lookIn() == QStringLiteral("Look in:"))
            QSKIP("Qt's Russian translation is not installed");
        auto *box = dialog->findChild<QComboBox *>("ComboBox1");
        box->setCurrentIndex(box->findText("English.lng"));
        QCOMPARE(lookIn(), QStringLiteral("Look in:"));
        // The language file's own texts stay after Qt's widgets have handled the change.
        QCoreApplication::processEvents();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Options"));
        box->setCurrentIndex(box->findText("Russian.lng"));
        QVERIFY(lookIn() != QStringLiteral("Look in:"));
        box->setCurrentIndex(box->findText("English.lng"));
        QCOMPARE(lookIn(), QStringLiteral("Look in:"));
    }

private:
    // Builds a dialog that reports errors to m_prompts, records each image switch call in
    // m_switched and lists files from the test's temporary folder.
    std::unique_ptr<TOptionsF> create();
    // Writes a language file whose default content is only an empty Options section.
    void addFile(const QString &name, const QByteArray &content = "[Options]\r\n");

    // Records the error texts the dialog shows; init resets it before each test.
    ScriptedPrompts m_prompts;
    std::unique_ptr<QTemporaryDir> m_folder;
    QList<bool> m_switched;
};

std::unique_ptr<TOptionsF> TstOptionsDialog::create()
{
    return std::make_unique<TOptionsF>(
        m_prompts, [this](bool on) { m_switched << on; }, m_folder->path());
}

void TstOptionsDialog::addFile(const QString &name, const QByteArray &content)
{
    // QVERIFY here returns only from this helper, so a failed write marks the test failed while
    // the calling test goes on.
    QVERIFY(testsupport::writeFile(m_folder->filePath(name), content));
}

// useStoreFolder is handed to the test main here; init reads the g_storeFolder it sets.
RR_TEST_MAIN_WITH(TstOptionsDialog, useStoreFolder())

#include "tst_options_dialog.moc"
