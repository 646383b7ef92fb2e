// The Browser tab: the progress rule, the personal page address, the address box and header,
// history moves without history, and the Help menu's addresses.
#include "browser/html_view.h"
#include "browser/site_browser_tab.h"
#include "file_bytes.h"
#include "markup/site.h"
#include "platform/interface_texts.h"
#include "scripted_prompts.h"
#include "shell_catcher.h"
#include "test_main.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>

#include <climits>

namespace {

// Upper bound in milliseconds for every QTRY wait on a page load, since the web engine may take
// seconds to start.
constexpr int LoadTimeout = 30000;

// Writes a tiny HTML page whose body is its own file name into the temporary folder and returns
// the full path; tests type that path as an address and expect the tab to show it as
// QUrl::fromLocalFile(path).
QString writePage(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    testsupport::writeFile(path, "<html><body>" + name.toLatin1() + "</body></html>");
    return path;
}

} // namespace

// Each slot builds its own SiteBrowserTab on the shared m_prompts, so error prompts raised by the
// tab land in one list that init empties before every test.
class TestSiteBrowser : public QObject
{
    Q_OBJECT
private slots:
    // Every writePage call depends on this folder having been created.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Resetting here lets historyMovesWithoutHistoryShowError expect exactly two errors and
    // helpMenuOpensAddressesInShell expect none, whatever earlier tests prompted.
    void init() { m_prompts = {}; }

    // The rows pin the rule: 1 whenever progress is zero or less or total is 1 or less, otherwise
    // progress·100/total rounded down. For example, 1023·100/1024 = 99.9 gives 99. The result is
    // qint64 because INT_MAX·100/2 = 107374182350 does not fit in 32 bits, and nothing caps it at
    // 100.
    void progressPosition_data()
    {
        QTest::addColumn<qint32>("progress");
        QTest::addColumn<qint32>("total");
        QTest::addColumn<qint64>("position");
        QTest::newRow("nothing read") << 0 << 1024 << qint64(1);
        QTest::newRow("below zero") << -1 << 1024 << qint64(1);
        QTest::newRow("most negative") << INT_MIN << 1024 << qint64(1);
        QTest::newRow("total 0") << 512 << 0 << qint64(1);
        QTest::newRow("total 1") << 512 << 1 << qint64(1);
        QTest::newRow("negative total") << 512 << INT_MIN << qint64(1);
        QTest::newRow("half") << 512 << 1024 << qint64(50);
        QTest::newRow("truncated") << 1023 << 1024 << qint64(99);
        QTest::newRow("all") << 1024 << 1024 << qint64(100);
        QTest::newRow("near 2^31, all") << INT_MAX << INT_MAX << qint64(100);
        QTest::newRow("near 2^31, almost") << INT_MAX - 1 << INT_MAX << qint64(99);
        QTest::newRow("near 2^31, half") << INT_MAX / 2 << INT_MAX - 1 << qint64(50);
        QTest::newRow("more than announced") << INT_MAX << 2 << qint64(107374182350LL);
    }

    void progressPosition()
    {
        QFETCH(qint32, progress);
        QFETCH(qint32, total);
        QFETCH(qint64, position);
        QCOMPARE(sitebrowser::progressPosition(progress, total), position);
    }

    // bar is the bar's value after the call and text the one statusText expected. A null QString
    // means no signal at all, which is what the rows with progress of zero or less expect.
    // Kilobytes are whole-number quotients: 3172/1024 gives 3 and 11263/1024 gives 10. The bar is
    // 317200/11263 = 28. With 5000 of 2048, the bar stops at 100 although the position would be
    // 244.
    void progressSetsBarAndStatusText_data()
    {
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("bar");
        QTest::addColumn<QString>("text"); // none when no text is handed on
        QTest::newRow("done report") << -1 << 100 << 1 << QString();
        QTest::newRow("nothing yet") << 0 << 100 << 1 << QString();
        QTest::newRow("kilobytes") << 3 * 1024 + 100 << 10 * 1024 + 1023 << 28
                                   << QStringLiteral("Прочитано 3 Kбайт из 10");
        QTest::newRow("more than announced: full bar")
            << 5000 << 2048 << 100 << QStringLiteral("Прочитано 4 Kбайт из 2");
        QTest::newRow("percent") << 40 << 100 << 40 << QStringLiteral("Прочитано 0 Kбайт из 0");
    }

