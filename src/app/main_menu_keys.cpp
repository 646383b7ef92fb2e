#include "app/main_menu_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// A key as the main menu compares it: Enter and Return are one key, and the keypad makes no
// difference.
QKeyCombination normalized(Qt::KeyboardModifiers modifiers, int key)
{
    if (key == Qt::Key_Return)
        key = Qt::Key_Enter;
    modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return QKeyCombination(modifiers, Qt::Key(key));
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_unknown;
}

} // namespace

MainMenuKeys::MainMenuKeys(QWidget *window, const QList<QAction *> &items, QObject *parent)
    : QObject(parent), m_window(window), m_items(items)
{
    qApp->installEventFilter(this);
}

MainMenuKeys::~MainMenuKeys()
{
    qApp->removeEventFilter(this);
}

QAction *MainMenuKeys::itemFor(const QKeyEvent *event) const
{
    if (isModifierKey(event->key()))
        return nullptr;
    const QKeyCombination pressed = normalized(event->modifiers(), event->key());
    for (QAction *item : m_items) {
        if (!item->isEnabled())
            continue;
        // An item may have more keys than the one its menu shows (Ctrl+Q beside Alt+F4).
        for (const QKeySequence &shortcut : item->shortcuts()) {
            if (shortcut.isEmpty())
                continue;
            const QKeyCombination combination = shortcut[0];
            if (normalized(combination.keyboardModifiers(), combination.key()) == pressed)
                return item;
        }
    }
    return nullptr;
}

bool MainMenuKeys::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // The menu acts on the active text area. The command runs when the key press arrives,
        // outside the shortcut lookup.
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != m_window)
            break;
        auto *key = static_cast<QKeyEvent *>(event);
        if (QAction *item = itemFor(key)) {
            key->accept();
            m_pending = item;
            m_pendingKey = key->keyCombination();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (!m_pending || !widget || widget->window() != m_window)
            break;
        const auto *key = static_cast<QKeyEvent *>(event);
        QPointer<QAction> item = m_pending;
        m_pending = nullptr;
        if (key->keyCombination() == m_pendingKey) {
            item->trigger();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
