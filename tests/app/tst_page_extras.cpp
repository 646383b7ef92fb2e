// The additions for pages in the main window: broken tags underlined and counted in both text
// areas, the problem list and F8, the one-line length, the site view and its export, and the
// specified menus unchanged before the new items.
#include "app_test_main.h"

#include "../platform/write_failure.h"

#include "app/main_window.h"
#include "app/menu_layout.h"
#include "app/site_view_export.h"
#include "app/tag_problems.h"
#include "browser/message_preview.h"
#include "browser/message_tab.h"
#include "browser/site_view_panel.h"
#include "editor/finish_window.h"
#include "editor/highlighting_memo.h"
#include "editor/tag_checker.h"
#include "editor/underline_layer.h"
#include "markup/site_view.h"
#include "scripted_prompts.h"

#include "text_area.h"

#include <QAction>
#include <QClipboard>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using testsupport::type;

namespace {

// Builds the path in the current directory and returns it whatever happens, but writes the
// widget's picture there only when RR_SAVE_GRABS is set, so ordinary runs leave no files behind.
QString saveGrab(QWidget *widget, const QString &name)
{
    const QString path = QDir::current().filePath(name);
    if (qEnvironmentVariableIsSet("RR_SAVE_GRABS"))
        widget->grab().save(path);
    return path;
}

} // namespace

class TstPageExtras : public QObject
{
    Q_OBJECT

private:
    // cleanupTestCase requires this list to be empty at the end; exportFailureNamesTheFile swaps
    // it out for its own run and puts the earlier entries back afterwards.
    ScriptedPrompts m_prompts; // the errors no test expects stay here
    // One window serves every test function, so its text, current tab and dock state carry from
    // one test to the next; this is why tests switch back to the editor page before they end.
    TForm1 *m_form = nullptr;
    // Both accessors dereference m_form, so they are only valid after initTestCase has created the
    // window.
    TagProblems *tagProblems() const { return m_form->tagProblems(); }
    SiteViewExport *siteViewExport() const { return m_form->siteViewExport(); }

private slots:
    // The window is shown and waited on until exposed because later tests check visibility, widget
    // heights and label geometry, which mean nothing for a hidden window.
    void initTestCase()
    {
        m_form = new TForm1(&m_prompts);
        m_form->resize(900, 600);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
        QVERIFY(tagProblems());
        QVERIFY(siteViewExport());
    }

    // The window is deleted before the check, so any error prompted while it is torn down is also
    // counted.
    void cleanupTestCase()
    {
        delete m_form;
        QVERIFY2(m_prompts.errors.isEmpty(), qPrintable(m_prompts.errors.join(u'\n')));
    }

    // A row's menu is the last Menu or Submenu row seen before it, so items in a submenu are filed
    // under the submenu's name rather than its parent's.
    void specifiedMenusComeFirst()
    {
        // Each menu starts with exactly its specified items; the new ones follow them (but
        // Повторить, which belongs right after Отменить).
        const QHash<QString, QStringList> added = {
            {u"file1"_s, {u"ExportHtml1"_s}},
            {u"edit1"_s, {u"NextProblem1"_s, u"PreviousProblem1"_s}},
            {u"settings1"_s,
             {u"SiteView1"_s, u"TagProblems1"_s, u"Spelling1"_s, u"ZoomIn1"_s, u"ZoomOut1"_s,
              u"ZoomReset1"_s, u"LineNumbers1"_s, u"CurrentLine1"_s}},
        };
        // Stays empty until the first Menu row; any Item before that would be filed under the
        // empty key.
        QString menu;
        QHash<QString, QStringList> items;
        for (const menulayout::Row &row : menulayout::mainMenu()) {
            if (row.kind == menulayout::Kind::Menu || row.kind == menulayout::Kind::Submenu)
                menu = QString::fromLatin1(row.name);
            else if (row.kind == menulayout::Kind::Item)
                items[menu].append(QString::fromLatin1(row.name));
        }
        // Each menu's tail must equal its added list exactly, in order; for edit1 the last two
        // names must be NextProblem1 and then PreviousProblem1.
        for (auto it = added.begin(); it != added.end(); ++it) {
            const QStringList &names = items.value(it.key());
            QCOMPARE(names.mid(names.size() - it.value().size()), it.value());
        }
        // The offsets skip the added items to reach the last specified one. file1 has 1 added
        // item, so the item at size - 2 must be close1. edit1 has 2, so size - 3 is refresh1.
        // settings1 has 8, so size - 9 is options1.
        QCOMPARE(items.value(u"file1"_s).value(items.value(u"file1"_s).size() - 2), u"close1"_s);
        QCOMPARE(items.value(u"edit1"_s).value(items.value(u"edit1"_s).size() - 3), u"refresh1"_s);
        QCOMPARE(items.value(u"settings1"_s).value(items.value(u"settings1"_s).size() - 9),
                 u"options1"_s);
        QCOMPARE(m_form->actions().NextProblem1->shortcut(), QKeySequence(Qt::Key_F8));
        // The site view starts off, and siteViewFollowsThePage relies on this: its first trigger
        // must show the panel.
        QCOMPARE(m_form->actions().SiteView1->isChecked(), false);
    }

