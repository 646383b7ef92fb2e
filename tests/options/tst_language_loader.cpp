// The language loader against stand-in windows built from the relabelling table itself.
#include "options/language_loader.h"
#include "options/relabel_table.h"
#include "platform/codepage.h"
#include "platform/ini_file.h"

#include "file_bytes.h"
#include "test_main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using relabel::Place;
using relabel::Step;
using relabel::Target;

namespace {

const QSet<QString> MainMenus = {"file1", "edit1", "insert1", "Format1", "settings1", "help1"};

// The texts real windows are built with that the checks below expect back where a language
// file lacks the key; every other stand-in text names its own place, so that a text given back
// to the wrong place shows.
const QHash<QString, QString> BuiltTexts = {
    {"TForm1/options1 (caption)", "Настройки..."},
    {"TForm1/about1 (caption)", "О программе"},
    {"TForm1/settings1 (caption)", "Установки"},
    {"TForm1/font1 (caption)", "Шрифт..."},
    {"TForm1/TabSheet2 (tab caption)", " Редактор "},
    {"TOptionsF/CheckBox2 (caption)", "Обновлять браузер при запуске"},
    {"TOptionsF/Button1 (caption)", "Отмена"},
    {"TFormatF/sButton1 (caption)", "Отмена"},
    {"TImageF/Button2 (caption)", "Отмена"},
    {"TImageLinkF/Button2 (caption)", "Отмена"},
    {"TImageWidthF/Button2 (caption)", "Отмена"},
    {"TLinkF/Button2 (caption)", "Отмена"},
    {"TRunLineF/Button2 (caption)", "Отмена"},
    {"TImageLinkF/Label2 (caption)", "Ссылка:"},
    {"TFormatF/sComboBox1 (list item 0)", "По левому краю"},
    {"TFormatF/sComboBox1 (list item 3)", "По ширине"},
};
// Captions a missing key gives where they differ from the built ones, as the real windows name
// them.
const QHash<QString, QString> MissingKeyCaptions = {
    {"TForm1/about1 (caption)", "О программе..."},
    {"TOptionsF/LabelAutor (caption)", "n/a"},
    {"TOptionsF/LabelEmail (caption)", "n/a"},
};

QString builtText(const Place &place)
{
    // describe gives names such as TForm1/cut1 (caption). A place not listed in BuiltTexts
    // therefore starts with the text "built TForm1/cut1 (caption)".
    const QString name = relabel::describe(place);
    return BuiltTexts.value(name, QStringLiteral("built ") + name);
}

// Every window and control the table names, of the kinds the real windows use: actions and
// menus in the main window, tabs, tool buttons, labels, buttons, check boxes and group boxes.
class StandInWindows
{
public:
    StandInWindows()
    {
        // A copy needs its source place as well, so both ends of each copy are made.
        for (const Step &step : relabel::allSteps()) {
            if (step.isCopy())
                make(step.from);
            make(step.to);
        }
    }
    // Deleting each window deletes the controls parented to it. Tab pages belong to the tab widget
    // inside TForm1.
    ~StandInWindows() { qDeleteAll(m_windows); }

    // Gives null for a window the table never names.
    QWidget *window(const QString &name) { return m_windows.value(name); }

private:
    QWidget *windowFor(const QString &name)
    {
        if (QWidget *existing = m_windows.value(name))
            return existing;
        // Only TForm1 is a plain widget; every other window is a dialog. TForm1 alone gets the tab
        // widget PageControl1, which tab captions are added to.
        QWidget *window = name == u"TForm1" ? new QWidget : new QDialog;
        window->setObjectName(name);
        new QVBoxLayout(window);
        if (name == u"TForm1") {
            auto *tabs = new QTabWidget(window);
            tabs->setObjectName(QStringLiteral("PageControl1"));
            window->layout()->addWidget(tabs);
            m_tabs = tabs;
        }
        m_windows.insert(name, window);
        return window;
    }

