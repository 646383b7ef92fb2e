#include "app/main_window.h"

#include "app/document_life.h"
#include "app/icons.h"
#include "app/main_menu_keys.h"
#include "app/menu_layout.h"
#include "app/panel_strip.h"
#include "app/settings_file.h"
#include "app/site_view_export.h"
#include "app/spelling_control.h"
#include "app/tag_problems.h"
#include "app/text_area_switches.h"
#include "app/text_zoom.h"
#include "browser/html_view.h"
#include "browser/message_tab.h"
#include "browser/site_browser_tab.h"
#include "browser/site_view_panel.h"
#include "editor/highlighting_memo.h"
#include "editor/page_commands.h"
#include "editor/tag_commands.h"
#include "markup/keywords.h"
#include "markup/site.h"
#include "platform/app_paths.h"
#include "platform/file_names.h"
#include "platform/fonts.h"
#include "platform/ini_file.h"
#include "platform/interface_texts.h"
#include "platform/spell_dictionary.h"
#include "platform/user_prompts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

TForm1::TForm1(UserPrompts *prompts, QWidget *parent, const QString &dictionaryFolder)
    : QMainWindow(parent), m_prompts(prompts ? prompts : new DialogUserPrompts(this))
{
    setObjectName(QStringLiteral("TForm1"));
    setFont(fonts::makePixels(QStringLiteral("Tahoma"), 11));
    setWindowIcon(QIcon(icons::emblem(32)));
    resize(694, 544);

    buildPages();
    buildStatusBar();
    m_commands = new PageCommands([this] { return ActiveMemo; }, *m_prompts, this);
    // Made now, like every other window, so that the language file relabels them too.
    m_commands->findDialog();
    m_commands->replaceDialog();
    buildMenus();
    connectCommands();
    const auto active = [this] { return ActiveMemo; };
    m_life = new DocumentLife({this, m_commands, MemoGen, memo2(), active, m_noticeSlot,
                               m_actions.RecentPages1, m_actions.ClearRecent1},
                              *m_prompts, this);
    m_spelling = new SpellingControl(
        {m_actions.Spelling1,
         MemoGen,
         memo2(),
         {PopupMenuSel, PopupMenuUnSel},
         m_messageTab->contextMenu(),
         dictionaryFolder.isEmpty() ? SpellDictionary::defaultFolder() : dictionaryFolder},
        *m_prompts, this);
    connect(m_spelling, &SpellingControl::dictionaryMissing, StatusBar1,
            [this](const QString &message) { StatusBar1->showMessage(message, 15000); });

    // FormCreate, in its order.
    ActiveMemo = MemoGen;
    apppaths::createProgramFolders();
    showPageFileName(m_commands->pageFileName());
    // The find and replace dialogs ask the window for the active text area at every search.
    PageControl1->setCurrentWidget(TabSheet2);
    MemoGen->setPositionLabel(Label1);
    connect(MemoGen, &TMemo::positionReported, this, [this](int line, int column) {
        m_panelStrip->panel(1)->setText(QString::number(line));
        m_panelStrip->panel(2)->setText(QString::number(column));
        m_panelStrip->relayout();
    });
    MemoGen->UpdatePosition();
    connect(MemoGen->document(), &QTextDocument::modificationChanged, this,
            &TForm1::showUnsavedMark);
    m_browserTab->openHomeAddress();
    readSettings();
    m_zoom = new TextZoom({MemoGen, memo2()}, apppaths::additionsFile(), this);
    connect(m_actions.ZoomIn1, &QAction::triggered, m_zoom, &TextZoom::zoomIn);
    connect(m_actions.ZoomOut1, &QAction::triggered, m_zoom, &TextZoom::zoomOut);
    connect(m_actions.ZoomReset1, &QAction::triggered, m_zoom, &TextZoom::reset);
    m_switches = new TextAreaSwitches({MemoGen, memo2()}, m_actions.LineNumbers1,
                                      m_actions.CurrentLine1, apppaths::additionsFile(), this);
    m_problems = new TagProblems({this, PageControl1, TabSheet2, TabSheet4, MemoGen, memo2(),
                                  active, StatusBar1, m_actions.TagProblems1,
                                  m_actions.NextProblem1, m_actions.PreviousProblem1},
                                 this);
    addDockWidget(Qt::BottomDockWidgetArea, m_problems->problemsDock());
    m_problems->problemsDock()->hide();
    m_siteView =
        new SiteViewExport({this, m_commands, MemoGen, m_siteViewPanel, m_siteSplitter,
                            PageControl1, TabSheet2, m_actions.SiteView1, m_actions.ExportHtml1},
                           *m_prompts, this);

    // Main-menu keys are taken before the focused control sees them.
    m_menuKeys = new MainMenuKeys(this, m_mainMenuActions, this);
    // F4 and the mouse in the page text area.
    qApp->installEventFilter(this);
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
    delete m_menuKeys;
    m_browserTab->view()->Stop();
    writeSettings();
}

