// What a Linux desktop user reaches for beside the program's own commands: Ctrl+Q, Redo, Save As
// on the page's name, the unsaved mark, zoom, line numbers and the current-line mark.
#include "app_test_main.h"

#include "app/main_window.h"
#include "app/settings_file.h"
#include "app/text_zoom.h"
#include "editor/highlighting_memo.h"
#include "editor/line_number_gutter.h"
#include "editor/page_commands.h"
#include "options/language_loader.h"
#include "platform/additions_file.h"
#include "platform/app_paths.h"

#include "file_bytes.h"
#include "scripted_prompts.h"
#include "text_area.h"

#include <QAction>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWheelEvent>

using namespace testsupport;

// Qt Test runs each private slot as a test, with init before it and cleanup after it, so every
// test starts from a fresh TForm1 and a fresh ScriptedPrompts.
class TstDesktopHabits : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init; some tests delete and recreate it so that a new window reads back what was
    // stored.
    TForm1 *m_form = nullptr;
    // Put on the status bar and used as the "elsewhere" focus target, so shortcuts are also
    // checked while the text area lacks focus.
    QLineEdit *m_otherControl = nullptr;
    // Stands in for the form's dialogs: tests queue answers (saveAnswers, pageFiles, fonts) and
    // read back what was asked (saveQuestions, pageFilesProposed).
    std::unique_ptr<ScriptedPrompts> m_script;

    void showActive()
    {
        // Key clicks reach shortcuts only through an active window with focus, so shortcut tests
        // show the form and wait for activation first.
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
    }
    QWidget *focusTarget(bool inText) const
    {
        // Returns the page text area when inText is true, and otherwise the line edit on the
        // status bar.
        return inText ? static_cast<QWidget *>(m_form->memoGen()) : m_otherControl;
    }

