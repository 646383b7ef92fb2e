/*
 * Drives the nick builder window only through its controls and checks several outputs kept in
 * step: the list of pieces, the site text with its length label, the hidden colour and page memos,
 * and the preview page written to a file in a per-test temporary folder. A piece is a text with a
 * text colour and a background colour. It appears in the site text as text:colour:colour; and on
 * the page as a styled span. Colour answers are scripted through ScriptedPrompts, and error
 * reports are read back from it. Button5 adds a piece, Button4 deletes, Button3 and Button6 move
 * up and down, Button2 copies, and Button1 hides the window.
 */
#include "browser/html_view.h"
#include "dialogs/color_button.h"
#include "dialogs/nick_builder.h"
#include "markup/site.h"
#include "platform/app_paths.h"
#include "platform/codepage.h"

#include "controls.h"
#include "file_bytes.h"
#include "scripted_prompts.h"
#include "shell_catcher.h"
#include "test_main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Windows colour values (0x00BBGGRR).
constexpr qint32 Red = 0x0000FF;
constexpr qint32 Blue = 0xFF0000;
constexpr qint32 Green = 0x00FF00;

// Takes the low byte as red, the next byte as green and the third as blue. For example, 0xCDAB12
// gives red 0x12, green 0xAB and blue 0xCD, which the window writes as 12ABCD.
QColor toQColor(qint32 value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace

class TestNickBuilder : public QObject
{
    Q_OBJECT

private slots:
    // Every test gets a new temporary folder, cleared scripted answers and errors, and a new
    // window whose preview goes into that folder rather than the per-user cache file. m_prompts is
    // reset before the window is built, because the window is handed it at construction.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_prompts = {};
        m_window = std::make_unique<TNickF>(m_prompts);
        m_window->setPreviewFile(m_dir->filePath(u"mvnick.tmp"_s));
    }

    // The window goes first, then the folder that holds its preview file.
    void cleanup()
    {
        m_window.reset();
        m_dir.reset();
    }

    // The start piece, User in Black on White, gives User:Black:White;, which is 17 characters.
    // The hidden colour memos hold the words Black and White, while the pickers show 0 and
    // 0xFFFFFF.
    void firstOpening()
    {
        m_window->show();
        QCOMPARE(listTexts(), QStringList{u"User"_s});
        QCOMPARE(m_window->selectedPiece(), 0);
        QCOMPARE(siteText(), u"User:Black:White;"_s);
        QCOMPARE(count(), u"17"_s);
        QCOMPARE(child<QLabel>("LabelCount")->toolTip(), u"Длина ника"_s);
        QCOMPARE(child<QLabel>("LabelPreview")->text(), u"User"_s);
        QCOMPARE(edit()->text(), u"User"_s);
        QCOMPARE(hiddenLines("MemoText"), QStringList{u"Black"_s});
        QCOMPARE(hiddenLines("MemoBg"), QStringList{u"White"_s});
        QCOMPARE(child<ColorPickerButton>("ColorText")->colorValue(), 0);
        QCOMPARE(child<ColorPickerButton>("ColorBg")->colorValue(), 0xFFFFFF);
        QCOMPARE(child<ColorPickerButton>("ColorWB")->colorValue(), 0xFFFFFF);

        // The page has eight lines, with the spans at index 5. On disk the lines are joined with
        // CR LF, a CR LF follows the last line, and the bytes are Latin-1.
        const QStringList page{
            u"<html>"_s,
            u"<head>"_s,
            u"<title>Nick</title>"_s,
            u"</head>"_s,
            u"<body>"_s,
            u"<span style=\" color:Black;background-color:White;\">User</span>"_s,
            u"</body>"_s,
            u"</html>"_s};
        QCOMPARE(m_window->pageLines(), page);
        QCOMPARE(hiddenLines("MemoTemp"), page);
        QCOMPARE(previewBytes(), (page.join(u"\r\n"_s) + u"\r\n"_s).toLatin1());
        QVERIFY(m_prompts.errors.isEmpty());

        // The preview view is sent to the file just written.
        auto *view = m_window->findChild<HtmlView *>(u"WebBrowser1"_s);
        QVERIFY(view);
        // Retried, since the view's address may change only after events are processed.
        QTRY_COMPARE(view->url(), QUrl::fromLocalFile(m_window->previewFile()));
        QVERIFY(!view->loadImages());

        // Without a chosen path the page goes to the per-user cache file.
        QCOMPARE(TNickF(m_prompts).previewFile(), apppaths::nickPreviewFile());
    }

    // Making the window active lets the text field really take keyboard focus after Add. Add
    // inserts an empty piece after the selected one, with 000000 on FFFFFF, so the site text grows
    // by :000000:FFFFFF; (15 characters), from 17 to 32. Each key typed then adds one character,
    // and Backspace removes one.
    void addThenTypeCountsEveryKeystroke()
    {
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        click("Button5");
        QCOMPARE(listTexts(), (QStringList{u"User"_s, QString()}));
        QCOMPARE(m_window->selectedPiece(), 1);
        QCOMPARE(edit()->text(), QString());
        QTRY_VERIFY(edit()->hasFocus());
        QCOMPARE(siteText(), u"User:Black:White;:000000:FFFFFF;"_s);
        QCOMPARE(count(), u"32"_s);

        QTest::keyClicks(edit(), u"X"_s);
        QCOMPARE(siteText(), u"User:Black:White;X:000000:FFFFFF;"_s);
        QCOMPARE(count(), u"33"_s);
        QTest::keyClicks(edit(), u"Y"_s);
        QCOMPARE(count(), u"34"_s);
        QTest::keyClick(edit(), Qt::Key_Backspace);
        QCOMPARE(count(), u"33"_s);
        QCOMPARE(listTexts(), (QStringList{u"User"_s, u"X"_s}));
        QCOMPARE(hiddenLines("MemoText"), (QStringList{u"Black"_s, u"000000"_s}));
        QCOMPARE(hiddenLines("MemoBg"), (QStringList{u"White"_s, u"FFFFFF"_s}));
        QCOMPARE(child<QLabel>("LabelPreview")->text(), u"UserX"_s);
    }

    void deleteOnlyPieceThenAddAtTop()
    {
        m_window->show();
        click("Button4");
        QCOMPARE(list()->count(), 0);
        QCOMPARE(m_window->selectedPiece(), -1);
        QCOMPARE(siteText(), QString());
        QCOMPARE(count(), u"0"_s);
        QCOMPARE(child<QLabel>("LabelPreview")->text(), QString());
        QCOMPARE(m_window->pageLines().size(), 8);
        QCOMPARE(m_window->pageLines().at(5), QString());
        QCOMPARE(hiddenLines("MemoText"), QStringList());
        QCOMPARE(hiddenLines("MemoBg"), QStringList());
        QCOMPARE(previewBytes(),
                 "<html>\r\n<head>\r\n<title>Nick</title>\r\n</head>\r\n<body>\r\n\r\n</body>\r\n"
                 "</html>\r\n");
        // The text field keeps what it showed.
        QCOMPARE(edit()->text(), u"User"_s);

        // Delete, Up and Down with nothing selected do nothing.
        click("Button4");
        click("Button3");
        click("Button6");
        QCOMPARE(list()->count(), 0);

        click("Button5");
        QCOMPARE(list()->count(), 1);
        QCOMPARE(m_window->selectedPiece(), 0);
        QCOMPARE(siteText(), u":000000:FFFFFF;"_s);
        QCOMPARE(count(), u"15"_s);
        QVERIFY(m_prompts.errors.isEmpty());
    }

    // Deleting row 0 leaves X with no selection. Typing abc must then leave the list, the count of
    // 16 for X:000000:FFFFFF; and the preview file all unchanged.
    void typingWithoutSelectionChangesNothing()
    {
        m_window->show();
        click("Button5");
        QTest::keyClicks(edit(), u"X"_s);
        clickRow(0);
        click("Button4"); // "User" goes, "X" stays, nothing selected
        QCOMPARE(listTexts(), QStringList{u"X"_s});
        QCOMPARE(m_window->selectedPiece(), -1);
        const QByteArray before = previewBytes();

        QTest::keyClicks(edit(), u"abc"_s);
        QCOMPARE(listTexts(), QStringList{u"X"_s});
        QCOMPARE(siteText(), u"X:000000:FFFFFF;"_s);
        QCOMPARE(count(), u"16"_s);
        QCOMPARE(previewBytes(), before);

        // Choosing a row lets typing change that piece again.
        clickRow(0);
        QCOMPARE(edit()->text(), u"X"_s);
        QTest::keyClicks(edit(), u"Y"_s);
        QCOMPARE(siteText(), u"XY:000000:FFFFFF;"_s);
    }

    // After Delete leaves nothing selected, Add puts the new piece first, ahead of User, rather
    // than after a selection.
    void addAfterDeleteGoesToTheTop()
    {
        m_window->show();
        click("Button5");
        QTest::keyClicks(edit(), u"X"_s);
        click("Button4"); // "X" goes; nothing selected
        QCOMPARE(listTexts(), QStringList{u"User"_s});
        click("Button5");
        QTest::keyClicks(edit(), u"Z"_s);
        QCOMPARE(listTexts(), (QStringList{u"Z"_s, u"User"_s}));
        QCOMPARE(siteText(), u"Z:000000:FFFFFF;User:Black:White;"_s);
    }

    // Picking while a piece is selected sets that piece's colour, so R gets FF0000 on 00FF00.
    // Selecting a row copies its colours into the pickers only when they are hex colour texts, so
    // row 0, with Black and White, leaves Blue and Green showing.
    void pickersFollowOnlyValidPieceColours()
    {
        m_window->show();
        click("Button5");
        QTest::keyClicks(edit(), u"R"_s);
        pick("ColorText", Red);
        pick("ColorBg", Green);
        click("Button5");
        QTest::keyClicks(edit(), u"B"_s);
        // A new piece takes the default colours while the pickers keep their last ones.
        QCOMPARE(child<ColorPickerButton>("ColorText")->colorValue(), Red);
        pick("ColorText", Blue);
        QCOMPARE(siteText(), u"User:Black:White;R:FF0000:00FF00;B:0000FF:FFFFFF;"_s);

        // "Black" and "White" are no colour texts: the pickers stay as they are.
        clickRow(0);
        QCOMPARE(edit()->text(), u"User"_s);
        QCOMPARE(child<ColorPickerButton>("ColorText")->colorValue(), Blue);
        QCOMPARE(child<ColorPickerButton>("ColorBg")->colorValue(), Green);

        clickRow(1);
        QCOMPARE(edit()->text(), u"R"_s);
        QCOMPARE(child<ColorPickerButton>("ColorText")->colorValue(), Red);
        QCOMPARE(child<ColorPickerButton>("ColorBg")->colorValue(), Green);

        // Choosing a row by keyboard works the same way.
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Down);
        QCOMPARE(m_window->selectedPiece(), 2);
        QCOMPARE(edit()->text(), u"B"_s);
        QCOMPARE(child<ColorPickerButton>("ColorText")->colorValue(), Blue);
        QCOMPARE(child<ColorPickerButton>("ColorBg")->colorValue(), 0xFFFFFF);
        // Selecting changes no piece.
        QCOMPARE(siteText(), u"User:Black:White;R:FF0000:00FF00;B:0000FF:FFFFFF;"_s);
    }

    // setColorValue() called from code emits no colorChanged and changes no piece. A cancelled
    // prompt (nullopt) keeps the old colour and emits no signal.
    void pickerReportsOnlyConfirmedColours()
    {
        m_window->show();
        auto *picker = child<ColorPickerButton>("ColorText");
        QSignalSpy spy(picker, &ColorPickerButton::colorChanged);

        picker->setColorValue(Red);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(siteText(), u"User:Black:White;"_s);

        m_prompts.colors << std::nullopt;
        QTest::mouseClick(picker, Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(picker->colorValue(), Red);
        QCOMPARE(siteText(), u"User:Black:White;"_s);

        // Confirming the colour the picker already shows still counts as a choice.
        m_prompts.colors << QColor(Qt::red);
        QTest::mouseClick(picker, Qt::LeftButton);
        const QColor offered = m_prompts.colorsAsked.last();
        QCOMPARE(offered, QColor(Qt::red));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(siteText(), u"User:FF0000:White;"_s);

        // With nothing selected the converter follows the picker, but no piece changes.
        click("Button4");
        click("Button5");
        clickRow(0);
        click("Button4");
        pick("ColorBg", Green);
        QCOMPARE(siteText(), QString());
        click("Button5");
        clickRow(0);
        QCOMPARE(child<ColorPickerButton>("ColorBg")->colorValue(), 0xFFFFFF);
    }

    // Up swaps only the texts of the two pieces. B moves to row 0 but takes row 0's FF0000, A
    // takes 0000FF, and the selection follows the moved text to row 0.
    void upMovesTextNotColours()
    {
        m_window->show();
        buildPieces({u"A"_s, u"B"_s}, {Red, Blue});
        QCOMPARE(m_window->selectedPiece(), 1);
        QCOMPARE(siteText(), u"A:FF0000:FFFFFF;B:0000FF:FFFFFF;"_s);

        click("Button3");
        QCOMPARE(listTexts(), (QStringList{u"B"_s, u"A"_s}));
        QCOMPARE(siteText(), u"B:FF0000:FFFFFF;A:0000FF:FFFFFF;"_s);
        QCOMPARE(hiddenLines("MemoText"), (QStringList{u"FF0000"_s, u"0000FF"_s}));
        QCOMPARE(m_window->selectedPiece(), 0);
        QCOMPARE(m_window->pageLines().at(5),
                 u"<span style=\" color:FF0000;background-color:FFFFFF;\">B</span>"
                 u"<span style=\" color:0000FF;background-color:FFFFFF;\">A</span>"_s);
        // The text field and the pickers are left as they were.
        QCOMPARE(edit()->text(), u"B"_s);
        QCOMPARE(child<ColorPickerButton>("ColorText")->colorValue(), Blue);
    }

    // Each row gives the button, the starting selection, the expected texts and the expected
    // selection; -1 stands for no selection. Moving past either end changes nothing.
    void moves_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("selectedAfter");

        const QString up = u"Button3"_s, down = u"Button6"_s;
        QTest::newRow("up from the middle") << up << 1 << QStringList{"B", "A", "C"} << 0;
        QTest::newRow("up from the last") << up << 2 << QStringList{"A", "C", "B"} << 1;
        QTest::newRow("up from the first stays") << up << 0 << QStringList{"A", "B", "C"} << 0;
        QTest::newRow("down from the middle") << down << 1 << QStringList{"A", "C", "B"} << 2;
        QTest::newRow("down from the first") << down << 0 << QStringList{"B", "A", "C"} << 1;
        QTest::newRow("down from the last stays") << down << 2 << QStringList{"A", "B", "C"} << 2;
        QTest::newRow("up with none selected") << up << -1 << QStringList{"A", "B", "C"} << -1;
        QTest::newRow("down with none selected") << down << -1 << QStringList{"A", "B", "C"} << -1;
    }

    void moves()
    {
        QFETCH(QString, button);
        QFETCH(int, selected);
        QFETCH(QStringList, texts);
        QFETCH(int, selectedAfter);

        m_window->show();
        buildPieces({u"A"_s, u"B"_s, u"C"_s}, {Red, Green, Blue});
        // For no selection, Add puts a piece after the selected C and selects it, and Delete
        // removes it again, leaving A, B, C with nothing selected.
        if (selected >= 0) {
            clickRow(selected);
        } else {
            click("Button5");
            click("Button4"); // leaves nothing selected
        }
        // The QByteArray from toLatin1() lives until the end of this full expression, so the
        // pointer passed to click() stays valid for the call.
        click(button.toLatin1().constData());

        QCOMPARE(listTexts(), texts);
        QCOMPARE(m_window->selectedPiece(), selectedAfter);
        // Colours never move, and no piece is lost.
        QCOMPARE(hiddenLines("MemoText"), (QStringList{u"FF0000"_s, u"00FF00"_s, u"0000FF"_s}));
        QCOMPARE(hiddenLines("MemoBg"), (QStringList{u"FFFFFF"_s, u"FFFFFF"_s, u"FFFFFF"_s}));
        QCOMPARE(siteText(), texts[0] + u":FF0000:FFFFFF;"_s + texts[1] + u":00FF00:FFFFFF;"_s +
                                 texts[2] + u":0000FF:FFFFFF;"_s);
    }

    // Colons and semicolons in a text go into the site text unescaped, and the count is the plain
    // character count. a:b;c plus :Black:White; gives 5 + 13 = 18, and Ник plus the same gives 3 +
    // 13 = 16.
    void separatorsInTextGoIntoSiteText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QByteArray>("spanBytes");

        QTest::newRow("colon and semicolon")
            << u"a:b;c"_s << u"a:b;c:Black:White;"_s << u"18"_s
            << QByteArray("<span style=\" color:Black;background-color:White;\">a:b;c</span>");
        QTest::newRow("cyrillic, one byte each")
            << u"Ник"_s << u"Ник:Black:White;"_s << u"16"_s
            << QByteArray(
                   "<span style=\" color:Black;background-color:White;\">\xCD\xE8\xEA</span>");
    }

    void separatorsInTextGoIntoSiteText()
    {
        QFETCH(QString, text);
        QFETCH(QString, site);
        QFETCH(QString, count);
        QFETCH(QByteArray, spanBytes);

        m_window->show();
        edit()->selectAll();
        edit()->insert(text); // as typed; key clicks carry Latin-1 only
        QCOMPARE(siteText(), site);
        QCOMPARE(this->count(), count);
        // Splitting the file on LF leaves each line's CR at its end, hence the appended '\r';
        // index 5 is the span line.
        QCOMPARE(previewBytes().split('\n').at(5), spanBytes + '\r');
    }

    // ColorWB changes only the body line at index 4, writing its colour as RRGGBB, so 0xCDAB12
    // shows as 12ABCD. Confirming white still writes bgcolor FFFFFF where the plain body tag stood
    // before.
    void browserBackgroundLine()
    {
        m_window->show();
        pick("ColorWB", 0xFFFFFF);
        QCOMPARE(m_window->pageLines().at(4), u"<body bgcolor=\"FFFFFF\">"_s);
        QCOMPARE(previewBytes().split('\n').at(4), QByteArray("<body bgcolor=\"FFFFFF\">\r"));
        // The browser background is no piece colour.
        QCOMPARE(siteText(), u"User:Black:White;"_s);

        pick("ColorWB", 0xCDAB12);
        QCOMPARE(m_window->pageLines().at(4), u"<body bgcolor=\"12ABCD\">"_s);
        QCOMPARE(hiddenLines("MemoTemp").at(4), u"<body bgcolor=\"12ABCD\">"_s);

        // It stays while pieces change.
        click("Button4");
        QCOMPARE(m_window->pageLines().at(4), u"<body bgcolor=\"12ABCD\">"_s);
    }

    // Copy puts the site text on the clipboard and selects it in EditPreview. The typed X;y shows
    // that separators are copied as typed.
    void copyPutsSiteTextOnClipboard()
    {
        m_window->show();
        QGuiApplication::clipboard()->clear();
        click("Button5");
        QTest::keyClicks(edit(), u"X;y"_s);
        click("Button2");
        QCOMPARE(QGuiApplication::clipboard()->text(), u"User:Black:White;X;y:000000:FFFFFF;"_s);
        QCOMPARE(child<QLineEdit>("EditPreview")->selectedText(), siteText());

        // Enter in the text field presses the default button, Copy.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(edit(), Qt::Key_Return);
        QCOMPARE(QGuiApplication::clipboard()->text(), siteText());
        // Pressing Enter must not close the window.
        QVERIFY(m_window->isVisible());
    }

    // A folder created at the preview path makes the file impossible to create. Each later write
    // reports one error that begins with Cannot create file and the quoted path and ends with a
    // full stop, while the site text, count and label still update. The spy records every address
    // change of the view, so the test can show the view never went to the blocked path.
    void unwritablePreviewShowsErrorAndKeepsLabels()
    {
        m_window->show();
        auto *view = m_window->findChild<HtmlView *>(u"WebBrowser1"_s);
        const QUrl shown = QUrl::fromLocalFile(m_window->previewFile());
        QTRY_COMPARE(view->url(), shown);

        // A folder stands where the file should go.
        const QString blocked = m_dir->filePath(u"blocked/mvnick.tmp"_s);
        QVERIFY(QDir().mkpath(blocked));
        m_window->setPreviewFile(blocked);
        QSignalSpy urls(view->createWebView(), &QWebEngineView::urlChanged);

        click("Button5");
        QVERIFY(!m_prompts.errors.isEmpty());
        QVERIFY2(m_prompts.errors.first().startsWith(u"Cannot create file \""_s + blocked + u'"'),
                 qPrintable(m_prompts.errors.first()));
        QVERIFY(m_prompts.errors.first().endsWith(u'.'));
        m_prompts.errors.clear();

        QTest::keyClicks(edit(), u"X"_s);
        QCOMPARE(m_prompts.errors.size(), 1);
        QCOMPARE(siteText(), u"User:Black:White;X:000000:FFFFFF;"_s);
        QCOMPARE(count(), u"33"_s);
        QCOMPARE(child<QLabel>("LabelPreview")->text(), u"UserX"_s);

        // Once the file can be written again the view follows; it never went to the blocked one.
        const QString freed = m_dir->filePath(u"freed.tmp"_s);
        // Once the path is writable, the next key writes the file without an error, and the view
        // moves to it.
        m_window->setPreviewFile(freed);
        QTest::keyClicks(edit(), u"Y"_s);
        QCOMPARE(m_prompts.errors.size(), 1);
        QTRY_COMPARE(view->url(), QUrl::fromLocalFile(freed));
        for (const QList<QVariant> &change : std::as_const(urls))
            QVERIFY(change.at(0).toUrl() != QUrl::fromLocalFile(blocked));
    }

    // Button1 hides the window. Showing it again keeps the pieces and the browser background,
    // selects piece 0, and loads that piece's text and colour into the controls.
    void nickSurvivesCloseAndReopen()
    {
        m_window->show();
        buildPieces({u"A"_s, u"B"_s}, {Red, Blue});
        pick("ColorWB", Green);
        click("Button1");
        QVERIFY(!m_window->isVisible());

        m_window->show();
        QCOMPARE(listTexts(), (QStringList{u"A"_s, u"B"_s}));
        QCOMPARE(m_window->selectedPiece(), 0); // showing selects the first piece
        // ... and shows it: typing now edits "A", not a copy of the last piece edited.
        QCOMPARE(child<QLineEdit>("Edit1")->text(), u"A"_s);
        QCOMPARE(child<ColorPickerButton>("ColorText")->colorValue(), Red);
        QCOMPARE(siteText(), u"A:FF0000:FFFFFF;B:0000FF:FFFFFF;"_s);
        QCOMPARE(child<ColorPickerButton>("ColorWB")->colorValue(), Green);
        QCOMPARE(m_window->pageLines().at(4), u"<body bgcolor=\"00FF00\">"_s);
        QCOMPARE(previewBytes().split('\n').at(4), QByteArray("<body bgcolor=\"00FF00\">\r"));
    }

    void helpLinkOpensNickHelpPage()
    {
        ShellCatcher sink;
        m_window->show();
        QTest::mouseClick(child<QLabel>("sWebLabel1"), Qt::LeftButton);
        QCOMPARE(sink.opened, QList<QUrl>{QUrl(site::homeAddress() + u"/mv?rid=32&id=60907"_s)});
        QCOMPARE(child<QLabel>("sWebLabel1")->text(), u"Помощь"_s);
    }

    // connectNickBuilder wires the Nick1 action so that triggering it shows the window without
    // making it modal, leaving no modal widget active.
    void nick1ShowsWindowModelessly()
    {
        QMainWindow main;
        QAction *nick1 = main.menuBar()->addMenu(u"Файл"_s)->addAction(u"Создать ник..."_s);
        nick1->setObjectName(u"Nick1"_s);
        connectNickBuilder(nick1, m_window.get());
        main.show();

        nick1->trigger();
        QVERIFY(m_window->isVisible());
        QVERIFY(!m_window->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(siteText(), u"User:Black:White;"_s);

        // A main window without the item is left alone.
        connectNickBuilder(nullptr, m_window.get());
    }

    // Equal minimum and maximum sizes mean the window cannot be resized. Its size is at least 321
    // by 336, and the preview view is exactly 303 by 59. A longer caption must widen Button2 to
    // its size hint.
    void windowHasFixedDesignSize()
    {
        m_window->show();
        QCOMPARE(m_window->windowTitle(), u"Создание ника"_s);
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
        QVERIFY(m_window->width() >= 321);
        QVERIFY(m_window->height() >= 336);
        QCOMPARE(m_window->findChild<HtmlView *>(u"WebBrowser1"_s)->size(), QSize(303, 59));
        QVERIFY(child<QPushButton>("Button2")->isDefault());

        // Captions a language file gives are shown whole.
        const QString longCaption = u"Скопировать в буфер обмена"_s;
        child<QPushButton>("Button2")->setText(longCaption);
        QTRY_VERIFY(child<QPushButton>("Button2")->width() >=
                    child<QPushButton>("Button2")->sizeHint().width());
    }

    void shortCyrillicNickShowsInItsCodePage_data()
    {
        QTest::addColumn<QString>("nick");
        QTest::newRow("Ян") << u"Ян"_s;
        QTest::newRow("к") << u"к"_s;
        QTest::newRow("mixed") << u"Vasya Я"_s;
    }

    // The file must hold the nick in the bytes cp1251::encode gives. The view must report a
    // successful load within 30 seconds before its plain text is read.
    void shortCyrillicNickShowsInItsCodePage()
    {
        QFETCH(QString, nick);
        m_window->show();
        auto *view = m_window->findChild<HtmlView *>(u"WebBrowser1"_s);
        QSignalSpy finished(view->createWebView(), &QWebEngineView::loadFinished);
        edit()->setText(nick);
        QVERIFY(previewBytes().contains(cp1251::encode(nick)));
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() && finished.last().at(0).toBool(), 30000);
        // The engine answers later; the text outlives this test if it answers after a failure.
        auto shown = std::make_shared<QString>();
        // The comma expression asks the page for its text and then yields what the last answer
        // stored. Each retry therefore compares the newest text with the nick, for up to 3
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(
            (view->webView()->page()->toPlainText([shown](const QString &text) { *shown = text; }),
             *shown),
            nick, 3000);
    }