    // Runs the tab's progress handler on one row and checks both the bar and the status signal it
    // emits.
    void progressSetsBarAndStatusText()
    {
        QFETCH(int, progress);
        QFETCH(int, total);
        QFETCH(int, bar);
        QFETCH(QString, text);
        SiteBrowserTab tab(m_prompts);
        auto *progressBar = tab.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
        QVERIFY(progressBar);
        // Starting from 77 proves that rows expecting 1 were written by the handler, not left at a
        // default.
        progressBar->setValue(77);
        QSignalSpy status(&tab, &SiteBrowserTab::statusText);
        tab.WebBrowser1ProgressChange(progress, total);
        QCOMPARE(progressBar->value(), bar);
        // Only a null text means "no signal"; an empty but non-null text would still demand one
        // emission.
        if (text.isNull()) {
            QCOMPARE(status.count(), 0);
        } else {
            QCOMPARE(status.count(), 1);
            QCOMPARE(status.at(0).at(0).toString(), text);
        }
    }

    // The address is home + "/" + login + "-" + password. In these rows only #, /, ?, %, space,
    // tab and backslash are percent-encoded, and empty credentials still leave the lone hyphen.
    void personalPageAddress_data()
    {
        const QString home = site::homeAddress();
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString() << QString() << home + "/-";
        QTest::newRow("plain") << "vasya"
                               << "secret" << home + "/vasya-secret";
        QTest::newRow("hash and slash") << "va#sya"
                                        << "se/cr#et" << home + "/va%23sya-se%2Fcr%23et";
        QTest::newRow("query and percent") << "a?b"
                                           << "100%" << home + "/a%3Fb-100%25";
        QTest::newRow("blanks and controls") << " a b"
                                             << "x\ty" << home + "/%20a%20b-x%09y";
        QTest::newRow("backslash") << "a\\b"
                                   << "" << home + "/a%5Cb-";
        // Everything else goes as typed, the hyphen too.
        QTest::newRow("cyrillic and hyphen") << "Вася-1"
                                             << "пароль" << home + "/Вася-1-пароль";
    }

