// The layout of the main menu, the page text area's two context menus and the page toolbar,
// as data, and the small builders that make widgets and the typed set of actions from it.
#pragma once

#include "app/main_actions.h"

#include <QList>

#include <span>

class PageCommands;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace menulayout {

// Submenu: a menu inside the menu before it; the items after it go into it.
enum class Kind { Menu, Submenu, Item, Separator };
enum class Tick { None, Unticked, Ticked };

// The member of MainActions a row fills: a menu or an action.
struct Slot
{
    constexpr Slot() = default;
    constexpr Slot(QMenu *MainActions::*menu) : menu(menu) {}
    constexpr Slot(QAction *MainActions::*action) : action(action) {}
    QMenu *MainActions::*menu = nullptr;
    QAction *MainActions::*action = nullptr;
};

struct Row
{
    Kind kind;
    Slot slot = {};
    const char *name = nullptr;     // objectName of the menu or action
    const char *caption = nullptr;  // built-in caption
    const char *shortcut = nullptr; // keys apart by "; ", the first shown in the menu
    Tick tick = Tick::None;
    const char *icon = nullptr; // name for icons::make
    // Context-menu items: the main-menu item whose command runs.
    QAction *MainActions::*sameAs = nullptr;
    const char *hint = nullptr;
    // The caption a language file that lacks the item's key gives, where it is not the built-in
    // one; none: the built-in caption, for items whose key has a default.
    const char *missingKeyCaption = nullptr;
};

struct ToolButtonRow
{
    const char *name = nullptr; // none: a separator
    const char *hint = nullptr;
    QAction *MainActions::*action = nullptr; // the main-menu item it triggers; none: no command
    const char *icon = nullptr;
};

std::span<const Row> mainMenu();
std::span<const Row> contextMenus(); // PopupMenuSel, then PopupMenuUnSel
std::span<const ToolButtonRow> pageToolBar();

// Each Menu row starts a QMenu (added to `bar` when one is given), each Submenu row a QMenu
// inside it; each Item row adds a QAction owned by `owner`, named, captioned, with its shortcut,
// tick and icon. Every menu and action made is put into its member of `actions`.
void build(std::span<const Row> rows, QWidget *owner, MainActions &actions,
           QMenuBar *bar = nullptr);

// Adds the buttons of the page toolbar; each button triggers its main-menu action, so that a
// hint can differ from the action's caption.
void buildToolBar(QToolBar *bar, const MainActions &actions);

// Connects the File and Edit items and the font and word-wrap items to the page commands.
void connectPageCommands(const MainActions &actions, PageCommands *commands);

// Every action of the table, in the table's order: the main menu's, then the context menus'.
QList<QAction *> allActions(const MainActions &actions);
// The action of the table with this object name, or none.
QAction *actionNamed(const MainActions &actions, const QString &name);

} // namespace menulayout
