// The page as the site shows it: the site view beside the page text area on the Editor tab,
// turned on and off by its menu item, and its export as an HTML file.
#pragma once

#include <QObject>

class PageCommands;
class QAction;
class QSplitter;
class QTabWidget;
class SiteViewPanel;
class TMemo;
class UserPrompts;

class SiteViewExport : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        QWidget *window;        // error messages stand over it
        PageCommands *commands; // the page file's name, for the suggested export name
        TMemo *page;            // the page text area
        SiteViewPanel *panel;   // the site view, hidden until its item is ticked
        QSplitter *splitter;    // holds the page text area and the panel side by side
        QTabWidget *tabs;       // turning the view on shows `pageTab`
        QWidget *pageTab;
        QAction *viewItem;   // shows the site view (checkable)
        QAction *exportItem; // File › Export as HTML...
    };
    // The export asks for its file, and tells its failure, through `prompts`.
    SiteViewExport(const Parts &parts, UserPrompts &prompts, QObject *parent);

    SiteViewPanel *siteView() const { return m_parts.panel; }

    // Writes the site view of the page to `path` as UTF-8; false and *error, naming the file,
    // on failure.
    bool exportHtml(const QString &path, QString *error) const;
    // File › Export as HTML...: asks for the file (and before replacing one), then writes it.
    void ExportHtml1Click();

    // The site view follows the "Изображения" option.
    void setImagesEnabled(bool on);

private:
    Parts m_parts;
    UserPrompts &m_prompts;
};