private slots:
    void init()
    {
        // Each test starts from the program's own switches and settings.
        QFile::remove(apppaths::additionsFile());
        QFile::remove(apppaths::settingsFile());
        // The prompts are made before the form because the form is given their pointer at
        // construction.
        m_script = std::make_unique<ScriptedPrompts>();
        m_form = new TForm1(m_script.get());
        m_otherControl = new QLineEdit(m_form->statusBar1());
    }

    // The form is deleted before the prompts are reset, since the form holds a raw pointer to
    // them.
    void cleanup()
    {
        delete m_form;
        m_form = nullptr;
        m_script.reset();
    }

    void quitKeysAskAboutUnsavedText_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("inText");
        // Ctrl+Q is tried both with the text focused and with it elsewhere, and Alt+F4 with the
        // text focused; keys and modifiers travel as ints and are cast back in the test.
        QTest::newRow("ctrl+q in the text") << int(Qt::Key_Q) << int(Qt::ControlModifier) << true;
        QTest::newRow("ctrl+q elsewhere") << int(Qt::Key_Q) << int(Qt::ControlModifier) << false;
        QTest::newRow("alt+f4 in the text") << int(Qt::Key_F4) << int(Qt::AltModifier) << true;
    }

    void quitKeysAskAboutUnsavedText()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, inText);
        showActive();
        type(m_form->memoGen(), QStringLiteral("unsaved"));
        focusTarget(inText)->setFocus();
        // Each answer is queued before the key press that asks the question: Cancel first, which
        // must leave the window shown after one question.
        m_script->saveAnswers << PageCommands::Answer::Cancel;
        QTest::keyClick(focusTarget(inText), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_script->saveQuestions.size(), 1);
        QVERIFY(m_form->isVisible());
        // The second press is answered Discard, so the unsaved text no longer holds the window
        // open and it hides.
        m_script->saveAnswers << PageCommands::Answer::Discard;
        QTest::keyClick(focusTarget(inText), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!m_form->isVisible());
        // Alt+F4 is also checked as the close item's own shortcut, not only by its effect.
        QCOMPARE(m_form->actions().close1->shortcut(), QKeySequence(QStringLiteral("Alt+F4")));
    }

    void redoKeysActOnTheActiveTextArea_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("message");
        QTest::addColumn<bool>("inText");
        // Control and Shift are combined into one int so the row can carry both.
        const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("ctrl+shift+z, page, elsewhere")
            << int(Qt::Key_Z) << ctrlShift << false << false;
        QTest::newRow("ctrl+y, page, elsewhere")
            << int(Qt::Key_Y) << int(Qt::ControlModifier) << false << false;
        QTest::newRow("ctrl+y, message, in the text")
            << int(Qt::Key_Y) << int(Qt::ControlModifier) << true << true;
    }

    void redoKeysActOnTheActiveTextArea()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, message);
        QFETCH(bool, inText);
        showActive();
        // The message row switches pages so that activeMemo returns the message area rather than
        // the page.
        if (message)
            m_form->pageControl()->setCurrentWidget(m_form->messagePage());
        TMemo *memo = m_form->activeMemo();
        type(memo, QStringLiteral("typed"));
        // Undo through the menu item empties the area first, leaving something for the redo key to
        // restore.
        m_form->actions().undo1->trigger();
        QCOMPARE(memo->text(), QString());
        QWidget *target = inText ? static_cast<QWidget *>(memo) : m_otherControl;
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(memo->text(), QStringLiteral("typed"));
        // The menu item sits right after Undo.
        const QList<QAction *> edit = m_form->actions().edit1->actions();
        QCOMPARE(edit.indexOf(m_form->actions().redo1), edit.indexOf(m_form->actions().undo1) + 1);
    }

    void saveAsProposesThePagesNameAndFolder_data()
    {
        // Steps: "o" opens, "s" saves as, "n" makes a new page; each file name is chosen in turn.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("proposed");
        // With no steps and no names chosen, the expected proposal is empty, and inFolder keeps it
        // empty.
        QTest::newRow("untitled at first") << QString() << QStringList() << QString();
        QTest::newRow("opened page") << "o" << QStringList{"a.mv"} << "a.mv";
        // "so" saves as b.mv and then opens a.mv, so the proposal follows the page opened last.
        QTest::newRow("opened after a save") << "so" << QStringList{"b.mv", "a.mv"} << "a.mv";
        QTest::newRow("saved under a name") << "s" << QStringList{"b.mv"} << "b.mv";
        // A new page made after a save still proposes the last saved name, b.mv.
        QTest::newRow("new page after a save") << "sn" << QStringList{"b.mv"} << "b.mv";
    }

    void saveAsProposesThePagesNameAndFolder()
    {
        QFETCH(QString, steps);
        QFETCH(QStringList, chosen);
        QFETCH(QString, proposed);
        QTemporaryDir folder;
        const auto inFolder = [&folder](const QString &name) {
            // Empty names stay empty rather than becoming the folder path, which keeps the
            // untitled row comparable.
            return name.isEmpty() ? name : folder.filePath(name);
        };
        for (const QString &name : chosen)
            m_script->pageFiles << inFolder(name);
        // a.mv exists before any step, so an "o" step has a real file to open.
        QVERIFY(writeFile(inFolder(QStringLiteral("a.mv")), "page a"));
        for (const QChar step : steps) {
            // Any step other than "o" or "s" triggers New.
            QAction *item = step == u'o'   ? m_form->actions().open1
                            : step == u's' ? m_form->actions().saveas1
                                           : m_form->actions().new1;
            item->trigger();
        }
        // Proposals recorded during the steps are dropped, so only the final Save As is compared.
        m_script->pageFilesProposed.clear();
        m_form->actions().saveas1->trigger();
        QCOMPARE(m_script->pageFilesProposed, QStringList{inFolder(proposed)});
    }

    void unsavedPageIsMarkedInTheStatusBar_data()
    {
        // Steps: "t" types into the page, "m" into the message, "s" saves the page, "u" undoes,
        // "o" opens a page.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("marked");
        QTest::newRow("new window") << QString() << false;
        QTest::newRow("typed") << "t" << true;
        QTest::newRow("typed and saved") << "ts" << false;
        QTest::newRow("typed and undone") << "tu" << false;
        // "to" types and then opens; the queued Discard answers the unsaved question, and the
        // freshly opened page is unmarked.
        QTest::newRow("typed, then opened") << "to" << false;
        QTest::newRow("message typed") << "m" << false;
    }

    void unsavedPageIsMarkedInTheStatusBar()
    {
        QFETCH(QString, steps);
        QFETCH(bool, marked);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("page.mv"));
        QVERIFY(writeFile(path, "page"));
        m_script->pageFiles << path;
        // The page file and the Discard answer are queued for every row, but only an "o" step uses
        // them.
        m_script->saveAnswers << PageCommands::Answer::Discard;
        for (const QChar step : steps) {
            if (step == u't' || step == u'm')
                type(step == u't' ? m_form->memoGen() : m_form->memo2(), QStringLiteral("x"));
            else if (step == u's')
                m_form->actions().save1->trigger();
            else if (step == u'u')
                m_form->actions().undo1->trigger();
            else
                m_form->actions().open1->trigger();
        }
        // Panel 3 holds the mark; it is empty when the page has nothing unsaved.
        QCOMPARE(m_form->statusPanel(3)->text(), marked ? QStringLiteral("Изменена") : QString());
    }

    void unsavedMarkFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("mark");
        QTest::newRow("English") << "English.lng"
                                 << "Modified";
        QTest::newRow("Russian") << "Russian.lng"
                                 << "Изменена";
    }

    void unsavedMarkFollowsTheLanguage()
    {
        QFETCH(QString, file);
        QFETCH(QString, mark);
        // The text is typed first so the mark is showing before the language changes.
        type(m_form->memoGen(), QStringLiteral("x"));
        relabel::applyLanguageFile(apppaths::languageFolder() + u'/' + file);
        QEvent changed(QEvent::LanguageChange);
        QCoreApplication::sendEvent(qApp, &changed);
        // QTRY_COMPARE retries the comparison, so relabelling may finish after the event has been
        // sent.
        QTRY_COMPARE(m_form->statusPanel(3)->text(), mark);
    }

    void zoomScalesBothAreasAndIsKept_data()
    {
        // Steps: "+" Ctrl+=, "k" Ctrl with the keypad's +, "-" Ctrl+-, "0" Ctrl+0, "w" Ctrl with
        // the wheel turned up one notch, "f" a font of 20 points chosen in the font dialog.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("keptPoints"); // in Settings.ini
        // One Ctrl+= step raises the zoom by ten: 100 becomes 110.
        QTest::newRow("ctrl+=") << "+" << 110 << 10;
        QTest::newRow("keypad plus twice") << "kk" << 120 << 10;
        QTest::newRow("ctrl+-") << "-" << 90 << 10;
        // Two steps up give 120, and Ctrl+0 brings the zoom back to 100.
        QTest::newRow("ctrl+0 undoes the zoom") << "++0" << 100 << 10;
        QTest::newRow("ctrl+wheel") << "w" << 110 << 10;
        // Zoomed to 120, a 20-point font is chosen: the settings keep 20, not a zoomed size, and
        // the zoom stays at 120.
        QTest::newRow("font chosen while zoomed") << "++f" << 120 << 20;
        // Eight Ctrl+- steps from 100 would reach 20, but the zoom stops at 50.
        QTest::newRow("no smaller than half") << QString(8, u'-') << 50 << 10;
    }

    void zoomScalesBothAreasAndIsKept()
    {
        QFETCH(QString, steps);
        QFETCH(int, percent);
        QFETCH(int, keptPoints);
        showActive();
        TMemo *page = m_form->memoGen();
        page->setFocus();
        for (const QChar step : steps) {
            if (step == u'w') {
                const QPoint at = page->viewport()->rect().center();
                // An angle delta of {0, 120} is one notch up; Ctrl is held as a modifier.
                QWheelEvent wheel(at, page->viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                                  Qt::ControlModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(page->viewport(), &wheel);
            } else if (step == u'f') {
                m_script->fonts << QFont(QStringLiteral("DejaVu Sans Mono"), 20);
                m_form->actions().font1->trigger();
            } else {
                const Qt::Key key = step == u'+'   ? Qt::Key_Equal
                                    : step == u'k' ? Qt::Key_Plus
                                    : step == u'-' ? Qt::Key_Minus
                                                   : Qt::Key_0;
                // The keypad's plus is told apart from the main keyboard only by KeypadModifier.
                QTest::keyClick(page, key,
                                step == u'k' ? Qt::ControlModifier | Qt::KeypadModifier
                                             : Qt::ControlModifier);
            }
        }
        for (TMemo *area : {page, m_form->memo2()}) {
            const int own = QFontInfo(m_form->textZoom()->ownFont(area)).pixelSize();
            // The expected size is the unzoomed pixel size scaled and rounded to nearest: own 13
            // at 110 gives (1430 + 50) / 100 = 14.
            QCOMPARE(QFontInfo(area->font()).pixelSize(), (own * percent + 50) / 100);
        }
        // Settings are written explicitly before the file is read back.
        m_form->writeSettings();
        QCOMPARE(settingsfile::read(apppaths::settingsFile()).fontSize, keptPoints);
        // A new window comes back at the same zoom.
        delete m_form;
        // The recreated form takes its zoom from the stored settings, with no steps replayed.
        m_form = new TForm1(m_script.get());
        QCOMPARE(m_form->textZoom()->percent(), percent);
    }

    void textAreaSwitchesAreOffUntilTickedAndKept_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("kept"); // in Additions.ini before the window opens
        QTest::addColumn<bool>("on");
        QTest::newRow("line numbers, none kept") << "LineNumbers1"
                                                 << "LineNumbers"
                                                 << "" << false;
        QTest::newRow("line numbers, kept on") << "LineNumbers1"
                                               << "LineNumbers"
                                               << "true" << true;
        QTest::newRow("current line, none kept") << "CurrentLine1"
                                                 << "CurrentLine"
                                                 << "" << false;
        // "1" is written as true, the same as "true".
        QTest::newRow("current line, kept on") << "CurrentLine1"
                                               << "CurrentLine"
                                               << "1" << true;
    }

    void textAreaSwitchesAreOffUntilTickedAndKept()
    {
        QFETCH(QString, item);
        QFETCH(QString, key);
        QFETCH(QString, kept);
        QFETCH(bool, on);
        if (!kept.isEmpty()) {
            // The form is deleted before the switch is written and built again afterwards, so its
            // constructor reads the stored value.
            delete m_form;
            QVERIFY(additions::writeSwitch(apppaths::additionsFile(), QStringLiteral("TextAreas"),
                                           key, kept == u"true" || kept == u"1"));
            m_form = new TForm1(m_script.get());
        }
        showActive();
        // The menu item is looked up by the object name given in the row.
        QAction *action = m_form->action(item);
        QCOMPARE(action->isChecked(), on);
        const auto shown = [this, &item](TMemo *area) {
            if (item == u"LineNumbers1") {
                // The numbers stand left of the text, never over it.
                auto *gutter = area->findChild<LineNumberGutter *>();
                // The gutter must be visible, and the text viewport must begin at or right of the
                // gutter's right edge.
                return !gutter->isHidden() &&
                       area->viewport()->geometry().left() >= gutter->geometry().right();
            }
            // The current-line mark counts as exactly one extra selection in the area.
            return area->extraSelections().size() == 1;
        };
        for (TMemo *area : {m_form->memoGen(), m_form->memo2()})
            QCOMPARE(shown(area), on);
        // One trigger flips the switch; after it, only the page area is checked, along with the
        // stored value.
        action->trigger();
        QCOMPARE(shown(m_form->memoGen()), !on);
        QCOMPARE(
            additions::readSwitch(apppaths::additionsFile(), QStringLiteral("TextAreas"), key, on),
            !on);
    }
};

RR_APP_TEST_MAIN(TstDesktopHabits)
#include "tst_desktop_habits.moc"
