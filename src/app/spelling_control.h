// The Установки menu's spell-checking switch and the checkers of both text areas; the switch
// is kept in the additions' own settings file, never in Settings.ini.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QMenu;
class SpellChecker;
class SpellDictionary;
class TMemo;
class UserPrompts;

class SpellingControl : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        QAction *toggle;          // the menu's checkable switch
        TMemo *page;              // the page text area
        TMemo *message;           // the message text area
        QList<QMenu *> pageMenus; // the page's context menus, which get the suggestions
        QMenu *messageMenu;       // the message's context menu
        QString dictionaryFolder; // where the dictionaries are looked for
    };
    // The dictionaries load when checking is first switched on. The checkers tell the user
    // through `prompts`.
    SpellingControl(const Parts &parts, UserPrompts &prompts, QObject *parent);

    QAction *action() const { return m_action; }
    SpellChecker *pageChecker() const { return m_page; }
    void setEnabled(bool on);

signals:
    // A language's dictionary is missing: checking in that language is off. The text says so.
    void dictionaryMissing(const QString &message);

private:
    bool ensureDictionary();

    Parts m_parts;
    UserPrompts &m_prompts;
    QAction *m_action = nullptr;
    std::shared_ptr<SpellDictionary> m_dictionary;
    SpellChecker *m_page = nullptr;
    SpellChecker *m_message = nullptr;
};
