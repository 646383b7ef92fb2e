// The tag help window: picking, inserting and copying sample tags, its links and its blinking.
#include "dialogs/tag_help_window.h"
#include "editor/highlighting_memo.h"
#include "markup/site.h"

#include "shell_catcher.h"
#include "text_area.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMainWindow>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using testsupport::selectWord;

namespace {

// The sample of entry 12 is built from site::homeAddress(), so the expected tag follows whatever
// address the site gives.
QString entry12Tag()
{
    return QStringLiteral("^url^") + site::homeAddress() + QStringLiteral("^Mirvale^");
}

// The list is found by object name; a renamed widget makes this null and the test crashes instead
// of failing.
TagHelpList *list(THelpTagF &window)
{
    return window.findChild<TagHelpList *>("HTMListBox1");
}
QLineEdit *currentTag(THelpTagF &window)
{
    return window.findChild<QLineEdit *>("sEdit1");
}

// Turns a 1-based entry number into a point on its row: x pixels in from the row's left edge and
// level with its centre.
QPoint entryPoint(THelpTagF &window, int entry, int x = 4)
{
    const QRect rect = list(window)->visualItemRect(list(window)->item(entry - 1));
    return QPoint(rect.left() + x, rect.center().y());
}

// The first point of an entry's line that lies on a link.
QPoint linkPoint(THelpTagF &window, int entry)
{
    // Walks the centre line of the row one pixel at a time and returns a point 2 pixels past the
    // first pixel on an anchor, so the click falls inside the link and not on its edge.
    TagHelpList *l = list(window);
    const QRect rect = l->visualItemRect(l->item(entry - 1));
    for (int x = rect.left(); x < rect.right(); ++x) {
        if (!l->anchorAt(QPoint(x, rect.center().y())).isEmpty())
            return QPoint(x + 2, rect.center().y());
    }
    // A null point means the row has no link; callers check for it before clicking.
    return {};
}

} // namespace

