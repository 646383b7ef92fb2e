// TForm1: the main window with its pages, menus, page toolbar, context menus and status bar.
#pragma once

#include "app/main_actions.h"

#include <QMainWindow>

class DocumentLife;
class MainMenuKeys;
class MessageTab;
class PageCommands;
class PanelStrip;
class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolBar;
class SiteBrowserTab;
class SiteViewExport;
class SiteViewPanel;
class SpellingControl;
class TMemo;
class TagCommands;
class TagProblems;
class TextAreaSwitches;
class TextZoom;
class UserPrompts;
class QVBoxLayout;

class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    // FormCreate: creates the program's folders, builds the window, starts loading the site's
    // home address and applies the settings file.
    // It asks the user through `prompts` (none: the toolkit's dialogs). The spelling
    // dictionaries are looked for in `dictionaryFolder` (none: the system's).
    explicit TForm1(UserPrompts *prompts = nullptr, QWidget *parent = nullptr,
                    const QString &dictionaryFolder = QString());
    // FormDestroy: stops the site browser and writes the settings file.
    ~TForm1() override;

    // The text area that the file, edit, format and insert commands act on: MemoGen while the
    // Editor or Browser page is shown, Memo2 while the Message page is shown.
    TMemo *activeMemo() const { return ActiveMemo; }
    TMemo *memoGen() const { return MemoGen; }
    TMemo *memo2() const;

    QTabWidget *pageControl() const { return PageControl1; }
    QWidget *editorPage() const { return TabSheet2; }
    QWidget *browserPage() const { return TabSheet3; }
    QWidget *messagePage() const { return TabSheet4; }
    SiteBrowserTab *siteBrowserTab() const { return m_browserTab; }
    MessageTab *messageTab() const { return m_messageTab; }

    QStatusBar *statusBar1() const { return StatusBar1; }
    // Status panels 0..3: page name, caret line, caret column, whether the page is unsaved.
    QLabel *statusPanel(int index) const;
    QToolBar *pageToolBar() const { return sToolBar1; }
    QMenu *popupMenuSel() const { return PopupMenuSel; }
    QMenu *popupMenuUnSel() const { return PopupMenuUnSel; }
    // The context menu MemoGen shows now; chosen on every mouse press in it.
    QMenu *memoGenPopupMenu() const { return m_memoGenPopup; }

    // Every menu, menu item and context-menu item of the window.
    const MainActions &actions() const { return m_actions; }
    // A menu item or context-menu item by its object name, for tests that take the name as
    // data; code uses actions().
    QAction *action(const QString &name) const;

    PageCommands *pageCommands() const { return m_commands; }
    UserPrompts &prompts() const { return *m_prompts; }
    // Recovery copies, recent pages, outside changes and dropped files.
    DocumentLife *documentLife() const { return m_life; }
    SpellingControl *spelling() const { return m_spelling; }
    // Tag checking of both text areas, the problem list and the one-line length.
    TagProblems *tagProblems() const { return m_problems; }
    // The site view beside the page and its export as HTML.
    SiteViewExport *siteViewExport() const { return m_siteView; }
    // The zoom of both text areas.
    TextZoom *textZoom() const { return m_zoom; }
    // Line numbers and the current-line mark of both text areas.
    TextAreaSwitches *textAreaSwitches() const { return m_switches; }
    QString pageFileName() const;

    // Writes the ten values of the settings file; reports the first value it cannot write.
    void writeSettings();

    // Whether the start page keeps loading after the window is first shown: the Options
    // dialog's "refresh the browser at start", which start-up gives once the dialog has read
    // the stored options; off until then.
    bool refreshBrowserAtStart() const { return m_refreshBrowserAtStart; }
    void setRefreshBrowserAtStart(bool on) { m_refreshBrowserAtStart = on; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void TabSheet2Show();
    void TabSheet3Show();
    void TabSheet4Show();
    void refresh2Click();

private:
    void buildPages();
    void buildStatusBar();
    void buildMenus();
    void connectCommands();
    void connectPageParts();
    void readSettings();
    void applyBrowserTick(bool ticked);
    void showPageFileName(const QString &pageFileName);
    void showUnsavedMark();

    TMemo *ActiveMemo = nullptr;
    TMemo *MemoGen = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *TabSheet3 = nullptr;
    QWidget *TabSheet4 = nullptr;
    QListWidget *KeywordList = nullptr;
    QToolBar *sToolBar1 = nullptr;
    SiteBrowserTab *m_browserTab = nullptr;
    MessageTab *m_messageTab = nullptr;
    TagCommands *m_tagCommands = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    PanelStrip *m_panelStrip = nullptr;
    QLabel *Label1 = nullptr;
    QMenu *PopupMenuSel = nullptr;
    QMenu *PopupMenuUnSel = nullptr;
    QMenu *m_memoGenPopup = nullptr;
    MainActions m_actions;
    QList<QAction *> m_mainMenuActions; // in menu order
    UserPrompts *m_prompts = nullptr;
    PageCommands *m_commands = nullptr;
    DocumentLife *m_life = nullptr;
    SpellingControl *m_spelling = nullptr;
    TagProblems *m_problems = nullptr;
    SiteViewExport *m_siteView = nullptr;
    QVBoxLayout *m_noticeSlot = nullptr;
    QSplitter *m_siteSplitter = nullptr;
    SiteViewPanel *m_siteViewPanel = nullptr;
    MainMenuKeys *m_menuKeys = nullptr;
    TextZoom *m_zoom = nullptr;
    TextAreaSwitches *m_switches = nullptr;
    bool m_shown = false;
    bool m_refreshBrowserAtStart = false;
};
