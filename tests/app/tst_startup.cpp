// Start-up: the splash sequence, the windows it creates and the main window's first state.
#include "app_test_main.h"

#include "app/about_window.h"
#include "app/document_life.h"
#include "app/main_window.h"
#include "app/recent_pages_menu.h"
#include "app/splash_window.h"
#include "app/startup.h"
#include "browser/html_view.h"
#include "editor/finish_window.h"
#include "editor/highlighting_memo.h"
#include "editor/page_commands.h"
#include "options/stored_options.h"
#include "platform/file_names.h"
#include "scripted_prompts.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTimer>
#include <QWebEngineProfile>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The tests that go through createWindows delete the main window themselves. The About and finish
// windows are its children, so they go with it.
class TstStartup : public QObject
{
    Q_OBJECT

private slots:
    // The splash history can hold several states with the same progress, for example when only the
    // status text changes. Consecutive repeats are collapsed, so the twelve distinct steps are
    // compared. The first and the last status each differ from the single text shared by every
    // step between them.
    void splashShowsEveryStepThenTheMainWindowStartsOnTheEditor()
    {
        TSplashF splash;
        const startup::Windows windows = startup::createWindows(splash);
        TForm1 *form = windows.mainWindow;
        QVERIFY(form);

        QList<int> progress;
        QStringList statuses;
        for (const TSplashF::State &state : splash.history()) {
            if (!progress.isEmpty() && progress.last() == state.progress)
                continue;
            progress << state.progress;
            statuses << state.status;
        }
        QCOMPARE(progress, (QList<int>{1, 5, 35, 40, 45, 50, 55, 60, 70, 80, 90, 99}));
        QCOMPARE(statuses.first(), QStringLiteral("Инициализация..."));
        for (int i = 1; i < statuses.size() - 1; ++i)
            QCOMPARE(statuses.at(i), QStringLiteral("Загрузка..."));
        QCOMPARE(statuses.last(), QStringLiteral("Запуск..."));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Mirvale Rivi Razare"));

        // An untitled page shows the same name in the caption and in status panel 0. Panel 3
        // starts empty.
        QCOMPARE(form->windowTitle(), QStringLiteral("Без имени.mv - Mirvale Rivi Razare"));
        QCOMPARE(form->statusPanel(0)->text(), QStringLiteral("Без имени.mv"));
        QCOMPARE(form->statusPanel(1)->text(), QStringLiteral("1"));
        QCOMPARE(form->statusPanel(2)->text(), QStringLiteral("0"));
        QCOMPARE(form->statusPanel(3)->text(), QString());
        QCOMPARE(form->pageControl()->currentWidget(), form->editorPage());
        QCOMPARE(form->activeMemo(), form->memoGen());
        // Tab 0 of the page control is hidden at start. The keyword list is built with 37 entries
        // but is not shown.
        QVERIFY(!form->pageControl()->isTabVisible(0));
        auto *keywords = form->findChild<QListWidget *>(QStringLiteral("KeywordList"));
        QVERIFY(keywords && keywords->isHidden());
        QCOMPARE(keywords->count(), 37);

        // The About window and the conversion result window belong to the main window.
        QVERIFY(windows.about);
        QCOMPARE(windows.about->parent(), form);
        QCOMPARE(form->pageCommands()->finishWindow()->parent(), form);
        bool aboutShown = false;
        // The zero timer is queued before trigger. The test passes only if trigger returns after
        // the About window closes, so the timer runs inside that window's own loop: it records
        // that the window is visible and rejects it so trigger can return.
        QTimer::singleShot(0, windows.about, [&] {
            aboutShown = windows.about->isVisible();
            windows.about->reject();
        });
        form->actions().about1->trigger();
        QVERIFY(aboutShown);
        delete form;
    }