private:
    // Looks up a named child of the window through the shared test helper.
    template <typename T> T *child(const char *name)
    {
        return testsupport::child<T>(m_window.get(), name);
    }
    // Memo1 is the list of pieces, Edit1 the text of the selected piece, EditPreview the site
    // text, and LabelCount that text's length.
    QListWidget *list() { return child<QListWidget>("Memo1"); }
    QLineEdit *edit() { return child<QLineEdit>("Edit1"); }
    QString siteText() { return child<QLineEdit>("EditPreview")->text(); }
    QString count() { return child<QLabel>("LabelCount")->text(); }
    QStringList listTexts();
    QStringList hiddenLines(const char *name);
    void click(const char *button)
    {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }
    // Clicks a row the way a user would; the row must exist.
    void clickRow(int row);
    // Confirms the picker's colour dialog with the given colour.
    void pick(const char *picker, qint32 color);
    // Reads the file at the window's current preview path, so it follows setPreviewFile().
    QByteArray previewBytes();
    // Builds the given pieces through the window's own controls; the last one stays selected.
    void buildPieces(const QStringList &texts, const QList<qint32> &textColors);

    // Declared before m_window, so it is destroyed after the window that was given it at
    // construction.
    ScriptedPrompts m_prompts;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TNickF> m_window;
};

