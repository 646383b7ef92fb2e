// The Message tab: the preview file and its view follow every change of the message, the
// preview status, the failure paths, the close button and the line-break item.
#include "browser/html_view.h"
#include "browser/message_preview.h"
#include "browser/message_tab.h"
#include "browser/site_browser_tab.h"
#include "editor/highlighting_memo.h"
#include "platform/app_paths.h"
#include "platform/codepage.h"

#include "file_bytes.h"
#include "page_probe.h"
#include "scripted_prompts.h"
#include "test_main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSyntaxHighlighter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

using namespace testsupport;

namespace {

using pageprobe::scrolledTo;
using pageprobe::shownText;

// Builds the Message tab, either alone or through Fixture next to a line edit and a site browser
// tab attached to its preview. Each test edits the tab's memo and then checks the preview file's
// bytes, the preview caption, the error prompts and what the preview engine shows. Edits of the
// memo text rewrite the preview file and navigate the preview to it, and the attached browser tab
// mirrors that address. Prompts are scripted, so error boxes are recorded in their errors list
// instead of shown. init clears the test object's own prompts before each test.
constexpr int LoadTimeout = 30000;

// Types the text key by key, as the keyboard would (Cyrillic included).
void typeText(QWidget *widget, const QString &text)
{
    // Each character is sent as a press and a release with Qt::Key_unknown and the character as
    // the event text, so the widget inserts it from the text alone.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Colours every line, as the text area's highlighting does.
class Colouring : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    // Formats each whole block, so rehighlight changes the document's formatting on every line
    // without touching its text.
    void highlightBlock(const QString &text) override { setFormat(0, int(text.size()), Qt::red); }
};

// Everything the Message tab works with, as the main window puts it together.
struct Fixture
{
    ScriptedPrompts prompts;
    // Parent of every widget below, so they are all destroyed with it.
    QWidget window;
    MessageTab *tab;
    SiteBrowserTab *browser;
    // A focus target outside the tab, for checking what happens while the memo lacks focus.
    QLineEdit *elsewhere;

    // Lays the widgets out as the main window does and attaches the preview to the browser tab, so
    // the browser's address follows the preview.
    Fixture()
    {
        auto *layout = new QVBoxLayout(&window);
        elsewhere = new QLineEdit(&window);
        tab = new MessageTab(prompts, &window);
        browser = new SiteBrowserTab(prompts, &window);
        layout->addWidget(elsewhere);
        layout->addWidget(tab);
        layout->addWidget(browser);
        browser->attachMessagePreview(tab);
        window.resize(800, 900);
    }
    // Returns the preview's engine, creating it if needed; a test that calls this before editing
    // has its engine from the start.
    QWebEngineView *view() const { return tab->preview()->createWebView(); }
    QComboBox *addressBox() const
    {
        // Found by object name inside the browser tab.
        return browser->findChild<QComboBox *>(QStringLiteral("IEAddress1"));
    }
};

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    // Counts paint events without consuming them, so painting goes on as usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

// Shares one temporary directory and one set of scripted prompts across its tests. Tests that need
// the main window's parts build a Fixture, which has prompts of its own.
class TestMessageTab : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A tab given no setPreviewFile call uses apppaths::messagePreviewFile, checked here
        // before any test changes a tab's path.
        QVERIFY(m_dir.isValid());
        // The preview goes to the per-user cache, never a shared folder.
        MessageTab tab(m_prompts);
        QCOMPARE(tab.previewFile(), apppaths::messagePreviewFile());
        QVERIFY(tab.previewFile().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
        QVERIFY(tab.previewFile().endsWith(QStringLiteral("/Temp.html")));
    }

    // Clears recorded errors so that each test starts with none.
    void init() { m_prompts = {}; }

