// The page document commands: files, unsaved text, code page limits, Convert, copy all, font.
#include "editor/finish_window.h"
#include "editor/highlighting_memo.h"
#include "editor/page_commands.h"

#include "file_bytes.h"
#include "scripted_prompts.h"
#include "test_main.h"
#include "text_area.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Registering the enum lets it serve as a QTest data column in
// unsavedTextIsAskedAboutBeforeNew_data.
Q_DECLARE_METATYPE(PageCommands::Answer)

using namespace testsupport;

// init and cleanup rebuild the window, both text areas and the commands object around every test
// function, so no text or file name carries over between tests.
class TstPageCommands : public QObject
{
    Q_OBJECT

private:
    // Two text areas, as the main window has; the commands act on `active`.
    QWidget *m_window = nullptr;
    TMemo *m_page = nullptr;
    TMemo *m_message = nullptr;
    // The lambda handed to PageCommands reads this field on each call, so changing it within a
    // test redirects later commands to the other area.
    TMemo *m_active = nullptr;
    PageCommands *m_commands = nullptr;
    // One temporary folder serves the whole test object, so files written by one test or data row
    // are still there for the next unless removed.
    QTemporaryDir m_dir;
    // Tests queue answers here (file names, confirmations, save answers, fonts) and afterwards
    // inspect what was asked and which errors were reported; init resets it to empty.
    ScriptedPrompts m_prompts;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Counts how many times a page file name was asked for, whether or not a name was queued.
    int fileDialogs() const { return int(m_prompts.pageFilesAsked.size()); }
    // The text of the conversion result window as last shown.
    QString finishText() const
    {
        // Returns a marker string instead of failing on an empty list, so a Convert that showed
        // nothing fails the comparison with a readable value.
        if (m_prompts.modalsShown.isEmpty())
            return QStringLiteral("not shown");
        // Assumes the last modal recorded is the conversion result window.
        return static_cast<TFinishF *>(m_prompts.modalsShown.last())->edit()->text();
    }

private slots:
    void init()
    {
        m_window = new QWidget;
        m_page = new TMemo(m_window);
        m_message = new TMemo(m_window);
        m_active = m_page;
        m_prompts = {};
        // The commands object is a child of m_window, so cleanup deletes it along with both text
        // areas.
        m_commands = new PageCommands([this] { return m_active; }, m_prompts, m_window);
    }

    void cleanup() { delete m_window; }

    // The first save of an untitled page asks for a name once, adopts it, updates the caption and
    // emits the name change once; the expected bytes also show the line break written as \r\n. A
    // second save reuses the stored name, so the dialog count stays at 1.
    void saveOnUntitledPageAsksForANameOnce()
    {
        QSignalSpy names(m_commands, &PageCommands::pageFileNameChanged);
        QCOMPARE(m_commands->caption(), QStringLiteral("Без имени.mv - Mirvale Rivi Razare"));
        m_page->setText(QStringLiteral("первая\nвторая"));
        m_prompts.pageFiles << path(QStringLiteral("page.mv"));
        m_commands->save1Click();
        QCOMPARE(fileDialogs(), 1);
        QCOMPARE(m_commands->pageFileName(), path(QStringLiteral("page.mv")));
        QCOMPARE(m_commands->caption(), QStringLiteral("page.mv - Mirvale Rivi Razare"));
        QCOMPARE(names.count(), 1);
        QCOMPARE(readFile(path(QStringLiteral("page.mv"))),
                 QByteArray("\xEF\xE5\xF0\xE2\xE0\xFF\r\n\xE2\xF2\xEE\xF0\xE0\xFF"));

        m_page->setText(QStringLiteral("третья"));
        m_commands->save1Click();
        QCOMPARE(fileDialogs(), 1);
        QCOMPARE(readFile(path(QStringLiteral("page.mv"))), QByteArray("\xF2\xF0\xE5\xF2\xFC\xFF"));
    }

    // type() edits as a user would, which marks the document modified. No file name is queued, so
    // the save dialog yields nothing and the page stays untitled and modified.
    void cancelledSaveAsWritesNothing()
    {
        type(m_page, QStringLiteral("x"));
        m_commands->saveas1Click();
        QCOMPARE(fileDialogs(), 1);
        QVERIFY(m_commands->isUntitled());
        QVERIFY(m_page->document()->isModified());
    }