    // Beyond the exact string, the built address must round-trip through HtmlView::addressOf. The
    // decoded path gives back both credentials, and a '?' or '#' in them never turns into a query
    // or fragment.
    void personalPageAddress()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, address);
        const QString built = sitebrowser::personalPageAddress(login, password);
        QCOMPARE(built, address);
        // The view opens it with login and password intact in the path.
        const QUrl url = HtmlView::addressOf(built);
        // For example, "va#sya" and "se/cr#et" come back as "/va#sya-se/cr#et" once decoded.
        QCOMPARE(url.path(QUrl::FullyDecoded), "/" + login + "-" + password);
        QVERIFY(!url.hasQuery());
        QVERIFY(!url.hasFragment());
    }

    // The credentials are fetched from the supplier on every call, not stored. Before any supplier
    // is set, the address ends in "/-".
    void personalPageUsesCurrentCredentials()
    {
        SiteBrowserTab tab(m_prompts);
        QCOMPARE(tab.personalPageAddress(), site::homeAddress() + "/-");
        QString login = QStringLiteral("first");
        // The lambda captures login by reference, so the reassignment below only shows up if the
        // tab calls the supplier again.
        tab.setCredentials([&login] { return std::pair{login, QStringLiteral("pw")}; });
        QCOMPARE(tab.personalPageAddress(), site::homeAddress() + "/first-pw");
        login = QStringLiteral("second");
        QCOMPARE(tab.personalPageAddress(), site::homeAddress() + "/second-pw");
    }

    // Checks the fixed list of six entries in order, with the home address selected at start.
    void addressBoxHoldsSixFixedEntries()
    {
        SiteBrowserTab tab(m_prompts);
        auto *box = tab.findChild<QComboBox *>(QStringLiteral("IEAddress1"));
        QVERIFY(box);
        const QString home = site::homeAddress();
        const QStringList expected{home,
                                   home + "/rub?rid=4",
                                   home + "/rub?rid=50",
                                   home + "/rub?rid=8522",
                                   home + "/rub?rid=4040",
                                   home + "/rub?rid=42"};
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        QCOMPARE(entries, expected);
        QCOMPARE(box->currentText(), home);

        // Opening a typed address does not add it to the list.
        box->setEditText(writePage(m_dir, QStringLiteral("typed.html")));
        // Opens the edit text; the count staying at 6 shows typed addresses are never appended.
        tab.IEAddress1Select();
        QCOMPARE(box->count(), 6);
    }

    // A navigation notice alone fills the box and addressText, and the status header keeps section
    // widths of 255 and 470 with an empty first section.
    void beforeNavigateShowsAddress()
    {
        SiteBrowserTab tab(m_prompts);
        tab.WebBrowser1BeforeNavigate2(QStringLiteral("file:///tmp/Temp.html"));
        QCOMPARE(tab.findChild<QComboBox *>(QStringLiteral("IEAddress1"))->currentText(),
                 QStringLiteral("file:///tmp/Temp.html"));
        QCOMPARE(tab.addressText(), QStringLiteral("file:///tmp/Temp.html"));
        auto *header = tab.findChild<QHeaderView *>(QStringLiteral("StatusBar2"));
        QVERIFY(header);
        QCOMPARE(header->sectionSize(0), 255);
        QCOMPARE(header->sectionSize(1), 470);
        QVERIFY(header->model()->headerData(0, Qt::Horizontal).toString().isEmpty());
    }

    // With no history, each history button raises one error prompt and starts no navigation. The
    // box keeps the home address and addressText stays empty.
    void historyMovesWithoutHistoryShowError()
    {
        SiteBrowserTab tab(m_prompts);
        auto *box = tab.findChild<QComboBox *>(QStringLiteral("IEAddress1"));
        QSignalSpy before(tab.view(), &HtmlView::OnBeforeNavigate2);
        tab.findChild<QToolButton *>(QStringLiteral("ToolButton19"))->click();
        tab.findChild<QToolButton *>(QStringLiteral("ToolButton21"))->click();
        QCOMPARE(m_prompts.errors.size(), 2);
        // In the interface's words, whole, not cut at the first non-ASCII byte.
        QCOMPARE(m_prompts.errors.at(0), interfacetexts::text(interfacetexts::NoPageBack) + u'.');
        // Gives any queued navigation time to reach the spy before asserting there was none.
        QTest::qWait(200);
        QCOMPARE(before.count(), 0);
        QCOMPARE(box->currentText(), site::homeAddress());
        QVERIFY(tab.addressText().isEmpty());
    }

    // Typing alone must not navigate; Return must navigate exactly once. The 300 ms wait after
    // loadFinished catches a second, duplicate navigation.
    void enterOpensTypedAddressOnce()
    {
        const QString page = writePage(m_dir, QStringLiteral("enter.html"));
        SiteBrowserTab tab(m_prompts);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        auto *box = tab.findChild<QComboBox *>(QStringLiteral("IEAddress1"));
        QSignalSpy before(tab.view(), &HtmlView::OnBeforeNavigate2);
        // The spy sits on the view returned by createWebView, so it sees the load the tab starts.
        QSignalSpy finished(tab.view()->createWebView(), &QWebEngineView::loadFinished);
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), page);
        QCOMPARE(before.count(), 0); // typing changes only the box
        // The box has the keyboard focus (its line edit's focus proxy) and hands keys on.
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, LoadTimeout);
        QTest::qWait(300);
        QCOMPARE(before.count(), 1);
        QCOMPARE(tab.addressText(), QUrl::fromLocalFile(page).toString());
        QCOMPARE(box->currentText(), QUrl::fromLocalFile(page).toString());
    }

    // Typing a prefix of a listed entry must leave the text as typed; inline completion would have
    // extended it to the rid=50 entry.
    void typedPrefixOfAnEntryIsNotCompleted()
    {
        SiteBrowserTab tab(m_prompts);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        auto *box = tab.findChild<QComboBox *>(QStringLiteral("IEAddress1"));
        // "…/rub?rid=5" starts the listed "…/rub?rid=50"; Enter must open what was typed.
        const QString typed = box->itemText(0) + QStringLiteral("/rub?rid=5");
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), typed);
        QCOMPARE(box->currentText(), typed);
    }

    // Even when Stop comes right after openHomeAddress, header section 1 already holds the home
    // address in QUrl's normalized form, and exactly one navigation notice still arrives.
    void aLoadStoppedAtOnceStillShowsItsAddress()
    {
        // As at start-up: sent home, stopped before the engine asks for the page.
        SiteBrowserTab tab(m_prompts);
        QSignalSpy before(tab.view(), &HtmlView::OnBeforeNavigate2);
        tab.openHomeAddress();
        tab.view()->Stop();
        auto *header = tab.findChild<QHeaderView *>(QStringLiteral("StatusBar2"));
        // The home address is compared in QUrl's normalized string form.
        QCOMPARE(header->model()->headerData(1, Qt::Horizontal).toString(),
                 QUrl(site::homeAddress()).toString());
        QTest::qWait(300);
        QCOMPARE(before.count(), 1);
    }

    // From the current home entry, Down selects index 1, the rid=4 entry, and Return opens it. The
    // later wait proves it opened only once.
    void choosingAnEntryOpensIt()
    {
        SiteBrowserTab tab(m_prompts);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        auto *box = tab.findChild<QComboBox *>(QStringLiteral("IEAddress1"));
        QSignalSpy before(tab.view(), &HtmlView::OnBeforeNavigate2);
        box->showPopup();
        QTRY_VERIFY(box->view()->isVisible());
        QTest::keyClick(box->view(), Qt::Key_Down);
        QTest::keyClick(box->view(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(before.count(), 1, LoadTimeout);
        QCOMPARE(QUrl(before.at(0).at(0).toString()), QUrl(site::homeAddress() + "/rub?rid=4"));
        QTest::qWait(300);
        QCOMPARE(before.count(), 1);
    }

    // An active window is awaited because the focus moves below only take effect there. Leaving
    // the box with an entry's text must not open it; a later Return opens it once.
    void leavingTheBoxOpensNothing()
    {
        SiteBrowserTab tab(m_prompts);
        tab.show();
        QVERIFY(QTest::qWaitForWindowActive(&tab));
        auto *box = tab.findChild<QComboBox *>(QStringLiteral("IEAddress1"));
        QSignalSpy before(tab.view(), &HtmlView::OnBeforeNavigate2);
        box->lineEdit()->setFocus();
        box->lineEdit()->clear();
        // The text of another entry, typed and then left behind.
        QTest::keyClicks(box->lineEdit(), site::homeAddress() + "/rub?rid=50");
        // ToolButton1 just receives focus here, moving it out of the box.
        tab.findChild<QToolButton *>(QStringLiteral("ToolButton1"))->setFocus();
        QTest::qWait(300);
        QCOMPARE(before.count(), 0);

        // Enter on that text opens it, once.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(before.count(), 1, LoadTimeout);
        QTest::qWait(300);
        QCOMPARE(before.count(), 1);
    }

    // Opening through ToolButton1 copies the address into the header's tooltip; opening through
    // IEAddress1Select leaves the tooltip at its previous value.
    void goCopiesAddressIntoHeaderHint()
    {
        const QString page = writePage(m_dir, QStringLiteral("go.html"));
        SiteBrowserTab tab(m_prompts);
        auto *box = tab.findChild<QComboBox *>(QStringLiteral("IEAddress1"));
        auto *header = tab.findChild<QHeaderView *>(QStringLiteral("StatusBar2"));
        QSignalSpy finished(tab.view()->createWebView(), &QWebEngineView::loadFinished);
        box->setEditText(page);
        tab.findChild<QToolButton *>(QStringLiteral("ToolButton1"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, LoadTimeout);
        QCOMPARE(header->toolTip(), QUrl::fromLocalFile(page).toString());

        // A page opened by Enter leaves the hint as it was.
        box->setEditText(writePage(m_dir, QStringLiteral("enter2.html")));
        tab.IEAddress1Select();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, LoadTimeout);
        QCOMPARE(header->toolTip(), QUrl::fromLocalFile(page).toString());
    }

    // Four actions parented to a plain widget stand in for a main window's Help items. Connecting
    // an empty HelpMenuActions must be harmless. Triggering in order must hand the catcher these
    // four addresses in the same order, with no error prompt.
    void helpMenuOpensAddressesInShell()
    {
        QWidget mainWindow;
        HelpMenuActions items;
        for (QAction **item :
             {&items.CorvelSoftWare1, &items.homepage1, &items.Mirvale1, &items.personalpage1})
            *item = new QAction(&mainWindow);
        SiteBrowserTab tab(m_prompts);
        tab.setCredentials([] { return std::pair{QStringLiteral("me"), QStringLiteral("p#w")}; });
        tab.connectHelpMenu(items);
        // a window without the items: nothing to connect, nothing breaks
        tab.connectHelpMenu(HelpMenuActions{});

        // Catches desktop openings of http addresses instead of launching a browser.
        ShellCatcher catcher({QStringLiteral("http")});
        for (QAction *item :
             {items.CorvelSoftWare1, items.homepage1, items.Mirvale1, items.personalpage1})
            item->trigger();

        const QList<QUrl> expected{QUrl(site::makerSite()), QUrl(site::programHomePage()),
                                   QUrl(site::homeAddress()),
                                   QUrl(site::homeAddress() + "/me-p%23w")};
        QCOMPARE(catcher.opened, expected);
        // The string comparison pins the encoded %23 in what is handed on, which a comparison of
        // QUrl values alone might not show.
        QCOMPARE(catcher.opened.last().toString(), site::homeAddress() + "/me-p%23w");
        QVERIFY(m_prompts.errors.isEmpty());
    }

private:
    // Lives for the whole test case, so pages written by one test stay on disk until the object is
    // destroyed.
    QTemporaryDir m_dir;
    // Records the error prompts the tab shows; init clears it before each test.
    ScriptedPrompts m_prompts;
};

RR_TEST_MAIN(TestSiteBrowser)

#include "tst_site_browser.moc"
