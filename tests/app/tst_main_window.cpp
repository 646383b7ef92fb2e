// The main window: active text area, keyboard routing, context menus, ticks, toolbar, closing.
#include "app_test_main.h"

#include "app/main_window.h"
#include "app/menu_layout.h"
#include "browser/site_browser_tab.h"
#include "editor/find_replace_dialog.h"
#include "editor/highlighting_memo.h"
#include "editor/page_commands.h"
#include "platform/eliding_label.h"

#include "file_bytes.h"
#include "scripted_prompts.h"
#include "text_area.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

// Registering the enum lets QTest data columns hold answers of this type.
Q_DECLARE_METATYPE(PageCommands::Answer)

using namespace testsupport;

// Each test gets a fresh main window from init, which cleanup deletes; the scripted prompts and
// the temporary folder outlive single tests, so init empties the prompts' lists.
class TstMainWindow : public QObject
{
    Q_OBJECT

private:
    TForm1 *m_form = nullptr;
    // A line edit that is not a text area; tests give it focus to see where keys and commands
    // land.
    QLineEdit *m_otherControl = nullptr; // stands for the browser's address box
    // Files written by the tests go under this folder, which is removed with the test object.
    QTemporaryDir m_dir;
    ScriptedPrompts m_prompts;
    // Paths the prompts hand out, one per request, whenever a page file name is asked for.
    QStringList &m_chosenFiles = m_prompts.pageFiles;
    // Save questions the prompts were asked; tests count them.
    QStringList &m_questions = m_prompts.saveQuestions;
    // Answers queued for the save questions, given in order.
    QList<PageCommands::Answer> &m_answers = m_prompts.saveAnswers;

    // Tests that send keys or check focus need the window shown and active first.
    void showActive()
    {
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
    }

private slots:
    void init()
    {
        // A new main window for every test, so no page text, file name or menu tick carries over.
        m_form = new TForm1(&m_prompts);
        // Parented to the status bar, so it is deleted along with the form.
        m_otherControl = new QLineEdit(m_form->statusBar1());
        m_otherControl->setObjectName(QStringLiteral("OtherControl"));
        m_chosenFiles.clear();
        m_questions.clear();
        m_answers.clear();
        // Cleared so the Alt+F test counts only font dialogs asked for during its own run.
        m_prompts.fontsAsked.clear();
    }

    void cleanup()
    {
        delete m_form;
        m_form = nullptr;
    }

    void activeTextAreaFollowsThePages_data()
    {
        // Page indexes: 1 is the editor, 2 the browser, 3 the message page; only the message page
        // switches the active memo to memo2.
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("message");
        QTest::newRow("browser") << 2 << false;
        QTest::newRow("message") << 3 << true;
        QTest::newRow("editor") << 1 << false;
    }

    void activeTextAreaFollowsThePages()
    {
        QFETCH(int, page);
        QFETCH(bool, message);
        m_form->pageControl()->setCurrentIndex(page);
        QCOMPARE(m_form->activeMemo(), message ? m_form->memo2() : m_form->memoGen());
    }

    void typingLandsInTheTextOfThePageShown()
    {
        // At once after the window first shows, with no click into the text.
        showActive();
        // Focus must reach memoGen on the first show alone, with no click.
        QTRY_COMPARE(QApplication::focusWidget(), m_form->memoGen());
        // Message page first, then back to the editor, so focus is shown to follow each page
        // change both ways.
        for (auto [page, memo] : {std::pair{m_form->messagePage(), m_form->memo2()},
                                  std::pair{m_form->editorPage(), m_form->memoGen()}}) {
            m_form->pageControl()->setCurrentWidget(page);
            QTRY_COMPARE(QApplication::focusWidget(), memo);
            // Keys go to whichever widget holds focus, so the text lands only where focus moved.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("typed"));
            QCOMPARE(memo->toPlainText(), QStringLiteral("typed"));
        }
    }

