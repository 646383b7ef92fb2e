// The whole program put together: every window created by the start-up, relabelled by the
// shipped language files, and the commands of the main window reaching the dialogs.
#include "app_test_main.h"

#include "app/main_window.h"
#include "app/splash_window.h"
#include "app/startup.h"
#include "browser/message_tab.h"
#include "dialogs/link_dialog.h"
#include "dialogs/nick_builder.h"
#include "dialogs/tag_help_window.h"
#include "editor/highlighting_memo.h"
#include "editor/page_commands.h"
#include "options/language_loader.h"
#include "options/options_dialog.h"
#include "options/relabel_table.h"
#include "platform/codepage.h"
#include "platform/interface_texts.h"
#include "platform/user_prompts.h"
#include "scripted_prompts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

// Calls back each time the watched window is shown.
class ShowCounter : public QObject
{
public:
    explicit ShowCounter(std::function<void()> onShow) : m_onShow(std::move(onShow)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_onShow();
        // Returns false for every event, so the filter only watches: the window still gets its
        // Show event and every other event as usual.
        return false;
    }

private:
    std::function<void()> m_onShow;
};

// One set of windows is built once in initTestCase and shared by every test in declaration order,
// so what one test leaves (the chosen language, the memo text, the page shown) is what the next
// one starts from; tests that switch language or page switch back before they end.
class TstIntegration : public QObject
{
    Q_OBJECT

    // The toolkit's dialogs ask; errors are kept for the last test.
    ScriptedPrompts prompts;
    // The windows built by start-up; tests reach the options, link, nick and tag-help windows
    // through it.
    startup::Windows windows;
    // Taken from windows once start-up succeeds and deleted in cleanupTestCase.
    TForm1 *form = nullptr;