    // The target folder does not exist, so the write fails: one error starting with the create
    // message is reported and the page does not take the unwritten name.
    void failedSaveAsKeepsTheName()
    {
        m_page->setText(QStringLiteral("x"));
        const QString target = path(QStringLiteral("missing/folder/page.mv"));
        m_prompts.pageFiles << target;
        m_commands->saveas1Click();
        QVERIFY(m_commands->isUntitled());
        QCOMPARE(m_prompts.errors.size(), 1);
        QVERIFY(m_prompts.errors.first().startsWith(
            QStringLiteral("Cannot create file \"%1\". ").arg(target)));
    }

    void openFailureLeavesEverything()
    {
        m_page->setText(QStringLiteral("kept"));
        // Clearing the modified flag keeps a save question from coming before the open dialog.
        m_page->document()->setModified(false);
        m_prompts.pageFiles << path(QStringLiteral("absent.mv"));
        m_commands->open1Click();
        QCOMPARE(m_page->text(), QStringLiteral("kept"));
        QVERIFY(m_commands->isUntitled());
        QCOMPARE(m_prompts.errors.size(), 1);
        QVERIFY(m_prompts.errors.first().startsWith(
            QStringLiteral("Cannot open file \"%1\". ").arg(path(QStringLiteral("absent.mv")))));
    }

