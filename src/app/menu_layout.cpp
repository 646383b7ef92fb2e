/*
 * Turns fixed tables of rows into the window's menus, context menus, page toolbar and command
 * links. build walks a row table in order: Menu and Submenu rows open a new QMenu, Item rows make
 * a QAction that joins the menu opened last, and each made object is stored in the MainActions
 * member the row names. buildToolBar, connectPageCommands, allActions and actionNamed all read
 * those members, so build must have run on both row tables before any of them. The toolbar buttons
 * and the page commands reach their work only through the stored actions.
 */
#include "app/menu_layout.h"

#include "app/icons.h"
#include "editor/page_commands.h"
#include "options/language_loader.h"
#include "platform/accessible_names.h"
#include "platform/fonts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace menulayout {

namespace {

using K = Kind;
using T = Tick;
using A = MainActions;
// A row's member of MainActions and its object name, which is the member's name.
#define NAMED(member) &A::member, #member

// Main-menu shortcuts are looked up in this order, so the first item of two with the same key
// wins: Alt+F runs Найти..., never Шрифт....
const Row MainMenuRows[] = {
    {K::Menu, NAMED(file1), "Файл"},
    {K::Item, NAMED(new1), "Создать страницу", "Ctrl+N", T::None, "new"},
    {K::Item, NAMED(Nick1), "Создать ник..."},
    {K::Item, NAMED(open1), "Открыть", "Ctrl+O", T::None, "open"},
    {K::Item, NAMED(save1), "Сохранить", "Ctrl+S", T::None, "save"},
    {K::Item, NAMED(saveas1), "Сохранить как..."},
    {K::Separator},
    {K::Item, NAMED(Convert1), "Преобразовать...", "F2"},
    {K::Separator},
    {K::Item, NAMED(close1), "Выход", "Alt+F4; Ctrl+Q"},
    {K::Separator},
    {K::Item, NAMED(ExportHtml1), "Экспорт в HTML..."},
    {K::Separator},
    {K::Submenu, NAMED(RecentPages1), "Последние страницы"},
    {K::Item, NAMED(ClearRecent1), "Очистить список"},

    {K::Menu, NAMED(edit1), "Правка"},
    {K::Item, NAMED(undo1), "Отменить", "Ctrl+Z"},
    {K::Item, NAMED(redo1), "Повторить", "Ctrl+Shift+Z; Ctrl+Y"},
    {K::Separator},
    {K::Item, NAMED(cut1), "Вырезать", "Ctrl+X", T::None, "cut"},
    {K::Item, NAMED(copy1), "Копировать", "Ctrl+C", T::None, "copy"},
    {K::Item, NAMED(paste1), "Вставить", "Ctrl+V", T::None, "paste"},
    {K::Item, NAMED(delete1), "Удалить", "Ctrl+D"},
    {K::Separator},
    {K::Item, NAMED(find1), "Найти...", "Alt+F", T::None, "find"},
    {K::Item, NAMED(findnext1), "Найти далее", "F3"},
    {K::Item, NAMED(replace1), "Заменить...", "Alt+R"},
    {K::Separator},
    {K::Item, NAMED(CopyAll1), "Копировать весь текст в буфер", nullptr, T::None, "copyall"},
    {K::Item, NAMED(clear1), "Очистить"},
    {K::Item, NAMED(selectall1), "Выделить все", "Ctrl+A"},
    {K::Separator},
    {K::Item, NAMED(refresh1), "Обновить", "F4", T::None, "refresh"},
    {K::Separator},
    {K::Item, NAMED(NextProblem1), "Следующая ошибка в тегах", "F8"},
    {K::Item, NAMED(PreviousProblem1), "Предыдущая ошибка в тегах", "Shift+F8"},

    {K::Menu, NAMED(insert1), "Вставка", nullptr, T::None, nullptr, nullptr, "Вставка тега"},
    {K::Item, NAMED(Link1), "Ссылка...", "Ctrl+L"},
    {K::Item, NAMED(LinkUser1), "Ссылка на пользователя...", "Ctrl+U"},
    {K::Item, NAMED(LinkPath1), "Ссылка на рубрику...", "Ctrl+R"},
    {K::Item, NAMED(LinkFile1), "Ссылка на файл...", "Ctrl+F"},
    {K::Item, NAMED(Linktext1), "Ссылка на статью...", "Ctrl+T"},
    {K::Separator},
    {K::Item, NAMED(Image1), "Рисунок...", "Ctrl+I"},
    {K::Item, NAMED(ImageSize1), "Рисунок с размерами...", "Ctrl+Alt+I"},
    {K::Item, NAMED(Imagelink1), "Рисунок-ссылка...", "Ctrl+Alt+L"},
    {K::Separator},
    {K::Item, NAMED(runline1), "Бегущая строка..."},
    {K::Item, NAMED(br1), "Обрыв строки", "Ctrl+Enter"},
    {K::Item, NAMED(hr1), "Горизонтальный разделитель"},
    {K::Item, NAMED(color1), "Цвет..."},

    {K::Menu, NAMED(Format1), "Формат"},
    {K::Item, NAMED(left1), "По левому краю", nullptr, T::None, "left"},
    {K::Item, NAMED(center1), "По центру", nullptr, T::None, "center"},
    {K::Item, NAMED(right1), "По правому краю", nullptr, T::None, "right"},
    {K::Item, NAMED(justify1), "По ширине", nullptr, T::None, "justify"},
    {K::Separator},
    {K::Item, NAMED(FormatLine1), "Формат строки..."},
    {K::Separator},
    {K::Item, NAMED(bold1), "Жирный", nullptr, T::None, "bold"},
    {K::Item, NAMED(itallic1), "Курсив", nullptr, T::None, "italic"},
    {K::Item, NAMED(underline1), "Подчеркнутый", nullptr, T::None, "underline"},
    {K::Item, NAMED(strikeout1), "Зачеркнутый", nullptr, T::None, "strikeout"},
    {K::Separator},
    {K::Item, NAMED(normal1), "Нормальный"},
    {K::Item, NAMED(light1), "Светлый"},
    {K::Item, NAMED(polybold1), "Полужирный"},
    {K::Item, NAMED(lineontext1), "Линия над текстом"},
    {K::Item, NAMED(blink1), "Мигающий"},
    {K::Separator},
    {K::Item, NAMED(undoformat1), "Отмена оформления"},

    {K::Menu, NAMED(settings1), "Установки"},
    {K::Item, NAMED(font1), "Шрифт...", "Alt+F", T::None, "font"},
    {K::Item, NAMED(WordWrap1), "Перенос по словам", nullptr, T::Ticked},
    {K::Item, NAMED(readonly1), "Только чтение", nullptr, T::Unticked},
    {K::Separator},
    {K::Item, NAMED(browser1), "Браузер", nullptr, T::Ticked},
    {K::Item, NAMED(panelPreView2), "Панель предпросмотра", nullptr, T::Ticked},
    {K::Item, NAMED(visstbar1), "Строка состояния", nullptr, T::Ticked},
    {K::Separator},
    {K::Item, NAMED(options1), "Настройки...", "F5"},
    {K::Separator},
    {K::Item, NAMED(SiteView1), "Вид на сайте", "F6", T::Unticked},
    {K::Item, NAMED(TagProblems1), "Список ошибок в тегах", nullptr, T::Unticked},
    {K::Separator},
    {K::Item, NAMED(Spelling1), "Проверка орфографии", nullptr, T::Unticked},
    {K::Separator},
    {K::Item, NAMED(ZoomIn1), "Увеличить текст", "Ctrl+=; Ctrl++"},
    {K::Item, NAMED(ZoomOut1), "Уменьшить текст", "Ctrl+-"},
    {K::Item, NAMED(ZoomReset1), "Обычный размер текста", "Ctrl+0"},
    {K::Separator},
    {K::Item, NAMED(LineNumbers1), "Номера строк", nullptr, T::Unticked},
    {K::Item, NAMED(CurrentLine1), "Выделять текущую строку", nullptr, T::Unticked},

    {K::Menu, NAMED(help1), "Помощь"},
    {K::Item, NAMED(CorvelSoftWare1), "Corvel SoftWare"},
    {K::Item, NAMED(homepage1), "Домашняя страница"},
    {K::Separator},
    {K::Item, NAMED(Mirvale1), "Mirvale"},
    {K::Item, NAMED(MirvaleTags1), "Mirvale Tags", nullptr, T::None, "tags"},
    {K::Item, NAMED(personalpage1), "Персональная страница"},
    {K::Separator},
    {K::Item, NAMED(about1), "О программе", "F1", T::None, "about", nullptr, nullptr,
     "О программе..."},
};

// Each item's sameAs names the main-menu action it repeats; the window connects the two, so
// choosing copy2 triggers copy1. refresh2 has no sameAs and is connected by the window directly.
const Row ContextMenuRows[] = {
    {K::Menu, NAMED(PopupMenuSel), ""},
    {K::Item, NAMED(cut2), "Вырезать", nullptr, T::None, "cut", &A::cut1},
    {K::Item, NAMED(copy2), "Копировать", nullptr, T::None, "copy", &A::copy1},
    {K::Item, NAMED(paste2), "Вставить", nullptr, T::None, "paste", &A::paste1},
    {K::Item, NAMED(delete2), "Удалить", nullptr, T::None, nullptr, &A::delete1},
    {K::Separator},
    {K::Item, NAMED(find2), "Найти...", nullptr, T::None, "find", &A::find1},
    {K::Separator},
    {K::Item, NAMED(link2), "Ссылка...", nullptr, T::None, nullptr, &A::Link1},
    {K::Item, NAMED(runline2), "Текст бегущей строки...", nullptr, T::None, nullptr, &A::runline1},

    {K::Menu, NAMED(PopupMenuUnSel), ""},
    {K::Item, NAMED(paste3), "Вставить", nullptr, T::None, "paste", &A::paste1},
    {K::Separator},
    {K::Item, NAMED(addlink1), "Добавить ссылку...", nullptr, T::None, nullptr, &A::Link1},
    {K::Item, NAMED(addimage1), "Добавить изображение...", nullptr, T::None, nullptr, &A::Image1},
    {K::Separator},
    {K::Item, NAMED(br2), "Обрыв строки", nullptr, T::None, nullptr, &A::br1},
    {K::Separator},
    {K::Item, NAMED(selectall2), "Выделить все", nullptr, T::None, nullptr, &A::selectall1},
    {K::Item, NAMED(refresh2), "Обновить", nullptr, T::None, "refresh"},
    {K::Separator},
    {K::Item, NAMED(undo2), "Отменить", nullptr, T::None, nullptr, &A::undo1},
};

// The items that run a page command of the same name (Только чтение passes its tick, and is
// connected by the window).
const struct
{
    // The MainActions member that holds the menu item, filled in by build.
    QAction *MainActions::*item;
    // A PageCommands slot with no arguments, which is why it can take QAction::triggered and drop
    // the checked flag.
    void (PageCommands::*command)();
} PageCommandRows[] = {
    {&A::new1, &PageCommands::new1Click},
    {&A::open1, &PageCommands::open1Click},
    {&A::save1, &PageCommands::save1Click},
    {&A::saveas1, &PageCommands::saveas1Click},
    {&A::Convert1, &PageCommands::Convert1Click},
    {&A::undo1, &PageCommands::undo1Click},
    {&A::redo1, &PageCommands::redo1Click},
    {&A::cut1, &PageCommands::cut1Click},
    {&A::copy1, &PageCommands::copy1Click},
    {&A::paste1, &PageCommands::paste1Click},
    {&A::delete1, &PageCommands::delete1Click},
    {&A::find1, &PageCommands::find1Click},
    {&A::findnext1, &PageCommands::findnext1Click},
    {&A::replace1, &PageCommands::replace1Click},
    {&A::CopyAll1, &PageCommands::CopyAll1Click},
    {&A::clear1, &PageCommands::clear1Click},
    {&A::selectall1, &PageCommands::selectall1Click},
    {&A::font1, &PageCommands::font1Click},
    {&A::WordWrap1, &PageCommands::WordWrap1Click},
};

// An empty row has no name and stands for a separator between button groups.
const ToolButtonRow ToolBarRows[] = {
    {"ToolButton8", "Создать", &A::new1, "new"},
    {"ToolButton9", "Открыть", &A::open1, "open"},
    {"ToolButton10", "Сохранить", &A::save1, "save"},
    {},
    {"ToolButton12", "Вырезать", &A::cut1, "cut"},
    {"ToolButton13", "Копировать", &A::copy1, "copy"},
    {"ToolButton14", "Вставить", &A::paste1, "paste"},
    {},
    {"ToolButton16", "Обновить", &A::refresh1, "refresh"},
    {"ToolButton18", "Копировать весь текст в буфер", &A::CopyAll1, "copyall"},
    {},
    {"ToolButton28", "Жирный", &A::bold1, "bold"},
    {"ToolButton29", "Курсив", &A::itallic1, "italic"},
    {"ToolButton30", "Подчеркнутый", &A::underline1, "underline"},
    {"ToolButton31", "Зачеркнутый", &A::strikeout1, "strikeout"},
    {},
    {"ToolButton23", "По левому краю", &A::left1, "left"},
    {"ToolButton24", "По центру", &A::center1, "center"},
    {"ToolButton25", "По правому краю", &A::right1, "right"},
    {"ToolButton26", "По ширине", &A::justify1, "justify"},
    {},
    {"ToolButton34", "Mirvale Tags", &A::MirvaleTags1, "tags"},
};

// Every menu built here gets this font, given in pixels rather than points.
QFont menuFont()
{
    return fonts::makePixels(QStringLiteral("Tahoma"), 12);
}

#undef NAMED

} // namespace

