// The running-line dialog: the tag it inserts, its colours and what it keeps between uses.
#include "dialogs/run_line_dialog.h"
#include "editor/highlighting_memo.h"
#include "markup/site.h"
#include "platform/system_colors.h"

#include "scripted_prompts.h"
#include "shell_catcher.h"
#include "text_area.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using testsupport::selectWord;

namespace {

// What the opener does: the selection goes into the text field, then the dialog runs modally;
// `whileOpen` acts on the open dialog and closes it.
int openDialog(TRunLineF &dialog, TMemo &memo, const std::function<void()> &whileOpen)
{
    // The field is filled before exec() because exec() blocks; the text comes from the memo passed
    // here, which every test makes the same memo its getter returns.
    dialog.findChild<QLineEdit *>(QStringLiteral("EditText"))->setText(memo.selectedText());
    // A zero-delay single shot runs only once exec() has started its own event loop, so
    // `whileOpen` finds the dialog open; it must close the dialog, or exec() never returns and the
    // test hangs.
    QTimer::singleShot(0, &dialog, whileOpen);
    return dialog.exec();
}

// Clicks the named colour drop-down, checks that its palette popup appeared, then clicks one
// choice in it. A failed QVERIFY here leaves only this helper, so the caller goes on after the
// failure is recorded.
void pickColor(TRunLineF &dialog, const char *button, qint32 value)
{
    auto *colors = dialog.findChild<ColorDropDownButton *>(QLatin1String(button));
    QVERIFY(colors);
    QTest::mouseClick(colors, Qt::LeftButton);
    QVERIFY(colors->palettePopup()->isVisible());
    // AutomaticColor is a sentinel with no swatch of its own, so it takes the popup's automatic
    // button; any other value must have a swatch, or `choice` is null and the check below fails.
    QAbstractButton *choice = value == colorbutton::AutomaticColor
                                  ? colors->palettePopup()->automaticButton()
                                  : colors->palettePopup()->buttonFor(value);
    QVERIFY(choice);
    choice->click();
}

void pressOk(TRunLineF &dialog)
{
    // Button1 is the button whose click accepts the dialog and inserts the tag; Button2 is the one
    // the cancel test clicks.
    dialog.findChild<QPushButton *>("Button1")->click();
}

// The low byte is red: this value is written as FF0000 in the tag and by textConverter, so the
// digits are printed in the reverse byte order of the stored number.
constexpr qint32 Red = 0x000000FF;
constexpr qint32 Black = 0x00000000;

} // namespace

