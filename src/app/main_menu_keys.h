// The main menu's keys taken from whichever control of a window has the focus: the control
// would take Ctrl+C, Ctrl+V and the like for itself, but a main-menu key belongs to the menu.
#pragma once

#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;

class MainMenuKeys : public QObject
{
public:
    // Watches every event of the application while it lives. `items` are looked up in their
    // order, so the first item of two with the same key wins.
    MainMenuKeys(QWidget *window, const QList<QAction *> &items, QObject *parent);
    ~MainMenuKeys() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *itemFor(const QKeyEvent *event) const;

    QWidget *m_window;
    QList<QAction *> m_items;
    // A key taken from the focused control, run when its key press arrives.
    QPointer<QAction> m_pending;
    QKeyCombination m_pendingKey;
};