TMemo *TForm1::memo2() const
{
    return m_messageTab->memo();
}

QLabel *TForm1::statusPanel(int index) const
{
    return m_panelStrip->panel(index);
}

QAction *TForm1::action(const QString &name) const
{
    return menulayout::actionNamed(m_actions, name);
}

QString TForm1::pageFileName() const
{
    return m_commands->pageFileName();
}

// --- Building ---------------------------------------------------------------------------------

void TForm1::buildPages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);
    PageControl1->tabBar()->setExpanding(false);
    setCentralWidget(PageControl1);

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    KeywordList = new QListWidget(TabSheet1);
    KeywordList->setObjectName(QStringLiteral("KeywordList"));
    KeywordList->addItems(markup::KeywordList());
    KeywordList->hide();

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto *editorLayout = new QVBoxLayout(TabSheet2);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->setSpacing(0);
    sToolBar1 = new QToolBar(TabSheet2);
    sToolBar1->setObjectName(QStringLiteral("sToolBar1"));
    sToolBar1->setIconSize(QSize(16, 16));
    sToolBar1->setFixedHeight(26);
    editorLayout->addWidget(sToolBar1);
    // The bars that tell of recovered text or outside changes stand between the toolbar and
    // the text.
    m_noticeSlot = new QVBoxLayout;
    m_noticeSlot->setContentsMargins(0, 0, 0, 0);
    m_noticeSlot->setSpacing(0);
    editorLayout->addLayout(m_noticeSlot);
    // The page text, and the site view beside it (hidden until asked for).
    m_siteSplitter = new QSplitter(Qt::Horizontal, TabSheet2);
    m_siteSplitter->setObjectName(QStringLiteral("SiteViewSplitter"));
    m_siteSplitter->setChildrenCollapsible(false);
    MemoGen = new TMemo;
    MemoGen->setObjectName(QStringLiteral("MemoGen"));
    MemoGen->setAccessibleName(QStringLiteral("Текст страницы"));
    MemoGen->setFont(PageCommands::designFont());
    MemoGen->setFrameShape(QFrame::NoFrame);
    MemoGen->setWordWrap(true);
    m_siteSplitter->addWidget(MemoGen);
    m_siteViewPanel = new SiteViewPanel;
    m_siteSplitter->addWidget(m_siteViewPanel);
    m_siteSplitter->setStretchFactor(0, 1);
    m_siteSplitter->setStretchFactor(1, 1);
    m_siteViewPanel->hide();
    editorLayout->addWidget(m_siteSplitter);

    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    auto *browserLayout = new QVBoxLayout(TabSheet3);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    m_browserTab = new SiteBrowserTab(*m_prompts, TabSheet3);
    browserLayout->addWidget(m_browserTab);

    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    auto *messageLayout = new QVBoxLayout(TabSheet4);
    messageLayout->setContentsMargins(0, 0, 0, 0);
    m_messageTab = new MessageTab(*m_prompts, TabSheet4);
    messageLayout->addWidget(m_messageTab);

    PageControl1->addTab(TabSheet1, QStringLiteral("Синтаксис"));
    PageControl1->addTab(TabSheet2, icons::make(QStringLiteral("editor")),
                         QStringLiteral(" Редактор "));
    PageControl1->addTab(TabSheet3, icons::make(QStringLiteral("browser")),
                         QStringLiteral(" Браузер "));
    PageControl1->addTab(TabSheet4, icons::make(QStringLiteral("message")),
                         QStringLiteral("Сообщение"));
    PageControl1->setTabVisible(0, false);
    // Ctrl+Tab walks every enabled page, shown or not.
    PageControl1->setTabEnabled(0, false);

    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        const QWidget *page = PageControl1->widget(index);
        if (page == TabSheet2)
            TabSheet2Show();
        else if (page == TabSheet3)
            TabSheet3Show();
        else if (page == TabSheet4)
            TabSheet4Show();
    });
}