    // Runs the action; the modal dialog it opens is handled by `answer` once it shows.
    template <typename Answer>
    void triggerModal(const QString &actionName, QWidget *dialog, Answer answer)
    {
        // The timer is queued before the trigger because trigger() does not return while a modal
        // dialog's loop runs; the zero-delay call fires from inside that loop, records whether the
        // dialog is visible and lets answer close it. If the action enters no modal loop,
        // trigger() returns before the timer has run, shown is still false and the check fails,
        // naming the action.
        bool shown = false;
        // With the dialog as the context object, the queued call is dropped if the dialog is
        // destroyed before it runs.
        QTimer::singleShot(0, dialog, [&] {
            shown = dialog->isVisible();
            answer();
        });
        form->action(actionName)->trigger();
        QVERIFY2(shown, qPrintable(actionName));
    }

private slots:
    void initTestCase()
    {
        TSplashF splash;
        // Start-up is given the scripted prompts, so its questions go to the test; the errors they
        // collect are checked by the last test.
        windows = startup::createWindows(splash, &prompts);
        form = windows.mainWindow;
        QVERIFY(form);
        // Set only once the main window exists, because the fallback is parented to it and is
        // destroyed with it.
        prompts.fallback = new DialogUserPrompts(form);
        form->show();
        // Waiting for exposure means the visibility, focus and modal checks that follow see a
        // window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }

    // Only the main window is deleted here; the fallback prompts go with it as its child.
    void cleanupTestCase() { delete form; }

    void everyEntryOfTheLanguageTableReachesARealControl()
    {
        // unresolvedPlaces lists each table entry whose target control cannot be found; joining
        // them with "; " shows every one in a single failure message.
        const QStringList unresolved = relabel::unresolvedPlaces();
        QVERIFY2(unresolved.isEmpty(), qPrintable(unresolved.join(QStringLiteral("; "))));
    }

    void aFirstStartShowsTheFullRussianInterface()
    {
        // ComboBox1 is the options dialog's language chooser, and its text names the language file
        // in use; with no earlier choice it must show Russian.lng.
        auto *box = windows.options->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        QVERIFY(box);
        QCOMPARE(box->currentText(), QStringLiteral("Russian.lng"));
        QCOMPARE(form->actions().new1->text(), QStringLiteral("Создать страницу"));
        QCOMPARE(form->actions().bold1->text(), QStringLiteral("Жирный"));
        // Tab 1 is the editor tab; its caption carries a space on each side, exactly as checked.
        QCOMPARE(form->pageControl()->tabText(1), QStringLiteral(" Редактор "));
        QCOMPARE(windows.link->windowTitle(), QStringLiteral("Ссылка"));
    }

    void choosingEnglishRelabelsEveryWindowAndRussianBringsItBack()
    {
        auto *box = windows.options->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        // Setting the edit text alone switches the language, with no accept of the options dialog;
        // the checks that follow at once rely on relabelling running synchronously, while the
        // title and preview status are polled with QTRY.
        box->setEditText(QStringLiteral("English.lng"));
        QCOMPARE(form->actions().new1->text(), QStringLiteral("New page"));
        QVERIFY(windows.link->windowTitle() != QStringLiteral("Ссылка"));
        // The program's own questions follow, and so do Qt's dialogs.
        QCOMPARE(interfacetexts::text(interfacetexts::DiscardButton), QStringLiteral("Don't save"));
        // An untitled page takes the new language's name, and stays untitled.
        QTRY_COMPARE(form->windowTitle(), QStringLiteral("Untitled.mv - Mirvale Rivi Razare"));
        // Checked apart from the title, because the title alone cannot tell a translated untitled
        // name from a saved file that has that name.
        QVERIFY(form->pageCommands()->isUntitled());
        // With English chosen, the toolkit's translation of this file-dialog string must come back
        // as the source string itself.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"),
                 QStringLiteral("Look in:"));
        // No control of any window is left without a caption where the table gives one.
        for (const relabel::Step &step : relabel::allSteps()) {
            // findPlace resolves a table target to its live control; a null result means the entry
            // names no existing control.
            QObject *control = relabel::findPlace(step.to);
            QVERIFY2(control, qPrintable(relabel::describe(step.to)));
            // Every place the table writes to must now hold a non-empty text in English.
            QVERIFY2(!relabel::textOf(control, step.to).isEmpty(),
                     qPrintable(relabel::describe(step.to)));
        }
        // So is the preview status, which code writes.
        QTRY_COMPARE(form->messageTab()->findChild<QLabel *>(QStringLiteral("sPanel2"))->text(),
                     QStringLiteral("  Preview"));
        // The texts beyond the table are in English too, not left at their Russian defaults.
        for (const relabel::Step &step : relabel::additions()) {
            // Each addition must read differently from its built-in Russian default once English
            // is loaded.
            QVERIFY2(relabel::textOf(relabel::findPlace(step.to), step.to) !=
                         relabel::defaultText(step),
                     qPrintable(relabel::describe(step.to)));
        }
        // Switching back restores Russian for every later test, which all expect Russian captions.
        box->setEditText(QStringLiteral("Russian.lng"));
        QCOMPARE(form->actions().new1->text(), QStringLiteral("Создать страницу"));
        QCOMPARE(interfacetexts::text(interfacetexts::DiscardButton),
                 QStringLiteral("Не сохранять"));
        // The title is polled again because it changes after the switch rather than at once.
        QTRY_COMPARE(form->windowTitle(), QStringLiteral("Без имени.mv - Mirvale Rivi Razare"));
        QVERIFY(form->pageCommands()->isUntitled());
        QTRY_COMPARE(form->messageTab()->findChild<QLabel *>(QStringLiteral("sPanel2"))->text(),
                     QStringLiteral("  Предпросмотр"));
    }