class TestTagHelpWindow : public QObject
{
    Q_OBJECT
private slots:
    // Entries are 1-based here; the spacer (8) and the empty entry (11) give an empty sample.
    void entriesAndTheirTags_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("tag");
        QTest::newRow("1") << 1 << "^bolder^";
        QTest::newRow("8 spacer") << 8 << "";
        QTest::newRow("11 empty") << 11 << "";
        QTest::newRow("12 link") << 12 << entry12Tag();
        QTest::newRow("13 member") << 13 << "^u:197178^";
        QTest::newRow("17 image") << 17 << "^jpg1234^image^";
        QTest::newRow("24 rule") << 24 << "^hr^";
    }
    void entriesAndTheirTags()
    {
        QFETCH(int, entry);
        QFETCH(QString, tag);
        // The list must have exactly 24 entries, and `entry - 1` turns the row's number into an
        // index.
        QCOMPARE(taghelp::entries().size(), 24);
        QCOMPARE(taghelp::sampleOf(taghelp::entries().at(entry - 1)), tag);
    }

    // Each entry is tried once with the editor as the active memo and once with the message memo.
    void clickAndDoubleClick_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("messageTab");
        QTest::addColumn<QString>("tag");
        // addRow formats the name, for example "entry 1, editor".
        for (bool message : {false, true}) {
            const char *tab = message ? "message" : "editor";
            QTest::addRow("entry 1, %s", tab) << 1 << message << "^bolder^";
            QTest::addRow("entry 8, %s", tab) << 8 << message << "";
            QTest::addRow("entry 11, %s", tab) << 11 << message << "";
            QTest::addRow("entry 12, %s", tab) << 12 << message << entry12Tag();
        }
    }
    void clickAndDoubleClick()
    {
        QFETCH(int, entry);
        QFETCH(bool, messageTab);
        QFETCH(QString, tag);
        TMemo editor, message;
        selectWord(editor, QStringLiteral("одно слово тут"), QStringLiteral("слово"));
        selectWord(message, QStringLiteral("в сообщении слово"), QStringLiteral("слово"));
        TMemo *active = messageTab ? &message : &editor;
        // The window reads the active memo through this getter, so the test chooses the tab only
        // through `active`.
        THelpTagF window([&active] { return active; });
        window.show();
        // "old" is set first so that a click on an empty entry must clear the field, which proves
        // that a click writes even an empty sample.
        currentTag(window)->setText(QStringLiteral("old"));

        // A single click only puts the sample into the field; the editor's text is unchanged.
        QTest::mouseClick(list(window)->viewport(), Qt::LeftButton, {}, entryPoint(window, entry));
        QCOMPARE(currentTag(window)->text(), tag);
        QCOMPARE(editor.text(), QStringLiteral("одно слово тут"));

        // A double click replaces the selected word in the active memo only; for an empty entry
        // the word is removed, so "одно слово тут" becomes "одно  тут", and the window stays open.
        QTest::mouseDClick(list(window)->viewport(), Qt::LeftButton, {}, entryPoint(window, entry));
        QCOMPARE(currentTag(window)->text(), tag);
        TMemo &target = messageTab ? message : editor;
        TMemo &other = messageTab ? editor : message;
        const QString before =
            messageTab ? QStringLiteral("в сообщении слово") : QStringLiteral("одно слово тут");
        QString expected = before;
        expected.replace(QStringLiteral("слово"), tag);
        QCOMPARE(target.text(), expected);
        // The memo that was not active still holds its selected word.
        QVERIFY(other.text().contains(QStringLiteral("слово")));
        QVERIFY(window.isVisible());
    }

    // The keyboard's double click: with the list's focus, the chosen tag goes into the text.
    void keyboardInsertsAsADoubleClick_data()
    {
        // QKeyCombination carries the key and its modifiers together, so one column covers both.
        QTest::addColumn<QKeyCombination>("keys");
        QTest::addColumn<int>("entry"); // 0: nothing chosen
        QTest::addColumn<QString>("text");
        QTest::newRow("Ctrl+Return") << (Qt::CTRL | Qt::Key_Return) << 1 << "одно ^bolder^ тут";
        // Enter on the keypad comes with the keypad modifier as well as Ctrl.
        QTest::newRow("Ctrl+Enter of the keypad")
            << QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter) << 24
            << "одно ^hr^ тут";
        QTest::newRow("Insert") << QKeyCombination(Qt::Key_Insert) << 1 << "одно ^bolder^ тут";
        // With no row current, the key inserts nothing and the text is left as it was.
        QTest::newRow("nothing chosen") << QKeyCombination(Qt::Key_Insert) << 0 << "одно слово тут";
    }
    void keyboardInsertsAsADoubleClick()
    {
        QFETCH(QKeyCombination, keys);
        QFETCH(int, entry);
        QFETCH(QString, text);
        TMemo memo;
        selectWord(memo, QStringLiteral("одно слово тут"), QStringLiteral("слово"));
        THelpTagF window([&memo] { return &memo; });
        window.show();
        // The window must be active, or the key click may not reach the focused list.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (entry)
            list(window)->setCurrentRow(entry - 1);
        list(window)->setFocus();
        QTest::keyClick(list(window), keys.key(), keys.keyboardModifiers());
        QCOMPARE(memo.text(), text);
        QVERIFY(window.isVisible());
        // The list's tooltip names the Insert key.
        QVERIFY(list(window)->toolTip().contains(QStringLiteral("Insert")));
    }

    // An empty entry with no selection in the memo leaves its text unchanged.
    void emptyEntryWithoutSelectionChangesNothing()
    {
        TMemo memo;
        memo.setText(QStringLiteral("text"));
        THelpTagF window([&memo] { return &memo; });
        window.show();
        QTest::mouseDClick(list(window)->viewport(), Qt::LeftButton, {}, entryPoint(window, 11));
        QCOMPARE(memo.text(), QStringLiteral("text"));
    }

    // Tab focus makes the list set a current row; the field must still be empty, because only the
    // user's choice fills it.
    void firstShowingChoosesNothing()
    {
        THelpTagF window({});
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The list makes a row current when it takes the focus; that is no choice.
        list(window)->setFocus(Qt::TabFocusReason);
        // Lets the focus events be handled before the checks.
        QCoreApplication::processEvents();
        QVERIFY(list(window)->hasFocus());
        QCOMPARE(currentTag(window)->text(), QString());
    }

    // Down moves from entry 1 to entry 2, and moving the current row fills the field as a click
    // does.
    void arrowKeysSelectToo()
    {
        THelpTagF window({});
        window.show();
        QTest::mouseClick(list(window)->viewport(), Qt::LeftButton, {}, entryPoint(window, 1));
        QTest::keyClick(list(window), Qt::Key_Down);
        QCOMPARE(currentTag(window)->text(), QStringLiteral("^italic^"));
    }

    // A click away from the link opens nothing; a click on it opens the home address and still
    // chooses the entry.
    void pressOnALinkOpensIt()
    {
        ShellCatcher catcher;
        THelpTagF window({});
        window.show();
        QTest::mouseClick(list(window)->viewport(), Qt::LeftButton, {}, entryPoint(window, 12));
        QCOMPARE(catcher.opened.size(), 0);
        const QPoint link = linkPoint(window, 12);
        QVERIFY(!link.isNull());
        QTest::mouseClick(list(window)->viewport(), Qt::LeftButton, {}, link);
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened.at(0).toString(), site::homeAddress());
        QCOMPARE(currentTag(window)->text(), entry12Tag());
    }

    // Entries 12 to 16 each hold a link that starts with the home address and is allowed to open
    // through the shell.
    void everyLinkOfTheListIsOnTheSite()
    {
        THelpTagF window({});
        window.show();
        for (int entry : {12, 13, 14, 15, 16}) {
            const QPoint link = linkPoint(window, entry);
            QVERIFY2(!link.isNull(), qPrintable(QString::number(entry)));
            const QString href = list(window)->anchorAt(link);
            QVERIFY2(href.startsWith(site::homeAddress()), qPrintable(href));
            QVERIFY(taghelp::opensThroughShell(href));
        }
    }

    // Only http, https and mailto addresses open; relative paths, scripts, file names and the
    // empty string do not.
    void onlyWebAndMailAddressesOpen_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<bool>("opens");
        QTest::newRow("web") << "http://wap.mirvale.example" << true;
        QTest::newRow("secure web") << "https://wap.mirvale.example/x" << true;
        QTest::newRow("mail") << "mailto:someone@mirvale.example" << true;
        QTest::newRow("relative") << "/textdetailed?rid=32" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("picture name") << "109.bmp" << false;
        QTest::newRow("nothing") << "" << false;
    }
    void onlyWebAndMailAddressesOpen()
    {
        QFETCH(QString, href);
        QFETCH(bool, opens);
        QCOMPARE(taghelp::opensThroughShell(href), opens);
    }

    // The copy button copies the field's text as the user edited it, not the list's sample, and
    // then selects the whole field.
    void copyButtonCopiesTheEditedField()
    {
        THelpTagF window({});
        window.show();
        QTest::mouseClick(list(window)->viewport(), Qt::LeftButton, {}, entryPoint(window, 1));
        QLineEdit *field = currentTag(window);
        field->setFocus();
        // Moves the cursor to the end without selecting, so the insert below adds to the end of
        // the tag.
        field->end(false);
        field->insert(QStringLiteral("слово")); // typed by the user
        QTest::mouseClick(window.findChild<QToolButton *>("sSpeedButton1"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("^bolder^слово"));
        QCOMPARE(field->selectedText(), QStringLiteral("^bolder^слово"));
    }

    // The hint is copied from the button named ToolButton13 each time the window is shown: changed
    // while the window is hidden, it shows the new text after the next show.
    void copyHintFollowsTheMainWindowAtEveryShow()
    {
        QToolButton copy;
        copy.setObjectName(QStringLiteral("ToolButton13"));
        copy.setToolTip(QStringLiteral("Копировать"));
        THelpTagF window({});
        auto *button = window.findChild<QToolButton *>("sSpeedButton1");
        window.show();
        QCOMPARE(button->toolTip(), QStringLiteral("Копировать"));
        window.hide();
        copy.setToolTip(QStringLiteral("Copy"));
        window.show();
        QCOMPARE(button->toolTip(), QStringLiteral("Copy"));
    }

    // The blink timer runs only from show to close.
    void blinkingOnlyWhileShown()
    {
        THelpTagF window({});
        auto *timer = window.findChild<QTimer *>("BlinkTimer");
        QVERIFY(timer);
        QVERIFY(!timer->isActive());
        window.show();
        QVERIFY(timer->isActive());
        const bool shown = list(window)->blinkShown();
        // QTRY_COMPARE waits until the timer has flipped the blink state at least once.
        QTRY_COMPARE(list(window)->blinkShown(), !shown);
        window.close();
        QVERIFY(!timer->isActive());
    }

    // Indices are zero-based: 12 is entry 13 and 9 is entry 10.
    void subsetIsTranslated()
    {
        const QString member = taghelp::richText(taghelp::entries().at(12), true);
        // The colour word in the entry's markup comes out as the HTML attribute color="red".
        QVERIFY(member.contains(QStringLiteral("color=\"red\"")));
        QVERIFY(!member.contains(QStringLiteral("clred")));
        QTextDocument hidden;
        hidden.setHtml(taghelp::richText(taghelp::entries().at(9), false));
        QTextCursor cursor = hidden.find(QStringLiteral("Razare"));
        QVERIFY(!cursor.isNull());
        // Hidden text is drawn with a fully clear foreground, alpha 0.
        QCOMPARE(cursor.charFormat().foreground().color().alpha(), 0);
        QCOMPARE(taghelp::picture().size(), QSize(16, 12));
    }

    // The action shows the window as non-modal; after a close and a second trigger, the row and
    // tag chosen before are still there.
    void showingAgainKeepsTheChoiceAndComesToTheFront()
    {
        QMainWindow main;
        auto *action = new QAction(QStringLiteral("Mirvale Tags"), &main);
        action->setObjectName(QStringLiteral("MirvaleTags1"));
        THelpTagF window({});
        connectTagHelp(action, &window);
        action->trigger();
        QVERIFY(window.isVisible());
        QVERIFY(!window.isModal());
        QTest::mouseClick(list(window)->viewport(), Qt::LeftButton, {}, entryPoint(window, 2));
        window.close();
        action->trigger();
        QVERIFY(window.isVisible());
        // Row 1 is zero-based, so it is entry 2, whose sample is ^italic^.
        QCOMPARE(list(window)->currentRow(), 1);
        QCOMPARE(currentTag(window)->text(), QStringLiteral("^italic^"));
        // A null action is accepted and nothing is connected.
        connectTagHelp(nullptr, &window); // nothing to connect, nothing breaks
    }
};

QTEST_MAIN(TestTagHelpWindow)
#include "tst_tag_help_window.moc"