    void make(const Place &place)
    {
        QWidget *window = windowFor(QLatin1String(place.window));
        // A place with no control stands for the window itself, and the window title holds its
        // text.
        if (!place.control) {
            window->setWindowTitle(builtText(place));
            return;
        }
        const QString name = QLatin1String(place.control);
        // Existence is judged by the loader's own lookup. A control that is already found is not
        // made again for a second step.
        if (relabel::findPlace(place))
            return;
        const QString text = builtText(place);
        QObject *control = nullptr;
        // Tab captions become pages of the TForm1 tab widget. They rely on m_tabs being set when
        // TForm1 was made.
        if (place.target == Target::TabCaption) {
            auto *page = new QWidget;
            m_tabs->addTab(page, text);
            control = page;
        } else if (place.target == Target::ListItem) {
            auto *combo = new QComboBox(window);
            for (int item = 0; item < 4; ++item)
                combo->addItem(builtText(Place{place.window, place.control, place.target, item}));
            control = combo;
        } else if (place.target == Target::Name) {
            auto *field = new QLineEdit(window);
            field->setAccessibleName(text);
            control = field;
        } else if (QLatin1String(place.window) == u"TForm1" && MainMenus.contains(name)) {
            control = new QMenu(text, window);
        } else if (QLatin1String(place.window) == u"TForm1" && place.target == Target::Hint) {
            auto *button = new QToolButton(window);
            // A button shown through an action takes its tooltip from the action.
            if (name == u"ToolButton12")
                button->setDefaultAction(new QAction(QStringLiteral("built-in"), button));
            control = button;
        } else if (QLatin1String(place.window) == u"TForm1") {
            control = new QAction(text, window);
        } else if (name.contains(u"GroupBox")) {
            control = new QGroupBox(text, window);
        } else if (name.startsWith(u"CheckBox")) {
            control = new QCheckBox(text, window);
        } else if (name.contains(u"Label") || name.contains(u"Autor") || name.contains(u"Email")) {
            control = new QLabel(text, window);
        } else {
            control = new QPushButton(text, window);
        }
        control->setObjectName(name);
        // Only the places listed in MissingKeyCaptions get a caption to fall back to when a file
        // lacks the key.
        const QString missingKeyCaption = MissingKeyCaptions.value(relabel::describe(place));
        if (!missingKeyCaption.isEmpty())
            relabel::setMissingKeyCaption(control, missingKeyCaption);
    }

    // Windows by object name; owns every window it holds.
    QHash<QString, QWidget *> m_windows;
    // The TForm1 tab widget; stays null until TForm1 is made.
    QTabWidget *m_tabs = nullptr;
};

QString textAt(const Place &place)
{
    // Reads through the loader's own lookup and text getter, so the tests see what the loader
    // would find.
    return relabel::textOf(relabel::findPlace(place), place);
}

QString textAt(const char *window, const char *control, Target target = Target::Caption)
{
    return textAt(Place{window, control, target});
}

// The text a read step gives for a language file that lacks its key.
QString defaultOf(const Step &step)
{
    return relabel::defaultText(step);
}

} // namespace