    // Each test that uses these rows runs once on the editor page (false) and once on the message
    // page (true).
    void problemsInBothTextAreas_data()
    {
        QTest::addColumn<bool>("message");
        QTest::newRow("page") << false;
        QTest::newRow("message") << true;
    }

    void problemsInBothTextAreas()
    {
        QFETCH(bool, message);
        m_form->pageControl()->setCurrentWidget(message ? m_form->messagePage()
                                                        : m_form->editorPage());
        TMemo *memo = m_form->activeMemo();
        type(memo, u"^bolder^ok ^bolde^\n^url^http://x^\n^u:^ ^r1x^"_s);
        TagChecker *checker = tagProblems()->checkerOf(memo);
        QVERIFY(checker);
        // QTRY is needed because typing only schedules a check; the count reaches 4 some time
        // after type() returns.
        QTRY_COMPARE(checker->count(), 4);
        const QList<TagChecker::Problem> problems = checker->problems();
        QCOMPARE(problems.first().line, 1);
        QCOMPARE(problems.first().column, 12);
        QCOMPARE(problems.first().message, u"неизвестный тег ^bolde^"_s);
        QCOMPARE(problems.last().line, 3);
        QCOMPARE(problems.last().column, 8);
        QCOMPARE(tagProblems()->problemCountLabel()->text(), u"Ошибок в тегах: 4"_s);
        // The specified highlighting colours are left alone: the underline is a layer over them.
        QCOMPARE(checker->layer(), UnderlineLayer::of(memo));
        saveGrab(m_form, message ? u"problems-message.png"_s : u"problems-page.png"_s);
        // Clearing the text and waiting for zero leaves the checker and the label empty for the
        // next data row and for later tests.
        type(memo, QString());
        QTRY_COMPARE(checker->count(), 0);
        QCOMPARE(tagProblems()->problemCountLabel()->text(), u"Ошибок в тегах: 0"_s);
        m_form->pageControl()->setCurrentWidget(m_form->editorPage());
    }

    // checkNow runs the pending check at once, so the count of 3 can be compared without waiting,
    // before the preview file is read.
    void messagePreviewBytesUnchanged()
    {
        // The checker underlines the message; the preview file is still exactly the conversion's.
        m_form->pageControl()->setCurrentWidget(m_form->messagePage());
        const QString message = u"^bolder^Привет ^bolde^ ^url^x^\n^center^^u:^"_s;
        type(m_form->memo2(), message);
        tagProblems()->checkerOf(m_form->memo2())->checkNow();
        QCOMPARE(tagProblems()->checkerOf(m_form->memo2())->count(), 3);
        QFile preview(m_form->messageTab()->previewFile());
        QVERIFY(preview.open(QIODevice::ReadOnly));
        // The preview file must match messagepreview::pageBytes byte for byte, so underline marks
        // must never reach the converted output.
        QCOMPARE(preview.readAll(), messagepreview::pageBytes(message));
        m_form->pageControl()->setCurrentWidget(m_form->editorPage());
    }

    // Reuses the page and message rows of problemsInBothTextAreas.
    void pastedLinesAreAllChecked_data() { problemsInBothTextAreas_data(); }

