// The About window: the error report mail, its failure message, the links and their colours.
#include "app_test_main.h"

#include "app/about_window.h"
#include "markup/site.h"

#include "scripted_prompts.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrlQuery>

// Stands in for the shell: records what it is asked to open.
class Shell : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to the handler, in the order it came.
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

class TstAboutWindow : public QObject
{
    Q_OBJECT

private:
    // The handler object for the schemes registered in init(); cleanup() unregisters them before
    // the next test.
    Shell m_shell;
    ScriptedPrompts m_prompts;
    // An alias of the scripted prompts' `told` list, so that clearing it in init() clears their
    // record.
    QStringList &m_messages = m_prompts.told;

    // From then on, QDesktopServices::openUrl for that scheme invokes the named slot on m_shell
    // instead of the desktop.
    void catchScheme(const QString &scheme, const char *slot)
    {
        QDesktopServices::setUrlHandler(scheme, &m_shell, slot);
    }

private slots:
    void init()
    {
        m_shell.opened.clear();
        m_messages.clear();
        // Registered before each test, so that no link or mail reaches the real desktop.
        for (const char *scheme : {"mailto", "http", "https"})
            catchScheme(QString::fromLatin1(scheme), "open");
    }

    void cleanup()
    {
        for (const char *scheme : {"mailto", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    void errorReportIsAMailToTheMaker()
    {
        TAboutF about(m_prompts);
        // Button2 is the report button; its click goes through openUrl and so lands in
        // Shell::open.
        about.findChild<QPushButton *>(QStringLiteral("Button2"))->click();
        QCOMPARE(m_shell.opened.size(), 1);
        const QUrl mail = m_shell.opened.first();
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QCOMPARE(mail.path(), site::makerMail());
        // FullyDecoded turns the escapes back into characters, so the subject and body are
        // compared as text.
        const QUrlQuery query(mail);
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("Ошибка приложения Scribel Mirvale Edition. Version 1.4.1 "
                                "Scribel Mirvale Edition"));
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                 QStringLiteral("Уважаемый автор программы Scribel Mirvale Edition!\r"
                                "Мною была обнаружена ошибка. Адрес ошибки - ..."));
        // A report that went out shows no message.
        QVERIFY(m_messages.isEmpty());
        // "%0d" is the only escape; everything else stands as it is.
        QCOMPARE(TAboutF::errorReportLink(QStringLiteral("V"), QStringLiteral("E")),
                 QStringLiteral("mailto:") + site::makerMail() +
                     QStringLiteral("?subject=Ошибка приложения Scribel Mirvale Edition. V E"
                                    "&body=Уважаемый автор программы Scribel Mirvale Edition!%0d"
                                    "Мною была обнаружена ошибка. Адрес ошибки - ..."));
    }

    void failedReportSaysSo()
    {
        // A handler that cannot be called makes the shell report failure.
        catchScheme(QStringLiteral("mailto"), "noSuchSlot");
        TAboutF about(m_prompts);
        // The slot is called directly; the click path is checked above.
        about.Button2Click();
        QCOMPARE(m_messages, QStringList{QStringLiteral("Авто метод потерпел неудачу.")});
    }

    // Each row gives a label's object name and the one address that clicking it must open.
    void linksOpenTheirAddresses_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("address");
        QTest::newRow("mail") << "Label4" << QStringLiteral("mailto:") + site::makerMail();
        QTest::newRow("developer") << "Label9" << site::developerWapSite();
        QTest::newRow("maker") << "Label10" << site::makerSite();
        QTest::newRow("home page") << "Label11" << site::programHomePage();
    }

    void linksOpenTheirAddresses()
    {
        QFETCH(QString, label);
        QFETCH(QString, address);
        TAboutF about(m_prompts);
        about.show();
        QTest::mouseClick(about.findChild<QLabel *>(label), Qt::LeftButton);
        QCOMPARE(m_shell.opened, QList<QUrl>{QUrl(address)});
        // Every expected address lies under an example domain.
        QVERIFY(address.contains(QStringLiteral(".example")));
    }

    void linksTurnRedUnderTheMouse()
    {
        TAboutF about(m_prompts);
        auto *site = about.findChild<QLabel *>(QStringLiteral("Label10"));
        auto *home = about.findChild<QLabel *>(QStringLiteral("Label11"));
        const auto colour = [](QLabel *label) {
            return label->palette().color(QPalette::WindowText);
        };
        QCOMPARE(colour(site), QColor(Qt::blue));
        // A move at (2, 2), inside the label, counts as the mouse being over it.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), site->mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(site, &move);
        QCOMPARE(colour(site), QColor(Qt::red));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(site, &leave);
        // The same move is sent to the home label after the site label got Leave: the site link
        // turns back to blue and only the hovered label is red.
        QApplication::sendEvent(home, &move);
        QCOMPARE(colour(site), QColor(Qt::blue));
        QCOMPARE(colour(home), QColor(Qt::red));
    }

    void enterCloses()
    {
        TAboutF about(m_prompts);
        about.show();
        // Focus is only given once the window is active, so the checks below wait for that.
        QVERIFY(QTest::qWaitForWindowActive(&about));
        auto *close = about.findChild<QPushButton *>(QStringLiteral("Button1"));
        QVERIFY(close->hasFocus());
        QVERIFY(close->isDefault());
        // Return goes to the default button, which closes the window with Accepted.
        QTest::keyClick(&about, Qt::Key_Return);
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }
};

// The main function runs apptest::setUp() first, for the program's name and the built language
// files.
RR_APP_TEST_MAIN(TstAboutWindow)
#include "tst_about_window.moc"
