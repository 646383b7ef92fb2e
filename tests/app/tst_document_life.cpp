// The page's life beyond the specified commands: recovery copies go when the text is saved or
// given up, the recent list, the bar for changes by other programs, dropped page files.
#include "app_test_main.h"

#include "app/document_life.h"
#include "app/main_window.h"
#include "app/notice_bar.h"
#include "app/recent_pages_menu.h"
#include "app/recovery_keeper.h"
#include "app/spelling_control.h"
#include "app/startup.h"
#include "editor/highlighting_memo.h"
#include "editor/page_commands.h"
#include "editor/spell_checker.h"
#include "editor/underline_layer.h"
#include "platform/app_paths.h"
#include "platform/file_names.h"
#include "platform/page_file.h"
#include "platform/recovery_store.h"

#include "file_bytes.h"
#include "scripted_prompts.h"
#include "text_area.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QWindow>

Q_DECLARE_METATYPE(PageCommands::Answer)

using namespace testsupport;

namespace {

// A copy as an instance that died left it: its lock names a process that is gone.
QString leaveOrphan(const QByteArray &copy)
{
    const QString base = recovery::Store::defaultFolder() + QStringLiteral("/2147480001-1");
    [&] {
        QVERIFY(writeFile(base + QStringLiteral(".recovery"), copy));
        QVERIFY(writeFile(base + QStringLiteral(".lock"),
                          "2147480001\n" + QCoreApplication::applicationName().toUtf8() + "\n" +
                              QSysInfo::machineHostName().toUtf8() + "\n"));
    }();
    return base + QStringLiteral(".recovery");
}

// A copy in the layout of the program's earlier versions, which are read still.
QByteArray oldCopy(const QString &pageFile, const QString &page, const QString &message = {})
{
    QByteArray json =
        "{\"page\":\"" + page.toUtf8() + "\",\"pageFile\":\"" + pageFile.toUtf8() + '"';
    if (!message.isEmpty())
        json += ",\"message\":\"" + message.toUtf8() + '"';
    return json + '}';
}

} // namespace

class TstDocumentLife : public QObject
{
    Q_OBJECT

private:
    TForm1 *m_form = nullptr;
    QTemporaryDir m_dir;
    ScriptedPrompts m_prompts;
    QList<PageCommands::Answer> &m_answers = m_prompts.saveAnswers;
    QStringList &m_questions = m_prompts.confirmQuestions;  // the outside-change bar, the save
    QList<bool> &m_confirmations = m_prompts.confirmations; // no answer left: no
    const QStringList &errors() const { return m_prompts.errors; }
    int saveQuestions() const { return int(m_prompts.saveQuestions.size()); } // "save the changes?"
    int m_instancesStarted = 0;

    DocumentLife *life() const { return m_form->documentLife(); }
    PageCommands *commands() const { return m_form->pageCommands(); }
    QString page(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void init()
    {
        m_prompts = {};
        m_form = new TForm1(&m_prompts);
        m_instancesStarted = 0;
    }

    void cleanup() { delete m_form; }

    void recoveryCopyGoesWhenTheTextIsSavedOrGivenUp_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("save") << "save";
        QTest::newRow("don't save, then new") << "discard";
        QTest::newRow("clean end") << "end";
        QTest::newRow("don't save, then open a big page") << "discard, big";
    }

