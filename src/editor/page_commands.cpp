#include "editor/page_commands.h"

#include "editor/find_replace_dialog.h"
#include "editor/finish_window.h"
#include "editor/highlighting_memo.h"
#include "platform/codepage.h"
#include "platform/error_display.h"
#include "platform/fonts.h"
#include "platform/interface_texts.h"
#include "platform/page_file.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFontInfo>
#include <QTextCursor>

namespace {

QString uiText(interfacetexts::Text which)
{
    return interfacetexts::text(which);
}

QString displayName(const QString &pageFileName)
{
    return QFileInfo(pageFileName).fileName();
}

// "U+1F600" style name of a code point, with the character itself when it is printable.
QString describe(char32_t character)
{
    const QString code =
        QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
    const QString glyph = QString::fromUcs4(&character, 1);
    if (QChar::isPrint(character))
        return QStringLiteral("«%1» (%2)").arg(glyph, code);
    return code;
}

} // namespace

QString PageCommands::untitledName()
{
    return interfacetexts::text(interfacetexts::UntitledName);
}
QString PageCommands::applicationTitle()
{
    return QString::fromLatin1(errordisplay::ApplicationTitle);
}
QFont PageCommands::designFont()
{
    return fonts::textArea();
}

PageCommands::PageCommands(insertion::ActiveMemo activeMemo, UserPrompts &prompts, QWidget *window)
    : QObject(window)
    , m_activeMemo(std::move(activeMemo))
    , m_prompts(prompts)
    , m_window(window)
    , PageFileName(untitledName())
    , m_fontDialogFont(designFont())
{
    if (window)
        window->installEventFilter(this);
    mayOverwrite = [](const QString &) { return true; };
}

PageCommands::~PageCommands() = default;

TMemo *PageCommands::active() const
{
    return m_activeMemo ? m_activeMemo() : nullptr;
}

bool PageCommands::isUntitled() const
{
    return m_untitled;
}

bool PageCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::LanguageChange && m_untitled &&
        PageFileName != untitledName())
        setPageFileName(untitledName());
    return QObject::eventFilter(watched, event);
}

QString PageCommands::caption() const
{
    return displayName(PageFileName) + QStringLiteral(" - ") + applicationTitle();
}

void PageCommands::setPageFileName(const QString &name)
{
    // Every path the program gets from a dialog or the command line is absolute.
    m_untitled = name == untitledName();
    PageFileName = name;
    emit pageFileNameChanged(PageFileName);
}

FindDialog *PageCommands::findDialog()
{
    if (!JvFindReplace1)
        JvFindReplace1 = new FindDialog(m_activeMemo, m_prompts, m_window);
    return JvFindReplace1;
}

ReplaceDialog *PageCommands::replaceDialog()
{
    if (!JvFindReplace2)
        JvFindReplace2 = new ReplaceDialog(m_activeMemo, m_prompts, m_window);
    return JvFindReplace2;
}

TFinishF *PageCommands::finishWindow()
{
    if (!m_finishWindow)
        m_finishWindow = new TFinishF(m_window);
    return m_finishWindow;
}

void PageCommands::setFinishWindow(TFinishF *window)
{
    m_finishWindow = window;
}

// --- Files ------------------------------------------------------------------------------------