// The row tables are static, so the returned spans stay valid for the program's whole run.
std::span<const Row> mainMenu()
{
    return MainMenuRows;
}
std::span<const Row> contextMenus()
{
    return ContextMenuRows;
}
std::span<const ToolButtonRow> pageToolBar()
{
    return ToolBarRows;
}

// The rows must start with a Menu row: separators and items before any menu are not placed in one,
// and a Submenu needs an earlier Menu as its parent.
void build(std::span<const Row> rows, QWidget *owner, MainActions &actions, QMenuBar *bar)
{
    // The last top-level menu, the parent of any Submenu row.
    QMenu *top = nullptr;
    // The menu that separators and items join: the last Menu or Submenu row's menu.
    QMenu *menu = nullptr;
    for (const Row &row : rows) {
        switch (row.kind) {
        case Kind::Menu:
        case Kind::Submenu: {
            const QString caption = QString::fromUtf8(row.caption);
            // A submenu belongs to the current top menu. A top menu belongs to the bar when one is
            // given, otherwise to owner, which is how context menus get the window as parent.
            QWidget *parent = row.kind == Kind::Submenu ? static_cast<QWidget *>(top)
                              : bar                     ? static_cast<QWidget *>(bar)
                                                        : owner;
            menu = new QMenu(caption, parent);
            menu->setObjectName(QString::fromLatin1(row.name));
            // The menu's action carries the same object name as the menu itself.
            menu->menuAction()->setObjectName(QString::fromLatin1(row.name));
            menu->setFont(menuFont());
            // Only some rows have a hint; insert1's "Вставка тега" becomes its tooltip and its
            // status-bar tip.
            if (row.hint) {
                menu->setToolTip(QString::fromUtf8(row.hint));
                menu->menuAction()->setToolTip(QString::fromUtf8(row.hint));
                menu->menuAction()->setStatusTip(QString::fromUtf8(row.hint));
            }
            // Context menus, built without a bar, are added nowhere and are shown by popup.
            if (row.kind == Kind::Submenu)
                top->addMenu(menu);
            else if (bar)
                bar->addMenu(menu);
            // Only top-level menus become top, so items after a submenu fill it: ClearRecent1
            // lands inside RecentPages1, not in File.
            if (row.kind == Kind::Menu)
                top = menu;
            // Menu rows with a member to fill, such as RecentPages1 or PopupMenuSel, get the menu
            // stored there.
            if (row.slot.menu)
                actions.*row.slot.menu = menu;
            break;
        }
        case Kind::Separator:
            // A separator before any menu is dropped.
            if (menu)
                menu->addSeparator();
            break;
        case Kind::Item: {
            // Actions belong to owner, not to the menu, so they outlive any menu that shows them.
            auto *action = new QAction(QString::fromUtf8(row.caption), owner);
            action->setObjectName(QString::fromLatin1(row.name));
            // The first key is the one the menu shows; more keys, after "; ", work beside it.
            if (row.shortcut)
                action->setShortcuts(
                    QKeySequence::listFromString(QString::fromLatin1(row.shortcut)));
            // Ticked gives a checkable action that starts checked, Unticked a checkable one that
            // starts clear, and None an action that is not checkable.
            if (row.tick != Tick::None) {
                action->setCheckable(true);
                action->setChecked(row.tick == Tick::Ticked);
            }
            if (row.icon)
                action->setIcon(icons::make(QString::fromLatin1(row.icon)));
            // Only rows with this text set it; about1 gives "О программе..." here, beside its
            // plain caption.
            if (row.missingKeyCaption)
                relabel::setMissingKeyCaption(action, QString::fromUtf8(row.missingKeyCaption));
            // An item before any menu is created and stored but is shown in no menu.
            if (menu)
                menu->addAction(action);
            if (row.slot.action)
                actions.*row.slot.action = action;
            break;
        }
        }
    }
}