    void recoveryCopyGoesWhenTheTextIsSavedOrGivenUp()
    {
        QFETCH(QString, how);
        QVERIFY(writeFile(page("a.mv"), "old\r\nline"));
        QVERIFY(commands()->openFile(page("a.mv")));
        RecoveryKeeper *keeper = life()->recovery();
        keeper->setPause(0);
        typeAtEnd(m_form->memoGen(), QStringLiteral(" new"));
        const QString copy = keeper->copyPath();
        QVERIFY(!QFileInfo::exists(copy)); // not on the keystroke itself
        // After the pause the text is taken in pieces, then written.
        QTRY_VERIFY(!keeper->isPending());
        const recovery::Decoded written = recovery::decode(readFile(copy));
        QVERIFY(written.whole);
        QCOMPARE(written.snapshot.pageText, QStringLiteral("old\nline new"));
        QCoreApplication::processEvents();
        QVERIFY(QFileInfo::exists(copy)); // still unsaved: the copy stays
        // A newer copy still on its way must not outlive the decision below.
        typeAtEnd(m_form->memoGen(), QStringLiteral(" more"));
        keeper->flush();
        if (how == QLatin1String("save")) {
            m_form->actions().save1->trigger();
            QCOMPARE(readFile(page("a.mv")), QByteArray("old\r\nline new more"));
        } else if (how == QLatin1String("discard")) {
            m_answers << PageCommands::Answer::Discard;
            m_form->actions().new1->trigger();
        } else if (how == QLatin1String("discard, big")) {
            // The copy goes at once, not when the new page is whole.
            QVERIFY(writeFile(page("big.mv"), QByteArray("^bolder^ line\r\n").repeated(600'000)));
            m_answers << PageCommands::Answer::Discard;
            QVERIFY(commands()->openFile(page("big.mv")));
            TMemo *memo = m_form->memoGen();
            while (QFileInfo::exists(copy) && memo->isLoading())
                QCoreApplication::processEvents();
            QVERIFY(memo->isLoading());
        } else {
            delete m_form;
            m_form = new TForm1(&m_prompts);
            keeper = life()->recovery();
        }
        keeper->waitForWrite();
        QVERIFY(!QFileInfo::exists(copy));
    }

    void recoveryCopyThatCannotBeWrittenIsToldOnce()
    {
        RecoveryKeeper *keeper = life()->recovery();
        QVERIFY(QDir().mkpath(keeper->copyPath())); // a folder in the copy's place
        typeAtEnd(m_form->memoGen(), QStringLiteral("unsaved"));
        for (int i = 0; i < 2; ++i) {
            keeper->flush();
            keeper->waitForWrite();
        }
        QCOMPARE(errors().size(), 1);
        QVERIFY(errors().first().contains(keeper->copyPath()));
        // In the interface's language (Russian unless a language file says otherwise).
        QVERIFY(errors().first().startsWith(QStringLiteral("Копию несохранённого текста")));
        QDir(keeper->copyPath()).removeRecursively();

        // A data folder that cannot be made: told too, once.
        QVERIFY(writeFile(page("not a folder"), "x"));
        RecoveryKeeper off(m_form->memoGen(), nullptr, {}, m_prompts,
                           page("not a folder") + "/recovery");
        off.flush();
        off.flush();
        QCOMPARE(errors().size(), 2);
        QVERIFY(errors().last().contains(QStringLiteral("not a folder")));
        QVERIFY(errors().last().startsWith(QStringLiteral("Папкой")));
    }

    void recoveredTextComesBackUnsavedAndDiscardGivesItUp()
    {
        QVERIFY(writeFile(page("r.mv"), "as saved"));
        leaveOrphan(oldCopy(page("r.mv"), "as typed", "message text"));

        QVERIFY(life()->recoverUnsavedText());
        TMemo *pageText = m_form->memoGen();
        QCOMPARE(pageText->text(), QStringLiteral("as typed"));
        QVERIFY(pageText->document()->isModified());
        QCOMPARE(commands()->pageFileName(), page("r.mv"));
        QCOMPARE(m_form->memo2()->text(), QStringLiteral("message text"));
        QVERIFY(m_form->memo2()->document()->isModified());
        QVERIFY(life()->recoveryBar()->isVisibleTo(m_form));
        QVERIFY(QFileInfo::exists(life()->recovery()->copyPath()));
        QVERIFY(!life()->recoverUnsavedText()); // taken once only

        life()->recoveryBar()->button(QStringLiteral("DiscardRecovered"))->click();
        QCOMPARE(pageText->text(), QStringLiteral("as saved"));
        QVERIFY(!pageText->document()->isModified());
        QCOMPARE(m_form->memo2()->text(), QString());
        QVERIFY(!life()->recoveryBar()->isVisibleTo(m_form));
        life()->recovery()->waitForWrite();
        QVERIFY(!QFileInfo::exists(life()->recovery()->copyPath()));

        // One step of Undo takes the discarding back, and the copy with it.
        m_form->actions().undo1->trigger();
        m_form->memo2()->undo();
        QCOMPARE(pageText->text(), QStringLiteral("as typed"));
        QVERIFY(pageText->document()->isModified());
        QCOMPARE(m_form->memo2()->text(), QStringLiteral("message text"));
        life()->recovery()->flush();
        life()->recovery()->waitForWrite();
        QVERIFY(QFileInfo::exists(life()->recovery()->copyPath()));
    }

    void recoveryBarGoesWithTheTextItSpeaksOf_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("new, don't save") << "new";
        QTest::newRow("open, don't save") << "open";
        QTest::newRow("save") << "save";
    }

    void recoveryBarGoesWithTheTextItSpeaksOf()
    {
        QFETCH(QString, how);
        QVERIFY(writeFile(page("r.mv"), "as saved"));
        QVERIFY(writeFile(page("o.mv"), "other"));
        leaveOrphan(oldCopy(page("r.mv"), "as typed"));
        QVERIFY(life()->recoverUnsavedText());
        NoticeBar *bar = life()->recoveryBar();
        QVERIFY(bar->isVisibleTo(m_form));

        m_answers << PageCommands::Answer::Discard;
        m_prompts.pageFiles << page("o.mv");
        m_form->action(how + QStringLiteral("1"))->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!bar->isVisibleTo(m_form));
        // Whatever the bar's Discard is made to do now, it touches no other text.
        typeAtEnd(m_form->memoGen(), QStringLiteral(" new text"));
        const QString typed = m_form->memoGen()->text();
        bar->button(QStringLiteral("DiscardRecovered"))->click();
        QCOMPARE(m_form->memoGen()->text(), typed);
        QVERIFY(m_form->memoGen()->document()->isModified());
    }

    // The page file changed while the program was dead: the bar says so and the first save
    // asks before it writes over the other program's version.
    void recoveredPageChangedMeanwhileIsNotSavedOverUnasked_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("changed") << true;
        QTest::newRow("as it was") << false;
    }

