#include "app/document_life.h"

#include "app/notice_bar.h"
#include "app/recent_pages_menu.h"
#include "app/recovery_keeper.h"
#include "editor/highlighting_memo.h"
#include "editor/page_commands.h"
#include "platform/app_paths.h"
#include "platform/file_names.h"
#include "platform/interface_texts.h"
#include "platform/page_file.h"
#include "platform/user_prompts.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// A page file, or at least a text: a picture or a program dropped by mistake would open as
// garbage, and the next Save would write that garbage over it.
bool isPageFile(const QString &path)
{
    if (!pagefile::isFile(path))
        return false;
    if (path.endsWith(QLatin1String(".mv"), Qt::CaseInsensitive))
        return true;
    return QMimeDatabase().mimeTypeForFile(path).inherits(QStringLiteral("text/plain"));
}

bool samePage(const QString &one, const QString &other)
{
    return !one.isEmpty() && QFileInfo(one) == QFileInfo(other);
}

// Replaces the whole text as one step of Undo, and marks the result unmodified. Qt builds that
// step line by line: seconds on a page of many megabytes.
void replaceUndoably(TMemo *memo, const QString &text)
{
    memo->finishLoading();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QTextCursor cursor(memo->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.insertText(text);
    cursor.endEditBlock();
    QGuiApplication::restoreOverrideCursor();
    memo->moveCursor(QTextCursor::Start);
    memo->document()->setModified(false);
}

} // namespace

DocumentLife::DocumentLife(const Parts &parts, UserPrompts &prompts, QObject *parent)
    : QObject(parent), m_parts(parts), m_prompts(prompts), m_commands(parts.commands)
{
    // --- Recovery copies
    m_recovery = new RecoveryKeeper(
        parts.page, parts.message,
        [this] { return m_commands->isUntitled() ? QString() : m_commands->pageFileName(); },
        prompts, QString(), this);
    m_recoveryBar = new NoticeBar;
    m_recoveryBar->setObjectName(QStringLiteral("RecoveryBar"));
    connect(m_recoveryBar->addButton(QStringLiteral("DiscardRecovered")), &QPushButton::clicked,
            this, &DocumentLife::discardRecovered);
    connect(m_recoveryBar->addButton(QStringLiteral("KeepRecovered")), &QPushButton::clicked, this,
            [this] { m_recoveredPage = m_recoveredMessage = false; });
    // The bar speaks of the recovered texts: once they are saved or given up (New or Open
    // after "don't save", a reload), it has nothing left to act on. A text set in place of
    // another may clear the modified mark without a word, so a change of text looks too.
    for (TMemo *memo : {parts.page, parts.message}) {
        const auto check = [this, memo] {
            if (!memo->document()->isModified())
                forgetRecovered(memo);
        };
        connect(memo->document(), &QTextDocument::modificationChanged, this, check);
        connect(memo->document(), &QTextDocument::contentsChanged, this, check,
                Qt::QueuedConnection);
    }

    // --- Changes from outside
    m_outside = new OutsideChanges(this);
    // Kept with the recovery copy: a page changed by another program meanwhile is not saved
    // over without a question after a crash either.
    m_recovery->pageFileVersion = [this] {
        return !m_commands->isUntitled() && m_outside->path() == m_commands->pageFileName()
                   ? m_outside->version()
                   : QByteArray();
    };
    m_outsideBar = new NoticeBar;
    m_outsideBar->setObjectName(QStringLiteral("OutsideChangeBar"));
    connect(m_outsideBar->addButton(QStringLiteral("ReloadPage")), &QPushButton::clicked, this,
            &DocumentLife::reload);
    m_outsideBar->addButton(QStringLiteral("KeepPage"));
    connect(m_outside, &OutsideChanges::changedOutside, this, &DocumentLife::showOutsideChange);
    connect(m_commands, &PageCommands::pageFileSynced, m_outside, &OutsideChanges::follow);
    connect(m_commands, &PageCommands::pageFileNameChanged, this, [this] {
        if (m_commands->isUntitled()) {
            m_outside->stop();
            m_outsideBar->hide();
        }
    });
    m_commands->mayOverwrite = [this](const QString &path) { return mayOverwrite(path); };

    parts.barSlot->addWidget(m_recoveryBar);
    parts.barSlot->addWidget(m_outsideBar);

    // --- Recent pages: after the standard items of the File menu
    m_recent =
        new RecentPagesMenu(parts.recentMenu, parts.clearRecent, apppaths::recentPagesFile(), this);
    connect(m_recent, &RecentPagesMenu::openRequested, this, [this](const QString &path) {
        if (!pagefile::isFile(path)) {
            m_recent->remove(path);
            m_prompts.showError(interfacetexts::text(interfacetexts::RecentPageMissing).arg(path),
                                m_parts.window);
            return;
        }
        openPage(path);
    });
    const auto remember = [this] {
        if (!m_commands->isUntitled())
            m_recent->add(m_commands->pageFileName());
    };
    connect(m_commands, &PageCommands::pageFileNameChanged, this, remember);
    connect(m_commands, &PageCommands::pageWritten, this, remember);

    // --- Page files dropped on the window or on a text area
    m_parts.window->setAcceptDrops(true);
    for (TMemo *memo : {parts.page, parts.message})
        memo->viewport()->installEventFilter(this);
    m_parts.window->installEventFilter(this);
}