// Collects the item texts in row order; an empty list gives an empty result.
QStringList TestNickBuilder::listTexts()
{
    QStringList texts;
    for (int i = 0; i < list()->count(); ++i)
        texts << list()->item(i)->text();
    return texts;
}

// Splitting an empty text would give one empty line, so an empty memo maps to an empty list
// instead.
QStringList TestNickBuilder::hiddenLines(const char *name)
{
    const QString text = child<QPlainTextEdit>(name)->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Clicks the centre of the row's rectangle on the viewport, which receives the item clicks, so
// selection takes the same path as a user's.
void TestNickBuilder::clickRow(int row)
{
    const QRect rect = list()->visualItemRect(list()->item(row));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
}

// Appends the converted colour as the next scripted answer before the click, so the picker's
// prompt returns it.
void TestNickBuilder::pick(const char *picker, qint32 color)
{
    m_prompts.colors << toQColor(color);
    QTest::mouseClick(child<ColorPickerButton>(picker), Qt::LeftButton);
}

QByteArray TestNickBuilder::previewBytes()
{
    return testsupport::readFile(m_window->previewFile());
}

void TestNickBuilder::buildPieces(const QStringList &texts, const QList<qint32> &textColors)
{
    // The start piece becomes the first one, on white like the pieces added after it.
    edit()->setText(texts.at(0));
    pick("ColorText", textColors.at(0));
    // Picking 0xFFFFFF turns the background from the word White into FFFFFF, the same text Add
    // gives new pieces.
    pick("ColorBg", 0xFFFFFF);
    // Each added piece goes right after the selected one, so the texts appear in the given order
    // and the last piece stays selected.
    for (int i = 1; i < texts.size(); ++i) {
        click("Button5");
        QTest::keyClicks(edit(), texts.at(i));
        pick("ColorText", textColors.at(i));
    }
}

RR_TEST_MAIN(TestNickBuilder)

#include "tst_nick_builder.moc"