    void pastedLinesAreAllChecked()
    {
        // Three lines pasted with Ctrl+V into an empty text area: the broken tag on the second is
        // underlined, counted and found by F8.
        QFETCH(bool, message);
        m_form->pageControl()->setCurrentWidget(message ? m_form->messagePage()
                                                        : m_form->editorPage());
        TMemo *memo = m_form->activeMemo();
        TagChecker *checker = tagProblems()->checkerOf(memo);
        // The area is emptied and checked at once so no problems left by an earlier test or row
        // remain before the paste.
        type(memo, QString());
        checker->checkNow();
        memo->setFocus();
        QGuiApplication::clipboard()->setText(u"^bolder^раз\n два ^bolde^\nтри"_s);
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(memo->text(), u"^bolder^раз\n два ^bolde^\nтри"_s);
        QTRY_COMPARE(tagProblems()->problemCountLabel()->text(), u"Ошибок в тегах: 1"_s);
        memo->moveCursor(QTextCursor::Start);
        m_form->actions().NextProblem1->trigger();
        QCOMPARE(memo->textCursor().selectedText(), u"^bolde^"_s);
        m_form->pageControl()->setCurrentWidget(m_form->editorPage());
    }

    void problemsFollowEditsAfterPause()
    {
        TMemo *memo = m_form->memoGen();
        TagChecker *checker = tagProblems()->checkerOf(memo);
        type(memo, u"line one\n^bolde^ here\nlast ^u:^"_s);
        checker->checkNow();
        QCOMPARE(checker->count(), 2);
        // Typing above moves the marks; fixing a tag drops its mark after the pause.
        QTextCursor cursor(memo->document());
        cursor.insertText(u"new first line\n"_s);
        QCOMPARE(checker->problems().first().line, 3);
        // Block 2 (0-based) is now "^bolde^ here". Offset 6 falls before its closing '^', so
        // inserting 'r' there turns ^bolde^ into ^bolder^.
        cursor.setPosition(memo->document()->findBlockByNumber(2).position() + 6);
        cursor.insertText(u"r"_s); // ^bolder^
        QVERIFY(checker->isPending());
        QTRY_COMPARE(checker->count(), 1);
        QCOMPARE(checker->problems().first().line, 4);
    }

    // Three one-letter broken tags: ^a^ and ^b^ on paragraph 1 and ^c^ on paragraph 2. The list's
    // third row therefore reads paragraph 2, column 1.
    void listAndF8MoveTheCaret()
    {
        TMemo *memo = m_form->memoGen();
        type(memo, u"^a^ text ^b^\n^c^"_s);
        tagProblems()->checkerOf(memo)->checkNow();
        m_form->actions().TagProblems1->trigger();
        QTRY_VERIFY(tagProblems()->problemsDock()->isVisible());
        QTreeWidget *list = tagProblems()->problemsList();
        QTRY_COMPARE(list->topLevelItemCount(), 3);
        QCOMPARE(list->topLevelItem(2)->text(0), u"2"_s);
        QCOMPARE(list->topLevelItem(2)->text(1), u"1"_s);
        // The signal is emitted directly, not through a mouse click; the list's handler alone must
        // select the problem's text in the area.
        emit list->itemClicked(list->topLevelItem(1), 0);
        QCOMPARE(memo->textCursor().selectedText(), u"^b^"_s);

        QTextCursor start(memo->document());
        memo->setTextCursor(start);
        QCOMPARE(memo->textCursor().position(), 0);
        // The next and previous actions work on the active text area, so this makes sure the caret
        // just set is in the area they will search.
        QCOMPARE(m_form->activeMemo(), memo);
        m_form->actions().NextProblem1->trigger(); // one right at the caret counts
        QCOMPARE(memo->textCursor().selectedText(), u"^a^"_s);
        m_form->actions().NextProblem1->trigger();
        QCOMPARE(memo->textCursor().selectedText(), u"^b^"_s);
        m_form->actions().NextProblem1->trigger();
        QCOMPARE(memo->textCursor().selectedText(), u"^c^"_s);
        m_form->actions().NextProblem1->trigger(); // round to the first
        QCOMPARE(memo->textCursor().selectedText(), u"^a^"_s);
        m_form->actions().PreviousProblem1->trigger(); // round to the last
        QCOMPARE(memo->textCursor().selectedText(), u"^c^"_s);
        m_form->actions().PreviousProblem1->trigger();
        QCOMPARE(memo->textCursor().selectedText(), u"^b^"_s);
        saveGrab(m_form, u"problems-list.png"_s);
        // TagProblems1 toggles the dock: the first trigger showed it and this second one hides it
        // again.
        m_form->actions().TagProblems1->trigger();
        QTRY_VERIFY(!tagProblems()->problemsDock()->isVisible());
    }

