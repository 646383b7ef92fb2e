// The Format and Insert commands, driven through their actions on a stand-in main window.
#include "editor/highlighting_memo.h"
#include "editor/tag_commands.h"
#include "platform/ini_file.h"
#include "platform/interface_texts.h"

#include "file_bytes.h"
#include "scripted_prompts.h"
#include "text_area.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The typed set's members and their object names, which the tests trigger by.
using A = TagCommandActions;
// Pairs each action's object name with the TagCommandActions member it fills. Window creates one
// action per pair, and the tests trigger actions by these names, itallic1 included as spelled.
const std::pair<const char *, QAction * A::*> actionNames[] = {
    {"left1", &A::left1},
    {"center1", &A::center1},
    {"right1", &A::right1},
    {"justify1", &A::justify1},
    {"bold1", &A::bold1},
    {"itallic1", &A::itallic1},
    {"underline1", &A::underline1},
    {"strikeout1", &A::strikeout1},
    {"normal1", &A::normal1},
    {"light1", &A::light1},
    {"polybold1", &A::polybold1},
    {"lineontext1", &A::lineontext1},
    {"blink1", &A::blink1},
    {"undoformat1", &A::undoformat1},
    {"hr1", &A::hr1},
    {"br1", &A::br1},
    {"color1", &A::color1},
    {"LinkUser1", &A::LinkUser1},
    {"LinkPath1", &A::LinkPath1},
    {"LinkFile1", &A::LinkFile1},
    {"Linktext1", &A::Linktext1},
};

// The main window as far as the tag commands see it: two text areas, an address box, actions.
struct Window
{
    // Owns the widgets below once they are placed in its central widget.
    QMainWindow window;
    TMemo *MemoGen = new TMemo;
    TMemo *Memo2 = new TMemo;
    QLineEdit *address = new QLineEdit;
    // The text area the commands are given as current. It starts as MemoGen, and tests switch it
    // to Memo2 to act as the message tab.
    TMemo *active = nullptr;
    // Answers the commands' questions from queued values and records what was asked.
    ScriptedPrompts script;
    // The toolkit's real dialogs, used only when the constructor's fakeUi is false.
    DialogUserPrompts dialogs{&window};
    // The same object as script, under the name the tests read it by.
    ScriptedPrompts *ui = &script;
    // Set by connectTagCommands in the constructor. The colour test reads its fields.
    TagCommands *commands = nullptr;

    // Without the script, the toolkit's dialogs ask.
    explicit Window(bool fakeUi = true)
    {
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        MemoGen->setObjectName(QStringLiteral("MemoGen"));
        Memo2->setObjectName(QStringLiteral("Memo2"));
        address->setObjectName(QStringLiteral("address"));
        layout->addWidget(MemoGen);
        layout->addWidget(Memo2);
        layout->addWidget(address);
        window.setCentralWidget(central);
        // One QAction per name, parented to the window and added to it so that findChild and
        // shortcuts reach it, then stored in the member its pair names.
        TagCommandActions items;
        for (const auto &[name, member] : actionNames) {
            auto *action = new QAction(&window);
            action->setObjectName(QString::fromLatin1(name));
            window.addAction(action);
            items.*member = action;
        }
        // Puts Ctrl+Return on br1, so ctrlEnterFollowsFocus can reach the command by key.
        action("br1")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
        active = MemoGen;
        if (!fakeUi)
            script.fallback = &dialogs;
        // The lambda reads active at each call, so a change made after construction is seen by the
        // commands. Memo2 is passed as the message text area.
        commands = connectTagCommands(
            &window, items, [this] { return active; }, Memo2, script);
    }
    // Looks the action up by object name among the window's children.
    QAction *action(const char *name)
    {
        return window.findChild<QAction *>(QString::fromLatin1(name));
    }
    void trigger(const char *name) { action(name)->trigger(); }
    // Shows the window and waits until it is active, which the focus-based tests need for setFocus
    // to take effect.
    bool showActive()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

using testsupport::select;

class TestTagCommands : public QObject
{
    Q_OBJECT
private slots:
    // Each row is a style action and the tag it puts at the start of the selection. For example,
    // strikeout1 gives ^line-throught^.
    void styleCommandPrefixesSelection_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("tag");
        const QList<QPair<const char *, const char *>> rows = {
            {"left1", "^left^"},           {"center1", "^center^"},
            {"right1", "^right^"},         {"justify1", "^justify^"},
            {"bold1", "^bolder^"},         {"itallic1", "^italic^"},
            {"underline1", "^underline^"}, {"strikeout1", "^line-throught^"},
            {"normal1", "^normal^"},       {"light1", "^lighter^"},
            {"polybold1", "^bold^"},       {"lineontext1", "^overline^"},
            {"blink1", "^blink^"},         {"undoformat1", "^n^"},
        };
        for (const auto &[action, tag] : rows)
            QTest::newRow(action) << QString::fromLatin1(action) << QString::fromLatin1(tag);
    }