    void recoveredPageChangedMeanwhileIsNotSavedOverUnasked()
    {
        QFETCH(bool, changed);
        QVERIFY(writeFile(page("v.mv"), "as read"));
        QVERIFY(commands()->openFile(page("v.mv")));
        RecoveryKeeper *keeper = life()->recovery();
        typeAtEnd(m_form->memoGen(), QStringLiteral(" typed"));
        keeper->flush();
        keeper->waitForWrite();
        const QByteArray copy = readFile(keeper->copyPath());
        cleanup(); // the clean end removes the copy; a kill would have left it
        init();
        leaveOrphan(copy);
        if (changed)
            QVERIFY(writeFile(page("v.mv"), "theirs"));

        QVERIFY(life()->recoverUnsavedText());
        QCOMPARE(life()->recoveryBar()->text().count(QStringLiteral("v.mv")), changed ? 1 : 0);
        m_confirmations.clear();
        m_form->actions().save1->trigger();
        QCOMPARE(m_questions.size(), changed ? 1 : 0);
        QCOMPARE(readFile(page("v.mv")), changed ? QByteArray("theirs") : "as read typed");
        m_confirmations << true;
        m_form->actions().save1->trigger();
        QCOMPARE(readFile(page("v.mv")), QByteArray("as read typed"));
    }

    // A page named on the command line is never opened by dropping recovered text: the text
    // of another page gets a window of its own.
    void pageNamedAtStartLeavesRecoveredTextAlone_data()
    {
        QTest::addColumn<QByteArray>("copy");
        QTest::addColumn<bool>("canStart"); // whether another instance can be started
        QTest::addColumn<int>("started");
        QTest::addColumn<QString>("pageText");
        QTest::addColumn<QString>("messageText");
        QTest::addColumn<QString>("told"); // in the recovery bar
        const QString named = page("n.mv");
        QTest::newRow("its own recovered text")
            << oldCopy(named, "as typed") << true << 0 << "as typed"
            << ""
            << "";
        QTest::newRow("another page's text")
            << oldCopy(page("r.mv"), "as typed") << true << 1 << "named"
            << ""
            << "";
        QTest::newRow("another page's text, no other instance")
            << oldCopy(page("r.mv"), "as typed") << false << 0 << "as typed"
            << ""
            << "n.mv";
        QTest::newRow("a message only")
            << QByteArray("{\"message\":\"message text\"}") << true << 0 << "named"
            << "message text"
            << "";
    }