    // "слово " repeated 200 times makes a 1200-character first paragraph, which wraps in the
    // 900-pixel window. The broken tag is then in paragraph 2 but on a later displayed line.
    void listRowMovesTheStatusBarPosition()
    {
        // A wrapped first paragraph: the problem's paragraph and its displayed line differ, and
        // the list says which it counts.
        TMemo *memo = m_form->memoGen();
        QVERIFY(memo->lineWrapMode() != QPlainTextEdit::NoWrap);
        type(memo, u"слово "_s.repeated(200) + u"\nтекст ^bolde^"_s);
        tagProblems()->checkerOf(memo)->checkNow();
        // setChecked is used rather than trigger so the dock is shown whatever state earlier tests
        // left the action in.
        m_form->actions().TagProblems1->setChecked(true);
        QTreeWidget *list = tagProblems()->problemsList();
        QTRY_COMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->headerItem()->text(0), u"Абзац"_s);
        QCOMPARE(list->topLevelItem(0)->text(0), u"2"_s);
        memo->moveCursor(QTextCursor::Start);
        // UpdatePosition is called by hand so the status panel shows the caret's new place before
        // the comparison.
        memo->UpdatePosition();
        QCOMPARE(m_form->statusPanel(1)->text(), u"1"_s);
        const QRect row = list->visualItemRect(list->topLevelItem(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(memo->textCursor().selectedText(), u"^bolde^"_s);
        QVERIFY(memo->CaretLine() > 1);
        QCOMPARE(m_form->statusPanel(1)->text(), QString::number(memo->CaretLine() + 1));
        QCOMPARE(m_form->statusPanel(2)->text(), QString::number(memo->CaretColumn()));
        saveGrab(m_form, u"problems-list-wrapped.png"_s);
        m_form->actions().TagProblems1->setChecked(false);
    }

    // The action records that the list is wanted; the dock's visibility follows the current tab,
    // and it is shown only on the two text-area tabs.
    void listShowsWithItsTabsOnly()
    {
        // The list belongs to the text areas: the Browser tab keeps its whole height, and the list
        // is back with the text areas' tabs.
        QTabWidget *tabs = m_form->pageControl();
        QAction *item = m_form->actions().TagProblems1;
        QDockWidget *dock = tagProblems()->problemsDock();
        tabs->setCurrentWidget(m_form->editorPage());
        item->setChecked(true);
        QTRY_VERIFY(dock->isVisible());
        // The editor page's height is measured while the dock takes part of the window, to compare
        // with the Browser tab's height once the dock is hidden.
        const int squeezed = m_form->editorPage()->height();
        tabs->setCurrentWidget(m_form->browserPage());
        QTRY_VERIFY(!dock->isVisible());
        // Taller by more than half the dock's height, so small layout differences between
        // platforms do not fail the check.
        QTRY_VERIFY(m_form->browserPage()->height() > squeezed + dock->height() / 2);
        QVERIFY(item->isChecked());
        saveGrab(m_form, u"problems-browser-tab.png"_s);
        tabs->setCurrentWidget(m_form->messagePage());
        QTRY_VERIFY(dock->isVisible());
        // Asked for on the Browser tab, the list comes with the page.
        item->setChecked(false);
        tabs->setCurrentWidget(m_form->browserPage());
        // Checking the action on the Browser tab switches to the editor page, so the list appears
        // with a text area rather than staying hidden.
        item->setChecked(true);
        QCOMPARE(tabs->currentWidget(), m_form->editorPage());
        QTRY_VERIFY(dock->isVisible());
        // Closed by the user, it stays closed on every tab.
        dock->close();
        QVERIFY(!item->isChecked());
        tabs->setCurrentWidget(m_form->messagePage());
        QVERIFY(!dock->isVisible());
        tabs->setCurrentWidget(m_form->editorPage());
    }

    // Line breaks are not counted: "ab\ncd\n" gives 2 + 2 = 4. Characters are counted, not bytes:
    // "Привет" has 6 and "мир" has 3, for 9. The six-digit row checks that the status panel widens
    // to fit the number.
    void oneLineLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("one line") << "abc" << 3;
        QTest::newRow("breaks do not count") << "ab\ncd\n" << 4;
        QTest::newRow("empty lines") << "\n\n\n" << 0;
        QTest::newRow("cyrillic") << "Привет\nмир" << 9;
        QTest::newRow("six digits") << QString(123456, u'a') << 123456;
    }