    void styleCommandPrefixesSelection()
    {
        QFETCH(QString, action);
        QFETCH(QString, tag);
        Window w;
        w.MemoGen->setText(QStringLiteral("a word b"));
        // Selects word, characters 2 to 6 of "a word b", so the tag goes in at 2. For bold1 the
        // result is "a ^bolder^word b".
        select(w.MemoGen, 2, 6);
        w.trigger(action.toLatin1().constData());
        QCOMPARE(w.MemoGen->text(), QStringLiteral("a ") + tag + QStringLiteral("word b"));
    }

    // With no selection and the caret at 2 inside Hello, the tag goes at the start of the line.
    void styleCommandPrefixesCaretLine()
    {
        Window w;
        w.MemoGen->setText(QStringLiteral("Hello"));
        select(w.MemoGen, 2, 2);
        w.trigger("center1");
        QCOMPARE(w.MemoGen->text(), QStringLiteral("^center^Hello"));
    }

    // With Memo2 active, both commands write into the message, the style tag at the start and the
    // rule at the end. The page text is left as it was.
    void messageTabWritesIntoMessage()
    {
        Window w;
        w.MemoGen->setText(QStringLiteral("page"));
        w.Memo2->setText(QStringLiteral("message"));
        w.active = w.Memo2;
        w.trigger("itallic1");
        w.trigger("hr1");
        QCOMPARE(w.Memo2->text(), QStringLiteral("^italic^message^hr^"));
        QCOMPARE(w.MemoGen->text(), QStringLiteral("page"));
    }

    // A horizontal rule goes in at the caret, here between a and b.
    void horizontalRuleAtCaret()
    {
        Window w;
        w.MemoGen->setText(QStringLiteral("ab"));
        select(w.MemoGen, 1, 1);
        w.trigger("hr1");
        QCOMPARE(w.MemoGen->text(), QStringLiteral("a^hr^b"));
    }

