// The site view: the page text area's text as the site shows it, rebuilt live while typing
// (after a short pause, while the panel is shown), at the place the reader was.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QThreadPool>
#include <QWidget>

#include "markup/site_view.h"

class HtmlView;
class QLabel;
class QTimer;
class TMemo;

// The view holds an empty page (the page file) whose body receives the pieces of the page's HTML
// by the program's own scripts. After a pause in typing the page is rendered on a worker thread
// from a copy of the text, and only the pieces that changed are replaced: the window never waits
// for a big page, and the engine lays out again only what changed, keeping the reader's place.
class SiteViewPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int PauseMs = 150;

    explicit SiteViewPanel(QWidget *parent = nullptr);
    ~SiteViewPanel() override;

    // The text area whose text the panel shows.
    void attach(TMemo *memo);

    // The "Изображения" option: pictures are loaded, or their captions shown in frames.
    void setImagesEnabled(bool on);
    bool imagesEnabled() const { return m_images; }
    // The address of the image store the pictures come from (the site's own by default).
    void setImageStore(const QString &address);

    // The site view's options in the interface language.
    static markup::SiteViewOptions viewOptions(bool images);
    // The page as the panel would show it now.
    QString pageHtml() const;
    // The document the view shows once the changes sent to it have arrived: the page file with
    // the pieces in its body.
    QString shownHtml() const;

    QString pageFile() const { return m_pageFile; }
    void setPageFile(const QString &path) { m_pageFile = path; }
    HtmlView *view() const { return m_view; }

    // Rebuilds now instead of after the pause (also while hidden).
    void rebuildNow();

signals:
    // The view shows the text as it was at the last rebuild.
    void shown();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Update;
    void textChanged();
    markup::SiteViewOptions options() const;
    // Writes the empty page and loads it; the pieces are sent again once it is there.
    void loadPage();
    void pageLoaded(bool ok);
    void copySlice();
    void render(QString text);
    void updateReady(Update update);
    void sendScripts();

    QLabel *m_caption = nullptr;
    HtmlView *m_view = nullptr;
    QTimer *m_timer = nullptr;
    QPointer<TMemo> m_memo; // TMemo is complete only in the source
    QString m_pageFile;
    QString m_imageStore;
    bool m_images = true;
    bool m_stale = true;

    QString m_copy;             // the text copied so far for the next render
    QTextBlock m_copyBlock;     // the line to copy next; invalid: no copy under way
    QObject *m_copyTimer;       // the context of the next slice's call, dropped with a copy stopped
    QThreadPool m_worker;       // one thread: renders and compares the pieces
    bool m_rendering = false;   // a copy or a render is under way
    bool m_renderAgain = false; // the text changed while a render was running

    QByteArray m_page;                     // the empty page loaded in the view; none yet
    bool m_pageReady = false;              // it has loaded: scripts may run on it
    bool m_sent = false;                   // scripts have run on the page loaded last
    int m_generation = 0;                  // counts the pages loaded: older updates are void
    QList<markup::SiteHtmlPiece> m_pieces; // the view's body once the scripts have run
    QStringList m_scripts;                 // scripts not sent yet, in order
    bool m_scriptRunning = false;
};