    void oneLineLength()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        TMemo *memo = m_form->memoGen();
        type(memo, text);
        QCOMPARE(TagProblems::oneLineLength(memo), length);
        QCOMPARE(tagProblems()->lengthLabel()->text(), u"Длина: %1"_s.arg(length));
        // The status panel grows to the number, and the panels beside it make room.
        QLabel *panel = tagProblems()->lengthLabel();
        // QTRY waits for the status bar to lay out again after the label text changes; the label
        // must then have its full hinted width and not overlap the problem count.
        QTRY_COMPARE(panel->width(), panel->sizeHint().width());
        QVERIFY(!panel->geometry().intersects(tagProblems()->problemCountLabel()->geometry()));
        // The Convert window shows the length of what it gives.
        auto *finish = m_form->findChild<TFinishF *>();
        if (!finish)
            finish = new TFinishF(m_form);
        // QString::remove changes the string in place, so the memo's text is copied first and the
        // newlines are removed from the copy.
        QString joined = memo->text();
        finish->setResult(joined.remove(u'\n'));
        QCOMPARE(finish->lengthLabel()->text(), u"Длина: %1"_s.arg(length));
        // The length stays clear of the OK button and readable.
        QVERIFY(!finish->lengthLabel()->geometry().intersects(
            finish->findChild<QWidget *>(u"Button1"_s)->geometry()));
        QVERIFY(finish->lengthLabel()->width() >= finish->lengthLabel()->sizeHint().width());
        saveGrab(finish, u"convert.png"_s);
    }

    // The panel is hidden at first and toggled by SiteView1; showing it must not leave the editor
    // page.
    void siteViewFollowsThePage()
    {
        TMemo *memo = m_form->memoGen();
        SiteViewPanel *panel = siteViewExport()->siteView();
        QVERIFY(!panel->isVisible());
        m_form->actions().SiteView1->trigger();
        QVERIFY(panel->isVisible());
        QCOMPARE(m_form->pageControl()->currentWidget(), m_form->editorPage());
        type(memo, u"^center^^bolder^Привет ^url^http://x.example^сайт^ <b>"_s);
        // The expected text shows the link built from ^url^ and the literal <b> written as
        // &lt;b&gt;. QTRY is needed because the panel updates after typing, not at once.
        QTRY_VERIFY(
            panel->shownHtml().contains(u"<a href=\"http://x.example\">сайт</a> &lt;b&gt;"_s));
        // The whole shown HTML must equal PageToSiteHtml with viewOptions(true), the same call
        // exportWritesTheSiteView compares the exported file against.
        QCOMPARE(panel->shownHtml(),
                 markup::PageToSiteHtml(memo->text(), SiteViewPanel::viewOptions(true)));
        // Pictures follow the option: off, their captions show in frames.
        type(memo, u"^jpg1234^кот^"_s);
        // With images off, a picture tag shows its caption in a pic-off span; turned back on, an
        // img element returns.
        siteViewExport()->setImagesEnabled(false);
        QTRY_VERIFY(panel->shownHtml().contains(u"<span class=\"pic-off\">кот</span>"_s));
        siteViewExport()->setImagesEnabled(true);
        QTRY_VERIFY(panel->shownHtml().contains(u"<img class=\"pic\""_s));
        saveGrab(m_form, u"site-view.png"_s);
        m_form->actions().SiteView1->trigger();
        QVERIFY(!panel->isVisible());
    }

    void exportWritesTheSiteView()
    {
        type(m_form->memoGen(), u"^italic^Привет <script>"_s);
        // The temporary directory and the exported file are deleted when this test function ends.
        QTemporaryDir dir;
        const QString path = dir.filePath(u"page.html"_s);
        QString error;
        QVERIFY(siteViewExport()->exportHtml(path, &error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is read back as UTF-8 and must equal the site view's HTML for the same text
        // exactly.
        QCOMPARE(
            QString::fromUtf8(file.readAll()),
            markup::PageToSiteHtml(u"^italic^Привет <script>"_s, SiteViewPanel::viewOptions(true)));
    }

    void exportFailureNamesTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("full");
        // The first row names a path inside folders that do not exist. The second row writes into
        // the temporary directory itself, with a file size limit active.
        QTest::newRow("missing folder") << "no/such/folder/page.html" << false;
        QTest::newRow("no room left") << "page.html" << true;
    }

    void exportFailureNamesTheFile()
    {
        // Through Файл › Экспорт в HTML, with the file dialog's choice given.
        QFETCH(QString, name);
        QFETCH(bool, full);
        // Repeating the tag and word 100 times makes the HTML larger than the limit set for the
        // full-disk row, so the write must fail partway.
        type(m_form->memoGen(), u"^bolder^Привет"_s.repeated(100));
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // The queued path is the answer the scripted file dialog gives to Экспорт в HTML.
        m_prompts.exportFiles << path;
        // Earlier errors are set aside, so exactly the errors from this export can be counted;
        // they are put back afterwards for cleanupTestCase's check.
        const QStringList before = std::exchange(m_prompts.errors, {});
        {
            // The limit lives only inside this block, so it is lifted before the checks and before
            // the temporary directory is removed.
            std::optional<testsupport::FileSizeLimit> limit;
            if (full) {
                limit.emplace(100);
                QVERIFY(limit->active());
            }
            m_form->actions().ExportHtml1->trigger();
        }
        const QStringList shown = std::exchange(m_prompts.errors, before);
        QCOMPARE(shown.size(), 1);
        // The single error must name the full path in «», and the directory must be empty
        // afterwards, so no partial file is left behind.
        QVERIFY2(shown.first().contains(u"«%1»"_s.arg(path)), qPrintable(shown.first()));
        QCOMPARE(testsupport::entries(dir.path()), QStringList());
    }

    void documentationPictures()
    {
        // Run by scripts/doc-pictures.sh under a private X server: the screen holds what the web
        // engine draws, which a widget grab does not.
        const QString folder = qEnvironmentVariable("RR_DOC_PICTURES");
        // Skipped unless RR_DOC_PICTURES names a folder and the platform is xcb, because the
        // pictures are grabbed from the screen.
        if (folder.isEmpty() || QGuiApplication::platformName() != u"xcb"_s)
            QSKIP("documentation pictures are made by scripts/doc-pictures.sh");
        // The window is hidden and shown again around the new geometry, then waited on until
        // exposed, so it is placed at the screen origin before grabbing.
        m_form->hide();
        m_form->setGeometry(0, 0, 1000, 560); // all of it on the screen
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
        // Each shot waits 1.5 seconds for the web engine to draw, then grabs the window's area
        // from the screen and fails if the picture cannot be saved.
        const auto shoot = [this](const QString &path) {
            QTest::qWait(1500);
            QVERIFY(m_form->screen()
                        ->grabWindow(m_form->winId(), 0, 0, m_form->width(), m_form->height())
                        .save(path));
        };
        m_form->pageControl()->setCurrentWidget(m_form->editorPage());
        type(m_form->memoGen(),
             u"^center^^bolder^Добро пожаловать!^n^^br^\n"
             "^left:#FFFFCC:#800000^Страница ^u:Scribel^ о котах.\n"
             "^italic^Смотрите ^url^http://wap.mirvale.example^сайт^ и ^r12^.^n^^hr^\n"
             "^run:Scroll:000080:left:80:FFFF00^Бегущая строка^\n"
             "^justify^Кот на рисунке: ^jpg1234^Мой кот^^br^\n"
             "^underline^Подчёркнуто^n^, ^line-throught^зачёркнуто^n^, ^overline^линия над^n^."_s);
        m_form->actions().SiteView1->setChecked(true);
        // Up to 10 seconds are allowed for the site view to produce any HTML before the first
        // picture.
        QTRY_VERIFY_WITH_TIMEOUT(!siteViewExport()->siteView()->shownHtml().isEmpty(), 10000);
        shoot(folder + u"/site-view.png"_s);
        m_form->actions().SiteView1->setChecked(false);

        // This page is full of broken tags, so the problem underlines and the list fill the second
        // picture.
        type(m_form->memoGen(), u"^center^^bolder^Мои ссылки\n"
                                "^url^http://wap.mirvale.example^\n"
                                "^jpgl23^Кот^ и ^u:^\n"
                                "^middle:#white:#black^Текст\n"
                                "^run:Scroll:FFFFFF:left:100:00000G^Привет^\n"
                                "^bolde^Жирный ^r1x^ ^bol"_s);
        tagProblems()->checkerOf(m_form->memoGen())->checkNow();
        m_form->actions().TagProblems1->setChecked(true);
        m_form->memoGen()->setFocus();
        shoot(folder + u"/tag-problems.png"_s);
        m_form->actions().TagProblems1->setChecked(false);
    }
};

RR_APP_TEST_MAIN(TstPageExtras)
#include "tst_page_extras.moc"