    // Each row gives the action, the widget given focus, whether the message tab is active, and
    // the expected page and message texts. The line break goes into the focused text area, goes
    // nowhere from the address box, and goes nowhere when the page has focus while the message tab
    // is active.
    void lineBreak_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("messageActive");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("message");
        QTest::newRow("br1 in page") << "br1"
                                     << "MemoGen" << false << "^br^"
                                     << "";
        QTest::newRow("br1 in address box") << "br1"
                                            << "address" << false << ""
                                            << "";
        QTest::newRow("br1 in message, editor tab") << "br1"
                                                    << "Memo2" << false << ""
                                                    << "^br^";
        QTest::newRow("br1 in message, message tab") << "br1"
                                                     << "Memo2" << true << ""
                                                     << "^br^";
        QTest::newRow("br1 in page, message tab") << "br1"
                                                  << "MemoGen" << true << ""
                                                  << "";
    }

    void lineBreak()
    {
        QFETCH(QString, action);
        QFETCH(QString, focus);
        QFETCH(bool, messageActive);
        QFETCH(QString, page);
        QFETCH(QString, message);
        Window w;
        // The window must be active for setFocus to give focus.
        QVERIFY(w.showActive());
        if (messageActive)
            w.active = w.Memo2;
        // The focus widget is found by the object name the constructor set.
        w.window.findChild<QWidget *>(focus)->setFocus();
        w.trigger(action.toLatin1().constData());
        QCOMPARE(w.MemoGen->text(), page);
        QCOMPARE(w.Memo2->text(), message);
    }

    // Ctrl+Return, through br1's shortcut, inserts into whichever text area has focus. From the
    // address box it changes no text at all.
    void ctrlEnterFollowsFocus()
    {
        Window w;
        QVERIFY(w.showActive());
        w.MemoGen->setFocus();
        QTest::keyClick(w.MemoGen, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(w.MemoGen->text(), QStringLiteral("^br^"));
        w.Memo2->setFocus();
        QTest::keyClick(w.Memo2, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(w.Memo2->text(), QStringLiteral("^br^"));
        w.address->setFocus();
        QTest::keyClick(w.address, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(w.MemoGen->text(), QStringLiteral("^br^"));
        QCOMPARE(w.Memo2->text(), QStringLiteral("^br^"));
        QCOMPARE(w.address->text(), QString());
    }

    void lineBreakFromContextMenu()
    {
        // The pop-up menu over the text area must not count as taking its focus away.
        Window w;
        QVERIFY(w.showActive());
        w.MemoGen->setFocus();
        QMenu menu(w.MemoGen);
        menu.addAction(w.action("br1"));
        // The menu opens over MemoGen and takes focus while shown, yet br1 must still write into
        // MemoGen.
        menu.popup(w.MemoGen->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(w.action("br1")).center());
        // QTRY gives the click time to reach the action.
        QTRY_COMPARE(w.MemoGen->text(), QStringLiteral("^br^"));
    }

    // Each row gives the reference action, the box's title and prompt, whether it is answered or
    // cancelled, the answer, and the text after it. The answer goes into the tag unchanged: the
    // spaces around 7 and the leading zeros of 0042 are kept, an empty answer gives an empty tag,
    // and a cancel inserts nothing.
    void referenceBoxes_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("result");
        QTest::newRow("member") << "LinkUser1"
                                << "Ссылка на пользователя"
                                << "Login пользователя:" << true << "Ник"
                                << "x^u:Ник^";
        QTest::newRow("member, empty") << "LinkUser1"
                                       << "Ссылка на пользователя"
                                       << "Login пользователя:" << true << ""
                                       << "x^u:^";
        QTest::newRow("member, cancel") << "LinkUser1"
                                        << "Ссылка на пользователя"
                                        << "Login пользователя:" << false << ""
                                        << "x";
        QTest::newRow("section") << "LinkPath1"
                                 << "Ссылка на рубрику"
                                 << "ID рубрики:" << true << "12"
                                 << "x^r12^";
        QTest::newRow("file") << "LinkFile1"
                              << "Ссылка на файл"
                              << "ID файла:" << true << " 7 "
                              << "x^f 7 ^";
        QTest::newRow("article") << "Linktext1"
                                 << "Ссылка на статью"
                                 << "ID статьи:" << true << "0042"
                                 << "x^text0042^";
        QTest::newRow("article, cancel") << "Linktext1"
                                         << "Ссылка на статью"
                                         << "ID статьи:" << false << ""
                                         << "x";
    }

    void referenceBoxes()
    {
        QFETCH(QString, action);
        QFETCH(QString, title);
        QFETCH(QString, prompt);
        QFETCH(bool, ok);
        QFETCH(QString, value);
        QFETCH(QString, result);
        Window w;
        w.MemoGen->setText(QStringLiteral("x"));
        w.MemoGen->moveCursor(QTextCursor::End);
        // Queues one answer, with nullopt standing for Cancel.
        w.ui->texts.push_back(ok ? std::optional<QString>(value) : std::nullopt);
        w.trigger(action.toLatin1().constData());
        // Exactly one box is asked, with this title and prompt.
        QCOMPARE(w.ui->textTitles, QStringList{title});
        QCOMPARE(w.ui->textsAsked, QStringList{prompt});
        QCOMPARE(w.MemoGen->text(), result);
    }

    // Three colour questions are answered white, Cancel, and 255,128,0. Each chosen colour's hex
    // code goes in at the caret, after the previous one. RGBColor keeps red in the lowest byte:
    // white is 0x00FFFFFF, and 255,128,0 gives 0x000080FF, with FF for red, 80 for green and 00
    // for blue.
    void colourCommand()
    {
        Window w;
        w.ui->colors = {QColor(Qt::white), std::nullopt, QColor(255, 128, 0)};
        w.trigger("color1");
        QCOMPARE(w.MemoGen->text(), QStringLiteral("FFFFFF"));
        QCOMPARE(w.commands->JvRGBToHTML1.HTMLColor, QStringLiteral("FFFFFF"));
        QCOMPARE(w.commands->JvRGBToHTML1.RGBColor, 0x00FFFFFF);
        w.trigger("color1"); // cancelled
        QCOMPARE(w.MemoGen->text(), QStringLiteral("FFFFFF"));
        w.trigger("color1");
        QCOMPARE(w.MemoGen->text(), QStringLiteral("FFFFFFFF8000"));
        QCOMPARE(w.commands->JvRGBToHTML1.RGBColor, 0x000080FF);
        // Black the first time, then the colour chosen last; a Cancel changes nothing.
        QCOMPARE(w.ui->colorsAsked,
                 (QList<QColor>{QColor(Qt::black), QColor(Qt::white), QColor(Qt::white)}));
    }

    // The singleShot runs once the modal input box's own event loop is running. It finds the box
    // as the active modal widget, records what it shows, and accepts it with nick.
    void realInputBox()
    {
        Window w(false);
        QVERIFY(w.showActive());
        QString title, label, start;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            label = box->labelText();
            start = box->textValue();
            box->setTextValue(QStringLiteral("nick"));
            box->accept();
        });
        w.trigger("LinkUser1");
        QCOMPARE(title, QStringLiteral("Ссылка на пользователя"));
        QCOMPARE(label, QStringLiteral("Login пользователя:"));
        // The box starts empty.
        QCOMPARE(start, QString());
        QCOMPARE(w.MemoGen->text(), QStringLiteral("^u:nick^"));
    }

    void inputBoxSpeaksTheInterfaceLanguage_data()
    {
        QTest::addColumn<QByteArray>("languageFile"); // empty: the built-in texts
        QTest::addColumn<QString>("cancel");
        QTest::newRow("built-in") << QByteArray() << QStringLiteral("Отмена");
        QTest::newRow("English") << QByteArray("[Messages]\r\nCancel=Cancel\r\n")
                                 << QStringLiteral("Cancel");
    }

    // Loads a language file and checks the Cancel button text of the real input box: Отмена with
    // the built-in texts, and Cancel from the English file.
    void inputBoxSpeaksTheInterfaceLanguage()
    {
        QFETCH(QByteArray, languageFile);
        QFETCH(QString, cancel);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("English.lng"));
        QVERIFY(testsupport::writeFile(path, languageFile));
        interfacetexts::load(IniFile(path));
        Window w(false);
        QVERIFY(w.showActive());
        QString shown;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->text();
            box->reject();
        });
        w.trigger("LinkUser1");
        // Loads a file never written in dir before the comparison, because a failing QCOMPARE
        // returns and would skip anything after it.
        interfacetexts::load(IniFile(dir.filePath(QStringLiteral("none.lng"))));
        QCOMPARE(shown, cancel);
    }

    // Text typed into the box and then cancelled inserts nothing.
    void realInputBoxCancel()
    {
        Window w(false);
        QVERIFY(w.showActive());
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            QVERIFY(box);
            box->setTextValue(QStringLiteral("12"));
            box->reject();
        });
        w.trigger("LinkPath1");
        QCOMPARE(w.MemoGen->text(), QString());
    }

    // The real colour dialog carries the object name ColorDialogText and starts black. After white
    // is chosen, the next dialog starts white, and a reject leaves the text unchanged.
    void realColourDialog()
    {
        Window w(false);
        QVERIFY(w.showActive());
        QColor start;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QStringLiteral("ColorDialogText"));
            start = dialog->currentColor();
            dialog->setCurrentColor(Qt::white);
            dialog->accept();
        });
        w.trigger("color1");
        QCOMPARE(start, QColor(Qt::black));
        QCOMPARE(w.MemoGen->text(), QStringLiteral("FFFFFF"));
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            start = dialog->currentColor();
            dialog->reject();
        });
        w.trigger("color1");
        QCOMPARE(start, QColor(Qt::white));
        QCOMPARE(w.MemoGen->text(), QStringLiteral("FFFFFF"));
    }

    // With no actions at all and no message text area, connectTagCommands still returns a command
    // object parented to the window, and its handlers can be called directly.
    void missingActionsAreSkipped()
    {
        QMainWindow window;
        auto *memo = new TMemo;
        window.setCentralWidget(memo);
        ScriptedPrompts prompts;
        TagCommands *commands = connectTagCommands(
            &window, {}, [memo] { return memo; }, nullptr, prompts);
        QVERIFY(commands);
        QCOMPARE(commands->parent(), &window);
        commands->styleCommand(QStringLiteral("center")); // the handlers work without actions
        QCOMPARE(memo->text(), QStringLiteral("^center^"));
    }
};

QTEST_MAIN(TestTagCommands)
#include "tst_tag_commands.moc"
