// The drop-down palette button and the colour picker button of the dialogs.
#include "dialogs/color_button.h"
#include "dialogs/line_format_dialog.h"
#include "dialogs/nick_builder.h"
#include "markup/color_converter.h"
#include "platform/system_colors.h"

#include "scripted_prompts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>

using colorbutton::AutomaticColor;

class TestColorButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        markup::setSystemColorLookup(&systemcolors::rgbOf);
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Active, QPalette::Base, QColor(0x12, 0x34, 0x56));
        QApplication::setPalette(palette);
    }

    // Each value reads its low byte as red, its middle byte as green and its high byte as blue.
    // For example, 0x0000FFFF has red and green at full and no blue, so its HTML text is "FFFF00".
    void paletteChoice_data()
    {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QString>("html");
        QTest::newRow("red") << qint32(0x000000FF) << "FF0000";
        QTest::newRow("yellow") << qint32(0x0000FFFF) << "FFFF00";
        QTest::newRow("white") << qint32(0x00FFFFFF) << "FFFFFF";
        // A value with the top bit set is not taken byte by byte. This row expects "123456", the
        // Base colour set in initTestCase, so this value has to be resolved through the installed
        // system colour lookup.
        QTest::newRow("window background") << qint32(0x80000005) << "123456";
    }
    void paletteChoice()
    {
        QFETCH(qint32, value);
        QFETCH(QString, html);
        ScriptedPrompts prompts;
        // The button starts on white. Every row but "white" therefore changes the colour, and the
        // row "white" checks that a choice equal to the current value is still reported once.
        ColorDropDownButton button(0x00FFFFFF, prompts);
        QSignalSpy changed(&button, &ColorDropDownButton::colorChanged);
        button.showPalette();
        QVERIFY(button.palettePopup()->isVisible());
        // buttonFor looks up the popup's own button for the value. The test fails here, rather
        // than crashing, when the palette has no such choice.
        QAbstractButton *choice = button.palettePopup()->buttonFor(value);
        QVERIFY(choice);
        choice->click();
        // A click on a choice both sets the colour and closes the palette.
        QVERIFY(!button.palettePopup()->isVisible());
        QCOMPARE(button.colorValue(), value);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<qint32>(), value);
        // HtmlColorText is applied to the value the button now holds. This checks the palette's
        // value and the converter together, including the system colour row.
        QCOMPARE(markup::HtmlColorText(button.colorValue()), html);
    }

    // The palette by keyboard alone: it opens on the current colour, the arrows move as the
    // choices are laid out, Enter or Space picks, and every choice says its name.
    void paletteByKeyboard_data()
    {
        // The data for paletteByKeyboard. "keys" are sent in order to whatever widget has focus,
        // and the last key of each row is Enter or Space, which picks the focused choice.
        QTest::addColumn<qint32>("start");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<qint32>("picked");
        const int Enter = Qt::Key_Return;
        QTest::newRow("right from red")
            << qint32(0x0000FF) << QList<int>{Qt::Key_Right, Enter} << qint32(0x0099FF);
        QTest::newRow("down from black, Space")
            << qint32(0) << QList<int>{Qt::Key_Down, Qt::Key_Space} << qint32(0x000080);
        QTest::newRow("left at a row's start stays")
            << qint32(0) << QList<int>{Qt::Key_Left, Enter} << qint32(0);
        QTest::newRow("up from the top row reaches automatic")
            << qint32(0x003399) << QList<int>{Qt::Key_Up, Enter} << AutomaticColor;
        QTest::newRow("automatic down reaches the first colour")
            << AutomaticColor << QList<int>{Qt::Key_Down, Qt::Key_Right, Enter} << qint32(0x003399);
        // Down from this value reaches "other colours", and Enter there opens the colour prompt.
        // The queued answer (0x00, 0x80, 0xC0) comes back in the button's byte order as 0xC08000.
        QTest::newRow("the last system colour down reaches other colours")
            << qint32(0x80000018) << QList<int>{Qt::Key_Down, Enter} << qint32(0xC08000);
    }
    void paletteByKeyboard()
    {
        QFETCH(qint32, start);
        QFETCH(QList<int>, keys);
        QFETCH(qint32, picked);
        ScriptedPrompts fake;
        // This answer is used only by the row that opens "other colours". The other rows never ask
        // for a colour.
        fake.colors << QColor(0x00, 0x80, 0xC0);
        // The constructor is given a plain colour when the row starts on automatic. The following
        // setColorValue then sets the real start value in every row, so the automatic state is
        // only ever reached through the setter.
        ColorDropDownButton button(start == AutomaticColor ? 0x0000FF : start, fake);
        button.setColorValue(start);
        button.show();
        button.showPalette();
        // The wait makes sure the popup is mapped and can hold keyboard focus before any key is
        // sent.
        QVERIFY(QTest::qWaitForWindowExposed(button.palettePopup()));
        for (int key : keys) {
            QWidget *focus = QApplication::focusWidget();
            // Before each key, focus must still be inside the popup, so no arrow may move it out
            // of the palette before the pick.
            QVERIFY(focus && focus->window() == button.palettePopup());
            // Every focused choice must expose a non-empty accessible name. If it does not, the
            // failure message shows that choice's tooltip.
            QVERIFY2(
                !QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name).isEmpty(),
                qPrintable(focus->toolTip()));
            QTest::keyClick(focus, Qt::Key(key));
        }
        // The final Enter or Space must both pick the choice and close the palette.
        QVERIFY(!button.palettePopup()->isVisible());
        QCOMPARE(button.colorValue(), picked);
    }

    // Choosing automatic stores the AutomaticColor marker. It does not store a resolved colour.
    void automaticConvertsByItsBytes()
    {
        ScriptedPrompts prompts;
        ColorDropDownButton button(0x000000FF, prompts);
        QSignalSpy changed(&button, &ColorDropDownButton::colorChanged);
        button.showPalette();
        button.palettePopup()->automaticButton()->click();
        QCOMPARE(button.colorValue(), AutomaticColor);
        QCOMPARE(changed.count(), 1);
        // HtmlColorText converts the marker byte by byte, as it does any other value, which gives
        // "000000". It does not look up a system colour for it.
        QCOMPARE(markup::HtmlColorText(button.colorValue()), QStringLiteral("000000"));
    }

    // "Other colours" hands the current colour to the prompt and takes the prompt's answer.
    void otherColorsOpensTheColorDialog()
    {
        ScriptedPrompts fake;
        fake.colors << QColor(0x00, 0x80, 0xC0);
        ColorDropDownButton button(0x000000FF, fake);
        QSignalSpy changed(&button, &ColorDropDownButton::colorChanged);
        button.showPalette();
        button.palettePopup()->otherColorsButton()->click();
        QCOMPARE(fake.colorsAsked.size(), 1);
        // The start value 0x000000FF reaches the prompt as red, the same byte order that
        // paletteChoice checks.
        QCOMPARE(fake.colorsAsked.first(), QColor(Qt::red));
        QCOMPARE(markup::HtmlColorText(button.colorValue()), QStringLiteral("0080C0"));
        QCOMPARE(changed.count(), 1);
    }

    // No colour is queued here, and the test expects the prompt to come back with no answer. The
    // value must then stay as it was and no signal may fire.
    void otherColorsCancelledChangesNothing()
    {
        ScriptedPrompts fake;
        ColorDropDownButton button(0x000000FF, fake);
        QSignalSpy changed(&button, &ColorDropDownButton::colorChanged);
        button.showPalette();
        button.palettePopup()->otherColorsButton()->click();
        QCOMPARE(fake.colorsAsked.size(), 1);
        QCOMPARE(button.colorValue(), qint32(0x000000FF));
        QCOMPARE(changed.count(), 0);
    }

    void pressingTheButtonDropsThePaletteDown()
    {
        ScriptedPrompts prompts;
        ColorDropDownButton button(0, prompts);
        button.show();
        // A plain mouse click on the button itself is enough to open the palette.
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(button.palettePopup()->isVisible());
        // The palette is hidden again so that no open popup is left over for the tests that
        // follow.
        button.palettePopup()->hide();
    }

    // A popup built on its own, without a button, must already offer a choice for every entry of
    // both colour tables. Any missing entry is reported by its name.
    void paletteOffersEveryStandardAndSystemColour()
    {
        ColorPalettePopup popup;
        for (const auto &entry : colorbutton::standardColors())
            QVERIFY2(popup.buttonFor(entry.value), qPrintable(entry.name));
        for (const auto &entry : colorbutton::systemColors())
            QVERIFY2(popup.buttonFor(entry.value), qPrintable(entry.name));
        QCOMPARE(colorbutton::standardColors().size(), 40);
    }

    // The prompt's answer is a QColor, and the stored result uses the button's byte order. For
    // example, pure blue (0, 0, 255) becomes 0x00FF0000.
    void pickerConfirmed_data()
    {
        QTest::addColumn<qint32>("start");
        QTest::addColumn<QColor>("answer");
        QTest::addColumn<qint32>("result");
        QTest::newRow("new colour")
            << qint32(0x00FFFFFF) << QColor(0, 0, 255) << qint32(0x00FF0000);
        QTest::newRow("same colour")
            << qint32(0x00FFFFFF) << QColor(Qt::white) << qint32(0x00FFFFFF);
    }
    void pickerConfirmed()
    {
        QFETCH(qint32, start);
        QFETCH(QColor, answer);
        QFETCH(qint32, result);
        ScriptedPrompts fake;
        fake.colors << answer;
        ColorPickerButton button(QStringLiteral("Цвет фона"), start, fake);
        QSignalSpy changed(&button, &ColorPickerButton::colorChanged);
        button.click();
        // value(0) returns a default QColor when nothing was asked. A picker that never opened the
        // prompt therefore fails this comparison instead of going out of bounds. The prompt must
        // be opened on the start value as systemcolors::toQColor converts it.
        QCOMPARE(fake.colorsAsked.value(0), systemcolors::toQColor(start));
        QCOMPARE(button.colorValue(), result);
        // Confirming reports the colour also when it did not change.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<qint32>(), result);
    }

    void pickerCancelledReportsNothing()
    {
        ScriptedPrompts fake;
        // The picker starts on 0, and no answer is queued for the prompt.
        ColorPickerButton button(QStringLiteral("Цвет текста"), 0, fake);
        QSignalSpy changed(&button, &ColorPickerButton::colorChanged);
        button.click();
        QCOMPARE(fake.colorsAsked.size(), 1);
        // A cancelled prompt leaves the start value in place and emits nothing.
        QCOMPARE(button.colorValue(), 0);
        QCOMPARE(changed.count(), 0);
    }

    void enterOnAFocusedPicker_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<bool>("asks");
        // The nick builder's Enter belongs to its default button; in the line-format dialog a
        // focused button takes it, as buttons of a dialog do.
        QTest::newRow("nick text") << "TNickF"
                                   << "ColorText" << false;
        QTest::newRow("nick browser background") << "TNickF"
                                                 << "ColorWB" << false;
        QTest::newRow("line background") << "TFormatF"
                                         << "sColorSelect1" << true;
    }
    // The data for this test picks a dialog class by its name and a picker inside it by object
    // name. "asks" says whether Enter on that focused picker must open the colour prompt once.
    void enterOnAFocusedPicker()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, picker);
        QFETCH(bool, asks);
        ScriptedPrompts prompts;
        std::unique_ptr<QDialog> window;
        if (dialog == QLatin1String("TNickF"))
            window = std::make_unique<TNickF>(prompts);
        else
            window = std::make_unique<TFormatF>(insertion::ActiveMemo(), prompts);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *button = window->findChild<ColorPickerButton *>(picker);
        QVERIFY(button);
        // Focus goes to the picker before Enter, so the key reaches it first and the dialog
        // decides whether the picker or the default button handles it.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(prompts.colorsAsked.size(), asks ? 1 : 0);
    }
};

QTEST_MAIN(TestColorButton)
#include "tst_color_button.moc"
