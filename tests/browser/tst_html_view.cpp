// The HTML view: what Navigate accepts and refuses, the before-navigate and progress events,
// the main window's profile, and the scroll position kept across reloads in place.
#include "browser/html_view.h"

#include "file_bytes.h"
#include "page_probe.h"
#include "test_main.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <functional>

using testsupport::writeFile;

namespace {

// Drives HtmlView through its public calls and checks the results with Qt signal spies and the
// QWebEngineView underneath it. Tests that watch loads create the engine with createWebView()
// before navigating. noEngineUntilFirstShown and lateViewShowsWhatEarlyViewShows leave the engine
// uncreated, to check that requests made before it exists are stored and replayed once it appears.
// Page files go into one temporary directory shared by every test function. LoadTimeout bounds
// every wait for a load, in milliseconds.
constexpr int LoadTimeout = 30000;

// What a caller asks of a view, in order.
using Requests = std::function<void(HtmlView &)>;

} // namespace

// Registers the callable type with Qt's meta-type system so that QTest::addColumn and QFETCH can
// carry it as a data column.
Q_DECLARE_METATYPE(Requests)

class TestHtmlView : public QObject
{
    Q_OBJECT
private slots:
    // Stops the run at once if the temporary directory could not be created, since later tests
    // write their pages into it.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Each row is text with nothing printable in it: a null string, spaces only, and whitespace
    // mixed with a control character.
    void blankTextDoesNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("controls") << QStringLiteral("\t\r\n\x01");
    }

    // Blank text must be ignored without an error. There must be no before-navigate report and no
    // engine load start, and the view's address must stay empty.
    void blankTextDoesNothing()
    {
        QFETCH(QString, text);
        HtmlView view;
        QSignalSpy before(&view, &HtmlView::OnBeforeNavigate2);
        QSignalSpy started(view.createWebView(), &QWebEngineView::loadStarted);
        view.Navigate(text);
        // A fixed wait rather than polling, because the absence of a signal cannot be polled for;
        // 300 ms gives any queued load time to start.
        QTest::qWait(300);
        QCOMPARE(before.count(), 0);
        QCOMPARE(started.count(), 0);
        QVERIFY(view.url().isEmpty());
    }

    // Pairs typed text with the address addressOf must produce. A full web address is kept, a bare
    // host gains the http scheme, and an absolute local path becomes a file address.
    void addressOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QUrl>("address");
        QTest::newRow("web address")
            << QStringLiteral("http://wap.mirvale.example/rub?rid=4")
            << QUrl(QStringLiteral("http://wap.mirvale.example/rub?rid=4"));
        QTest::newRow("host only") << QStringLiteral("wap.mirvale.example")
                                   << QUrl(QStringLiteral("http://wap.mirvale.example"));
        QTest::newRow("local path")
            << QStringLiteral("/tmp/Temp.html") << QUrl(QStringLiteral("file:///tmp/Temp.html"));
        // A local file name holding "#" stays one file name, not an address with a fragment.
        QTest::newRow("path with #") << QStringLiteral("/tmp/a#b.html")
                                     << QUrl::fromLocalFile(QStringLiteral("/tmp/a#b.html"));
        // An address that already carries the file scheme is returned as given, not treated as a
        // path.
        QTest::newRow("file address")
            << QStringLiteral("file:///tmp/x.html") << QUrl(QStringLiteral("file:///tmp/x.html"));
    }

    // Checks the static conversion on its own, with no view or engine involved.
    void addressOfText()
    {
        QFETCH(QString, text);
        QFETCH(QUrl, address);
        QCOMPARE(HtmlView::addressOf(text), address);
    }

    // Text that cannot form a valid address: an unclosed bracketed host, a scheme with no host, a
    // space inside the host, and plain words with spaces.
    void invalidAddressIsRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("unclosed host") << QStringLiteral("http://[::1");
        QTest::newRow("no host") << QStringLiteral("http://");
        QTest::newRow("blank in host") << QStringLiteral("http://wap mirvale.example/");
        QTest::newRow("not an address") << QStringLiteral("a b c");
    }

    // Navigate must throw NavigateError for such text and report nothing. The wait lets any report
    // that was wrongly queued arrive before the count is taken.
    void invalidAddressIsRefused()
    {
        QFETCH(QString, text);
        HtmlView view;
        QSignalSpy before(&view, &HtmlView::OnBeforeNavigate2);
        QVERIFY_THROWS_EXCEPTION(NavigateError, view.Navigate(text));
        QTest::qWait(200);
        QCOMPARE(before.count(), 0);
    }

    // The address check installed here refuses every file-scheme address, so navigating to an
    // existing local page still throws; the page is written first so the file really exists.
    void addressCheckRefuses()
    {
        HtmlView view;
        view.setAddressCheck([](const QUrl &url) { return url.scheme() != QLatin1String("file"); });
        const QString page = m_dir.filePath(QStringLiteral("refused.html"));
        QVERIFY(writeFile(page, "<html><body>x</body></html>"));
        QVERIFY_THROWS_EXCEPTION(NavigateError, view.Navigate(page));
    }

    // One successful navigation must give exactly one before-navigate report, carrying the file
    // address as a string. Its progress reports must each carry 100 as their second argument, the
    // maximum.
    void navigateReportsAddressAndProgress()
    {
        const QString page = m_dir.filePath(QStringLiteral("plain.html"));
        QVERIFY(
            writeFile(page, "<html><head><title>Plain</title></head><body>plain</body></html>"));
        HtmlView view;
        QSignalSpy before(&view, &HtmlView::OnBeforeNavigate2);
        QSignalSpy progress(&view, &HtmlView::OnProgressChange);
        QSignalSpy finished(view.createWebView(), &QWebEngineView::loadFinished);
        view.Navigate(page);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, LoadTimeout);
        QVERIFY(finished.at(0).at(0).toBool());
        QCOMPARE(before.count(), 1);
        QCOMPARE(before.at(0).at(0).toString(), QUrl::fromLocalFile(page).toString());
        // Percent of 100 while loading, then the "done" report that lets a progress bar rest.
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toInt() == -1,
                                 LoadTimeout);
        // Every report, the final -1 included, must carry 100 as its maximum, and at least one
        // must reach 100 itself.
        bool sawFull = false;
        for (const auto &args : progress) {
            QCOMPARE(args.at(1).toInt(), 100);
            sawFull = sawFull || args.at(0).toInt() == 100;
        }
        QVERIFY(sawFull);
    }

    // A navigation the page starts itself, here a scripted click on a relative link, must also be
    // reported. It arrives as the second report, with the link resolved to the target's file
    // address.
    void linkClickedInsidePageIsReported()
    {
        const QString target = m_dir.filePath(QStringLiteral("target.html"));
        QVERIFY(writeFile(target, "<html><body>target</body></html>"));
        const QString start = m_dir.filePath(QStringLiteral("start.html"));
        QVERIFY(writeFile(start, "<html><body><a id='go' href='target.html'>go</a></body></html>"));
        HtmlView view;
        QSignalSpy before(&view, &HtmlView::OnBeforeNavigate2);
        QSignalSpy finished(view.createWebView(), &QWebEngineView::loadFinished);
        view.Navigate(start);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, LoadTimeout);
        view.webView()->page()->runJavaScript(
            QStringLiteral("document.getElementById('go').click()"));
        // The second loadFinished marks the end of the followed link's load.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, LoadTimeout);
        QCOMPARE(before.count(), 2);
        QCOMPARE(before.at(1).at(0).toString(), QUrl::fromLocalFile(target).toString());
    }

    // A fresh view has no history, so both moves throw NavigateError and no navigation is
    // reported.
    void historyMovesWithoutHistoryThrow()
    {
        HtmlView view;
        QSignalSpy before(&view, &HtmlView::OnBeforeNavigate2);
        QVERIFY_THROWS_EXCEPTION(NavigateError, view.GoBack());
        QVERIFY_THROWS_EXCEPTION(NavigateError, view.GoForward());
        QTest::qWait(200);
        QCOMPARE(before.count(), 0);
    }

    // Two views with the main-window profile must share one engine profile and the fixed
    // user-agent string. A view with the default profile must have a different agent.
    void mainWindowProfileIdentifiesItself()
    {
        HtmlView site(nullptr, HtmlView::Profile::MainWindow);
        HtmlView preview(nullptr, HtmlView::Profile::MainWindow);
        HtmlView dialog;
        QCOMPARE(site.userAgent(), QStringLiteral("Scribel Browser")); // known before the engine
        QCOMPARE(preview.createWebView()->page()->profile(),
                 site.createWebView()->page()->profile());
        // Still the same after both engines exist, so creating the engine does not replace the
        // agent set earlier.
        QCOMPARE(site.userAgent(), QStringLiteral("Scribel Browser"));
        QVERIFY(dialog.userAgent() != QStringLiteral("Scribel Browser"));
        // Nothing of the site browser's session is written to disk.
        QVERIFY(HtmlView::mainWindowProfile()->isOffTheRecord());
    }

    // Builds a page of 400 paragraphs, tall enough to scroll to 1500 pixels in a 400 by 300 view.
    // It then navigates to the same address again and expects the offset restored, although page
    // scripts are off.
    void reloadInPlaceKeepsScrollPosition()
    {
        QByteArray tall = "<html><body>";
        for (int i = 0; i < 400; ++i)
            tall += "<p>line " + QByteArray::number(i) + "</p>";
        tall += "</body></html>";
        const QString page = m_dir.filePath(QStringLiteral("tall.html"));
        QVERIFY(writeFile(page, tall));

        HtmlView view;
        view.setJavaScriptEnabled(false); // as in the message preview
        view.setKeepsScrollPosition(true);
        view.resize(400, 300);
        view.show();
        QSignalSpy finished(view.createWebView(), &QWebEngineView::loadFinished);
        view.Navigate(page);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, LoadTimeout);

        QWebEnginePage *p = view.webView()->page();
        // Page scripts are disabled, so the scroll runs in the application world instead of the
        // page's own.
        p->runJavaScript(QStringLiteral("window.scrollTo(0, 1500);"),
                         QWebEngineScript::ApplicationWorld);
        // Both the page's own offset and the engine's reported scrollPosition must reach 1500
        // before the reload, so the position kept is the scrolled one.
        QTRY_COMPARE_WITH_TIMEOUT(pageprobe::scrolledTo(p), 1500.0, LoadTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(p->scrollPosition().y(), 1500.0, LoadTimeout);

        // Navigating to the address already shown is the reload in place that
        // setKeepsScrollPosition covers.
        view.Navigate(page);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, LoadTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(pageprobe::scrolledTo(p), 1500.0, LoadTimeout);
    }

    // A main-window view makes no engine until it is actually shown, yet it answers its caller as
    // if it had one. The navigation is reported at once, and the address and the image setting
    // read back as set.
    void noEngineUntilFirstShown()
    {
        const QString page = m_dir.filePath(QStringLiteral("shown.html"));
        QVERIFY(writeFile(page, "<html><body>shown</body></html>"));
        QWidget window;
        auto *view = new HtmlView(&window, HtmlView::Profile::MainWindow);
        QSignalSpy before(view, &HtmlView::OnBeforeNavigate2);
        view->setLoadImages(false);
        view->Navigate(page);
        // Reported at once, as a view with an engine reports it.
        QCOMPARE(before.count(), 1);
        QCOMPARE(view->url(), QUrl::fromLocalFile(page));
        QVERIFY(!view->loadImages());
        QTest::qWait(100);
        // The wait lets any deferred engine creation happen before checking that none took place.
        QVERIFY(!view->webView());

        // Hidden explicitly before its parent appears, so showing the window alone leaves the view
        // hidden and without an engine.
        view->hide();
        window.show();
        QTest::qWait(100);
        QVERIFY(!view->webView()); // a hidden view shows nothing

        // Showing the view creates the engine, which then loads the stored address with the stored
        // image setting.
        view->show();
        QTRY_VERIFY(view->webView());
        QTRY_COMPARE_WITH_TIMEOUT(view->webView()->url(), QUrl::fromLocalFile(page), LoadTimeout);
        QVERIFY(!view->loadImages());
        // The engine's own request for the replayed address is not reported a second time.
        QTest::qWait(300);
        QCOMPARE(before.count(), 1);
    }

    // Each row is a sequence of requests applied the same way to a view whose engine already
    // exists and to one whose engine comes later, with the text both should end up showing. The
    // page files are written here so every row's lambdas can capture their paths.
    void lateViewShowsWhatEarlyViewShows_data()
    {
        const QString page = m_dir.filePath(QStringLiteral("late.html"));
        // Code page 1251 without a declared character set: "Привет".
        QVERIFY(writeFile(page, "<html><body>\xcf\xf0\xe8\xe2\xe5\xf2</body></html>"));
        const QString other = m_dir.filePath(QStringLiteral("other.html"));
        QVERIFY(writeFile(other, "<html><body>other</body></html>"));

        QTest::addColumn<Requests>("requests");
        QTest::addColumn<QString>("shownText");
        // Settings a page in code page 1251 with no declared character set needs: scripts off and
        // that encoding as the default.
        const auto ownPage = [](HtmlView &view) {
            view.setJavaScriptEnabled(false);
            view.setDefaultTextEncoding(QStringLiteral("windows-1251"));
        };
        QTest::newRow("own page in code page 1251") << Requests([=](HtmlView &view) {
            ownPage(view);
            view.Navigate(page);
        }) << QStringLiteral("Привет");
        // The second navigation must replace the first in both views, so replay keeps only the
        // latest address.
        QTest::newRow("latest address wins") << Requests([=](HtmlView &view) {
            ownPage(view);
            view.Navigate(other);
            view.Navigate(page);
        }) << QStringLiteral("Привет");
        // Content given directly as bytes with a base address must replay too, together with the
        // image setting given before it.
        QTest::newRow("content given as bytes") << Requests([=](HtmlView &view) {
            view.setLoadImages(false);
            view.setContent("<html><body>bytes</body></html>", QStringLiteral("text/html"),
                            QUrl::fromLocalFile(other));
        }) << QStringLiteral("bytes");
        // The site browser at start: sent home, then stopped before anything loaded.
        QTest::newRow("stopped at once") << Requests([=](HtmlView &view) {
            view.Navigate(page);
            // Stop right after Navigate; an empty shown text means only that both views must agree
            // on what they show.
            view.Stop();
        }) << QString();
    }

    // Creates the early view's engine before any request and leaves the late view without one.
    // After the late engine is created, it compares shown text, address, report count and
    // settings.
    void lateViewShowsWhatEarlyViewShows()
    {
        QFETCH(Requests, requests);
        QFETCH(QString, shownText);
        HtmlView early;
        QWebEngineView *earlyEngine = early.createWebView();
        HtmlView late;
        QSignalSpy earlyReports(&early, &HtmlView::OnBeforeNavigate2);
        QSignalSpy lateReports(&late, &HtmlView::OnBeforeNavigate2);
        requests(early);
        requests(late);
        // Requests alone must not create an engine.
        QVERIFY(!late.webView());
        QWebEngineView *lateEngine = late.createWebView();

        // With expected text, both views must reach it. Otherwise nothing should load, so the
        // check is a fixed wait followed by equal text.
        if (!shownText.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(pageprobe::shownText(earlyEngine->page()).trimmed(),
                                      shownText, LoadTimeout);
            QTRY_COMPARE_WITH_TIMEOUT(pageprobe::shownText(lateEngine->page()).trimmed(), shownText,
                                      LoadTimeout);
            QCOMPARE(late.url(), early.url());
        } else {
            QTest::qWait(500);
            QCOMPARE(pageprobe::shownText(lateEngine->page()).trimmed(),
                     pageprobe::shownText(earlyEngine->page()).trimmed());
        }
        // Replay must not report navigations a second time, so both counts match.
        QCOMPARE(lateReports.count(), earlyReports.count());
        QWebEngineSettings *a = earlyEngine->page()->settings();
        QWebEngineSettings *b = lateEngine->page()->settings();
        // Settings given before the engine existed must have reached it.
        for (const auto attribute :
             {QWebEngineSettings::AutoLoadImages, QWebEngineSettings::JavascriptEnabled})
            QCOMPARE(b->testAttribute(attribute), a->testAttribute(attribute));
        QCOMPARE(b->defaultTextEncoding(), a->defaultTextEncoding());
    }

private:
    // Removed together with its files when the test object is destroyed.
    QTemporaryDir m_dir;
};

RR_TEST_MAIN(TestHtmlView)

#include "tst_html_view.moc"
