// The line-format dialog: the prefix it inserts and the values it keeps for the whole run.
#include "dialogs/line_format_dialog.h"
#include "editor/highlighting_memo.h"
#include "markup/site.h"
#include "platform/system_colors.h"

#include "scripted_prompts.h"
#include "shell_catcher.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Copies the memo's selected text into sEdit1, then queues whileOpen on a zero-delay timer so it
// runs inside the event loop that exec() starts. Run before exec(), it would act on a dialog that
// is not yet open. whileOpen has to close the dialog, or exec() never returns. Returns exec()'s
// result code.
int openDialog(TFormatF &dialog, TMemo &memo, const std::function<void()> &whileOpen)
{
    dialog.findChild<QLineEdit *>(QStringLiteral("sEdit1"))->setText(memo.selectedText());
    QTimer::singleShot(0, &dialog, whileOpen);
    return dialog.exec();
}

// Clicks sButton2, the button these tests use as OK, through click() rather than through a mouse
// event.
void pressOk(TFormatF &dialog)
{
    dialog.findChild<QPushButton *>("sButton2")->click();
}
// Sends a real left mouse click to the named button, as a user would.
void press(TFormatF &dialog, const char *name)
{
    QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
}

// Replaces the memo's text and selects all of it, so whatever the dialog inserts takes the place
// of the whole text.
void selectAll(TMemo &memo, const QString &text)
{
    memo.setText(text);
    memo.selectAll();
}

} // namespace

class TestLineFormatDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { markup::setSystemColorLookup(&systemcolors::rgbOf); }

    // The cursor starts at the document's start and, kept anchored, moves to the end of the first
    // block, so only the first line is selected. The alignment box shows no entry (index -1, empty
    // text), yet OK still writes the start values center, white and black ahead of the selected
    // line.
    void startValuesReplaceTheSelection()
    {
        TMemo memo;
        memo.setText(QStringLiteral("Заголовок\nтекст"));
        QTextCursor cursor(memo.document());
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        memo.setTextCursor(cursor);
        ScriptedPrompts prompts;
        TFormatF dialog([&memo] { return &memo; }, prompts);
        auto *align = dialog.findChild<QComboBox *>("sComboBox1");
        QVERIFY(!align->isEditable());
        QCOMPARE(align->currentIndex(), -1);
        QCOMPARE(align->currentText(), QString());
        QCOMPARE(openDialog(dialog, memo, [&] { pressOk(dialog); }), int(QDialog::Accepted));
        // No closing caret: the text ends the inserted piece.
        QCOMPARE(memo.text(), QStringLiteral("^center:#white:#black^Заголовок\nтекст"));
    }

    // Each row pairs a box position with the word formatAlign() must return for it.
    void alignmentByPosition_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("word");
        QTest::newRow("По левому краю") << 0 << "left";
        QTest::newRow("По центру") << 1 << "center";
        QTest::newRow("По правому краю") << 2 << "right";
        QTest::newRow("По ширине") << 3 << "justify";
    }
    // Relabelling the entry before choosing it shows that the word comes from the position, not
    // from the shown text.
    void alignmentByPosition()
    {
        QFETCH(int, entry);
        QFETCH(QString, word);
        ScriptedPrompts prompts;
        TFormatF dialog({}, prompts);
        auto *align = dialog.findChild<QComboBox *>("sComboBox1");
        // A language file may relabel the entries; the words stay.
        align->setItemText(entry, QStringLiteral("Relabelled"));
        align->setCurrentIndex(entry);
        QCOMPARE(dialog.formatAlign(), word);
    }

    // Position 2 picks right. The first colour answer, yellow, goes to sColorSelect1 and the
    // second, blue, to sColorSelect2, so the prefix reads right, then FFFF00, then 0000FF.
    void rightYellowBlue()
    {
        ScriptedPrompts answers;
        answers.colors = {QColor(Qt::yellow), QColor(Qt::blue)};
        TMemo memo;
        selectAll(memo, QStringLiteral("Hi"));
        TFormatF dialog([&memo] { return &memo; }, answers);
        openDialog(dialog, memo, [&] {
            dialog.findChild<QComboBox *>("sComboBox1")->setCurrentIndex(2);
            press(dialog, "sColorSelect1");
            press(dialog, "sColorSelect2");
            pressOk(dialog);
        });
        QCOMPARE(memo.text(), QStringLiteral("^right:#FFFF00:#0000FF^Hi"));
    }

    // A cancelled prompt leaves the previous value. That is white when nothing was chosen before
    // it, and FFFF00 after yellow was confirmed.
    void cancelledColourDialogKeepsTheText_data()
    {
        QTest::addColumn<QList<std::optional<QColor>>>("answers");
        QTest::addColumn<QString>("background");
        QTest::newRow("cancel at once") << QList<std::optional<QColor>>{std::nullopt} << "white";
        QTest::newRow("yellow, then cancel")
            << QList<std::optional<QColor>>{QColor(Qt::yellow), std::nullopt} << "FFFF00";
        // Confirming the same colour still writes its digits.
        QTest::newRow("white confirmed")
            << QList<std::optional<QColor>>{QColor(Qt::white)} << "FFFFFF";
    }
    // The dialog is shown so the mouse clicks reach the buttons. sColorSelect1 is pressed once per
    // scripted answer, and the text colour, never touched, stays black.
    void cancelledColourDialogKeepsTheText()
    {
        QFETCH(QList<std::optional<QColor>>, answers);
        QFETCH(QString, background);
        ScriptedPrompts colors;
        colors.colors = answers;
        TFormatF dialog({}, colors);
        dialog.show();
        for (qsizetype i = 0; i < answers.size(); ++i)
            press(dialog, "sColorSelect1");
        QCOMPARE(dialog.formatBgColor(), background);
        QCOMPARE(dialog.formatTextColor(), QStringLiteral("black"));
    }

    // The same dialog object is opened twice. The first run picks justify (position 3) and text
    // colour 112233 from the components 0x11, 0x22 and 0x33. The second run only presses OK, yet
    // its insertion still carries both, with the background left at white.
    void valuesAreKeptBetweenUses()
    {
        ScriptedPrompts answers;
        answers.colors = {QColor(0x11, 0x22, 0x33)};
        TMemo memo;
        TFormatF dialog([&memo] { return &memo; }, answers);
        selectAll(memo, QStringLiteral("one"));
        openDialog(dialog, memo, [&] {
            dialog.findChild<QComboBox *>("sComboBox1")->setCurrentIndex(3);
            press(dialog, "sColorSelect2");
            pressOk(dialog);
        });
        selectAll(memo, QStringLiteral("two"));
        openDialog(dialog, memo, [&] {
            QCOMPARE(dialog.findChild<QComboBox *>("sComboBox1")->currentIndex(), 3);
            pressOk(dialog);
        });
        QCOMPARE(memo.text(), QStringLiteral("^justify:#white:#112233^two"));
    }

    // sButton1 rejects the dialog. Changing the alignment first shows that a cancelled run inserts
    // nothing even after a field has changed.
    void cancelInsertsNothing()
    {
        TMemo memo;
        selectAll(memo, QStringLiteral("keep"));
        ScriptedPrompts prompts;
        TFormatF dialog([&memo] { return &memo; }, prompts);
        const int result = openDialog(dialog, memo, [&] {
            dialog.findChild<QComboBox *>("sComboBox1")->setCurrentIndex(0);
            dialog.findChild<QPushButton *>("sButton1")->click();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(memo.text(), QStringLiteral("keep"));
    }

    // After the click, the catcher's opened list must hold exactly one address: the site's home
    // address followed by the help page query.
    void helpLinkOpensTheHelpPage()
    {
        ShellCatcher catcher;
        ScriptedPrompts prompts;
        TFormatF dialog({}, prompts);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QLabel *>("sWebLabel1"), Qt::LeftButton);
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened.at(0).toString(),
                 site::homeAddress() + QStringLiteral("/mv?rid=32&id=146822"));
    }
};

QTEST_MAIN(TestLineFormatDialog)
#include "tst_line_format_dialog.moc"
