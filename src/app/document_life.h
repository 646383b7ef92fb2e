// The page's life beyond the file commands: recovery copies of unsaved text, the list of
// recent pages, changes made to the page file by other programs and page files dropped on the
// window.
#pragma once

#include "app/outside_changes.h"
#include "editor/insertion.h"

#include <QObject>
#include <QString>

#include <functional>

class NoticeBar;
class PageCommands;
class QAction;
class QMenu;
class QMimeData;
class QVBoxLayout;
class RecentPagesMenu;
class RecoveryKeeper;
class TMemo;
class UserPrompts;

class DocumentLife : public QObject
{
    Q_OBJECT
public:
    // What the page's life acts on.
    struct Parts
    {
        QWidget *window;              // takes dropped files; the parent of questions and messages
        PageCommands *commands;       // the file commands of both text areas
        TMemo *page;                  // the page text area
        TMemo *message;               // the message text area
        insertion::ActiveMemo active; // the text area a recent or dropped page replaces
        QVBoxLayout *barSlot;         // the notice bars go here, above the page text
        QMenu *recentMenu;            // filled with the recent pages
        QAction *clearRecent;         // clears them
    };
    // Questions and errors go through `prompts`.
    DocumentLife(const Parts &parts, UserPrompts &prompts, QObject *parent);
    ~DocumentLife() override;

    RecoveryKeeper *recovery() const { return m_recovery; }
    RecentPagesMenu *recentPages() const { return m_recent; }
    OutsideChanges *outsideChanges() const { return m_outside; }
    NoticeBar *recoveryBar() const { return m_recoveryBar; }
    NoticeBar *outsideBar() const { return m_outsideBar; }

    // Starts another instance of the program without a page; false when it cannot be started.
    using InstanceStarter = std::function<bool()>;
    // Puts back the text an instance that died left unsaved, and says so in the recovery bar.
    // `namedPage` is a page named on the command line: page text of another page is never
    // dropped for it, but given a window of its own, an instance started by `startInstance`
    // (none: it cannot be started). True when the page text area now holds recovered text,
    // which the named page must not replace.
    bool recoverUnsavedText(const QString &namedPage = QString(),
                            const InstanceStarter &startInstance = {});
    // Opens a page (the recent list, a dropped file) after the unsaved-text question.
    bool openPage(const QString &path);
    // The page file among dropped data (a .mv file or another text), or an empty text.
    static QString droppedPage(const QMimeData *data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void discardRecovered();
    void forgetRecovered(TMemo *memo);
    void showOutsideChange(OutsideChanges::Kind kind);
    void reload();
    bool mayOverwrite(const QString &path);
    QString pageName() const;

    Parts m_parts;
    UserPrompts &m_prompts;
    PageCommands *m_commands;
    RecoveryKeeper *m_recovery = nullptr;
    RecentPagesMenu *m_recent = nullptr;
    OutsideChanges *m_outside = nullptr;
    NoticeBar *m_recoveryBar = nullptr;
    NoticeBar *m_outsideBar = nullptr;
    QString m_dragPage; // the page file the drag in progress carries, if any
    // The text areas that still hold the recovered text the recovery bar speaks of.
    bool m_recoveredPage = false;
    bool m_recoveredMessage = false;
};