    // Where a language file lacks a key, each window gives back its own text: what it was
    // built with, or what it names for a missing key, never the previous file's text.
    void aFileWithoutTheKeysBringsBackEachWindowsOwnTexts()
    {
        auto *box = windows.options->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        // English is loaded first, so a text left over from the previous file would be English;
        // that lets the Russian and empty expectations below tell restored texts from leftovers.
        box->setEditText(QStringLiteral("English.lng"));
        box->setEditText(QStringLiteral("None.lng"));
        // about1 and options1 show their built-in captions, which end in three dots, unlike the
        // Russian file's caption for about1 checked at the end.
        QCOMPARE(form->action(QStringLiteral("about1"))->text(), QStringLiteral("О программе..."));
        QCOMPARE(form->action(QStringLiteral("options1"))->text(), QStringLiteral("Настройки..."));
        // new1 was built with no caption of its own, so with no key it is left empty.
        QCOMPARE(form->action(QStringLiteral("new1"))->text(), QString());
        QCOMPARE(form->pageControl()->tabText(1), QStringLiteral(" Редактор "));
        QCOMPARE(windows.link->windowTitle(), QStringLiteral("Ссылка"));
        // LabelAutor shows the text its window names for a missing key.
        QCOMPARE(windows.options->findChild<QLabel *>(QStringLiteral("LabelAutor"))->text(),
                 QStringLiteral("n/a"));
        box->setEditText(QStringLiteral("Russian.lng"));
        // Loading Russian.lng again replaces the built-in caption with the file's, which has no
        // dots.
        QCOMPARE(form->action(QStringLiteral("about1"))->text(), QStringLiteral("О программе"));
    }

    void theLinkCommandPutsTheSelectionInsideTheTag()
    {
        TMemo *memo = form->memoGen();
        memo->setText(QStringLiteral("see site now"));
        QTextCursor c = memo->textCursor();
        // Positions 4 to 8 of "see site now" cover "site", so the link dialog should open with
        // that word as its text.
        c.setPosition(4);
        c.setPosition(8, QTextCursor::KeepAnchor);
        memo->setTextCursor(c);
        triggerModal(QStringLiteral("Link1"), windows.link, [&] {
            auto *text = windows.link->findChild<QLineEdit *>(QStringLiteral("EditText"));
            auto *address = windows.link->findChild<QLineEdit *>(QStringLiteral("EditLink"));
            QCOMPARE(text->text(), QStringLiteral("site"));
            address->setText(QStringLiteral("http://x.example"));
            // Button1 is the dialog's confirming button; clicking it ends the modal loop so
            // trigger() can return.
            windows.link->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        });
        QCOMPARE(memo->text(), QStringLiteral("see ^url^http://x.example^site^ now"));
    }

    void onTheMessageTabTheCommandsWriteIntoTheMessageAndItsPreview()
    {
        form->pageControl()->setCurrentWidget(form->messagePage());
        // The active memo follows the page shown: on the message page the commands act on memo2.
        QCOMPARE(form->activeMemo(), form->memo2());
        form->memo2()->setText(QStringLiteral("Привет"));
        form->actions().bold1->trigger();
        QCOMPARE(form->memo2()->text(), QStringLiteral("^bolder^Привет"));

        // The bold command also writes the message's preview file, which is read back here.
        QFile preview(form->messageTab()->previewFile());
        QVERIFY(preview.open(QIODevice::ReadOnly));
        // The preview is stored in the Windows-1251 codepage and is decoded with cp1251; finding
        // <b>Привет shows that ^bolder^ was turned into HTML.
        const QString page = cp1251::decode(preview.readAll());
        QVERIFY2(page.contains(QStringLiteral("<b>Привет")), qPrintable(page));
        // Going back to the editor page leaves memoGen active for the tests that follow.
        form->pageControl()->setCurrentWidget(form->editorPage());
        QCOMPARE(form->activeMemo(), form->memoGen());
    }

    void theModelessWindowsOpenFromTheirCommands()
    {
        form->actions().Nick1->trigger();
        // Polled, because the window may become visible only after the trigger returns.
        QTRY_VERIFY(windows.nick->isVisible());
        // The nick builder opens modelessly, so it does not block the test the way the tag dialogs
        // do.
        QVERIFY(!windows.nick->isModal());
        windows.nick->close();

        form->actions().MirvaleTags1->trigger();
        QTRY_VERIFY(windows.tagHelp->isVisible());
        windows.tagHelp->close();
    }