    void pageNamedAtStartLeavesRecoveredTextAlone()
    {
        QFETCH(QByteArray, copy);
        QFETCH(bool, canStart);
        QFETCH(int, started);
        QFETCH(QString, pageText);
        QFETCH(QString, messageText);
        QFETCH(QString, told);
        QVERIFY(writeFile(page("n.mv"), "named"));
        const QString orphan = leaveOrphan(copy);
        const auto startInstance = [this, canStart] {
            ++m_instancesStarted;
            return canStart;
        };
        // As at the start of the program.
        const QStringList arguments{QStringLiteral("rivirazare"), page("n.mv")};
        if (!life()->recoverUnsavedText(startup::commandLinePage(arguments), startInstance))
            startup::openCommandLinePage(m_form, arguments);

        QCOMPARE(saveQuestions(), 0);
        QCOMPARE(m_instancesStarted, canStart ? started : 1);
        QCOMPARE(m_form->memoGen()->text(), pageText);
        QCOMPARE(m_form->memoGen()->document()->isModified(), pageText != QLatin1String("named"));
        QCOMPARE(m_form->memo2()->text(), messageText);
        // Left for the other instance to take.
        QCOMPARE(readFile(orphan), started ? copy : QByteArray());
        if (!told.isEmpty())
            QVERIFY(life()->recoveryBar()->text().contains(told));
        QFile::remove(orphan);
    }

    // A copy that cannot be read whole gives what it can and is kept, and the bar says where.
    void damagedCopyIsKeptAndTold()
    {
        const QString copy = leaveOrphan(oldCopy(page("d.mv"), "cut off").chopped(3));
        QVERIFY(life()->recoverUnsavedText());
        QVERIFY(m_form->memoGen()->text().contains(QStringLiteral("cut off")));
        const QString kept = QFileInfo(copy).path() + QStringLiteral("/2147480001-1.damaged");
        QCOMPARE(readFile(kept), oldCopy(page("d.mv"), "cut off").chopped(3));
        NoticeBar *bar = life()->recoveryBar();
        QVERIFY(bar->text().contains(kept));
        // As tall as its lines of text, however much room the window has.
        m_form->resize(900, 700);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
        QCOMPARE(bar->height(), bar->sizeHint().height());
        QFile::remove(kept);
    }

    void recentPagesNewestFirstAndMissingOnesGoWithAMessage()
    {
        RecentPagesMenu *recent = life()->recentPages();
        recent->clear();
        for (const char *name : {"1.mv", "2.mv", "3.mv"}) {
            QVERIFY(writeFile(page(name), "x"));
            QVERIFY(commands()->openFile(page(name)));
        }
        QCOMPARE(recent->pages(), (QStringList{page("3.mv"), page("2.mv"), page("1.mv")}));
        emit recent->menu()->aboutToShow();
        QAction *oldest = recent->menu()->findChild<QAction *>(QStringLiteral("RecentPage3"));
        QVERIFY(oldest && oldest->text().endsWith(QStringLiteral("1.mv")));
        oldest->trigger(); // opening moves it in front
        QCOMPARE(commands()->pageFileName(), page("1.mv"));
        QCOMPARE(recent->pages().first(), page("1.mv"));

        QFile::remove(page("2.mv"));
        emit recent->menu()->aboutToShow();
        recent->menu()->findChild<QAction *>(QStringLiteral("RecentPage3"))->trigger();
        QCOMPARE(errors().size(), 1);
        QVERIFY(errors().first().contains(page("2.mv")));
        QCOMPARE(recent->pages(), (QStringList{page("1.mv"), page("3.mv")}));
        QCOMPARE(commands()->pageFileName(), page("1.mv"));
        // Stored beside the settings file, not in it.
        QVERIFY(readFile(apppaths::recentPagesFile()).contains(page("3.mv").toUtf8()));
        QVERIFY(!readFile(apppaths::settingsFile()).contains("3.mv"));
        m_form->actions().ClearRecent1->trigger();
        QCOMPARE(recent->pages(), QStringList());
    }