DocumentLife::~DocumentLife()
{
    // Only a clean end comes here: a crash or a kill leaves the copy for the next start.
    m_recovery->close();
}

QString DocumentLife::pageName() const
{
    return QFileInfo(m_commands->pageFileName()).fileName();
}

// --- Recovery ---------------------------------------------------------------------------------

bool DocumentLife::recoverUnsavedText(const QString &namedPage,
                                      const InstanceStarter &startInstance)
{
    if (!namedPage.isEmpty()) {
        // Neither text may be dropped by a question about the other: the recovered page text
        // gets a window of its own, taken by an instance started without a page.
        const std::optional<recovery::Snapshot> next = m_recovery->peekOrphan();
        if (next && next->hasPage && !samePage(next->pageFileName, namedPage) && startInstance &&
            startInstance())
            return false;
    }
    std::optional<recovery::Adopted> copy = m_recovery->adoptOrphan();
    QStringList notes;
    for (const recovery::Refused &refused : m_recovery->refusedCopies()) {
        notes << (refused.tooLarge ? interfacetexts::text(interfacetexts::RecoveryCopyTooBig)
                                         .arg(refused.path)
                                         .arg(recovery::Store::DefaultSizeLimit >> 20)
                                   : interfacetexts::text(interfacetexts::RecoveryCopyUnreadable)
                                         .arg(refused.path, refused.reason));
    }
    const bool pageBack = copy && copy->snapshot.hasPage;
    if (copy) {
        recovery::Snapshot &snapshot = copy->snapshot;
        // Putting the texts back passes through unmodified states, which would remove the copy.
        m_recovery->setHeld(true);
        if (snapshot.hasPage) {
            TMemo *page = m_parts.page;
            // A big text shows its first screen at once and the rest arrives in pieces.
            page->setText(std::exchange(snapshot.pageText, QString()));
            page->document()->setModified(true);
            const QString &path = snapshot.pageFileName;
            m_commands->restorePageFileName(path);
            if (!path.isEmpty() && pagefile::isFile(path) &&
                m_outside->followVersion(path, snapshot.pageFileVersion))
                notes.prepend(
                    interfacetexts::text(interfacetexts::RecoveredFileChanged).arg(pageName()));
            if (!namedPage.isEmpty() && !samePage(path, namedPage)) {
                notes << interfacetexts::text(interfacetexts::RecoveredInsteadOfPage)
                             .arg(QFileInfo(namedPage).fileName());
            }
        }
        if (snapshot.hasMessage) {
            TMemo *message = m_parts.message;
            message->setText(std::exchange(snapshot.messageText, QString()));
            message->document()->setModified(true);
        }
        m_recovery->setHeld(false);
        if (!copy->whole)
            notes << interfacetexts::text(interfacetexts::RecoveryCopyDamaged).arg(copy->keptAt);
        m_recoveredPage = snapshot.hasPage;
        m_recoveredMessage = snapshot.hasMessage;
    }
    const bool textBack = m_recoveredPage || m_recoveredMessage;
    if (textBack)
        notes.prepend(interfacetexts::text(interfacetexts::RecoveredText));
    if (!notes.isEmpty()) {
        m_recoveryBar->present(
            notes.join(QLatin1Char(' ')),
            {textBack ? interfacetexts::text(interfacetexts::DiscardRecoveredButton) : QString(),
             interfacetexts::text(textBack ? interfacetexts::KeepButton
                                           : interfacetexts::CloseButton)});
    }
    return pageBack;
}