    // Toolbar buttons and context-menu items reach their command through the main-menu item:
    // one press runs it once.
    void everyToolbarStyleButtonInsertsOnce_data()
    {
        // Each row pairs a toolbar button's object name with the text expected after one click on
        // the selected word "word".
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("result");
        QTest::newRow("bold") << "ToolButton28"
                              << "^bolder^word";
        QTest::newRow("italic") << "ToolButton29"
                                << "^italic^word";
        QTest::newRow("underline") << "ToolButton30"
                                   << "^underline^word";
        QTest::newRow("strikeout") << "ToolButton31"
                                   << "^line-throught^word";
        QTest::newRow("left") << "ToolButton23"
                              << "^left^word";
        QTest::newRow("center") << "ToolButton24"
                                << "^center^word";
        QTest::newRow("right") << "ToolButton25"
                               << "^right^word";
        QTest::newRow("justify") << "ToolButton26"
                                 << "^justify^word";
    }

    void everyToolbarStyleButtonInsertsOnce()
    {
        QFETCH(QString, button);
        QFETCH(QString, result);
        TMemo *memo = form->memoGen();
        memo->setText(QStringLiteral("word"));
        // The whole word is selected, so the style tag goes in front of it.
        memo->selectAll();
        // Buttons are looked up on the page toolbar, and a missing name fails the row rather than
        // crashing.
        auto *tool = form->pageToolBar()->findChild<QToolButton *>(button);
        QVERIFY(tool);
        tool->click();
        // An exact comparison catches a press that reaches the command twice, since the tag would
        // then appear twice.
        QCOMPARE(memo->text(), result);
    }

    void contextLineBreakInsertsOnce()
    {
        TMemo *memo = form->memoGen();
        memo->setText(QStringLiteral("ab"));
        QTextCursor c = memo->textCursor();
        // The caret goes between "a" and "b" of "ab", so one line break yields "a^br^b".
        c.setPosition(1);
        memo->setTextCursor(c);
        // The window is made active and the memo given focus before the context item runs, as a
        // real context menu would leave them; QTRY waits for the focus to arrive.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        memo->setFocus();
        QTRY_VERIFY(memo->hasFocus());
        form->actions().br2->trigger();
        QCOMPARE(memo->text(), QStringLiteral("a^br^b"));
    }

    void contextDialogItemsOpenTheirDialogOnce_data()
    {
        // Each row pairs a context-menu item with the object name of the dialog it should open.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("link2") << "link2"
                               << "TLinkF";
        QTest::newRow("addlink1") << "addlink1"
                                  << "TLinkF";
        QTest::newRow("addimage1") << "addimage1"
                                   << "TImageF";
        QTest::newRow("runline2") << "runline2"
                                  << "TRunLineF";
    }

    void contextDialogItemsOpenTheirDialogOnce()
    {
        QFETCH(QString, item);
        QFETCH(QString, dialog);
        // The dialog is found by object name among the main window's children; several items may
        // share one dialog.
        auto *window = form->findChild<QDialog *>(dialog);
        QVERIFY(window);
        int shown = 0;
        ShowCounter counter([&] {
            ++shown;
            // Rejecting through a queued call rather than inside the Show event lets the dialog
            // finish showing and enter its loop before it is closed.
            QTimer::singleShot(0, window, &QDialog::reject);
        });
        window->installEventFilter(&counter);
        form->action(item)->trigger();
        // Processing pending events lets a second, queued opening happen before the count is read.
        QCoreApplication::processEvents();
        // The filter is removed before counter, a local, goes out of scope.
        window->removeEventFilter(&counter);
        // Exactly one Show event: opening the dialog twice, or not at all, fails.
        QCOMPARE(shown, 1);
    }

    void theOptionsCommandShowsTheOptionsDialog()
    {
        triggerModal(QStringLiteral("options1"), windows.options,
                     [&] { windows.options->reject(); });
        // Cancelling the options dialog must leave the refresh-at-start setting off.
        QVERIFY(!form->refreshBrowserAtStart());
    }

    // A selection longer than a line edit's default limit of 32 767 characters.
    static QString longSelection() { return QString(40000, u'ж') + QStringLiteral("END"); }