    // Typing key by key must leave a file holding the converted page in code page 1251 and a view
    // showing it decoded correctly. The caption must stay ok throughout.
    void typingWritesPageAndShowsIt()
    {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QSignalSpy finished(f.view(), &QWebEngineView::loadFinished);
        QCOMPARE(f.tab->previewCaption(), MessageTab::captionOk());

        // The text mixes caret-delimited tag words with Cyrillic words; the expected bytes below
        // hold the bolder, br and center tags in converted form.
        typeText(f.tab->memo(), QStringLiteral("^bolder^Жирный^br^^center^Центр"));

        // The file holds the converted page in code page 1251, CR LF after every line.
        const QByteArray expected = "<html>\r\n<head><title>Message</title></head>\r\n<body>\r\n"
                                    "<b>\xC6\xE8\xF0\xED\xFB\xE9<br><p align=\"center\">"
                                    "\xD6\xE5\xED\xF2\xF0\r\n</body>\r\n</html>\r\n";
        QCOMPARE(readFile(f.tab->previewFile()), expected);
        QCOMPARE(f.tab->previewCaption(), MessageTab::captionOk());

        // The view shows it in readable Cyrillic, and the Browser tab shows its address.
        const QString address = QUrl::fromLocalFile(f.tab->previewFile()).toString();
        // Waits for a successful load and a matching browser address together, since loads from
        // earlier keystrokes may still be finishing.
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() && finished.last().at(0).toBool() &&
                                     f.browser->addressText() == address,
                                 LoadTimeout);
        // The line break and the new paragraph show as breaks of the page's text.
        QTRY_COMPARE_WITH_TIMEOUT(shownText(f.view()->page()), QStringLiteral("Жирный\n\n\nЦентр"),
                                  LoadTimeout);
        QCOMPARE(f.addressBox()->currentText(), address);
        // The title comes from the fixed head written into every page.
        QCOMPARE(f.view()->title(), QStringLiteral("Message"));
    }

    // Body bytes for three messages. Empty text gives no body line at all, and line feeds become
    // CR LF with no extra line after a final one. Unknown tags, and tags in a different case, are
    // written as typed.
    void previewFileOfEachMessage_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("body"); // between the three head and two tail lines
        QTest::newRow("deleted to nothing") << QString() << QByteArray();
        QTest::newRow("lines") << QStringLiteral("one\ntwo^hr^\n")
                               << QByteArray("one\r\ntwo<hr>\r\n");
        QTest::newRow("unconverted tags stay")
            << QStringLiteral("^url^a^b^ ^Bolder^") << QByteArray("^url^a^b^ ^Bolder^\r\n");
    }

    // Setting other text first makes the final setPlainText a real change even when its text is
    // empty, so each row rewrites the file.
    void previewFileOfEachMessage()
    {
        QFETCH(QString, message);
        QFETCH(QByteArray, body);
        MessageTab tab(m_prompts);
        tab.setPreviewFile(m_dir.filePath(QStringLiteral("each.html")));
        tab.memo()->setPlainText(QStringLiteral("something before"));
        tab.memo()->setPlainText(message);
        QCOMPARE(readFile(tab.previewFile()),
                 "<html>\r\n<head><title>Message</title></head>\r\n<body>\r\n" + body +
                     "</body>\r\n</html>\r\n");
    }

    // With the panel hidden, edits must still write the file and report one navigation, and the
    // browser's address must follow.
    void hiddenPanelStillFollows()
    {
        Fixture f;
        f.tab->setPreviewVisible(false);
        f.window.show();
        QSignalSpy before(f.tab->preview(), &HtmlView::OnBeforeNavigate2);
        f.tab->memo()->setPlainText(QStringLiteral("^italic^hidden"));
        QVERIFY(readFile(f.tab->previewFile()).contains("<i>hidden"));
        QCOMPARE(before.count(), 1);
        QCOMPARE(f.browser->addressText(), QUrl::fromLocalFile(f.tab->previewFile()).toString());
        // A hidden preview starts no web engine; shown, it shows what was typed meanwhile.
        QTest::qWait(100);
        QVERIFY(!f.tab->preview()->webView());
        // Showing the panel creates the engine, which loads the stored address without reporting
        // it again.
        f.tab->setPreviewVisible(true);
        QTRY_VERIFY(f.tab->preview()->webView());
        QTRY_COMPARE_WITH_TIMEOUT(shownText(f.tab->preview()->webView()->page()),
                                  QStringLiteral("hidden"), LoadTimeout);
        QCOMPARE(before.count(), 1);
    }

    // Messages chosen to stress splitting: runs of breaks, CR, LF and CR LF mixes, tags next to
    // breaks, a long line with no break, and a final break.
    void pageWrittenInPiecesIsTheSameBytes_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("only line feeds") << QByteArray(37, '\n');
        QTest::newRow("mixed breaks") << QByteArray("a\r\nb\rc\n\r\n\r\rd\n\n");
        QTest::newRow("tags around breaks")
            << QByteArray("^br^\n^hr^^bolder^\r\n^center^x^\n^italic^^\n^left^");
        QTest::newRow("long line, no break")
            << QByteArray("^bolder^\xCF\xF0\xE8\xE2\xE5\xF2 ^br^ ^url^x^y^ ").repeated(9);
        QTest::newRow("final break") << QByteArray("one\n\xC6^hr^\n");
    }

    // Writing the page in pieces of each size must give exactly the bytes pageBytes gives for the
    // whole message decoded from code page 1251. A piece boundary therefore must not change any
    // line break, tag or character. At 1 << 20, every message here fits in one piece.
    void pageWrittenInPiecesIsTheSameBytes()
    {
        QFETCH(QByteArray, message);
        const QByteArray whole = messagepreview::pageBytes(cp1251::decode(message));
        for (const qsizetype pieceSize : {1, 2, 3, 5, 16, 1 << 20}) {
            QByteArray pieces;
            messagepreview::writePageBytes(
                message, [&](const QByteArray &piece) { pieces += piece; }, pieceSize);
            QCOMPARE(pieces, whole);
        }
    }

    // An address check that refuses everything makes the preview's Navigate refuse. The tab marks
    // this in its caption, keeps the text and still writes the file.
    void refusedNavigateMarksCaptionUntilNextChange()
    {
        Fixture f;
        f.tab->setPreviewFile(m_dir.filePath(QStringLiteral("refused.html")));
        f.tab->preview()->setAddressCheck([](const QUrl &) { return false; });
        f.tab->memo()->setPlainText(QStringLiteral("first"));
        QCOMPARE(f.tab->previewCaption(), MessageTab::captionRefused());
        // Only the caption tells: no message box, and the file is written all the same.
        QVERIFY(f.prompts.errors.isEmpty());
        QVERIFY(readFile(f.tab->previewFile()).contains("first"));
        QCOMPARE(f.tab->memo()->toPlainText(), QStringLiteral("first"));

        // With the check cleared, the next text change brings the caption back to ok.
        f.tab->preview()->setAddressCheck({});
        f.tab->memo()->appendPlainText(QStringLiteral("second"));
        QCOMPARE(f.tab->previewCaption(), MessageTab::captionOk());
    }

    // Runs three steps in order: a good write and load, a refused navigation, then a preview path
    // occupied by a folder.
    void unwritableFileShowsErrorAndKeepsView()
    {
        Fixture f;
        f.tab->setPreviewFile(m_dir.filePath(QStringLiteral("good.html")));
        QSignalSpy before(f.tab->preview(), &HtmlView::OnBeforeNavigate2);
        f.tab->memo()->setPlainText(QStringLiteral("kept"));
        // Waits for the first report, so the later count check compares against a settled value.
        QTRY_COMPARE_WITH_TIMEOUT(before.count(), 1, LoadTimeout);

        f.tab->preview()->setAddressCheck([](const QUrl &) { return false; });
        f.tab->memo()->setPlainText(QStringLiteral("refused"));
        QCOMPARE(f.tab->previewCaption(), MessageTab::captionRefused());
        f.tab->preview()->setAddressCheck({});

        // A folder where the file should be: it cannot be created.
        const QString blocked = m_dir.filePath(QStringLiteral("blocked.html"));
        QVERIFY(QDir().mkdir(blocked));
        f.tab->setPreviewFile(blocked);
        f.tab->memo()->setPlainText(QStringLiteral("not written"));

        // Exactly one error prompt for the failed write.
        QCOMPARE(f.prompts.errors.size(), 1);
        // Redrawing the highlighting is no change of the text: no second error box.
        Colouring colouring(f.tab->memo()->document());
        colouring.rehighlight();
        QCOMPARE(f.prompts.errors.size(), 1);
        // The message names the path in quotes and ends with a full stop; the failure message is
        // printed if the check fails.
        QVERIFY2(f.prompts.errors.last().startsWith("Cannot create file \"" + blocked + "\"."),
                 qPrintable(f.prompts.errors.last()));
        QVERIFY(f.prompts.errors.last().endsWith(u'.'));
        // The failed write sets the caption back to ok, although it showed refused before this
        // edit, and the text is kept.
        QCOMPARE(f.tab->previewCaption(), MessageTab::captionOk());
        QCOMPARE(f.tab->memo()->toPlainText(), QStringLiteral("not written"));
        QTest::qWait(300);
        QCOMPARE(before.count(), 1); // the view keeps its last page
        // The folder stays in place; the write does not replace it.
        QVERIFY(QFileInfo(blocked).isDir());
    }

    // A script element typed into the message must not run. The title stays the fixed one, and
    // only the text after the script shows.
    void scriptInMessageDoesNotRun()
    {
        Fixture f;
        f.window.show();
        QSignalSpy finished(f.view(), &QWebEngineView::loadFinished);
        f.tab->memo()->setPlainText(
            QStringLiteral("<script>document.title='X'</script><i>after</i>"));
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), LoadTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(shownText(f.view()->page()), QStringLiteral("after"),
                                  LoadTimeout);
        QTest::qWait(300);
        QCOMPARE(f.view()->title(), QStringLiteral("Message"));
    }

    // The close button, found by its object name, must hide the panel, emit previewClosed once and
    // untick the bound action. Triggering the action afterwards toggles the panel both ways.
    void closeButtonHidesPanelAndClearsTick()
    {
        MessageTab tab(m_prompts);
        QAction tick(QStringLiteral("Панель предпросмотра"));
        tab.bindPreviewAction(&tick);
        // Binding ticks the action to match the panel, which is visible from the start.
        QVERIFY(tick.isChecked());
        QVERIFY(tab.isPreviewVisible());

        QSignalSpy closed(&tab, &MessageTab::previewClosed);
        auto *close = tab.findChild<QToolButton *>(QStringLiteral("sSpeedButton1"));
        QVERIFY(close);
        QCOMPARE(close->toolTip(), QStringLiteral("Закрыть предпросмотр"));
        close->click();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!tab.isPreviewVisible());
        QVERIFY(!tick.isChecked());

        tick.trigger();
        QVERIFY(tick.isChecked());
        QVERIFY(tab.isPreviewVisible());
        tick.trigger();
        QVERIFY(!tab.isPreviewVisible());
    }

    // The line-break item inserts its tag at the memo's cursor only while the memo has focus.
    void lineBreakOnlyWhileTextAreaHasFocus()
    {
        Fixture f;
        f.tab->setPreviewFile(m_dir.filePath(QStringLiteral("br.html")));
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        TMemo *memo = f.tab->memo();
        memo->setPlainText(QStringLiteral("ab"));
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(1);
        memo->setTextCursor(cursor);
        auto *lineBreak = f.tab->contextMenu()->findChild<QAction *>(QStringLiteral("mbr1"));
        QVERIFY(lineBreak);

        f.elsewhere->setFocus();
        QTRY_VERIFY(f.elsewhere->hasFocus());
        lineBreak->trigger();
        // Ctrl+Return sent to the other widget must leave both the memo and the line edit
        // unchanged.
        QTest::keyClick(f.elsewhere, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText(), QStringLiteral("ab"));
        QVERIFY(f.elsewhere->text().isEmpty());

        memo->setFocus();
        QTRY_VERIFY(memo->hasFocus());
        lineBreak->trigger();
        // Inserted at cursor position 1, between a and b.
        QCOMPARE(memo->toPlainText(), QStringLiteral("a^br^b"));
    }

    // The delete item removes the selection, positions 3 to 7, which is " two", and leaves the
    // clipboard alone. The preview file is rewritten with the text that is left.
    void deleteItemLeavesClipboardAlone()
    {
        MessageTab tab(m_prompts);
        tab.setPreviewFile(m_dir.filePath(QStringLiteral("delete.html")));
        QApplication::clipboard()->setText(QStringLiteral("keep"));
        tab.memo()->setPlainText(QStringLiteral("one two"));
        QTextCursor cursor = tab.memo()->textCursor();
        cursor.setPosition(3);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        tab.memo()->setTextCursor(cursor);
        tab.contextMenu()->findChild<QAction *>(QStringLiteral("mdelete1"))->trigger();
        QCOMPARE(tab.memo()->toPlainText(), QStringLiteral("one"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("keep"));
        QVERIFY(readFile(tab.previewFile()).contains("\r\none\r\n"));
    }

    void releasingF4RepaintsTextArea()
    {
        MessageTab tab(m_prompts);
        tab.setPreviewFile(m_dir.filePath(QStringLiteral("f4.html")));
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        // Lets the paints caused by showing settle before counting starts.
        QTest::qWait(100);
        PaintCounter counter;
        tab.memo()->viewport()->installEventFilter(&counter);
        QTest::keyRelease(tab.memo(), Qt::Key_F5);
        QTest::qWait(100);
        // Releasing F5 must cause no repaint of the memo's viewport, while releasing F4 must cause
        // one.
        QCOMPARE(counter.paints, 0);
        QTest::keyRelease(tab.memo(), Qt::Key_F4);
        QTRY_VERIFY(counter.paints > 0);
    }

    // Each row pairs a message with the code page 1251 bytes it must be written as.
    void shortCyrillicShowsInItsCodePage_data()
    {
        // Pages this short make the engine guess their code page; the guess must not win.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Да") << QStringLiteral("Да") << QByteArray("\xC4\xE0");
        QTest::newRow("Я") << QStringLiteral("Я") << QByteArray("\xDF");
        QTest::newRow("П") << QStringLiteral("П") << QByteArray("\xCF");
        QTest::newRow("mixed") << QStringLiteral("Hello, Да!") << QByteArray("Hello, \xC4\xE0!");
    }

    // The file must hold exactly those bytes as its single body line, and the view must show the
    // original text.
    void shortCyrillicShowsInItsCodePage()
    {
        QFETCH(QString, message);
        QFETCH(QByteArray, bytes);
        Fixture f;
        f.window.show();
        QSignalSpy finished(f.view(), &QWebEngineView::loadFinished);
        f.tab->memo()->setPlainText(message);
        QCOMPARE(readFile(f.tab->previewFile()),
                 "<html>\r\n<head><title>Message</title></head>\r\n<body>\r\n" + bytes +
                     "\r\n</body>\r\n</html>\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), LoadTimeout);
        // Shorter than LoadTimeout: a load has already finished, so a wrong guess of the code page
        // would show here quickly.
        QTRY_COMPARE_WITH_TIMEOUT(shownText(f.view()->page()), message, 3000);
        QCOMPARE(f.browser->addressText(), QUrl::fromLocalFile(f.tab->previewFile()).toString());
    }

    // Scrolls the preview to five sixths of the page, then types 48 keys with varied pauses. After
    // each round of 12 keys, the newest text must show and the offset must be back exactly where
    // it was.
    void fastTypingKeepsScrollPosition()
    {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QStringList lines;
        for (int i = 1; i <= 60; ++i)
            lines << QStringLiteral("line %1^br^").arg(i);
        QSignalSpy finished(f.view(), &QWebEngineView::loadFinished);
        f.tab->memo()->setPlainText(lines.join(u'\n'));
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), LoadTimeout);
        QWebEnginePage *page = f.view()->page();
        page->runJavaScript(
            QStringLiteral("window.scrollTo(0, document.body.scrollHeight * 5 / 6);"),
            QWebEngineScript::ApplicationWorld);
        // Waits until the page has scrolled past 300 pixels, then records the exact offset and
        // waits for the engine to report it too.
        QTRY_VERIFY_WITH_TIMEOUT(scrolledTo(page) > 300, LoadTimeout);
        const qreal at = scrolledTo(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->scrollPosition().y(), at, LoadTimeout);

        // Keys at the pace of a fast typist and faster, each one a new page.
        QTextCursor end = f.tab->memo()->textCursor();
        end.movePosition(QTextCursor::End);
        f.tab->memo()->setTextCursor(end);
        QString typed;
        for (int round = 0; round < 4; ++round) {
            for (int pause : {150, 170, 200, 160, 0, 30, 80, 150, 10, 190, 120, 60}) {
                // Keys cycle through the lowercase letters, a for the first, b for the second and
                // so on, so the expected tail of the text is known.
                const QString key(QChar(char16_t(u'a' + typed.size() % 26)));
                typeText(f.tab->memo(), key);
                typed += key;
                QTest::qWait(pause);
            }
            // The newest text is shown, at the place the reader left.
            QTRY_VERIFY_WITH_TIMEOUT(shownText(page).endsWith(typed), LoadTimeout);
            // A further pause, so a restore that lands late is still caught by the exact
            // comparison.
            QTest::qWait(200);
            QCOMPARE(scrolledTo(page), at);
        }
    }

    // Each row is a meta refresh: reload at once, go to another local page at once, or go there
    // after one second.
    void previewNeverNavigatesByItself_data()
    {
        QTest::addColumn<QString>("message"); // %1: the address of another local page
        QTest::newRow("refresh in place")
            << QStringLiteral("<meta http-equiv=\"refresh\" content=\"0\">");
        QTest::newRow("refresh elsewhere")
            << QStringLiteral("<meta http-equiv=\"refresh\" content=\"0;url=%1\">");
        QTest::newRow("redirect after a second")
            << QStringLiteral("<meta http-equiv=\"refresh\" content=\"1;url=%1\">");
    }

    // Whatever the refresh asks for, the preview must load its own page once and stay there, with
    // one report and matching addresses.
    void previewNeverNavigatesByItself()
    {
        QFETCH(QString, message);
        const QString other = m_dir.filePath(QStringLiteral("elsewhere.html"));
        QVERIFY(writeFile(other, "<html><body>elsewhere</body></html>"));

        Fixture f;
        f.window.show();
        QSignalSpy finished(f.view(), &QWebEngineView::loadFinished);
        QSignalSpy before(f.tab->preview(), &HtmlView::OnBeforeNavigate2);
        f.tab->memo()->setPlainText(
            QString(message).replace(QStringLiteral("%1"), QUrl::fromLocalFile(other).toString()) +
            QStringLiteral("here"));
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), LoadTimeout);
        // Two seconds covers the one-second refresh with time to spare.
        QTest::qWait(2000);
        // The refused refresh may be reported as a load that ends at once; it never loads anything.
        QVERIFY2(finished.count() <= 2, qPrintable(QString::number(finished.count())));
        // Of the loads reported, exactly one may succeed.
        QCOMPARE(std::count_if(finished.cbegin(), finished.cend(),
                               [](const QList<QVariant> &args) { return args.at(0).toBool(); }),
                 1);
        QCOMPARE(before.count(), 1);
        QCOMPARE(shownText(f.view()->page()), QStringLiteral("here"));
        const QString address = QUrl::fromLocalFile(f.tab->previewFile()).toString();
        QCOMPARE(f.browser->addressText(), address);
        QCOMPARE(f.view()->url().toString(), address);
    }

    // A symbolic link at the preview path must be replaced by a real file holding the page. The
    // linked file's content must be left as it was.
    void plantedLinkIsReplacedNotFollowed()
    {
        const QString victim = m_dir.filePath(QStringLiteral("victim.txt"));
        QVERIFY(writeFile(victim, "precious"));
        MessageTab tab(m_prompts);
        // Uses the default preview path, so any file already there is removed first and the folder
        // is created if it is missing.
        QFile::remove(tab.previewFile());
        QDir().mkpath(QFileInfo(tab.previewFile()).absolutePath());
        QVERIFY(QFile::link(victim, tab.previewFile()));
        typeText(tab.memo(), QStringLiteral("x"));
        QCOMPARE(readFile(victim), QByteArray("precious"));
        QVERIFY(!QFileInfo(tab.previewFile()).isSymLink());
        QVERIFY(readFile(tab.previewFile()).contains("x\r\n</body>"));
    }

private:
    QTemporaryDir m_dir;
    // Used by tabs built without a Fixture; cleared by init.
    ScriptedPrompts m_prompts;
};

RR_TEST_MAIN(TestMessageTab)

#include "tst_message_tab.moc"