// Every test builds its own dialog and memos, so nothing but the dialog's own kept values can pass
// from one test to the next.
class TestRunLineDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Rows that pick the value 0x80000005 expect the digits 123456, which is the Active Base
        // colour set just below, so these lines must run before any dialog converts a colour.
        markup::setSystemColorLookup(&systemcolors::rgbOf);
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Active, QPalette::Base, QColor(0x12, 0x34, 0x56));
        QApplication::setPalette(palette);
    }

    // Checks the defaults: with only OK pressed, the selected word is wrapped as
    // ^run:type:background:position:duration:text colour^word^, here Scroll, FFFFFF, left, 100 and
    // 000000.
    void startValuesReplaceTheSelection()
    {
        TMemo memo;
        selectWord(memo, QStringLiteral("Скажи Привет всем"), QStringLiteral("Привет"));
        ScriptedPrompts prompts;
        TRunLineF dialog([&memo] { return &memo; }, prompts);
        QCOMPARE(dialog.findChild<QComboBox *>("ComboBoxType")->currentText(), "Scroll");
        QVERIFY(dialog.findChild<QComboBox *>("ComboBoxType")->isEditable());
        QVERIFY(dialog.findChild<QComboBox *>("ComboBoxPosition")->isEditable());
        // exec() returns Accepted because pressOk closes the dialog through the OK button.
        QCOMPARE(openDialog(dialog, memo, [&] { pressOk(dialog); }), int(QDialog::Accepted));
        QCOMPARE(memo.text(),
                 QStringLiteral("Скажи ^run:Scroll:FFFFFF:left:100:000000^Привет^ всем"));
    }

    // Each row gives the colours picked, the type typed and the duration typed, and the whole text
    // expected afterwards for the memo holding "Hi".
    void choices_data()
    {
        QTest::addColumn<qint32>("textColor");
        QTest::addColumn<qint32>("background");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("tag");
        // Red is the last field and Black the second, which shows the background comes before the
        // position and the text colour ends the tag.
        QTest::newRow("red on black") << Red << Black << "Scroll"
                                      << "100"
                                      << "^run:Scroll:000000:left:100:FF0000^Hi^";
        // An empty duration leaves nothing between its two colons rather than the default 100.
        QTest::newRow("typed type, no duration")
            << colorbutton::AutomaticColor << qint32(0x00FFFFFF) << "Bounce"
            << ""
            << "^run:Bounce:FFFFFF:left::000000^Hi^";
        // A prefix of an item stays as typed.
        QTest::newRow("typed prefix of an item")
            << colorbutton::AutomaticColor << qint32(0x00FFFFFF) << "S"
            << "1"
            << "^run:S:FFFFFF:left:1:000000^Hi^";
        // choices() always picks Red for the text first, so this row checks that the automatic
        // choice afterwards gives 000000 and not the red chosen before.
        QTest::newRow("automatic after red")
            << colorbutton::AutomaticColor << qint32(0x00FFFFFF) << "Slide"
            << "7"
            << "^run:Slide:FFFFFF:left:7:000000^Hi^";
        // The background is the system value 0x80000005; the tag carries the resolved digits
        // 123456, not the number itself.
        QTest::newRow("system colour") << Red << qint32(0x80000005) << "Alternate"
                                       << "100"
                                       << "^run:Alternate:123456:left:100:FF0000^Hi^";
    }
    void choices()
    {
        QFETCH(qint32, textColor);
        QFETCH(qint32, background);
        QFETCH(QString, type);
        QFETCH(QString, duration);
        QFETCH(QString, tag);
        TMemo memo;
        selectWord(memo, QStringLiteral("Hi"), QStringLiteral("Hi"));
        ScriptedPrompts prompts;
        TRunLineF dialog([&memo] { return &memo; }, prompts);
        // Red comes first in every row so that the later text-colour pick has to replace a choice
        // already made.
        openDialog(dialog, memo, [&] {
            pickColor(dialog, "ColText", Red);
            pickColor(dialog, "ColText", textColor);
            pickColor(dialog, "ColBg", background);
            auto *typeBox = dialog.findChild<QComboBox *>("ComboBoxType");
            // Selecting all first makes the typed keys replace the default "Scroll" instead of
            // adding to it.
            typeBox->lineEdit()->selectAll();
            QTest::keyClicks(typeBox->lineEdit(), type);
            auto *loop = dialog.findChild<QLineEdit *>("EditLoop");
            // Select-all then Backspace empties the field, so a row with an empty duration really
            // sends nothing.
            loop->selectAll();
            QTest::keyClick(loop, Qt::Key_Backspace);
            QTest::keyClicks(loop, duration);
            pressOk(dialog);
        });
        QCOMPARE(memo.text(), tag);
    }

    // After typing "Bounce" and Return, the type list still has 3 items and the position list 2,
    // so typed words are never added as items.
    void typedWordsNeverJoinTheLists()
    {
        TMemo memo;
        ScriptedPrompts prompts;
        TRunLineF dialog([&memo] { return &memo; }, prompts);
        openDialog(dialog, memo, [&] {
            auto *typeBox = dialog.findChild<QComboBox *>("ComboBoxType");
            typeBox->lineEdit()->selectAll();
            QTest::keyClicks(typeBox->lineEdit(), QStringLiteral("Bounce"));
            QTest::keyClick(typeBox->lineEdit(), Qt::Key_Return);
            // Return may already have accepted the dialog; OK is pressed only if it is still open.
            if (dialog.isVisible())
                pressOk(dialog);
        });
        QVERIFY(memo.text().startsWith(QStringLiteral("^run:Bounce:")));
        QCOMPARE(dialog.findChild<QComboBox *>("ComboBoxType")->count(), 3);
        QCOMPARE(dialog.findChild<QComboBox *>("ComboBoxPosition")->count(), 2);
    }

    // The converters change as soon as a colour is picked, before OK, and the dialog is built with
    // an empty getter because nothing is inserted.
    void colourTextsFollowTheButtonsAtOnce()
    {
        ScriptedPrompts prompts;
        TRunLineF dialog({}, prompts);
        QCOMPARE(dialog.textConverter().HTMLColor, QStringLiteral("000000"));
        QCOMPARE(dialog.backgroundConverter().HTMLColor, QStringLiteral("FFFFFF"));
        pickColor(dialog, "ColText", Red);
        // Picking the system value makes the background's HTMLColor the Base colour set in
        // initTestCase.
        pickColor(dialog, "ColBg", qint32(0x80000005));
        QCOMPARE(dialog.textConverter().HTMLColor, QStringLiteral("FF0000"));
        QCOMPARE(dialog.backgroundConverter().HTMLColor, QStringLiteral("123456"));
        // The converter keeps the system colour itself, not its digits.
        QCOMPARE(dialog.backgroundConverter().RGBColor, qint32(0x80000005));
    }

    // One row closes with the cancel button and one closes the window directly.
    void cancelAndClosingInsertNothing_data()
    {
        QTest::addColumn<bool>("useCancelButton");
        QTest::newRow("Отмена") << true;
        QTest::newRow("closing") << false;
    }
    // Both ways out give Rejected and leave the memo's text and its selection of "two" as they
    // were.
    void cancelAndClosingInsertNothing()
    {
        QFETCH(bool, useCancelButton);
        TMemo memo;
        selectWord(memo, QStringLiteral("one two"), QStringLiteral("two"));
        ScriptedPrompts prompts;
        TRunLineF dialog([&memo] { return &memo; }, prompts);
        const int result = openDialog(dialog, memo, [&] {
            if (useCancelButton)
                dialog.findChild<QPushButton *>("Button2")->click();
            else
                dialog.close();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(memo.text(), QStringLiteral("one two"));
        QCOMPARE(memo.selectedText(), QStringLiteral("two"));
    }

    // The second use presses only OK, yet its tag has the red text, black background, position
    // item 1 ("right") and duration 5 chosen in the first use, so one dialog object keeps them
    // between uses.
    void valuesAreKeptBetweenUses()
    {
        TMemo memo;
        ScriptedPrompts prompts;
        TRunLineF dialog([&memo] { return &memo; }, prompts);
        selectWord(memo, QStringLiteral("a"), QStringLiteral("a"));
        openDialog(dialog, memo, [&] {
            pickColor(dialog, "ColText", Red);
            pickColor(dialog, "ColBg", Black);
            // Index 1 of the position list is written as "right" in the tag.
            dialog.findChild<QComboBox *>("ComboBoxPosition")->setCurrentIndex(1);
            dialog.findChild<QLineEdit *>("EditLoop")->setText(QStringLiteral("5"));
            pressOk(dialog);
        });
        selectWord(memo, QStringLiteral("b"), QStringLiteral("b"));
        openDialog(dialog, memo, [&] { pressOk(dialog); });
        QCOMPARE(memo.text(), QStringLiteral("^run:Scroll:000000:right:5:FF0000^b^"));
    }

    // `active` is switched after the dialog is built, and only `message` gets the tag, so the
    // getter is called when OK is pressed, not when the dialog is made.
    void insertsIntoTheActiveTextArea()
    {
        TMemo editor, message;
        TMemo *active = &editor;
        ScriptedPrompts prompts;
        TRunLineF dialog([&active] { return active; }, prompts);
        active = &message;
        // Nothing is selected, so the tag encloses an empty text and ends in "^^".
        openDialog(dialog, message, [&] { pressOk(dialog); });
        QCOMPARE(editor.text(), QString());
        QCOMPARE(message.text(), QStringLiteral("^run:Scroll:FFFFFF:left:100:000000^^"));
    }

    // ShellCatcher records each address the dialog asks to open, so clicking the help label opens
    // nothing for real.
    void helpLinkOpensTheArticle()
    {
        ShellCatcher catcher;
        ScriptedPrompts prompts;
        TRunLineF dialog({}, prompts);
        // The dialog is shown so that the label can take the mouse click.
        dialog.show();
        auto *help = dialog.findChild<QLabel *>("sWebLabel1");
        QCOMPARE(help->text(), QStringLiteral("Помощь"));
        QTest::mouseClick(help, Qt::LeftButton);
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened.at(0).toString(),
                 site::homeAddress() + QStringLiteral("/textdetailed?rid=32&text_id=311655"));
    }

    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    void fixedSize()
    {
        ScriptedPrompts prompts;
        TRunLineF dialog({}, prompts);
        dialog.show();
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    }
};

QTEST_MAIN(TestRunLineDialog)
#include "tst_run_line_dialog.moc"