    // A lone \r, a lone \n and \r\n each end one line. "a\rb\r" therefore gives three blocks, the
    // last one empty, and saving writes every break back as \r\n.
    void lineBreaksAreReadAsLinesAndWrittenAsCrLf_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("LF only") << QByteArray("a\nb\nc") << 3 << QByteArray("a\r\nb\r\nc");
        QTest::newRow("CR only") << QByteArray("a\rb\r") << 3 << QByteArray("a\r\nb\r\n");
        QTest::newRow("mixed") << QByteArray("a\r\n\nb") << 3 << QByteArray("a\r\n\r\nb");
    }

    void lineBreaksAreReadAsLinesAndWrittenAsCrLf()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, lines);
        QFETCH(QByteArray, saved);
        QVERIFY(writeFile(path(QStringLiteral("in.mv")), file));
        // openFile loads without a dialog and sets the page name, so the save that follows writes
        // back to the same file.
        QVERIFY(m_commands->openFile(path(QStringLiteral("in.mv"))));
        QCOMPARE(m_page->document()->blockCount(), lines);
        QCOMPARE(m_commands->pageFileName(), path(QStringLiteral("in.mv")));
        m_commands->save1Click();
        QCOMPARE(readFile(path(QStringLiteral("in.mv"))), saved);
    }

    // Every byte value other than CR and LF is written, with \r\n after 63, 127, 191 and 255,
    // which gives four lines; a round trip must give the same bytes back and raise no error. The
    // hex form makes any mismatch readable in the failure output.
    void everyByteValueSurvivesOpenAndSave()
    {
        QByteArray bytes;
        for (int b = 0; b < 256; ++b) {
            if (b != '\r' && b != '\n')
                bytes.append(char(b));
            if (b % 64 == 63)
                bytes.append("\r\n");
        }
        QVERIFY(writeFile(path(QStringLiteral("bytes.mv")), bytes));
        QVERIFY(m_commands->openFile(path(QStringLiteral("bytes.mv"))));
        m_commands->save1Click();
        QCOMPARE(readFile(path(QStringLiteral("bytes.mv"))).toHex(), bytes.toHex());
        QVERIFY(m_prompts.errors.isEmpty());
    }

    void textOutsideTheCodePageIsWrittenOnlyWhenConfirmed_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("cancel") << false;
        QTest::newRow("write") << true;
    }

    // The typed text holds an emoji and a character outside the code page. The confirmation must
    // name the first one by code point and give its line, 2 here. On confirm, each of the two
    // characters is written as "?" and the document counts as saved; on cancel the file keeps
    // "old" and the document stays modified.
    void textOutsideTheCodePageIsWrittenOnlyWhenConfirmed()
    {
        QFETCH(bool, confirm);
        const QString target = path(QStringLiteral("lossy.mv"));
        QVERIFY(writeFile(target, "old"));
        // Opening first gives the page a file name, so save1Click asks no file question and goes
        // straight to the confirmation.
        QVERIFY(m_commands->openFile(target));
        type(m_page, QStringLiteral("привет\nмир 😀 и 中"));
        m_prompts.confirmations << confirm;
        m_commands->save1Click();
        const QString asked = m_prompts.confirmQuestions.value(0);
        QVERIFY2(asked.contains(QStringLiteral("U+1F600")), qPrintable(asked));
        QVERIFY2(asked.contains(QStringLiteral("строке 2")), qPrintable(asked));
        QCOMPARE(readFile(target),
                 confirm ? QByteArray("\xEF\xF0\xE8\xE2\xE5\xF2\r\n\xEC\xE8\xF0 ? \xE8 ?")
                         : QByteArray("old"));
        QCOMPARE(m_page->document()->isModified(), !confirm);
    }

    void unsavedTextIsAskedAboutBeforeNew_data()
    {
        QTest::addColumn<PageCommands::Answer>("answer");
        // An empty value means no file name is queued, which the save dialog treats as cancelled.
        QTest::addColumn<QString>("chosenFile"); // for Save on the untitled page
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<bool>("written");
        QTest::newRow("save") << PageCommands::Answer::Save << QStringLiteral("saved.mv") << true
                              << true;
        QTest::newRow("save, dialog cancelled")
            << PageCommands::Answer::Save << QString() << false << false;
        QTest::newRow("save fails")
            << PageCommands::Answer::Save << QStringLiteral("missing/saved.mv") << false << false;
        QTest::newRow("discard") << PageCommands::Answer::Discard << QString() << true << false;
        QTest::newRow("cancel") << PageCommands::Answer::Cancel << QString() << false << false;
    }

    // Typed text makes New ask once. Save clears only after a successful write. A cancelled or
    // failing save keeps the draft, Discard clears without writing, and Cancel keeps everything.
    // The page ends untitled in every case.
    void unsavedTextIsAskedAboutBeforeNew()
    {
        QFETCH(PageCommands::Answer, answer);
        QFETCH(QString, chosenFile);
        QFETCH(bool, cleared);
        QFETCH(bool, written);
        type(m_page, QStringLiteral("draft"));
        m_prompts.saveAnswers << answer;
        if (!chosenFile.isEmpty())
            m_prompts.pageFiles << path(chosenFile);
        m_commands->new1Click();
        QCOMPARE(m_prompts.saveQuestions.size(), 1);
        QCOMPARE(m_page->text().isEmpty(), cleared);
        QCOMPARE(QFile::exists(path(QStringLiteral("saved.mv"))), written);
        QVERIFY(m_commands->isUntitled());
        if (cleared)
            QVERIFY(!m_page->document()->isModified());
        // The folder is shared by all rows, so a file left over from the "save" row would break
        // the check on later rows.
        QFile::remove(path(QStringLiteral("saved.mv")));
    }

    // Text just loaded from a file is unmodified, so neither Open nor New asks about saving it.
    void unchangedTextIsDiscardedWithoutAQuestion()
    {
        QVERIFY(writeFile(path(QStringLiteral("a.mv")), "first"));
        QVERIFY(writeFile(path(QStringLiteral("b.mv")), "second"));
        QVERIFY(m_commands->openFile(path(QStringLiteral("a.mv"))));
        m_prompts.pageFiles << path(QStringLiteral("b.mv"));
        m_commands->open1Click();
        QVERIFY(m_prompts.saveQuestions.isEmpty());
        QCOMPARE(m_page->text(), QStringLiteral("second"));
        m_commands->new1Click();
        QVERIFY(m_prompts.saveQuestions.isEmpty());
        QVERIFY(m_commands->isUntitled());
    }

    // Cancel at the save question must stop Open before its file dialog appears, so no file name
    // is requested.
    void cancelledQuestionKeepsTheOpenDialogShut()
    {
        type(m_page, QStringLiteral("draft"));
        m_prompts.saveAnswers << PageCommands::Answer::Cancel;
        m_commands->open1Click();
        QCOMPARE(fileDialogs(), 0);
        QCOMPARE(m_page->text(), QStringLiteral("draft"));
    }

    // New acts only on the active area: the message area is emptied and the page is left as it
    // was.
    void newOnTheMessageTabClearsTheMessage()
    {
        m_page->setText(QStringLiteral("page"));
        m_page->document()->setModified(false);
        m_message->setText(QStringLiteral("message"));
        m_message->document()->setModified(false);
        m_active = m_message;
        m_commands->new1Click();
        QCOMPARE(m_message->text(), QString());
        QCOMPARE(m_page->text(), QStringLiteral("page"));
    }

    // Lines are joined with nothing between them, and empty lines, including one after a closing
    // break, add nothing. A no-break space is not trimmed, and a 10000-character line is passed
    // through whole rather than cut.
    void convertJoinsTheLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("joined");
        QTest::newRow("two lines") << QStringLiteral("a b\nc") << QStringLiteral("a bc");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("closing line break") << QStringLiteral("a b\nc\n") << QStringLiteral("a bc");
        QTest::newRow("blank lines") << QStringLiteral("\n\nx\n\n") << QStringLiteral("x");
        QTest::newRow("no-break space kept")
            << QStringLiteral("a\u00A0b\nc") << QStringLiteral("a\u00A0bc");
        const QString longLine(10000, QLatin1Char('w'));
        QTest::newRow("line longer than 4096")
            << longLine + QStringLiteral("\nend") << longLine + QStringLiteral("end");
    }

    void convertJoinsTheLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, joined);
        m_page->setText(text);
        m_commands->Convert1Click();
        QCOMPARE(finishText(), joined);
    }

    // Convert works on the document's lines and not the displayed rows: at 80 pixels wide the
    // sentence wraps, yet it must come out as one unbroken line.
    void convertIgnoresWordWrap()
    {
        m_window->resize(80, 200);
        m_page->setGeometry(0, 0, 80, 200);
        m_page->setWordWrap(true);
        m_page->setText(QStringLiteral("one two three four five six seven eight"));
        m_commands->Convert1Click();
        QCOMPARE(finishText(), QStringLiteral("one two three four five six seven eight"));
    }

    // On showing, the field has focus with all of the result selected. The button copies the field
    // as edited, not the original result, and accepts the dialog. The large length limit keeps
    // long joined text from being cut.
    void finishWindowCopiesTheFieldAsEdited()
    {
        TFinishF finish;
        finish.setResult(QStringLiteral("joined"));
        finish.show();
        QVERIFY(QTest::qWaitForWindowActive(&finish));
        QVERIFY(finish.edit()->hasFocus());
        QCOMPARE(finish.edit()->selectedText(), QStringLiteral("joined"));
        finish.edit()->setText(QStringLiteral("edited"));
        finish.Button1Click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("edited"));
        QCOMPARE(finish.result(), int(QDialog::Accepted));
        QVERIFY(finish.edit()->maxLength() > 1000000);
    }

    void copyAllCopiesTheWholeText_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("editable") << false;
        QTest::newRow("read-only") << true;
    }

    // Copy All must put the whole text on the clipboard without changing it or marking it
    // modified. In an editable area the selection is dropped and the caret is left at the end; in
    // a read-only one the selection stays.
    void copyAllCopiesTheWholeText()
    {
        QFETCH(bool, readOnly);
        m_page->setText(QStringLiteral("всё\nвместе"));
        m_page->document()->setModified(false);
        m_page->setReadOnly(readOnly);
        QApplication::clipboard()->clear();
        m_commands->CopyAll1Click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("всё\nвместе"));
        QCOMPARE(m_page->text(), QStringLiteral("всё\nвместе"));
        QCOMPARE(m_page->textCursor().hasSelection(), readOnly);
        if (!readOnly)
            QCOMPARE(m_page->textCursor().position(), m_page->text().size());
        QVERIFY(!m_page->document()->isModified());
    }

    // The page's own font is set to something else to show that the first dialog is opened on the
    // design font at 10 points. The second opens on the previous choice, and the chosen size, 14,
    // is applied to the page.
    void fontDialogOpensOnTheDesignFontThenOnTheLastChoice()
    {
        m_page->setFont(QFont(QStringLiteral("DejaVu Serif"), 20));
        const QFont chosen(QStringLiteral("DejaVu Sans Mono"), 14);
        m_prompts.fonts << chosen << chosen;
        m_commands->font1Click();
        m_commands->font1Click();
        const QList<QFont> offered = m_prompts.fontsAsked;
        QCOMPARE(offered.size(), 2);
        // The design font, or what the system draws for it when Lucida Console is missing.
        QCOMPARE(offered[0].family(), QFontInfo(PageCommands::designFont()).family());
        QVERIFY(QFontDatabase::families().contains(offered[0].family()));
        QCOMPARE(offered[0].pointSize(), 10);
        QCOMPARE(offered[1].family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(m_page->font().pointSize(), 14);
    }

    void fontDialogOpensOnTheFontsOwnStyle_data()
    {
        // A default QFont marks the row where no choice is made first, so the dialog should open
        // on the design font.
        QTest::addColumn<QFont>("font"); // the last choice, or the design font
        QTest::newRow("design font") << QFont();
        QTest::newRow("upright sans") << QFont(QStringLiteral("DejaVu Sans"), 12);
        QTest::newRow("bold") << QFont(QStringLiteral("DejaVu Sans Mono"), 12, QFont::Bold);
    }

    void fontDialogOpensOnTheFontsOwnStyle()
    {
        QFETCH(QFont, font);
        if (font != QFont()) {
            m_prompts.fonts << font;
            m_commands->font1Click();
        }
        // A real dialog-based prompt is set as the fallback, so this call shows an actual
        // QFontDialog.
        DialogUserPrompts dialogs(m_window);
        m_prompts.fallback = &dialogs;
        const QFontInfo expected(font == QFont() ? PageCommands::designFont() : font);
        std::optional<QFont> shown;
        // The zero-delay timer fires inside the dialog's modal loop, records the font the dialog
        // opened on and closes it.
        QTimer::singleShot(0, m_window, [&] {
            if (auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget())) {
                shown = dialog->currentFont();
                dialog->reject();
            }
        });
        m_commands->font1Click();
        QVERIFY(shown);
        // Style is compared through QFontInfo, meaning the font the system actually resolves, so a
        // missing family or style cannot fail the test by its name alone.
        QCOMPARE(shown->italic(), expected.italic());
        QCOMPARE(shown->weight(), expected.weight());
        QCOMPARE(QFontInfo(*shown).styleName(), expected.styleName());
    }

    // Each click flips wrapping on the active area and emits the new state. With wrapping off the
    // horizontal scroll bar is always shown; with it on the horizontal bar is hidden and the
    // vertical one is always shown.
    void wordWrapSwitchesTheActiveAreaAndItsScrollBars()
    {
        QSignalSpy ticks(m_commands, &PageCommands::wordWrapChanged);
        m_page->setWordWrap(true);
        m_commands->WordWrap1Click();
        QCOMPARE(ticks.takeFirst().at(0).toBool(), false);
        QCOMPARE(m_page->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(m_page->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        m_commands->WordWrap1Click();
        QCOMPARE(ticks.takeFirst().at(0).toBool(), true);
        QCOMPARE(m_page->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(m_page->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    // Clear must be undoable, and while the area is read-only it must not change the text.
    void clearCanBeUndone()
    {
        m_page->setText(QStringLiteral("keep me"));
        m_commands->clear1Click();
        QCOMPARE(m_page->text(), QString());
        m_commands->undo1Click();
        QCOMPARE(m_page->text(), QStringLiteral("keep me"));
        m_page->setReadOnly(true);
        m_commands->clear1Click();
        QCOMPARE(m_page->text(), QStringLiteral("keep me"));
        m_page->setReadOnly(false);
    }

    // The window is never shown, so the page has no focus and the clipboard text must not be
    // pasted.
    void pasteNeedsTheFocus()
    {
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        m_commands->paste1Click();
        QCOMPARE(m_page->text(), QString());
    }
};

RR_TEST_MAIN(TstPageCommands)

#include "tst_page_commands.moc"