void DocumentLife::forgetRecovered(TMemo *memo)
{
    bool &recovered = memo == m_parts.page ? m_recoveredPage : m_recoveredMessage;
    if (std::exchange(recovered, false) && !m_recoveredPage && !m_recoveredMessage)
        m_recoveryBar->hide();
}

void DocumentLife::discardRecovered()
{
    // Only the recovered texts go, each back to what its file holds (the page as last saved,
    // or an empty untitled page; an empty message), as one step that Undo takes back.
    if (m_recoveredPage) {
        const QString path = m_commands->pageFileName();
        QByteArray bytes;
        QString error;
        const bool fromFile = !m_commands->isUntitled() && pagefile::isFile(path);
        if (fromFile && !pagefile::readRaw(path, &bytes, &error)) {
            m_prompts.showError(error, m_parts.window); // the text stays as it is
            return;
        }
        replaceUndoably(m_parts.page, fromFile ? pagefile::toText(bytes) : QString());
        if (fromFile)
            m_outside->follow(path, bytes);
        else
            m_commands->restorePageFileName(QString());
    }
    if (m_recoveredMessage)
        replaceUndoably(m_parts.message, QString());
}

// --- Changes from outside ---------------------------------------------------------------------

void DocumentLife::showOutsideChange(OutsideChanges::Kind kind)
{
    switch (kind) {
    case OutsideChanges::Kind::None:
        m_outsideBar->hide();
        break;
    case OutsideChanges::Kind::Changed:
        m_outsideBar->present(interfacetexts::text(interfacetexts::ChangedOutside).arg(pageName()),
                              {interfacetexts::text(interfacetexts::ReloadButton),
                               interfacetexts::text(interfacetexts::KeepButton)});
        break;
    case OutsideChanges::Kind::Deleted:
        // Nothing to load: the text stays, and saving writes the file again.
        m_outsideBar->present(interfacetexts::text(interfacetexts::DeletedOutside).arg(pageName()),
                              {QString(), interfacetexts::text(interfacetexts::KeepButton)});
        break;
    }
}

void DocumentLife::reload()
{
    TMemo *page = m_parts.page;
    const QString path = m_outside->path();
    if (path.isEmpty())
        return;
    if (page->document()->isModified() &&
        !m_prompts.confirm(interfacetexts::text(interfacetexts::ReloadQuestion).arg(pageName()),
                           interfacetexts::text(interfacetexts::ReloadButton))) {
        m_outsideBar->show();
        return;
    }
    if (!m_commands->openFileInto(page, path))
        m_outsideBar->show();
}

bool DocumentLife::mayOverwrite(const QString &path)
{
    if (path != m_outside->path() || m_outside->pending() != OutsideChanges::Kind::Changed ||
        !m_outside->differsOnDisk())
        return true;
    return m_prompts.confirm(
        interfacetexts::text(interfacetexts::OverwriteQuestion).arg(QFileInfo(path).fileName()),
        interfacetexts::text(interfacetexts::OverwriteButton));
}

// --- Drag and drop ----------------------------------------------------------------------------

QString DocumentLife::droppedPage(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl &url : data->urls()) {
        // The file's name as its bytes: a name that is not UTF-8 opens too.
        if (const QString path = filenames::localFile(url); !path.isEmpty() && isPageFile(path))
            return path;
    }
    return {};
}

bool DocumentLife::openPage(const QString &path)
{
    TMemo *memo = m_parts.active ? m_parts.active() : nullptr;
    if (!memo || !m_commands->confirmDiscard(memo))
        return false;
    return m_commands->openFile(QFileInfo(path).absoluteFilePath());
}

bool DocumentLife::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
        // Looked at once per drag: moves come at mouse rate, and telling a page file from
        // other files reads the disk.
        m_dragPage = droppedPage(static_cast<QDragEnterEvent *>(event)->mimeData());
        [[fallthrough]];
    case QEvent::DragMove: {
        if (m_dragPage.isEmpty())
            break; // text and the like: the text area inserts it as always
        static_cast<QDragMoveEvent *>(event)->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        m_dragPage.clear();
        break;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString path = std::exchange(m_dragPage, QString());
        if (path.isEmpty())
            break;
        drop->acceptProposedAction();
        // After the drop has finished: the question box must not run inside the drag.
        QMetaObject::invokeMethod(
            this, [this, path] { openPage(path); }, Qt::QueuedConnection);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