    void barTellsOfChangesByOtherPrograms_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("reloadOffered");
        QTest::newRow("changed") << "change" << true;
        QTest::newRow("replaced") << "replace" << true;
        QTest::newRow("deleted") << "delete" << false;
    }

    void barTellsOfChangesByOtherPrograms()
    {
        QFETCH(QString, change);
        QFETCH(bool, reloadOffered);
        m_form->show();
        QVERIFY(writeFile(page("w.mv"), "first"));
        QVERIFY(commands()->openFile(page("w.mv")));
        NoticeBar *bar = life()->outsideBar();
        // The program's own save is not a change from outside.
        typeAtEnd(m_form->memoGen(), QStringLiteral(" mine"));
        QVERIFY(commands()->savePage(m_form->memoGen()));
        // What the watcher's report of that write leads to, without waiting for the report.
        QCoreApplication::processEvents();
        life()->outsideChanges()->check();
        QVERIFY(!bar->isVisible());

        if (change == QLatin1String("change")) {
            QVERIFY(writeFile(page("w.mv"), "theirs"));
        } else if (change == QLatin1String("replace")) {
            QVERIFY(writeFile(page("other"), "theirs"));
            QFile::remove(page("w.mv"));
            QVERIFY(QFile::rename(page("other"), page("w.mv")));
        } else {
            QFile::remove(page("w.mv"));
        }
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(bar->text().contains(QStringLiteral("w.mv")));
        QCOMPARE(bar->button(QStringLiteral("ReloadPage"))->isVisibleTo(bar), reloadOffered);
        if (!reloadOffered) {
            // Saving writes the file again: the bar has nothing left to tell.
            QVERIFY(commands()->savePage(m_form->memoGen()));
            QVERIFY(!bar->isVisible());
            return;
        }

        // Reload with unsaved text asks first; "no" keeps the text.
        typeAtEnd(m_form->memoGen(), QStringLiteral(" more"));
        m_confirmations.clear();
        bar->button(QStringLiteral("ReloadPage"))->click();
        QCOMPARE(m_questions.size(), 1);
        QCOMPARE(m_form->memoGen()->text(), QStringLiteral("first mine more"));
        // Keep, then save: the save asks before it overwrites their version.
        bar->button(QStringLiteral("KeepPage"))->click();
        QVERIFY(!bar->isVisible());
        QVERIFY(!commands()->savePage(m_form->memoGen()));
        QCOMPARE(m_questions.size(), 2);
        QCOMPARE(readFile(page("w.mv")), QByteArray("theirs"));
        m_confirmations << true << true; // this save, and the one over their next change
        QVERIFY(commands()->savePage(m_form->memoGen()));
        QCOMPARE(readFile(page("w.mv")), QByteArray("first mine more"));
        // Their next change is told again; a save over it (asked and confirmed) ends the bar.
        QVERIFY(writeFile(page("w.mv"), "theirs again"));
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(commands()->savePage(m_form->memoGen()));
        QCOMPARE(m_questions.size(), 4);
        QVERIFY(!bar->isVisible());
        // And reloading takes their next one.
        QVERIFY(writeFile(page("w.mv"), "theirs again"));
        QTRY_VERIFY(bar->isVisible());
        bar->button(QStringLiteral("ReloadPage"))->click();
        QCOMPARE(m_form->memoGen()->text(), QStringLiteral("theirs again"));
        QVERIFY(!m_form->memoGen()->document()->isModified());
    }

    // A page whose name is not UTF-8 is looked at by its very bytes: the program's own save is
    // no change, another program's write is one.
    void pageNamedInOtherBytesIsFollowedByThem()
    {
        m_form->show();
        const QString name = page(filenames::decode("w\xff.mv"));
        QString error;
        QVERIFY2(pagefile::write(name, "first", &error), qPrintable(error));
        QVERIFY(commands()->openFile(name));
        typeAtEnd(m_form->memoGen(), QStringLiteral(" mine"));
        QVERIFY(commands()->savePage(m_form->memoGen()));
        life()->outsideChanges()->check();
        QVERIFY(!life()->outsideBar()->isVisible());
        QVERIFY2(pagefile::write(name, "theirs", &error), qPrintable(error));
        life()->outsideChanges()->check();
        QVERIFY(life()->outsideBar()->isVisible());
        QVERIFY(life()
                    ->outsideBar()
                    ->button(QStringLiteral("ReloadPage"))
                    ->isVisibleTo(life()->outsideBar()));
    }

    void theSameBytesWrittenAgainAreNoChange()
    {
        m_form->show();
        QVERIFY(writeFile(page("lf.mv"), "one\ntwo\n")); // LF only: the text area's CR LF differs
        QVERIFY(commands()->openFile(page("lf.mv")));
        QVERIFY(writeFile(page("lf.mv"), "one\ntwo\n"));
        QFile file(page("lf.mv"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                 QFileDevice::FileModificationTime));
        file.close();
        life()->outsideChanges()->check();
        QVERIFY(!life()->outsideBar()->isVisible());
    }

    void spellingSwitchIsKeptBesideTheSettingsAndMissingDictionariesTurnItOff()
    {
        SpellingControl *spelling = m_form->spelling();
        QAction *item = m_form->actions().Spelling1;
        // After the specified items of the Установки menu.
        const QList<QAction *> settings = m_form->actions().settings1->actions();
        QVERIFY(settings.indexOf(item) > settings.indexOf(m_form->actions().options1));
        item->setChecked(false);
        item->trigger(); // on
        QVERIFY(item->isChecked());
        m_form->memoGen()->setText(QStringLiteral("Превет ^bolder^ world"));
        spelling->pageChecker()->checkPendingNow();
        QCOMPARE(spelling->pageChecker()->layer()->count(UnderlineLayer::Spelling), 1);
        if (qEnvironmentVariableIsSet("RR_SHOT")) {
            m_form->show();
            QTest::qWait(200);
            m_form->grab().save(QStringLiteral("/tmp/i16_spelling.png"));
        }
        item->trigger(); // off
        QCOMPARE(spelling->pageChecker()->layer()->count(UnderlineLayer::Spelling), 0);
        QVERIFY(readFile(apppaths::additionsFile()).contains("On=false"));
        m_form->writeSettings();
        QVERIFY(!readFile(apppaths::settingsFile()).contains("pell"));

        // Without dictionaries the switch cannot be on, and the status bar says why.
        delete m_form;
        m_form = new TForm1(&m_prompts, nullptr, m_dir.filePath(QStringLiteral("none")));
        m_form->spelling()->setEnabled(true);
        QVERIFY(!m_form->actions().Spelling1->isChecked());
        QVERIFY(m_form->statusBar1()->currentMessage().contains(QStringLiteral("en_US")));
    }

    void droppedPageFilesOpenAndDroppedTextIsInserted()
    {
        m_form->show();
        QVERIFY(writeFile(page("d.mv"), "dropped\r\npage"));
        typeAtEnd(m_form->memoGen(), QStringLiteral("unsaved"));
        // As the window system delivers a drop: enter, then drop, at a point of the text area.
        QWindow *window = m_form->windowHandle();
        const QPointF at = m_form->memoGen()->viewport()->mapTo(m_form, QPoint(20, 10));
        const auto drop = [window, at](QMimeData *data) {
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton,
                                  Qt::NoModifier);
            QCoreApplication::sendEvent(window, &enter);
            QDropEvent event(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &event);
            QCoreApplication::processEvents();
        };

        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(page("d.mv"))});
        m_answers << PageCommands::Answer::Cancel; // the unsaved-text question stops it
        drop(&file);
        QCOMPARE(m_form->memoGen()->text(), QStringLiteral("unsaved"));
        m_answers << PageCommands::Answer::Discard;
        drop(&file);
        QCOMPARE(m_form->memoGen()->text(), QStringLiteral("dropped\npage"));
        QCOMPARE(commands()->pageFileName(), page("d.mv"));

        // A picture is not a page: it is not opened (a Save would write text over it).
        QVERIFY(writeFile(page("p.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)));
        QMimeData picture;
        picture.setUrls({QUrl::fromLocalFile(page("p.png"))});
        QVERIFY(DocumentLife::droppedPage(&picture).isEmpty());
        drop(&picture);
        QCOMPARE(commands()->pageFileName(), page("d.mv"));
        QVERIFY(!m_form->memoGen()->text().contains(QStringLiteral("PNG")));

        QMimeData text;
        text.setText(QStringLiteral("plain "));
        m_form->memoGen()->moveCursor(QTextCursor::Start);
        drop(&text);
        QVERIFY(m_form->memoGen()->text().contains(QStringLiteral("plain ")));
    }
};

RR_APP_TEST_MAIN(TstDocumentLife)
#include "tst_document_life.moc"
