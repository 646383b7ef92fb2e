// The main window's menus and menu items as typed pointers, one member per row of the menu
// table and named as the object it points to; code and tests reach the commands through these,
// never by object name.
#pragma once

#include "browser/site_browser_tab.h"
#include "dialogs/dialog_openers.h"
#include "editor/tag_commands.h"

class QAction;
class QMenu;

// The Insert and Format menus' items and the Help menu's addresses are declared beside the
// code that runs them, which is handed just its part.
struct MainActions : TagCommandActions, dialogs::DialogOpenerActions, HelpMenuActions
{
    // The main menu, the File menu's recent pages and the page text area's context menus.
    QMenu *file1 = nullptr, *edit1 = nullptr, *insert1 = nullptr, *Format1 = nullptr,
          *settings1 = nullptr, *help1 = nullptr, *RecentPages1 = nullptr, *PopupMenuSel = nullptr,
          *PopupMenuUnSel = nullptr;

    // File
    QAction *new1 = nullptr, *Nick1 = nullptr, *open1 = nullptr, *save1 = nullptr,
            *saveas1 = nullptr, *Convert1 = nullptr, *close1 = nullptr, *ExportHtml1 = nullptr,
            *ClearRecent1 = nullptr;

    // Edit
    QAction *undo1 = nullptr, *redo1 = nullptr, *cut1 = nullptr, *copy1 = nullptr,
            *paste1 = nullptr, *delete1 = nullptr, *find1 = nullptr, *findnext1 = nullptr,
            *replace1 = nullptr, *CopyAll1 = nullptr, *clear1 = nullptr, *selectall1 = nullptr,
            *refresh1 = nullptr, *NextProblem1 = nullptr, *PreviousProblem1 = nullptr;

    // Settings
    QAction *font1 = nullptr, *WordWrap1 = nullptr, *readonly1 = nullptr, *browser1 = nullptr,
            *panelPreView2 = nullptr, *visstbar1 = nullptr, *options1 = nullptr,
            *SiteView1 = nullptr, *TagProblems1 = nullptr, *Spelling1 = nullptr, *ZoomIn1 = nullptr,
            *ZoomOut1 = nullptr, *ZoomReset1 = nullptr, *LineNumbers1 = nullptr,
            *CurrentLine1 = nullptr;

    // Help
    QAction *MirvaleTags1 = nullptr, *about1 = nullptr;

    // The page text area's context menus
    QAction *cut2 = nullptr, *copy2 = nullptr, *paste2 = nullptr, *delete2 = nullptr,
            *find2 = nullptr, *link2 = nullptr, *runline2 = nullptr, *paste3 = nullptr,
            *addlink1 = nullptr, *addimage1 = nullptr, *br2 = nullptr, *selectall2 = nullptr,
            *refresh2 = nullptr, *undo2 = nullptr;
};
