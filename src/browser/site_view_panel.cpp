#include "browser/site_view_panel.h"

#include "browser/html_view.h"
#include "browser/panel_caption.h"
#include "editor/highlighting_memo.h"
#include "markup/site.h"
#include "platform/app_paths.h"
#include "platform/interface_texts.h"
#include "platform/own_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString captionText()
{
    return QStringLiteral("  ") + interfacetexts::text(interfacetexts::SiteViewCaption);
}

// HTML sent to the view in one script at most: the engine parses it between two frames, and the
// window sends the next once the view has taken this one.
constexpr qsizetype ScriptBytes = 256 * 1024;
// The height the view assumes for a line of a piece it has not laid out yet.
constexpr int LinePixels = 18;
// How long one slice of copying the text may hold the window up.
constexpr int CopySliceMs = 4;

// UTF-8 text as a JavaScript string literal.
void appendJsString(QString &script, const QByteArray &utf8)
{
    const QString text = QString::fromUtf8(utf8);
    script.reserve(script.size() + text.size() + text.size() / 8 + 2);
    script += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            script += QLatin1String("\\\"");
            break;
        case u'\\':
            script += QLatin1String("\\\\");
            break;
        case u'\n':
            script += QLatin1String("\\n");
            break;
        case u'\r':
            script += QLatin1String("\\r");
            break;
        case 0x2028:
            script += QLatin1String("\\u2028");
            break;
        case 0x2029:
            script += QLatin1String("\\u2029");
            break;
        default:
            script += c;
        }
    }
    script += u'"';
}

// A piece in the element that holds it in the view's body. The engine lays a piece out only when
// it comes near the screen, and until then takes it for as high as its lines suggest.
QByteArray pieceElement(const markup::SiteHtmlPiece &piece)
{
    return "<div style=\"content-visibility:auto;contain-intrinsic-size:auto " +
           QByteArray::number(qMax(1, piece.lines) * LinePixels) + "px\">" + piece.html + "</div>";
}

// Scripts that turn the view's body holding `before` into one holding `after`: the pieces that
// differ at neither end are replaced, the rest stay as they are laid out. A piece replaced keeps
// its element, which keeps the height it was last seen with until it comes into sight again: the
// text being read stays where it is while pieces above it change.
QStringList changeScripts(const QList<markup::SiteHtmlPiece> &before,
                          const QList<markup::SiteHtmlPiece> &after)
{
    qsizetype first = 0;
    while (first < before.size() && first < after.size() && before[first].html == after[first].html)
        ++first;
    qsizetype common = 0;
    while (common < before.size() - first && common < after.size() - first &&
           before[before.size() - 1 - common].html == after[after.size() - 1 - common].html)
        ++common;
    const qsizetype removed = before.size() - first - common;
    const qsizetype added = after.size() - first - common;
    const qsizetype replaced = qMin(removed, added);

    QStringList scripts;
    QString script;
    qsizetype bytes = 0;
    const auto flush = [&] {
        if (!script.isEmpty())
            scripts.append(QLatin1String("(function(b){var c=b.children;") + script +
                           QLatin1String("})(document.body);"));
        script.clear();
        bytes = 0;
    };
    const auto room = [&](qsizetype more) {
        if (bytes > 0 && bytes + more > ScriptBytes)
            flush();
        bytes += more;
    };
    for (qsizetype i = first; i < first + replaced; ++i) {
        room(after[i].html.size());
        script += QStringLiteral("c[%1].innerHTML=").arg(i);
        appendJsString(script, after[i].html);
        script += u';';
    }
    if (removed > replaced)
        script += QStringLiteral("for(var i=0;i<%2;i++)c[%1].remove();")
                      .arg(first + replaced)
                      .arg(removed - replaced);
    for (qsizetype i = first + replaced; i < first + added;) {
        const qsizetype at = i;
        QByteArray html;
        while (i < first + added && (html.isEmpty() || html.size() < ScriptBytes))
            html += pieceElement(after[i++]);
        room(html.size());
        script += QLatin1String("var h=");
        appendJsString(script, html);
        script += QStringLiteral(";var n=c[%1];if(n)n.insertAdjacentHTML('beforebegin',h);"
                                 "else b.insertAdjacentHTML('beforeend',h);")
                      .arg(at);
    }
    flush();
    return scripts;
}

} // namespace

// What a render on the worker thread hands back.
struct SiteViewPanel::Update
{
    int generation = 0;
    QList<markup::SiteHtmlPiece> pieces;
    QStringList scripts;
};