    void everyTagDialogKeepsAWholeLongSelection_data()
    {
        // Each row names the command, the dialog's object name and its confirming button; the
        // line-format dialog confirms with sButton2.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("ok");
        QTest::newRow("link") << "Link1"
                              << "TLinkF"
                              << "Button1";
        QTest::newRow("image") << "Image1"
                               << "TImageF"
                               << "Button1";
        QTest::newRow("image with width") << "ImageSize1"
                                          << "TImageWidthF"
                                          << "Button1";
        QTest::newRow("image link") << "Imagelink1"
                                    << "TImageLinkF"
                                    << "Button1";
        QTest::newRow("running line") << "runline1"
                                      << "TRunLineF"
                                      << "Button1";
        QTest::newRow("line format") << "FormatLine1"
                                     << "TFormatF"
                                     << "sButton2";
    }

    void everyTagDialogKeepsAWholeLongSelection()
    {
        QFETCH(QString, action);
        QFETCH(QString, dialog);
        QFETCH(QString, ok);
        TMemo *memo = form->memoGen();
        // longSelection gives 40 003 characters, 40 000 of them before "END", so a field that cut
        // at 32 767 would lose the end marker.
        memo->setText(longSelection());
        memo->selectAll();
        auto *window = form->findChild<QDialog *>(dialog);
        QVERIFY(window);
        triggerModal(action, window, [&] { window->findChild<QPushButton *>(ok)->click(); });
        // On failure the last 40 characters are shown, where a cut selection would lack "END".
        QVERIFY2(memo->text().contains(longSelection()), qPrintable(memo->text().right(40)));
    }

    void everyReferenceBoxKeepsAWholeLongValue_data()
    {
        // Each row is a command that asks for a value through a modal input box instead of a named
        // dialog.
        QTest::addColumn<QString>("action");
        QTest::newRow("member") << "LinkUser1";
        QTest::newRow("section") << "LinkPath1";
        QTest::newRow("file") << "LinkFile1";
        QTest::newRow("article") << "Linktext1";
    }

    void everyReferenceBoxKeepsAWholeLongValue()
    {
        QFETCH(QString, action);
        TMemo *memo = form->memoGen();
        // The memo starts empty, so any long text found afterwards can only come from the box.
        memo->setText(QString());
        bool answered = false;
        QTimer::singleShot(0, form, [&] {
            // The box is found as the active modal widget because it has no known name; it must be
            // a QDialog.
            auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(box);
            // Takes the box's first line edit, which is where the typed value goes.
            auto *field = box->findChild<QLineEdit *>();
            QVERIFY(field);
            field->setText(longSelection()); // as a paste does
            answered = true;
            box->accept();
        });
        form->action(action)->trigger();
        // answered proves the box was open while trigger() ran; without it the text checks would
        // be meaningless.
        QVERIFY(answered);
        QVERIFY2(memo->text().contains(longSelection()), qPrintable(memo->text().right(40)));
    }

    void searchAndTagHelpFieldsHoldALongText()
    {
        TMemo *memo = form->memoGen();
        memo->setText(longSelection());
        memo->selectAll();
        // The find window opens filled with the selected text, which must arrive whole.
        form->actions().find1->trigger();
        auto *find = form->findChild<QLineEdit *>(QStringLiteral("FindText"));
        QVERIFY(find);
        QCOMPARE(find->text(), longSelection());
        // Closing the find window before the replace command keeps one search window from covering
        // the next.
        find->window()->close();
        form->actions().replace1->trigger();
        auto *replace = form->findChild<QLineEdit *>(QStringLiteral("ReplaceText"));
        QVERIFY(replace);
        // The replace field is set directly, as a paste would do, then read back unchanged.
        replace->setText(longSelection());
        QCOMPARE(replace->text(), longSelection());
        replace->window()->close();
        // The tag-help window's search field gets the same check.
        auto *tag = windows.tagHelp->findChild<QLineEdit *>(QStringLiteral("sEdit1"));
        tag->setText(longSelection());
        QCOMPARE(tag->text(), longSelection());
    }

    void noUnexpectedErrorWasShown()
    {
        // Runs last, as slots run in declaration order, so every error the prompts recorded during
        // the whole run is reported here, one per line.
        QVERIFY2(prompts.errors.isEmpty(), qPrintable(prompts.errors.join(QStringLiteral("\n"))));
    }
};

RR_APP_TEST_MAIN(TstIntegration)

#include "tst_integration.moc"