class TstLanguageLoader : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new folder and new windows for every test, so texts written by one test never reach
        // the next.
        m_dir = std::make_unique<QTemporaryDir>();
        m_windows = std::make_unique<StandInWindows>();
        QVERIFY(relabel::unresolvedPlaces().isEmpty());
    }

    void cleanup()
    {
        m_windows.reset();
        m_dir.reset();
    }

    void readsEveryEntryOfEverySection_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("entries");
        QTest::newRow("Autor") << "Autor" << 2;
        QTest::newRow("Options") << "Options" << 12;
        QTest::newRow("General") << "General" << 82;
        QTest::newRow("Tab") << "Tab" << 3;
        QTest::newRow("Browser") << "Browser" << 6;
        QTest::newRow("DAbout") << "DAbout" << 5;
        QTest::newRow("DFinish") << "DFinish" << 3;
        QTest::newRow("DFormat") << "DFormat" << 9;
        QTest::newRow("DImage") << "DImage" << 11;
        QTest::newRow("DLink") << "DLink" << 4;
        QTest::newRow("DNick") << "DNick" << 12;
        QTest::newRow("DRunLine") << "DRunLine" << 7;
        QTest::newRow("Common") << "Common" << 20;
    }

    void readsEveryEntryOfEverySection()
    {
        QFETCH(QString, section);
        QFETCH(int, entries);
        int reads = 0, count = 0;
        QSet<QString> targets;
        for (const Step &step : relabel::table()) {
            if (step.isCopy())
                continue;
            ++reads;
            if (QLatin1String(step.section) == section) {
                ++count;
                targets.insert(relabel::describe(step.to));
            }
        }
        // Copy steps are skipped; the read steps of all sections together must number 176.
        QCOMPARE(reads, 176);
        QCOMPARE(count, entries);
        QCOMPARE(targets.size(), entries); // no control is written twice by one section
    }

    void copiesComeAfterTheTextsTheyCopy()
    {
        const std::vector<Step> &steps = relabel::table();
        // Every copy reads a text that an earlier read step has written, never a built-in text.
        for (size_t i = 0; i < steps.size(); ++i) {
            if (!steps[i].isCopy())
                continue;
            const QString source = relabel::describe(steps[i].from);
            bool written = false;
            // Only steps before the copy count, so a copy placed ahead of its source fails.
            for (size_t j = 0; j < i; ++j)
                written = written || relabel::describe(steps[j].to) == source;
            QVERIFY2(written, qPrintable(source));
        }
        // With 176 reads and 26 copies, the table holds 202 steps.
        QCOMPARE(
            std::count_if(steps.begin(), steps.end(), [](const Step &s) { return s.isCopy(); }),
            26);
    }

    void emptyBoxGivesDefaultsOrEmptyText()
    {
        // The box's empty text names the folder itself.
        const QStringList missing = relabel::applyLanguageFile(m_dir->path() + QLatin1Char('/'));
        // No place may be reported missing, even though no key is found.
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u"; ")));
        for (const Step &step : relabel::table()) {
            // Every read target takes its default and every copy target matches its source,
            // checked over the whole table.
            const QString expected = step.isCopy() ? textAt(step.from) : defaultOf(step);
            QCOMPARE(textAt(step.to), expected);
        }
        // Places that have a missing-key caption show that caption, not their built text.
        QCOMPARE(textAt("TOptionsF", "LabelAutor"), QStringLiteral("n/a"));
        QCOMPARE(textAt("TOptionsF", "LabelEmail"), QStringLiteral("n/a"));
        QCOMPARE(textAt("TForm1", "cut1"), QString());
        QCOMPARE(textAt("TForm1", "file1"), QString());
        // options1, settings1 and font1 keep their built texts. about1 takes its missing-key
        // caption instead of the built О программе.
        QCOMPARE(textAt("TForm1", "options1"), QStringLiteral("Настройки..."));
        QCOMPARE(textAt("TForm1", "about1"), QStringLiteral("О программе..."));
        QCOMPARE(textAt("TForm1", "settings1"), QStringLiteral("Установки"));
        QCOMPARE(textAt("TForm1", "font1"), QStringLiteral("Шрифт..."));
        QCOMPARE(textAt("TForm1", "TabSheet2", Target::TabCaption), QStringLiteral(" Редактор "));
        QCOMPARE(textAt("TForm1", "ToolButton19", Target::Hint), QString());
        // ToolButton12's hint is empty as well, even though its action was built with a text.
        QCOMPARE(textAt("TForm1", "ToolButton12", Target::Hint), QString());
        QCOMPARE(textAt("TNickF", "ColorWB"), QString());
        QCOMPARE(textAt("TRunLineF", "Label5"), QString());
        // The hint of CheckBox2 comes out equal to the check box's built caption.
        QCOMPARE(textAt("TOptionsF", "CheckBox2", Target::Hint),
                 QStringLiteral("Обновлять браузер при запуске"));
        // List item 3 keeps its built text; it is named through the Place form that carries an
        // item index.
        QCOMPARE(textAt(Place{"TFormatF", "sComboBox1", Target::ListItem, 3}),
                 QStringLiteral("По ширине"));
    }

    void emptyValueBeatsTheDefault()
    {
        // A key that is present with an empty value gives empty text, not the missing-key caption.
        // The other keys' places are left alone.
        relabel::applyLanguageFile(writeFile("about.lng", "[General]\r\nAbout=\r\n"));
        QCOMPARE(textAt("TForm1", "about1"), QString());
        QCOMPARE(textAt("TForm1", "options1"), QStringLiteral("Настройки..."));
    }

    void sectionAndKeyNamesIgnoreCase()
    {
        // Lower-case section and key names still match. The one key origsize reaches CheckBox2 in
        // both image dialogs.
        relabel::applyLanguageFile(
            writeFile("lower.lng", "[general]\r\nfile=Файл\r\n[dimage]\r\norigsize=Размер\r\n"));
        QCOMPARE(textAt("TForm1", "file1"), QStringLiteral("Файл"));
        QCOMPARE(textAt("TImageF", "CheckBox2"), QStringLiteral("Размер"));
        QCOMPARE(textAt("TImageLinkF", "CheckBox2"), QStringLiteral("Размер"));
    }

    void commonCancelAndTextRelabelDifferentButtons()
    {
        // The five buttons that Text relabels. They start with the same text as sButton1, so only
        // the key tells them apart.
        const char *const byText[][2] = {{"TImageF", "Button2"},
                                         {"TImageLinkF", "Button2"},
                                         {"TImageWidthF", "Button2"},
                                         {"TLinkF", "Button2"},
                                         {"TRunLineF", "Button2"}};
        relabel::applyLanguageFile(writeFile("cancel.lng", "[Common]\r\nCancel=Abort\r\n"));
        QCOMPARE(textAt("TFormatF", "sButton1"), QStringLiteral("Abort"));
        for (const auto &button : byText)
            QCOMPARE(textAt(button[0], button[1]), QStringLiteral("Отмена"));

        // The second file lacks Cancel, so sButton1 falls back to its default while the five
        // buttons take Abort.
        relabel::applyLanguageFile(writeFile("text.lng", "[Common]\r\nText=Abort\r\n"));
        QCOMPARE(textAt("TFormatF", "sButton1"), QStringLiteral("Отмена"));
        for (const auto &button : byText)
            QCOMPARE(textAt(button[0], button[1]), QStringLiteral("Abort"));
        QCOMPARE(textAt("TOptionsF", "Button1"), QStringLiteral("Отмена")); // [Options] has its own
    }

    void cutReachesThreeItemsAndTheToolbarHint()
    {
        // One Cut key reaches three menu items and the toolbar hint.
        relabel::applyLanguageFile(writeFile("cut.lng", "[General]\r\nCut=Snip\r\n"));
        for (const char *item : {"cut1", "cut2", "mcut1"})
            QCOMPARE(textAt("TForm1", item), QStringLiteral("Snip"));
        QCOMPARE(textAt("TForm1", "ToolButton12", Target::Hint), QStringLiteral("Snip"));
        // The button's action carries the hint too, or the button would take the old one back.
        auto *button = m_windows->window("TForm1")->findChild<QToolButton *>("ToolButton12");
        QCOMPARE(button->defaultAction()->toolTip(), QStringLiteral("Snip"));
        // The tooltip stays after the action's text changes. This shows the loader set the tooltip
        // explicitly instead of leaving it to follow the text.
        button->defaultAction()->setText(QStringLiteral("changed"));
        QCOMPARE(button->toolTip(), QStringLiteral("Snip"));
        // A neighbouring button whose key is absent still gets its empty default.
        QCOMPARE(textAt("TForm1", "ToolButton13", Target::Hint), QString());
    }

    void imageWindowKeys()
    {
        relabel::applyLanguageFile(
            writeFile("image.lng", "[DImage]\r\nWindow=Picture\r\nWindow2=Picture link\r\n"));
        // Window titles both TImageF and TImageWidthF; Window2 titles only TImageLinkF.
        QCOMPARE(m_windows->window("TImageF")->windowTitle(), QStringLiteral("Picture"));
        QCOMPARE(m_windows->window("TImageWidthF")->windowTitle(), QStringLiteral("Picture"));
        QCOMPARE(m_windows->window("TImageLinkF")->windowTitle(), QStringLiteral("Picture link"));
    }

    void imageDialogsShareFourCaptions()
    {
        relabel::applyLanguageFile(writeFile(
            "share.lng", "[DImage]\r\nID=I\r\nFormat=F\r\nCaption=C\r\nOrigSize=O\r\nWidth=W\r\n"));
        // Four keys reach the same control name in all three image dialogs.
        const std::pair<const char *, const char *> shared[] = {
            {"Label1", "I"}, {"Label4", "F"}, {"Label7", "C"}, {"CheckBox2", "O"}};
        for (const char *window : {"TImageF", "TImageLinkF", "TImageWidthF"}) {
            for (const auto &[control, text] : shared)
                QCOMPARE(textAt(window, control), QLatin1String(text));
        }
        // Width reaches only the width dialog's Label2. The link dialog's Label2 keeps Ссылка:.
        QCOMPARE(textAt("TImageWidthF", "Label2"), QStringLiteral("W"));
        QCOMPARE(textAt("TImageLinkF", "Label2"), QStringLiteral("Ссылка:"));
    }

    void switchingFilesReplacesEveryText()
    {
        // Two files that give every key a text of their own.
        auto fileWithEveryKey = [this](const QString &name, const QString &tag) {
            // One section each: a second section of the same name would be ignored.
            QStringList sections;
            QHash<QString, QString> lines;
            for (const Step &step : relabel::table()) {
                if (step.isCopy())
                    continue;
                const QString section = QLatin1String(step.section);
                if (!sections.contains(section))
                    sections << section;
                // Each value is the tag followed by the key. For key About with tag два the line
                // is About=два About, so every text is unique and can be traced to its file.
                lines[section] += QStringLiteral("%1=%2 %1\r\n").arg(QLatin1String(step.key), tag);
            }
            QString text;
            // Sections are written in the order the table first names them, each header once.
            for (const QString &section : sections)
                text += QStringLiteral("[%1]\r\n").arg(section) + lines.value(section);
            return writeFile(name, text);
        };
        const QString first = fileWithEveryKey("first.lng", "один");
        const QString second = fileWithEveryKey("second.lng", "два");
        const QString partial = writeFile("partial.lng", "[Autor]\r\nName=Someone\r\n");

        relabel::applyLanguageFile(first);
        relabel::applyLanguageFile(second);
        // The expected texts are read back from the second file with the same ini reader.
        const IniFile file(second);
        for (const Step &step : relabel::table()) {
            const QString expected = step.isCopy() ? textAt(step.from)
                                                   : file.readString(QLatin1String(step.section),
                                                                     QLatin1String(step.key));
            // The prefix proves the expected text came from the second file and not from an empty
            // read.
            QVERIFY2(expected.startsWith(u"два"), qPrintable(relabel::describe(step.to)));
            QCOMPARE(textAt(step.to), expected);
        }

        // A key the new file lacks falls to its default, never to the previous file's text.
        relabel::applyLanguageFile(partial);
        for (const Step &step : relabel::table()) {
            if (step.isCopy())
                continue;
            const QString expected =
                QLatin1String(step.key) == u"Name" ? QStringLiteral("Someone") : defaultOf(step);
            QCOMPARE(textAt(step.to), expected);
        }
    }

    void listItemsAreReplacedInPlace()
    {
        auto *combo = m_windows->window("TFormatF")->findChild<QComboBox *>("sComboBox1");
        // A selection that must survive the relabelling.
        combo->setCurrentIndex(2);
        relabel::applyLanguageFile(writeFile("items.lng", "[DFormat]\r\nItem2=Right\r\n"));
        // The count and the current index are unchanged, so the item was replaced in place.
        // Clearing and refilling the box would have reset the selection.
        QCOMPARE(combo->count(), 4);
        QCOMPARE(combo->currentIndex(), 2);
        QCOMPARE(combo->currentText(), QStringLiteral("Right"));
        QCOMPARE(combo->itemText(0), QStringLiteral("По левому краю"));
    }

    void linkLabelKeepsItsLink()
    {
        auto *label = m_windows->window("TLinkF")->findChild<QLabel *>("sWebLabel1");
        label->setText(QStringLiteral("<a href=\"http://help.example/link\">Помощь</a>"));
        // A text with & and < checks that only the link's inner text changes and that it is
        // HTML-escaped. textOf still gives the plain text back.
        relabel::applyLanguageFile(writeFile("help.lng", "[Common]\r\nHelp=Help & <more>\r\n"));
        QCOMPARE(
            label->text(),
            QStringLiteral("<a href=\"http://help.example/link\">Help &amp; &lt;more&gt;</a>"));
        QCOMPARE(textAt("TLinkF", "sWebLabel1"), QStringLiteral("Help & <more>"));
    }

    void ownedDialogIsNotSearched()
    {
        // A dialog owned by the main window has its own controls; one of them must not stand in
        // for a control the main window lacks.
        QWidget *main = m_windows->window("TForm1");
        // The main window loses its own ToolButton19, while a child dialog gets a button of that
        // name with its own tooltip.
        delete main->findChild<QToolButton *>("ToolButton19");
        auto *dialog = new QDialog(main);
        dialog->setObjectName(QStringLiteral("SomeOwnedDialog"));
        auto *namesake = new QToolButton(dialog);
        namesake->setObjectName(QStringLiteral("ToolButton19"));
        namesake->setToolTip(QStringLiteral("own"));

        const QStringList missing =
            relabel::applyLanguageFile(writeFile("back.lng", "[Browser]\r\nBack=Back\r\n"));
        QCOMPARE(namesake->toolTip(), QStringLiteral("own"));
        // The namesake keeps its tooltip, and the hint place is reported missing, both in the
        // returned list and in unresolvedPlaces.
        QCOMPARE(missing, QStringList{QStringLiteral("TForm1/ToolButton19 (hint)")});
        QCOMPARE(relabel::unresolvedPlaces(), missing);
    }

    void missingControlsAreSkippedAndListed()
    {
        // One action and one list item are removed after init has checked that every place
        // resolves.
        delete m_windows->window("TForm1")->findChild<QAction *>("cut1");
        auto *combo = m_windows->window("TFormatF")->findChild<QComboBox *>("sComboBox1");
        combo->removeItem(3);

        const QStringList missing =
            relabel::applyLanguageFile(writeFile("cut.lng", "[General]\r\nCut=Snip\r\n"));
        // The copy from cut1 is skipped too; everything else is still applied.
        QCOMPARE(missing, QStringList({"TForm1/cut1 (caption)", "TFormatF/sComboBox1 (list item 3)",
                                       "TForm1/cut1 (caption)"}));
        // The other cut places are still relabelled, and the loader does not add back the removed
        // item.
        QCOMPARE(textAt("TForm1", "cut2"), QStringLiteral("Snip"));
        QCOMPARE(combo->count(), 3);
        // unresolvedPlaces names each missing place once, while the returned list has one entry
        // for each skipped step. Item 3 is missing even though the file has no DFormat section, so
        // every place is visited whatever the file holds.
        QCOMPARE(relabel::unresolvedPlaces(),
                 QStringList({"TForm1/cut1 (caption)", "TFormatF/sComboBox1 (list item 3)"}));
    }

    void shippedFileGivesEveryKey_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Russian") << "Russian.lng";
        QTest::newRow("English") << "English.lng";
    }

    void shippedFileGivesEveryKey()
    {
        QFETCH(QString, name);
        // The shipped files are read from the lang folder under RR_SOURCE_DIR.
        const QString path = QStringLiteral(RR_SOURCE_DIR "/lang/") + name;
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        QVERIFY(bytes.contains("\r\n"));
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n")); // CR LF line ends only

        const IniFile file(path);
        // No real entry holds this value, so it tells an absent key apart from an empty one; both
        // fail the check.
        const QString absent = QStringLiteral("\x01absent");
        for (const Step &step : relabel::table()) {
            if (step.isCopy())
                continue;
            const QString value =
                file.readString(QLatin1String(step.section), QLatin1String(step.key), absent);
            QVERIFY2(value != absent && !value.trimmed().isEmpty(),
                     qPrintable(QStringLiteral("%1/%2").arg(step.section, step.key)));
        }

        // Applied, every place shows the file's own text.
        QVERIFY(relabel::applyLanguageFile(path).isEmpty());
        // The toolbar hint is a copy of cut1's caption.
        QCOMPARE(textAt("TForm1", "ToolButton12", Target::Hint), textAt("TForm1", "cut1"));
        for (const Step &step : relabel::table()) {
            if (!step.isCopy())
                QCOMPARE(textAt(step.to),
                         file.readString(QLatin1String(step.section), QLatin1String(step.key)));
        }
        // A few known texts for each file, including the leading and trailing blanks of tab
        // captions.
        if (name == u"Russian.lng") {
            QCOMPARE(textAt("TForm1", "TabSheet2", Target::TabCaption),
                     QStringLiteral(" Редактор "));
            QCOMPARE(textAt("TFinishF", "Label2"),
                     QStringLiteral("Нажмите \"OK\" для копирования текста"));
            QCOMPARE(textAt("TForm1", "itallic1"), QStringLiteral("Курсив"));
        } else {
            QCOMPARE(textAt("TForm1", "TabSheet3", Target::TabCaption),
                     QStringLiteral(" Browser "));
            QCOMPARE(textAt("TForm1", "cut2"), QStringLiteral("Cut"));
        }
    }

private:
    QString writeFile(const QString &name, const QString &text);

    // Both are rebuilt in init and dropped in cleanup.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<StandInWindows> m_windows;
};

QString TstLanguageLoader::writeFile(const QString &name, const QString &text)
{
    // Writes the text as cp1251 into the test's folder. Gives the path, or an empty string if the
    // write fails.
    const QString path = m_dir->filePath(name);
    return testsupport::writeFile(path, cp1251::encode(text)) ? path : QString();
}

RR_TEST_MAIN(TstLanguageLoader)

#include "tst_language_loader.moc"
