// Every window as a screen reader reads it: each button, field and link has a name; and every
// dialog walked with the Tab key alone reaches each of its enabled fields and buttons.
#include "all_windows.h"
#include "app_test_main.h"
#include "scripted_prompts.h"
#include "shell_catcher.h"

#include "app/about_window.h"
#include "app/main_window.h"
#include "app/splash_window.h"
#include "app/startup.h"
#include "dialogs/image_dialogs.h"
#include "dialogs/line_format_dialog.h"
#include "dialogs/link_dialog.h"
#include "dialogs/nick_builder.h"
#include "dialogs/run_line_dialog.h"
#include "dialogs/tag_help_window.h"
#include "editor/find_replace_dialog.h"
#include "editor/finish_window.h"
#include "options/options_dialog.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>

// The test object builds the windows once in initTestCase and every test function shares them
// through this struct. The tests that show a window hide it again before their final check, so a
// failing row does not leave its window shown for the next one.
class TstAccessibility : public QObject
{
    Q_OBJECT

    startup::Windows windows;

    // Returns the first window whose object name matches, or nullptr when none does. The names in
    // addWindowRows and in the _data tables must match these object names exactly.
    QWidget *windowNamed(const QString &name) const
    {
        for (QWidget *window : testsupport::allWindows(windows)) {
            if (window && window->objectName() == name)
                return window;
        }
        return nullptr;
    }

    // Only these roles count as controls that must have a name and that Tab must reach. Labels,
    // panes, groups and other roles return false, but collectControls still walks into them.
    static bool isControl(QAccessible::Role role)
    {
        switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::Link:
            return true;
        default:
            return false;
        }
    }

    // The visible controls under an accessible node, as a screen reader walks them. A combo or
    // spin box is one control: its inner field is not walked.
    static void collectControls(QAccessibleInterface *node, QList<QAccessibleInterface *> &out)
    {
        // The walk is depth-first in child order, so the list follows the order a reader speaks.
        // An invisible child is skipped together with everything under it.
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface *child = node->child(i);
            if (!child || child->state().invisible)
                continue;
            // Skipping here, before the recursion, also leaves out every node inside the view.
            if (child->object() && child->object()->inherits("QWebEngineView"))
                continue; // the site's pages speak for themselves
            if (isControl(child->role()))
                out << child;
            // The walk does not descend into a combo or spin box, so its inner field, which has
            // the EditableText role, is not counted a second time. Other controls, buttons
            // included, are still descended into.
            if (child->role() != QAccessible::ComboBox && child->role() != QAccessible::SpinBox)
                collectControls(child, out);
        }
    }

    // The walk starts at the window's own interface, so the window itself is never in the list,
    // only what lies under it.
    static QList<QAccessibleInterface *> controlsOf(QWidget *window)
    {
        QList<QAccessibleInterface *> controls;
        collectControls(QAccessible::queryAccessibleInterface(window), controls);
        return controls;
    }

    // Names a control in a failure message as "objectName (ClassName)". When the interface has no
    // QObject behind it, it gives "a N" instead, where N is the numeric role.
    static QString describe(QAccessibleInterface *control)
    {
        const QObject *object = control->object();
        return object ? QStringLiteral("%1 (%2)").arg(
                            object->objectName(), QLatin1String(object->metaObject()->className()))
                      : QStringLiteral("a %1").arg(int(control->role()));
    }

    // A QVERIFY failure inside this helper records the failure but returns only from showWindow,
    // not from the test that called it.
    void showWindow(QWidget *window)
    {
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window); // the offscreen desktop activates only the first
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // Adds a "window" column with one row per object name: 14 rows with the main window "TForm1",
    // or 13 without it. tabReachesEveryControl passes false, so its Tab walk covers the dialogs
    // only.
    static void addWindowRows(bool withMainWindow)
    {
        QTest::addColumn<QString>("window");
        const char *names[] = {"TForm1",       "THelpTagF",      "TLinkF",         "TImageF",
                               "TImageWidthF", "TImageLinkF",    "TRunLineF",      "TAboutF",
                               "TFinishF",     "JvFindReplace1", "JvFindReplace2", "TFormatF",
                               "TNickF",       "TOptionsF"};
        for (const char *name : names) {
            if (withMainWindow || qstrcmp(name, "TForm1") != 0)
                QTest::newRow(name) << QString::fromLatin1(name);
        }
    }

