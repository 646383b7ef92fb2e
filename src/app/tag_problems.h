// Tag checking of both text areas as the main window shows it: the underlines, the problem
// count of the active text area and the length of the page's one-line form in the status bar,
// the problem list docked under the tabs and the F8 / Shift+F8 moves to the next problem.
#pragma once

#include "editor/insertion.h"

#include <QObject>

class QAction;
class QDockWidget;
class PanelStrip;
class QLabel;
class QStatusBar;
class QTabWidget;
class QTimer;
class QTreeWidget;
class TMemo;
class TagChecker;

class TagProblems : public QObject
{
    Q_OBJECT
public:
    // What the problems are shown in and taken from.
    struct Parts
    {
        QWidget *window;              // its language changes relabel the list; minimised, it hides
        QTabWidget *tabs;             // the list shows with the text areas' tabs only
        QWidget *pageTab;             // the tab of `page`
        QWidget *messageTab;          // the tab of `message`
        TMemo *page;                  // the page text area
        TMemo *message;               // the message text area
        insertion::ActiveMemo active; // the text area the count, the list and F8 speak of
        QStatusBar *statusBar;        // gets the count and the length, after its panels
        QAction *listItem;            // shows the list (checkable)
        QAction *nextItem;            // F8
        QAction *previousItem;        // Shift+F8
    };
    // The dock is made here; the window docks it (see problemsDock()).
    TagProblems(const Parts &parts, QObject *parent);

    TagChecker *checkerOf(TMemo *memo) const;
    QDockWidget *problemsDock() const { return m_dock; }
    QTreeWidget *problemsList() const { return m_list; }
    QLabel *problemCountLabel() const { return m_count; }
    QLabel *lengthLabel() const { return m_length; }

    // The length of the page's one-line form: its characters without the line breaks.
    static int oneLineLength(const TMemo *memo);

    // Moves the caret of the active text area to the next / previous problem.
    void nextProblem();
    void previousProblem();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TMemo *activeMemo() const { return m_parts.active ? m_parts.active() : nullptr; }
    void showCount();
    void showLength();
    void fillList();
    void goTo(TMemo *memo, int position, int length);
    void goToProblem(bool forward);
    bool listBelongsToTab() const;
    void showListWithItsTabs();
    void retranslate();

    Parts m_parts;
    TagChecker *m_pageChecker = nullptr;
    TagChecker *m_messageChecker = nullptr;
    QDockWidget *m_dock = nullptr;
    QTreeWidget *m_list = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_length = nullptr;
    PanelStrip *m_panels = nullptr; // holds the two labels
    QTimer *m_listTimer = nullptr;  // fills the list once a run of changes is over
    bool m_placingDock = false;     // the list shown or hidden with its tabs, not by the user
};