bool PageCommands::confirmDiscard(TMemo *memo)
{
    if (!memo || !memo->document()->isModified())
        return true;
    const QString question =
        uiText(interfacetexts::SaveChangesQuestion).arg(displayName(PageFileName));
    switch (m_prompts.askSaveChanges(question)) {
    case Answer::Save:
        return savePage(memo);
    case Answer::Discard:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

bool PageCommands::writePage(TMemo *memo, const QString &path)
{
    const QString text = memo->text();
    if (const auto lost = cp1251::firstUnencodable(text)) {
        const qsizetype line = text.left(lost->position).count(QLatin1Char('\n')) + 1;
        const QString question =
            uiText(interfacetexts::LossySaveQuestion).arg(describe(lost->character)).arg(line);
        if (!m_prompts.confirm(question, uiText(interfacetexts::WriteButton)))
            return false;
    }
    if (mayOverwrite && !mayOverwrite(path))
        return false;
    QString error;
    const QByteArray bytes = pagefile::fromText(text);
    if (!pagefile::write(path, bytes, &error)) {
        m_prompts.showError(error, m_window);
        return false;
    }
    emit pageFileSynced(path, bytes);
    memo->document()->setModified(false);
    emit pageWritten(memo, text);
    return true;
}

bool PageCommands::savePage(TMemo *memo)
{
    if (!isUntitled())
        return writePage(memo, PageFileName);
    return savePageAs(memo);
}

bool PageCommands::savePageAs(TMemo *memo)
{
    // A page with a name is offered under it, in its folder: saving a copy beside it is the
    // usual wish. An untitled page gets the name last chosen in the dialog.
    const QString path =
        m_prompts.choosePageFile(FileChoice::Save, isUntitled() ? m_lastSaveName : PageFileName);
    if (path.isEmpty())
        return false;
    m_lastSaveName = path;
    if (!writePage(memo, path))
        return false;
    setPageFileName(path);
    return true;
}

bool PageCommands::openFile(const QString &path)
{
    return openFileInto(active(), path);
}

bool PageCommands::openFileInto(TMemo *memo, const QString &path)
{
    QByteArray bytes;
    QString error;
    if (!memo)
        return false;
    // As on the disk: the watch for changes by other programs compares these bytes.
    if (!pagefile::readRaw(path, &bytes, &error)) {
        m_prompts.showError(error, m_window);
        return false;
    }
    memo->setText(pagefile::toText(bytes));
    memo->document()->setModified(false);
    setPageFileName(path);
    emit pageFileSynced(path, bytes);
    return true;
}

void PageCommands::restorePageFileName(const QString &name)
{
    setPageFileName(name.isEmpty() ? untitledName() : name);
}

void PageCommands::new1Click()
{
    TMemo *memo = active();
    if (!memo || !confirmDiscard(memo))
        return;
    setPageFileName(untitledName());
    memo->setText(QString());
    memo->document()->setModified(false);
}

void PageCommands::open1Click()
{
    TMemo *memo = active();
    if (!memo || !confirmDiscard(memo))
        return;
    const QString path = m_prompts.choosePageFile(FileChoice::Open, m_lastOpenName);
    if (path.isEmpty())
        return;
    m_lastOpenName = path;
    openFile(path);
}

void PageCommands::save1Click()
{
    if (TMemo *memo = active())
        savePage(memo);
}

void PageCommands::saveas1Click()
{
    if (TMemo *memo = active())
        savePageAs(memo);
}

// --- Editing ----------------------------------------------------------------------------------
// The clipboard gets the text area's own characters: QPlainTextEdit::copy() would turn the
// no-break space into a blank on the way.

void PageCommands::undo1Click()
{
    if (TMemo *memo = active())
        memo->undo();
}

void PageCommands::redo1Click()
{
    if (TMemo *memo = active())
        memo->redo();
}

void PageCommands::cut1Click()
{
    TMemo *memo = active();
    if (!memo || memo->isReadOnly() || !memo->textCursor().hasSelection())
        return;
    QApplication::clipboard()->setText(memo->selectedText());
    memo->textCursor().removeSelectedText();
}

void PageCommands::copy1Click()
{
    TMemo *memo = active();
    if (!memo || !memo->textCursor().hasSelection())
        return;
    QApplication::clipboard()->setText(memo->selectedText());
}

void PageCommands::paste1Click()
{
    TMemo *memo = active();
    // Only into the text area the user is typing in: a paste aimed at another control must
    // not land in a text area out of sight.
    if (memo && memo->hasFocus())
        memo->paste();
}

void PageCommands::delete1Click()
{
    TMemo *memo = active();
    if (memo && !memo->isReadOnly())
        memo->textCursor().removeSelectedText();
}

void PageCommands::clear1Click()
{
    TMemo *memo = active();
    if (!memo || memo->isReadOnly())
        return;
    // Through the cursor, so that Undo brings the text back; a page still arriving is taken
    // whole, or its rest would arrive after the clearing.
    memo->finishLoading();
    QTextCursor cursor(memo->document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
}

void PageCommands::selectall1Click()
{
    if (TMemo *memo = active())
        memo->selectAll();
}

void PageCommands::CopyAll1Click()
{
    TMemo *memo = active();
    if (!memo)
        return;
    memo->selectAll();
    QApplication::clipboard()->setText(memo->text());
    // Pasting the same text back over the selection leaves the text as it was and the caret
    // at its end; a read-only area refuses the paste and keeps the whole text selected. The
    // outcome is made directly, so that the text does not count as changed.
    if (!memo->isReadOnly()) {
        QTextCursor cursor = memo->textCursor();
        cursor.movePosition(QTextCursor::End);
        memo->setTextCursor(cursor);
    }
}

// --- Search -----------------------------------------------------------------------------------

void PageCommands::find1Click()
{
    TMemo *memo = active();
    FindDialog *dialog = findDialog();
    dialog->setFindText(memo ? memo->selectedText() : QString());
    dialog->present();
}

void PageCommands::findnext1Click()
{
    findDialog()->present();
}

void PageCommands::replace1Click()
{
    replaceDialog()->present();
}

// --- Font, word wrap, read-only ---------------------------------------------------------------

void PageCommands::font1Click()
{
    TMemo *memo = active();
    if (!memo)
        return;
    // A family the system lacks would open the dialog on some unrelated font, and OK would
    // then change the text's font; it opens on the family actually drawn instead.
    QFont start = m_fontDialogFont;
    start.setFamily(QFontInfo(start).family());
    // Named by its style as drawn ("Book", "Bold"): a font without a style name made the dialog
    // guess, and it chose "Oblique" for an upright font.
    start.setStyleName(QFontInfo(start).styleName());
    if (const auto font = m_prompts.chooseFont(start)) {
        m_fontDialogFont = *font;
        memo->setFont(*font);
    }
}

void PageCommands::WordWrap1Click()
{
    TMemo *memo = active();
    if (!memo)
        return;
    const bool on = !memo->wordWrap();
    memo->setWordWrap(on);
    emit wordWrapChanged(on);
}

void PageCommands::readonly1Click(bool ticked)
{
    if (TMemo *memo = active())
        memo->setReadOnly(ticked);
}

// --- Convert ----------------------------------------------------------------------------------

void PageCommands::Convert1Click()
{
    TMemo *memo = active();
    if (!memo)
        return;
    // Joining the displayed lines gives the whole text without its line breaks: a wrapped
    // line keeps the blanks it wrapped at, and a closing line break adds no line. Working on
    // the text itself keeps lines of any length whole.
    QString joined = memo->text();
    joined.remove(QLatin1Char('\n'));
    TFinishF *finish = finishWindow();
    finish->setResult(joined);
    m_prompts.showModal(finish);
}