    // Each row names a path in a fresh folder. kind decides what is created there: nothing, a
    // directory, a FIFO, or a readable page. The FIFO must be refused with an error; reading it
    // would wait for a writer and hang the test.
    void commandLinePageThatCannotBeOpenedIsReported_data()
    {
        QTest::addColumn<QString>("name"); // in a fresh folder
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing.mv"
                                 << "none";
        QTest::newRow("folder") << "folder.mv"
                                << "folder";
        QTest::newRow("FIFO") << "fifo.mv"
                              << "fifo";
        QTest::newRow("readable page") << "page.mv"
                                       << "page";
    }

    // The argument list mirrors argv, with the program name first and the page second. The error
    // is matched only by its start, so extra detail may follow it. On failure, the untitled empty
    // page must stay.
    void commandLinePageThatCannotBeOpenedIsReported()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("page")) {
            QFile page(path);
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write("^bolder^page");
        }
        ScriptedPrompts prompts;
        const QStringList &errors = prompts.errors;
        TForm1 form(&prompts);
        startup::openCommandLinePage(&form, {QStringLiteral("rivirazare"), path});
        if (kind == QLatin1String("page")) {
            QVERIFY(errors.isEmpty());
            QCOMPARE(form.memoGen()->text(), QStringLiteral("^bolder^page"));
            QCOMPARE(form.pageFileName(), path);
            return;
        }
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith(QStringLiteral("Cannot open file \"%1\".").arg(path)),
                 qPrintable(errors.first()));
        QCOMPARE(form.pageFileName(), QStringLiteral("Без имени.mv"));
        QVERIFY(form.memoGen()->text().isEmpty());
    }

    // A name that is not UTF-8 (here code page 1251) opens from the command line, a drop and
    // the recent pages, and saving writes that very file.
    void pageNamedInAnyBytesOpensAndSaves_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("command line") << "command line";
        QTest::newRow("dropped") << "dropped";
        QTest::newRow("recent pages") << "recent pages";
    }

    // The name is made from raw bytes and includes a newline, so it is created with POSIX open
    // rather than QFile. filenames::decode turns those bytes into a QString; saving must then
    // reach the same bytes on disk. The key click lands at the cursor's start, so the saved
    // content is "!" followed by the original text. The file is read and unlinked through POSIX
    // too, before QTemporaryDir removes its folder.
    void pageNamedInAnyBytesOpensAndSaves()
    {
        QFETCH(QString, way);
        QTemporaryDir folder;
        const QByteArray name = QFile::encodeName(folder.path()) + "/\xD1\xF2\xF0\nx.mv";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "^bolder^page", 12), 12);
        ::close(fd);

        TForm1 form;
        if (way == u"command line") {
            startup::openCommandLinePage(&form,
                                         {QStringLiteral("rivirazare"), filenames::decode(name)});
        } else if (way == u"dropped") {
            QMimeData data;
            // The URL carries the name's bytes percent-encoded, with '/' left literal so the path
            // keeps its folders.
            data.setUrls({QUrl::fromEncoded("file://" + name.toPercentEncoding("/"))});
            QVERIFY(form.documentLife()->openPage(DocumentLife::droppedPage(&data)));
        } else {
            RecentPagesMenu *recent = form.documentLife()->recentPages();
            recent->clear();
            recent->add(filenames::decode(name));
            // Emitting aboutToShow makes the menu build its actions, and RecentPage1 is the first
            // entry. In the item's text, the undecodable bytes and the newline appear as U+FFFD.
            emit recent->menu()->aboutToShow();
            QAction *item = recent->menu()->findChild<QAction *>(QStringLiteral("RecentPage1"));
            QVERIFY2(item->text().endsWith(u"/\uFFFD\uFFFD\uFFFD\uFFFDx.mv"),
                     qPrintable(item->text()));
            item->trigger();
        }
        QCOMPARE(form.memoGen()->text(), QStringLiteral("^bolder^page"));
        // The caption and the name panel show what they cannot show as U+FFFD, on one line.
        QCOMPARE(form.windowTitle(), u"\uFFFD\uFFFD\uFFFD\uFFFDx.mv - Mirvale Rivi Razare");
        QVERIFY(form.statusPanel(0)->text().endsWith(u"/\uFFFD\uFFFD\uFFFD\uFFFDx.mv"));
        QTest::keyClicks(form.memoGen(), QStringLiteral("!"));
        QVERIFY(form.pageCommands()->savePage(form.memoGen()));
        char saved[32] = {};
        const int in = ::open(name.constData(), O_RDONLY);
        QVERIFY(in >= 0);
        const ssize_t size = ::read(in, saved, sizeof saved);
        ::close(in);
        ::unlink(name.constData()); // Qt cannot name it to remove the folder
        QCOMPARE(QByteArray(saved, int(size)), QByteArray("!^bolder^page"));
    }

    // With the default options nothing shows a web page at start, so no web engine starts;
    // the Message tab starts its preview's engine when it is first shown.
    void noWebEngineUntilAPageIsShown()
    {
        // While only the editor shows, no HtmlView has a web view and the application owns no
        // QWebEngineProfile. Switching to TabSheet4 creates the message preview's view
        // asynchronously, hence QTRY_VERIFY. The site browser, WebBrowser1, must still have none.
        TSplashF splash;
        const startup::Windows windows = startup::createWindows(splash);
        TForm1 *form = windows.mainWindow;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QTest::qWait(100);
        const QList<HtmlView *> views = form->findChildren<HtmlView *>();
        QVERIFY(views.size() >= 3); // site browser, message preview, the dialogs' previews
        for (const HtmlView *view : views)
            QVERIFY2(!view->webView(), qPrintable(view->objectName()));
        QVERIFY(qApp->findChildren<QWebEngineProfile *>().isEmpty());

        form->pageControl()->setCurrentWidget(
            form->findChild<QWidget *>(QStringLiteral("TabSheet4")));
        auto *preview = form->findChild<HtmlView *>(QStringLiteral("EmbeddedWB1"));
        QTRY_VERIFY(preview->webView());
        QVERIFY(!form->findChild<HtmlView *>(QStringLiteral("WebBrowser1"))->webView());
        delete form;
    }

    // Every listed window must have a step, and the steps must appear in this order. A missing
    // name gives index -1, which fails the first check since last starts at -1. Any out-of-order
    // name fails because the indexes must strictly increase.
    void everyWindowHasAStepWithItsProgress()
    {
        QStringList names;
        for (const startup::Step &step : startup::steps())
            names << QString::fromLatin1(step.name);
        const QStringList windows = {QStringLiteral("TForm1"),       QStringLiteral("THelpTagF"),
                                     QStringLiteral("TLinkF"),       QStringLiteral("TImageF"),
                                     QStringLiteral("TImageWidthF"), QStringLiteral("TImageLinkF"),
                                     QStringLiteral("TRunLineF"),    QStringLiteral("TAboutF"),
                                     QStringLiteral("TFinishF"),     QStringLiteral("TFormatF"),
                                     QStringLiteral("TNickF"),       QStringLiteral("TOptionsF")};
        qsizetype last = -1;
        for (const QString &window : windows) {
            const qsizetype at = names.indexOf(window);
            QVERIFY2(at > last, qPrintable(window));
            last = at;
        }
    }

    // Last: the web engine it starts stays for the rest of the process, and the options it
    // stores stay in the process's home.
    void storedRefreshAtStartKeepsTheHomePageLoading()
    {
        // The stored refreshBrowser option makes WebBrowser1 create its view during start-up, even
        // though the Editor tab is current. unique_ptr deletes the main window, and with it the
        // child windows, when the test ends.
        StoredOptions refresh;
        refresh.refreshBrowser = true;
        QCOMPARE(storedoptions::write(refresh), std::nullopt);
        ScriptedPrompts prompts;
        TSplashF splash;
        std::unique_ptr<TForm1> form(startup::createWindows(splash, &prompts).mainWindow);
        form->show();
        // On the Editor tab all the same.
        QCOMPARE(form->pageControl()->currentWidget(), form->editorPage());
        QVERIFY(form->findChild<HtmlView *>(QStringLiteral("WebBrowser1"))->webView());
    }
};

RR_APP_TEST_MAIN(TstStartup)
#include "tst_startup.moc"