void TForm1::buildStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    StatusBar1->setFixedHeight(PanelStrip::Height + 2);
    setStatusBar(StatusBar1);

    m_panelStrip = new PanelStrip(StatusBar1);
    m_panelStrip->setObjectName(QStringLiteral("StatusPanels"));
    m_panelStrip->addStatusPanels();
    StatusBar1->addPermanentWidget(m_panelStrip, 1);

    // The caret position label is kept hidden: the panels show the position.
    Label1 = new QLabel(StatusBar1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(fonts::makePixels(QStringLiteral("Segoe UI"), 12));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->move(456, 2);
    Label1->hide();
}

void TForm1::buildMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    menuBar()->setFont(fonts::makePixels(QStringLiteral("Tahoma"), 12));
    menulayout::build(menulayout::mainMenu(), this, m_actions, menuBar());
    for (const menulayout::Row &row : menulayout::mainMenu()) {
        if (row.slot.action)
            m_mainMenuActions.append(m_actions.*row.slot.action);
    }

    menulayout::build(menulayout::contextMenus(), this, m_actions);
    PopupMenuSel = m_actions.PopupMenuSel;
    PopupMenuUnSel = m_actions.PopupMenuUnSel;
    PopupMenuUnSel->setDefaultAction(m_actions.paste3);
    for (const menulayout::Row &row : menulayout::contextMenus()) {
        if (!row.slot.action || !row.sameAs)
            continue;
        QAction *command = m_actions.*row.sameAs;
        connect(m_actions.*row.slot.action, &QAction::triggered, command,
                [command] { command->trigger(); });
    }
    connect(m_actions.refresh2, &QAction::triggered, this, &TForm1::refresh2Click);
    // The menu item and the toolbar button of the same name do what their context-menu
    // namesake does, rather than nothing.
    connect(m_actions.refresh1, &QAction::triggered, this, &TForm1::refresh2Click);

    menulayout::buildToolBar(sToolBar1, m_actions);

    m_memoGenPopup = PopupMenuSel;
    MemoGen->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MemoGen, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        m_memoGenPopup->popup(MemoGen->viewport()->mapToGlobal(at));
    });
}

void TForm1::connectCommands()
{
    menulayout::connectPageCommands(m_actions, m_commands);
    connect(m_actions.readonly1, &QAction::triggered, m_commands, &PageCommands::readonly1Click);
    connect(m_commands, &PageCommands::wordWrapChanged, m_actions.WordWrap1, &QAction::setChecked);
    connect(m_commands, &PageCommands::pageFileNameChanged, this, &TForm1::showPageFileName);
    // Both text areas save to the one page file. Once the message has been written there, the
    // page text is no longer what the file holds: leaving must ask about it, not lose it.
    connect(m_commands, &PageCommands::pageWritten, this, [this](TMemo *from, const QString &text) {
        if (from != MemoGen && !MemoGen->document()->isEmpty() && MemoGen->text() != text)
            MemoGen->document()->setModified(true);
    });

    connect(m_actions.close1, &QAction::triggered, this, &QWidget::close);
    connect(m_actions.browser1, &QAction::triggered, this, &TForm1::applyBrowserTick);
    connect(m_actions.visstbar1, &QAction::triggered, StatusBar1, &QWidget::setVisible);

    connectPageParts();
}

void TForm1::connectPageParts()
{
    // Both text areas recognise the words of the hidden keyword list.
    MemoGen->setKeywords(markup::KeywordList());
    memo2()->setKeywords(markup::KeywordList());

    // The Format and Insert commands, with Ctrl+Enter on either key of the keyboard.
    m_tagCommands = connectTagCommands(
        this, m_actions, [this] { return ActiveMemo; }, memo2(), *m_prompts);
    m_actions.br1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});

    // Both views report to the Browser tab's address box, header and progress bar.
    m_browserTab->attachMessagePreview(m_messageTab);
    m_browserTab->connectHelpMenu(m_actions);
    connect(m_browserTab, &SiteBrowserTab::statusText, StatusBar1,
            [this](const QString &text) { StatusBar1->showMessage(text, 2000); });
    m_messageTab->bindPreviewAction(m_actions.panelPreView2);
}

// --- Settings file ----------------------------------------------------------------------------