    void menuKeysOnTheMessagePageActOnTheMessage()
    {
        showActive();
        m_form->memoGen()->setText(QStringLiteral("page"));
        m_form->pageControl()->setCurrentWidget(m_form->messagePage());
        m_form->memo2()->setText(QStringLiteral("message"));
        m_form->memo2()->setFocus();
        // Ctrl+A is sent while memo2 has focus and must select the message, not the page.
        QTest::keyClick(m_form->memo2(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(m_form->memo2()->selectedText(), QStringLiteral("message"));
        // Queued so the untitled save can be given a file name.
        m_chosenFiles << m_dir.filePath(QStringLiteral("message.mv"));
        QTest::keyClick(m_form->memo2(), Qt::Key_S, Qt::ControlModifier);
        // Ctrl+S writes the message, not the page text "page", and the title and first status
        // panel then name the file.
        QCOMPARE(readFile(m_dir.filePath(QStringLiteral("message.mv"))), QByteArray("message"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("message.mv - Mirvale Rivi Razare"));
        QCOMPARE(m_form->statusPanel(0)->text(), m_dir.filePath(QStringLiteral("message.mv")));
    }

    void menuKeysOnTheBrowserPageActOnThePage()
    {
        showActive();
        m_form->memoGen()->setText(QStringLiteral("page text"));
        m_form->pageControl()->setCurrentWidget(m_form->browserPage());
        m_otherControl->setFocus();
        // On the browser page, Ctrl+A selects the page text in memoGen even though the line edit
        // has focus.
        QTest::keyClick(m_otherControl, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(m_form->memoGen()->selectedText(), QStringLiteral("page text"));
        QVERIFY(!m_otherControl->hasSelectedText());
    }

    void copyAndPasteWithTheFocusInAnotherControl()
    {
        showActive();
        m_form->memoGen()->setText(QStringLiteral("page text"));
        // Selects "page", the first four characters.
        select(m_form->memoGen(), 0, 4);
        m_otherControl->setText(QStringLiteral("address"));
        m_otherControl->setFocus();
        m_otherControl->selectAll();
        QVERIFY(m_otherControl->hasFocus());

        QTest::keyClick(m_otherControl, Qt::Key_C, Qt::ControlModifier);
        // Ctrl+C copies the page's selection rather than the line edit's selected "address".
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("page"));

        QApplication::clipboard()->setText(QStringLiteral("clip"));
        QTest::keyClick(m_otherControl, Qt::Key_V, Qt::ControlModifier);
        // Ctrl+V with focus outside a text area changes neither the line edit nor the page.
        QCOMPARE(m_otherControl->text(), QStringLiteral("address"));
        QCOMPARE(m_form->memoGen()->text(), QStringLiteral("page text"));

        // The paste button, too, pastes only into the focused text area.
        m_form->findChild<QToolButton *>(QStringLiteral("ToolButton14"))->click();
        QCOMPARE(m_form->memoGen()->text(), QStringLiteral("page text"));
        m_form->memoGen()->setFocus();
        QTest::keyClick(m_form->memoGen(), Qt::Key_V, Qt::ControlModifier);
        // The paste replaces the selected "page" with "clip", giving "clip text".
        QCOMPARE(m_form->memoGen()->text(), QStringLiteral("clip text"));
    }

    void altFRunsFindNeverFont()
    {
        showActive();
        m_form->memoGen()->setFocus();
        QTest::keyClick(m_form->memoGen(), Qt::Key_F, Qt::AltModifier);
        // Alt+F opens the find dialog.
        QVERIFY(m_form->pageCommands()->findDialog()->isVisible());
        const int fontDialogs = int(m_prompts.fontsAsked.size());
        QCOMPARE(fontDialogs, 0);
        // font1 still carries Alt+F as its shortcut, yet no font dialog was asked for: find wins
        // the clash.
        QCOMPARE(m_form->actions().font1->shortcut(), QKeySequence("Alt+F"));
        m_form->pageCommands()->findDialog()->hide();
    }

    void rightClickMenuIsChosenWhenTheButtonGoesDown_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::newRow("selection") << true;
        QTest::newRow("no selection") << false;
    }

    void rightClickMenuIsChosenWhenTheButtonGoesDown()
    {
        QFETCH(bool, selected);
        showActive();
        m_form->memoGen()->setText(QStringLiteral("some words"));
        // An end of 0 selects nothing, for the row without a selection.
        select(m_form->memoGen(), 0, selected ? 4 : 0);
        QTest::mousePress(m_form->memoGen()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        // The menu is already decided on the press, before any release.
        QCOMPARE(m_form->memoGenPopupMenu(),
                 selected ? m_form->popupMenuSel() : m_form->popupMenuUnSel());
        QTest::mouseRelease(m_form->memoGen()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        // Whatever was chosen, the no-selection menu keeps paste3 as its default item.
        QCOMPARE(m_form->popupMenuUnSel()->defaultAction()->objectName(), QStringLiteral("paste3"));
    }

    void browserItemHidesAndShowsTheTabRow()
    {
        showActive();
        m_form->pageControl()->setCurrentWidget(m_form->browserPage());
        QAction *browser = m_form->actions().browser1;
        // Unticking browser1 hides the tab row and moves from the browser page to the editor,
        // which makes memoGen active.
        browser->trigger();
        QVERIFY(!browser->isChecked());
        QVERIFY(!m_form->pageControl()->tabBar()->isVisible());
        QCOMPARE(m_form->pageControl()->currentWidget(), m_form->editorPage());
        QCOMPARE(m_form->activeMemo(), m_form->memoGen());
        browser->trigger();
        QVERIFY(m_form->pageControl()->tabBar()->isVisible());
        // Showing the row again leaves the editor page in place.
        QCOMPARE(m_form->pageControl()->currentWidget(), m_form->editorPage());
    }

    void ctrlTabReachesOnlyTheShownPages_data()
    {
        QTest::addColumn<bool>("tabRow");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("row shown, backwards") << true << (Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("row hidden, forwards")
            << false << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("row hidden, backwards")
            << false << (Qt::ControlModifier | Qt::ShiftModifier);
    }

    void ctrlTabReachesOnlyTheShownPages()
    {
        QFETCH(bool, tabRow);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        showActive();
        QAction *browser = m_form->actions().browser1;
        // Triggered only when the tick differs from the row wanted, so each row starts from the
        // tab-row state it names.
        if (browser->isChecked() != tabRow)
            browser->trigger();
        m_form->memoGen()->setFocus();
        for (int i = 0; i < 4; ++i) {
            // The key goes to memoGen while it keeps focus, and otherwise to the tab widget.
            QTest::keyClick(m_form->memoGen()->hasFocus()
                                ? static_cast<QWidget *>(m_form->memoGen())
                                : m_form->pageControl(),
                            Qt::Key_Tab, modifiers);
            QWidget *page = m_form->pageControl()->currentWidget();
            // Index 0 is never reached by Ctrl+Tab in either direction.
            QVERIFY(page != m_form->pageControl()->widget(0)); // the hidden keyword page
            if (!tabRow)
                QCOMPARE(page, m_form->editorPage());
        }
    }

    void statusBarItemHidesTheBarAtOnce()
    {
        showActive();
        m_form->actions().visstbar1->trigger();
        QVERIFY(!m_form->statusBar1()->isVisible());
        m_form->actions().visstbar1->trigger();
        QVERIFY(m_form->statusBar1()->isVisible());
    }

    void caretPositionStaysInSightInANarrowWindow_data()
    {
        QTest::addColumn<int>("width");
        // Three widths: the first-start size, one narrower and one much wider.
        QTest::newRow("first-start size") << 535;
        QTest::newRow("narrow") << 300;
        QTest::newRow("wide") << 1200;
    }

    void caretPositionStaysInSightInANarrowWindow()
    {
        QFETCH(int, width);
        showActive();
        m_form->resize(width, 368);
        // Lets the resize and layout finish before panels are measured.
        QCoreApplication::processEvents();
        for (int i : {1, 2}) {
            QLabel *panel = m_form->statusPanel(i);
            // The panel's rectangle mapped into form coordinates, to test that it lies wholly
            // inside the window.
            const QRect place(panel->mapTo(m_form, QPoint()), panel->size());
            QVERIFY2(m_form->rect().contains(place), qPrintable(QString::number(i)));
            // Panels 1 and 2 keep a width of 30 at every tested width, and panel 0 is held to at
            // most 450.
            QCOMPARE(panel->width(), 30);
        }
        QVERIFY(m_form->statusPanel(0)->width() <= 450);
    }

    void aSixDigitLineNumberIsShownWhole()
    {
        showActive();
        m_form->resize(535, 368);
        TMemo *memo = m_form->memoGen();
        memo->setText(QString(123456, QLatin1Char('\n')));
        memo->finishLoading();
        memo->moveCursor(QTextCursor::End);
        memo->UpdatePosition();
        QCoreApplication::processEvents();
        QLabel *line = m_form->statusPanel(1);
        QCOMPARE(line->text(), QStringLiteral("123457"));
        // The line panel grows enough to show all six digits and stays inside the window.
        QVERIFY(line->width() >= line->sizeHint().width());
        const QRect place(line->mapTo(m_form, QPoint()), line->size());
        QVERIFY(m_form->rect().contains(place));
        memo->clear();
        QCoreApplication::processEvents();
        // Once the text is cleared, the panel returns to its width of 30.
        QCOMPARE(line->width(), 30);
    }

    void aLongPathLosesItsMiddleNotItsFileName()
    {
        showActive();
        m_form->resize(535, 368);
        // A folder name of 200 characters makes the path too long for panel 0 at this width.
        const QString folder = m_dir.filePath(QString(200, QLatin1Char('d')));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/страница.mv");
        m_chosenFiles << path;
        m_form->memoGen()->setFocus();
        QTest::keyClick(m_form->memoGen(), Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::processEvents();
        auto *panel = qobject_cast<ElidingLabel *>(m_form->statusPanel(0));
        QVERIFY(panel);
        // The panel keeps the full path as its text; only its shown text is shortened.
        QCOMPARE(panel->text(), path);
        // U+2026 is the ellipsis: the shown text loses its middle while still ending with the file
        // name.
        QVERIFY(panel->shownText().contains(QChar(0x2026)));
        QVERIFY(panel->shownText().endsWith(QStringLiteral("страница.mv")));
        m_form->actions().new1->trigger();
        // A new page puts the untitled name back in the panel.
        QCOMPARE(panel->shownText(), PageCommands::untitledName());
    }

    void wordWrapTickFollowsTheActiveArea()
    {
        QAction *wrap = m_form->actions().WordWrap1;
        wrap->trigger();
        // The first trigger turns wrapping off for memoGen and unticks the item.
        QVERIFY(!wrap->isChecked());
        QVERIFY(!m_form->memoGen()->wordWrap());
        // On the message page the tick shows the message area's new state.
        m_form->pageControl()->setCurrentWidget(m_form->messagePage());
        const bool messageWraps = m_form->memo2()->wordWrap();
        wrap->trigger();
        // On the message page the trigger flips memo2's wrapping, and the tick shows memo2's new
        // state, not memoGen's.
        QCOMPARE(wrap->isChecked(), !messageWraps);
        QCOMPARE(m_form->memo2()->wordWrap(), !messageWraps);
    }

    void readOnlyItemSwitchesTheActiveArea()
    {
        // With the editor page shown, the item switches memoGen in and out of read-only.
        m_form->actions().readonly1->trigger();
        QVERIFY(m_form->memoGen()->isReadOnly());
        m_form->actions().readonly1->trigger();
        QVERIFY(!m_form->memoGen()->isReadOnly());
    }

    // The typed set holds every menu and item of the table, each in the menu the table puts
    // it in; a name finds the same object.
    void typedSetHoldsEveryRowInItsMenu_data()
    {
        // The same check runs over the main-menu table and the context-menu table.
        QTest::addColumn<bool>("context");
        QTest::newRow("main menu") << false;
        QTest::newRow("context menus") << true;
    }

    void typedSetHoldsEveryRowInItsMenu()
    {
        QFETCH(bool, context);
        const MainActions &actions = m_form->actions();
        QMenu *top = nullptr;
        QMenu *menu = nullptr;
        for (const menulayout::Row &row :
             context ? menulayout::contextMenus() : menulayout::mainMenu()) {
            const QString name = QString::fromLatin1(row.name);
            if (row.slot.menu) {
                // slot.menu is a pointer to a member of MainActions, read here from the typed set.
                menu = actions.*row.slot.menu;
                QCOMPARE(menu->objectName(), name);
                // A submenu is checked against the last top-level menu row, so the table must list
                // a top-level menu before its submenus.
                if (row.kind == menulayout::Kind::Submenu)
                    QVERIFY(top->actions().contains(menu->menuAction()));
                else
                    top = menu;
            } else if (row.slot.action) {
                QAction *item = actions.*row.slot.action;
                QCOMPARE(item->objectName(), name);
                QVERIFY2(menu->actions().contains(item), row.name);
                // Looking up the row's name must return the same object as the typed set.
                QCOMPARE(m_form->action(name), item);
            }
        }
    }

    void toolbarButtonsRunTheirMenuCommands()
    {
        m_form->memoGen()->setText(QStringLiteral("весь текст"));
        auto *copyAll = m_form->findChild<QToolButton *>(QStringLiteral("ToolButton18"));
        // ToolButton18 is the copy-all button, checked by its Russian tooltip before it is
        // clicked.
        QCOMPARE(copyAll->toolTip(), QStringLiteral("Копировать весь текст в буфер"));
        copyAll->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("весь текст"));
        // ToolButton8 empties the page.
        m_form->findChild<QToolButton *>(QStringLiteral("ToolButton8"))->click();
        QCOMPARE(m_form->memoGen()->text(), QString());
    }

    void contextMenuItemsRunTheirMenuCommands()
    {
        m_form->memoGen()->setText(QStringLiteral("abc"));
        m_form->actions().selectall2->trigger();
        QCOMPARE(m_form->memoGen()->selectedText(), QStringLiteral("abc"));
        m_form->actions().cut2->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));
        // undo2 brings back the text that cut2 removed.
        m_form->actions().undo2->trigger();
        QCOMPARE(m_form->memoGen()->text(), QStringLiteral("abc"));
    }

    void leavingAsksAboutThePage_data()
    {
        QTest::addColumn<PageCommands::Answer>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");
        // Save writes the file and closes, Discard closes without writing, Cancel keeps the window
        // open and writes nothing.
        QTest::newRow("save") << PageCommands::Answer::Save << true << true;
        QTest::newRow("discard") << PageCommands::Answer::Discard << true << false;
        QTest::newRow("cancel") << PageCommands::Answer::Cancel << false << false;
    }

    void leavingAsksAboutThePage()
    {
        QFETCH(PageCommands::Answer, answer);
        QFETCH(bool, closes);
        QFETCH(bool, written);
        showActive();
        const QString target = m_dir.filePath(QStringLiteral("exit.mv"));
        // Removed first so that an empty read proves nothing was written.
        QFile::remove(target);
        // Typed, not set, so the page counts as changed.
        type(m_form->memoGen(), QStringLiteral("unsaved page"));
        // The Message page is shown, but leaving would lose the page text.
        m_form->pageControl()->setCurrentWidget(m_form->messagePage());
        m_answers << answer;
        // Queued in case the Save answer asks where to write the untitled page.
        m_chosenFiles << target;
        // close() returns whether the window really closed.
        QCOMPARE(m_form->close(), closes);
        // Asked exactly once, about the page, even with the message page shown.
        QCOMPARE(m_questions.size(), 1);
        QCOMPARE(m_form->isVisible(), !closes);
        // The empty expectation relies on readFile returning an empty array for a file that does
        // not exist.
        QCOMPARE(readFile(target), written ? QByteArray("unsaved page") : QByteArray());
    }

    void savingTheMessageOverThePageStillAsksAboutThePage()
    {
        showActive();
        const QString path = m_dir.filePath(QStringLiteral("shared.mv"));
        QVERIFY(writeFile(path, "the page"));
        m_chosenFiles << path;
        m_form->actions().open1->trigger();
        QCOMPARE(m_form->memoGen()->text(), QStringLiteral("the page"));
        m_form->pageControl()->setCurrentWidget(m_form->messagePage());
        m_form->memo2()->setText(QStringLiteral("a message"));
        // Saving the message writes into the file the page was opened from.
        m_form->actions().save1->trigger();
        QCOMPARE(readFile(path), QByteArray("a message"));
        // The page's text now lives only in the window: leaving asks about it.
        m_answers << PageCommands::Answer::Cancel;
        // The file no longer matches the page text, so close asks, and Cancel keeps the window
        // open.
        QVERIFY(!m_form->close());
        QCOMPARE(m_questions.size(), 1);
    }

    void leavingWithASavedPageAsksNothing()
    {
        showActive();
        type(m_form->memo2(), QStringLiteral("message only"));
        // Only the message was typed and the page is unchanged, so close1 closes without asking.
        m_form->actions().close1->trigger();
        QVERIFY(m_questions.isEmpty());
        QVERIFY(!m_form->isVisible());
    }
};

RR_APP_TEST_MAIN(TstMainWindow)
#include "tst_main_window.moc"