private slots:
    void initTestCase()
    {
        static ScriptedPrompts prompts; // outlives the windows; an error never waits on a box
        TSplashF splash;
        // The later tests reach every window through this struct, so the run stops here if no main
        // window came back.
        windows = startup::createWindows(splash, &prompts);
        QVERIFY(windows.mainWindow);
    }

    void cleanupTestCase() { delete windows.mainWindow; }

    void everyControlHasAName_data() { addWindowRows(true); }

    void everyControlHasAName()
    {
        QFETCH(QString, window);
        QWidget *shown = windowNamed(window);
        QVERIFY(shown);
        showWindow(shown);
        QStringList unnamed;
        // The reading is a lambda so the main window can be read once per visible page. Each pass
        // walks the tree as it stands at that moment and adds what it finds to unnamed.
        const auto readAll = [&] {
            for (QAccessibleInterface *control : controlsOf(shown)) {
                // The name is trimmed first, so a name of only whitespace counts as missing.
                if (control->text(QAccessible::Name).trimmed().isEmpty())
                    unnamed << describe(control);
            }
        };
        if (shown == windows.mainWindow) {
            // Each page of the main window in turn: a hidden page is not read.
            QTabWidget *pages = windows.mainWindow->pageControl();
            for (int i = 0; i < pages->count(); ++i) {
                // A tab hidden with setTabVisible is skipped, because its page is never shown to
                // be read.
                if (!pages->isTabVisible(i))
                    continue;
                pages->setCurrentIndex(i);
                readAll();
            }
            // Whatever page was current before, the main window is left on the editor page for the
            // tests that follow.
            pages->setCurrentWidget(windows.mainWindow->editorPage());
        } else {
            readAll();
        }
        // A control seen on several pages, such as a toolbar button, would otherwise be listed
        // once per page.
        unnamed.removeDuplicates();
        // The window is hidden before the verdict, because a failing QVERIFY2 returns at once and
        // would leave it shown.
        shown->hide();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
    }

    // What a screen reader says for texts that mean nothing alone.
    void placesSayWhatTheyAre_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("caret line") << "TForm1"
                                    << "StatusPanel1"
                                    << "строка";
        QTest::newRow("caret column") << "TForm1"
                                      << "StatusPanel2"
                                      << "столбец";
        QTest::newRow("About banner") << "TAboutF"
                                      << "Banner"
                                      << "MIRVALE EDITION";
    }

    void placesSayWhatTheyAre()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        auto *place = windowNamed(window)->findChild<QWidget *>(control);
        QVERIFY(place);
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(place);
        // The name is compared exactly, with no trimming.
        QCOMPARE(read->text(QAccessible::Name), name);
        // One name, not one per letter.
        QCOMPARE(read->childCount(), 0);
        // A panel's number is still read, as its value.
        if (auto *panel = qobject_cast<QLabel *>(place))
            QCOMPARE(read->text(QAccessible::Value), panel->text());
    }

    // The names come from the language file, as the captions and hints do.
    void namesFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        QTest::newRow("page toolbar") << "TForm1"
                                      << "ToolButton8"
                                      << "Создать страницу"
                                      << "New page";
        QTest::newRow("browser toolbar") << "TForm1"
                                         << "ToolButton19"
                                         << "Назад"
                                         << "Back";
        QTest::newRow("caret line") << "TForm1"
                                    << "StatusPanel1"
                                    << "строка"
                                    << "line";
        QTest::newRow("colour button") << "TRunLineF"
                                       << "ColText"
                                       << "Цвет текста:"
                                       << "Text color:";
        QTest::newRow("nick field") << "TNickF"
                                    << "Edit1"
                                    << "Ник"
                                    << "Nick";
    }

    void namesFollowTheLanguage()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        // The language is switched by setting the options dialog's ComboBox1 edit text to a
        // language file name. The name is read right after, so the switch has to take effect
        // before setEditText returns.
        auto *language = windows.options->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        auto *place = windowNamed(window)->findChild<QWidget *>(control);
        QVERIFY(place);
        // The interface is queried afresh on each call, so each read reflects the language in
        // force at that moment.
        const auto name = [place] {
            return QAccessible::queryAccessibleInterface(place)->text(QAccessible::Name);
        };
        language->setEditText(QStringLiteral("English.lng"));
        QCOMPARE(name(), english);
        // Ending on Russian.lng leaves the program in that language for the test functions that
        // run after this one.
        language->setEditText(QStringLiteral("Russian.lng"));
        QCOMPARE(name(), russian);
    }

    // A link opens by Enter or Space what a click opens.
    void linksOpenByKeyboardAsByMouse_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("key");
        QTest::newRow("link help, Enter") << "TLinkF"
                                          << "sWebLabel1" << int(Qt::Key_Return);
        QTest::newRow("nick help, Space") << "TNickF"
                                          << "sWebLabel1" << int(Qt::Key_Space);
        QTest::newRow("format help, keypad Enter") << "TFormatF"
                                                   << "sWebLabel1" << int(Qt::Key_Enter);
        QTest::newRow("About mail") << "TAboutF"
                                    << "Label4" << int(Qt::Key_Return);
        QTest::newRow("About WAP site") << "TAboutF"
                                        << "Label9" << int(Qt::Key_Space);
        QTest::newRow("About maker") << "TAboutF"
                                     << "Label10" << int(Qt::Key_Return);
        QTest::newRow("About new versions") << "TAboutF"
                                            << "Label11" << int(Qt::Key_Return);
        QTest::newRow("Options e-mail") << "TOptionsF"
                                        << "LabelEmail" << int(Qt::Key_Space);
    }

    void linksOpenByKeyboardAsByMouse()
    {
        QFETCH(QString, window);
        QFETCH(QString, link);
        QFETCH(int, key);
        // A catcher is built for each row with the http, https and mailto schemes. The counts
        // below assume its opened list starts empty.
        ShellCatcher shell(
            {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")});
        QWidget *shown = windowNamed(window);
        showWindow(shown);
        auto *label = shown->findChild<QLabel *>(link);
        QVERIFY(label);
        // The click comes first, so the key press has a recorded opening to be compared with.
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(shell.opened.size(), 1);
        // Giving focus with TabFocusReason imitates arriving by Tab. The hasFocus check confirms
        // the label accepts focus at all, which it must for the key to reach it.
        label->setFocus(Qt::TabFocusReason);
        QVERIFY(label->hasFocus());
        QTest::keyClick(label, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        shown->hide();
        QCOMPARE(shell.opened.size(), 2);
        // Comparing the two entries shows the key opened the same target as the click, not merely
        // something.
        QCOMPARE(shell.opened.at(1), shell.opened.at(0));
    }

    void tabReachesEveryControl_data() { addWindowRows(false); }

    void tabReachesEveryControl()
    {
        QFETCH(QString, window);
        QWidget *shown = windowNamed(window);
        QVERIFY(shown);
        showWindow(shown);
        // The walk starts at the window's first control in the Tab order.
        for (QWidget *next = shown->nextInFocusChain(); next != shown;
             next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() &&
                next->isVisibleTo(shown)) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        QSet<QWidget *> reached;
        // 80 presses is a fixed budget. A shorter Tab cycle simply wraps and is walked again,
        // which only repeats entries in reached. A cycle longer than 80 would leave its later
        // controls unreached.
        for (int step = 0; step < 80; ++step) {
            // The focus is read from the application after each press, because the test does not
            // know in advance where Tab moves it.
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus, "nothing has the focus");
            // A combo box's or spin box's inner field stands for its box.
            for (QWidget *up = focus; up && up != shown; up = up->parentWidget())
                reached << up;
            // The key is sent to the focused widget itself, so it goes where a user's press would
            // go.
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QStringList missed;
        // The controls are gathered with the same screen-reader walk that everyControlHasAName
        // uses, so invisible controls and web views are not required.
        for (QAccessibleInterface *control : controlsOf(shown)) {
            auto *widget = qobject_cast<QWidget *>(control->object());
            // A disabled control is exempt, and so is an accessible object that is not a widget.
            if (!widget || !widget->isEnabled() || reached.contains(widget))
                continue;
            // Of a group of radio buttons the Tab key reaches the chosen one; arrows the rest.
            if (auto *radio = qobject_cast<QRadioButton *>(widget); radio && !radio->isChecked())
                continue;
            missed << describe(control);
        }
        // The window is hidden before the verdict, for the same reason as in everyControlHasAName.
        shown->hide();
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(u", ")));
    }
};

RR_APP_TEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
