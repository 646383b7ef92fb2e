/*
 * Links the site view panel to the page text area and to its two menu items. Ticking the view item
 * shows the panel, brings up the page tab and splits the splitter evenly. The export item suggests
 * a file name from the page file. It writes the page as site HTML through savefile::replace and
 * shows any error over the window.
 */
#include "app/site_view_export.h"

#include "browser/site_view_panel.h"
#include "editor/highlighting_memo.h"
#include "editor/page_commands.h"
#include "markup/site_view.h"
#include "platform/interface_texts.h"
#include "platform/save_file.h"
#include "platform/user_prompts.h"

#include <QAction>
#include <QFileInfo>
#include <QSplitter>
#include <QTabWidget>

SiteViewExport::SiteViewExport(const Parts &parts, UserPrompts &prompts, QObject *parent)
    : QObject(parent), m_parts(parts), m_prompts(prompts)
{
    setObjectName(QStringLiteral("SiteViewExport"));
    parts.panel->hide();
    parts.panel->attach(parts.page);
    connect(parts.viewItem, &QAction::toggled, this, [this](bool on) {
        m_parts.panel->setVisible(on);
        if (on) {
            m_parts.tabs->setCurrentWidget(m_parts.pageTab);
            // Half of the tab each, the first time and after the user hid it.
            const int width = m_parts.splitter->width();
            // An odd width gives the extra pixel to the first pane: 801 splits into 401 and 400.
            m_parts.splitter->setSizes({width - width / 2, width / 2});
        }
    });
    connect(parts.exportItem, &QAction::triggered, this, &SiteViewExport::ExportHtml1Click);
}

bool SiteViewExport::exportHtml(const QString &path, QString *error) const
{
    // The panel's image setting is used, so the file matches what the view shows.
    const QByteArray html = markup::PageToSiteHtmlUtf8(
        m_parts.page->text(), SiteViewPanel::viewOptions(m_parts.panel->imagesEnabled()));
    QString reason;
    if (savefile::replace(path, html, &reason))
        return true;
    // The system's reason alone ("No space left on device") would not say which file.
    *error = interfacetexts::text(interfacetexts::ExportFailed).arg(path, reason);
    return false;
}

void SiteViewExport::ExportHtml1Click()
{
    const QString pageName = m_parts.commands->pageFileName();
    const QFileInfo page(pageName);
    // Only an absolute page name keeps its folder. "/home/a/page.txt" suggests
    // "/home/a/page.html". Only the last suffix is dropped, so "a.b.txt" gives "a.b.html".
    const QString suggested =
        (page.isAbsolute() ? page.absolutePath() + QLatin1Char('/') : QString()) +
        page.completeBaseName() + QStringLiteral(".html");
    const QString path = m_prompts.chooseExportFile(suggested);
    // An empty path from the prompt ends the command without writing anything.
    if (path.isEmpty())
        return;
    QString error;
    if (!exportHtml(path, &error))
        m_prompts.showError(error, m_parts.window);
}

void SiteViewExport::setImagesEnabled(bool on)
{
    m_parts.panel->setImagesEnabled(on);
}