// The actions must already be built, because each button is connected to the action read from its
// member.
void buildToolBar(QToolBar *bar, const MainActions &actions)
{
    for (const ToolButtonRow &row : pageToolBar()) {
        // Empty rows become separators.
        if (!row.name) {
            bar->addSeparator();
            continue;
        }
        auto *button = new QToolButton(bar);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setToolTip(QString::fromUtf8(row.hint));
        // Called after the tooltip is set, since the accessible name comes from the hint.
        accessiblenames::followHint(button);
        button->setAutoRaise(true);
        // The button never takes focus, so the caret stays in the text area that the command acts
        // on.
        button->setFocusPolicy(Qt::NoFocus);
        if (row.icon)
            button->setIcon(icons::make(QString::fromLatin1(row.icon)));
        // A click only triggers the action: the button does not take the action's checked or
        // enabled state.
        if (row.action)
            QObject::connect(button, &QToolButton::clicked, actions.*row.action, &QAction::trigger);
        bar->addWidget(button);
    }
}

// Only the commands in PageCommandRows are linked here; readonly1 passes its tick and is connected
// by the window.
void connectPageCommands(const MainActions &actions, PageCommands *commands)
{
    for (const auto &row : PageCommandRows)
        QObject::connect(actions.*row.item, &QAction::triggered, commands, row.command);
}

// Lists item actions in row order, main menu first and then context menus. Menus, submenus and
// separators have no action member and are left out.
QList<QAction *> allActions(const MainActions &actions)
{
    QList<QAction *> all;
    for (const std::span<const Row> rows : {mainMenu(), contextMenus()}) {
        for (const Row &row : rows) {
            if (row.slot.action)
                all.append(actions.*row.slot.action);
        }
    }
    return all;
}

// Searches by object name and returns the first match, or nullptr. A menu's name such as "file1"
// is not found, because menus are not in allActions.
QAction *actionNamed(const MainActions &actions, const QString &name)
{
    for (QAction *item : allActions(actions)) {
        if (item->objectName() == name)
            return item;
    }
    return nullptr;
}

} // namespace menulayout