void TForm1::readSettings()
{
    const WindowSettings settings = settingsfile::read(apppaths::settingsFile());
    move(settings.place.topLeft());
    resize(settings.place.size());
    m_actions.readonly1->setChecked(settings.readOnly);
    MemoGen->setReadOnly(settings.readOnly);
    m_actions.visstbar1->setChecked(settings.statusBar);
    StatusBar1->setVisible(settings.statusBar);
    m_actions.WordWrap1->setChecked(settings.wordWrap);
    MemoGen->setWordWrap(settings.wordWrap);
    m_actions.browser1->setChecked(settings.browser);
    applyBrowserTick(settings.browser);

    QFont font = MemoGen->font();
    if (!settings.fontFamily.isEmpty())
        font = fonts::make(settings.fontFamily, font.pointSizeF());
    if (settings.fontSize > 0)
        font.setPointSize(settings.fontSize);
    MemoGen->setFont(font);
}

void TForm1::writeSettings()
{
    // The font as given, not as zoomed.
    const QFont font = m_zoom->ownFont(ActiveMemo);
    WindowSettings settings;
    settings.place = QRect(pos(), size());
    settings.readOnly = m_actions.readonly1->isChecked();
    settings.statusBar = m_actions.visstbar1->isChecked();
    settings.wordWrap = m_actions.WordWrap1->isChecked();
    settings.browser = m_actions.browser1->isChecked();
    settings.fontFamily = font.family();
    settings.fontSize = font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
    if (settingsfile::write(settings, apppaths::settingsFile()))
        m_prompts->showError(
            QStringLiteral("Unable to write to %1").arg(IniFile(apppaths::settingsFile()).path()),
            this);
}

// --- Window events ----------------------------------------------------------------------------

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // What the user types at once goes into the text of the page shown.
    ActiveMemo->setFocus();
    if (!m_refreshBrowserAtStart)
        m_browserTab->view()->Stop();
    else // the home page loads now, though the Browser tab is not shown yet
        m_browserTab->view()->createWebView();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // The page is the text that leaving the program would lose.
    if (m_commands->confirmDiscard(MemoGen))
        event->accept();
    else
        event->ignore();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyRelease:
        // MemoGenKeyUp: F4 repaints the active text area.
        if (watched == MemoGen && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F4)
            ActiveMemo->Repaint();
        break;
    case QEvent::MouseButtonPress:
        // MemoGenMouseDown: the context menu that the next right click shows.
        if (watched == MemoGen->viewport())
            m_memoGenPopup =
                ActiveMemo->textCursor().hasSelection() ? PopupMenuSel : PopupMenuUnSel;
        break;
    case QEvent::LanguageChange:
        if (watched == this)
            showUnsavedMark();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- Commands of the window itself ------------------------------------------------------------

void TForm1::TabSheet2Show()
{
    ActiveMemo = MemoGen;
    MemoGen->setFocus(); // typing goes on where the page shows
}
void TForm1::TabSheet3Show()
{
    ActiveMemo = MemoGen;
}
void TForm1::TabSheet4Show()
{
    ActiveMemo = m_messageTab->memo();
    ActiveMemo->setFocus();
}

void TForm1::applyBrowserTick(bool ticked)
{
    PageControl1->tabBar()->setVisible(ticked);
    PageControl1->setCurrentWidget(TabSheet2);
    // Without the tab row the other pages are out of reach, Ctrl+Tab included.
    for (QWidget *page : {TabSheet3, TabSheet4})
        PageControl1->setTabEnabled(PageControl1->indexOf(page), ticked);
}

void TForm1::refresh2Click()
{
    ActiveMemo->Repaint();
}

void TForm1::showPageFileName(const QString &pageFileName)
{
    // A name of bytes that are not UTF-8, or with a line feed, shows on one line all the same.
    setWindowTitle(filenames::shown(m_commands->caption()));
    m_panelStrip->panel(0)->setText(filenames::shown(pageFileName));
}

void TForm1::showUnsavedMark()
{
    // The caption is the page name alone, so the mark stands in the fourth panel, empty
    // otherwise. It is the page text's: what leaving the program asks about.
    const bool modified = MemoGen->document()->isModified();
    m_panelStrip->panel(3)->setText(modified ? interfacetexts::text(interfacetexts::PageModified)
                                             : QString());
    m_panelStrip->relayout();
}