SiteViewPanel::SiteViewPanel(QWidget *parent)
    : QWidget(parent)
    , m_pageFile(QDir(apppaths::cacheFolder()).filePath(QStringLiteral("SiteView.html")))
    , m_imageStore(site::imageStoreHost())
{
    setObjectName(QStringLiteral("SiteViewPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_caption = panelcaption::make(captionText(), this);
    m_caption->setObjectName(QStringLiteral("SiteViewCaption"));
    layout->addWidget(m_caption);

    m_view = new HtmlView(this);
    m_view->setObjectName(QStringLiteral("SiteViewBrowser"));
    // The page is ours and runs nothing; it never leaves for another, and its links open in the
    // desktop's browser or mail program.
    m_view->setJavaScriptEnabled(false);
    m_view->setOwnPages(true);
    m_view->setLinksOpenOutside(true);
    layout->addWidget(m_view, 1);
    connect(m_view, &HtmlView::pageLoaded, this, &SiteViewPanel::pageLoaded);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(PauseMs);
    connect(m_timer, &QTimer::timeout, this, &SiteViewPanel::rebuildNow);

    m_worker.setMaxThreadCount(1);
    m_copyTimer = new QObject(this);
}

SiteViewPanel::~SiteViewPanel()
{
    m_worker.waitForDone();
    // The view goes first, while everything its last answers may touch is still here.
    m_pageReady = false;
    ++m_generation;
    delete m_view;
}

void SiteViewPanel::attach(TMemo *memo)
{
    if (m_memo)
        disconnect(m_memo, nullptr, this, nullptr);
    m_memo = memo;
    connect(memo, &QPlainTextEdit::textChanged, this, &SiteViewPanel::textChanged);
    connect(memo, &TMemo::loadingFinished, this, &SiteViewPanel::textChanged);
    textChanged();
}

void SiteViewPanel::setImagesEnabled(bool on)
{
    if (on == m_images)
        return;
    m_images = on;
    m_view->setLoadImages(on);
    textChanged();
}

void SiteViewPanel::setImageStore(const QString &address)
{
    m_imageStore = address;
    m_page.clear(); // its address is in the page's rules
    textChanged();
}

markup::SiteViewOptions SiteViewPanel::viewOptions(bool images)
{
    using namespace interfacetexts;
    markup::SiteViewOptions options;
    options.images = images;
    options.sectionText = text(SectionLinkText);
    options.fileText = text(FileLinkText);
    options.articleText = text(ArticleLinkText);
    options.pictureText = text(PictureCaption);
    return options;
}

markup::SiteViewOptions SiteViewPanel::options() const
{
    markup::SiteViewOptions options = viewOptions(m_images);
    options.imageStore = m_imageStore;
    return options;
}

QString SiteViewPanel::pageHtml() const
{
    return markup::PageToSiteHtml(m_memo ? m_memo->text() : QString(), options());
}

QString SiteViewPanel::shownHtml() const
{
    if (m_page.isEmpty())
        return {};
    QByteArray body;
    for (const markup::SiteHtmlPiece &piece : m_pieces)
        body += piece.html;
    QByteArray html = m_page;
    return QString::fromUtf8(html.insert(html.lastIndexOf("</body>"), body));
}

void SiteViewPanel::textChanged()
{
    m_stale = true;
    if (m_copyBlock.isValid()) {
        // A copy half made is of no use now.
        delete m_copyTimer; // takes its queued slice with it
        m_copyTimer = new QObject(this);
        m_copyBlock = {};
        m_copy.clear();
        m_rendering = false;
    }
    // Hidden, the panel costs nothing: it catches up when it is shown again.
    if (isVisible())
        m_timer->start();
}

void SiteViewPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown again: catch up at once (the timer keeps its pause for the changes to come).
    if (m_stale)
        QTimer::singleShot(0, this, [this] {
            if (m_stale && isVisible())
                rebuildNow();
        });
}

void SiteViewPanel::loadPage()
{
    // The page's rules allow the store's pictures whatever the option says: switching pictures
    // on then changes pieces, not the page (off, no piece names a picture and none loads).
    markup::SiteViewOptions rules = options();
    rules.images = true;
    const QByteArray page = markup::PageToSiteHtmlUtf8({}, rules);
    QString reason;
    // A failed write leaves the view as it was; the next change tries again. A link planted in
    // the cache folder is replaced, never written through.
    if (!ownfile::write(m_pageFile, page, &reason)) {
        m_caption->setText(captionText() + QStringLiteral(" [!] ") + reason);
        return;
    }
    m_caption->setText(captionText());
    m_page = page;
    m_pageReady = false;
    ++m_generation;
    m_pieces.clear();
    m_scripts.clear();
    m_scriptRunning = false;
    m_sent = false;
    // Nothing loads but the page itself (handed to the engine as its bytes, or read from its
    // file) and the pictures in the store's picture folder.
    const QUrl pageUrl = QUrl::fromLocalFile(m_pageFile);
    const QString pictures = m_imageStore + site::imageFolder();
    m_view->setRequestCheck([pageUrl, pictures](const QUrl &url) {
        return url.scheme() == QLatin1String("data") || url == pageUrl ||
               url.toString().startsWith(pictures);
    });
    try {
        m_view->Navigate(m_pageFile);
    } catch (const NavigateError &) {
        m_caption->setText(m_caption->text() + QStringLiteral(" [!]"));
        m_page.clear();
    }
}

void SiteViewPanel::pageLoaded(bool ok)
{
    if (ok && !m_page.isEmpty()) {
        m_pageReady = true;
        if (std::exchange(m_sent, false)) {
            // Loaded again over a page that had pieces (a newer page was asked for while one was
            // loading): its body is empty now, and receives every piece again.
            ++m_generation;
            m_pieces.clear();
            m_scripts.clear();
            m_scriptRunning = false;
            m_stale = true;
            rebuildNow();
        }
        sendScripts();
        return;
    }
    // Lost with its engine process, or not shown: loaded again with the next change.
    m_page.clear();
    m_pageReady = false;
    m_stale = true;
}

void SiteViewPanel::rebuildNow()
{
    // A big page still arriving is shown once it is whole (loadingFinished), not waited for.
    if (m_memo && m_memo->isLoading())
        return;
    m_timer->stop();
    m_stale = false;
    if (m_rendering) {
        m_renderAgain = true;
        return;
    }
    if (m_page.isEmpty())
        loadPage();
    if (m_page.isEmpty()) {
        m_stale = true;
        return;
    }
    m_rendering = true;
    m_copy.clear();
    m_copyBlock = m_memo ? m_memo->document()->begin() : QTextBlock();
    copySlice();
}

void SiteViewPanel::copySlice()
{
    // The text is copied a few milliseconds at a time, each slice in its own pass of the event
    // loop: copying a page of many megabytes at once would hold the window up. An edit in between
    // stops the copy (textChanged), and the pause after it starts a new one.
    QElapsedTimer slice;
    slice.start();
    for (int lines = 1; m_memo && m_copyBlock.isValid(); ++lines) {
        m_copy += m_copyBlock.text();
        m_copyBlock = m_copyBlock.next();
        if (!m_copyBlock.isValid())
            break;
        m_copy += u'\n';
        if (lines % 256 == 0 && slice.elapsed() >= CopySliceMs) {
            QTimer::singleShot(0, m_copyTimer, [this] { copySlice(); });
            return;
        }
    }
    render(std::exchange(m_copy, {}));
}

void SiteViewPanel::render(QString text)
{
    // Rendered and compared with what the view holds on the worker thread.
    m_worker.start([this, text = std::move(text), options = options(), shown = m_pieces,
                    generation = m_generation]() mutable {
        Update update;
        update.generation = generation;
        update.pieces = markup::PageToSiteHtmlPieces(TMemo::textFromRaw(std::move(text)), options);
        update.scripts = changeScripts(shown, update.pieces);
        QMetaObject::invokeMethod(
            this, [this, update = std::move(update)]() mutable { updateReady(std::move(update)); },
            Qt::QueuedConnection);
    });
}

void SiteViewPanel::updateReady(Update update)
{
    m_rendering = false;
    if (update.generation == m_generation) {
        m_pieces = std::move(update.pieces);
        m_scripts += update.scripts;
    } else {
        m_renderAgain = true; // made for a page that has since been loaded again
    }
    if (std::exchange(m_renderAgain, false))
        rebuildNow();
    sendScripts();
}

void SiteViewPanel::sendScripts()
{
    if (!m_pageReady || m_scriptRunning)
        return;
    if (m_scripts.isEmpty()) {
        if (!m_rendering)
            emit shown();
        return;
    }
    // One at a time: the next goes once the view has taken this one, so neither the window nor
    // the engine is ever handed the whole of a big page at once.
    m_scriptRunning = true;
    m_sent = true;
    m_view->runScript(m_scripts.takeFirst(), [this, generation = m_generation] {
        if (generation != m_generation)
            return;
        m_scriptRunning = false;
        sendScripts();
    });
}

void SiteViewPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_caption->setText(captionText());
        textChanged(); // the link texts of references are in the interface language
    }
}
