// The site view beside a text area: edits reach the view piece by piece and leave it equal to
// the page rendered whole, links open on the desktop and never in the view, pictures come from
// the image store and nothing else loads, and a picture that cannot load keeps to its place.
#include "browser/html_view.h"
#include "browser/site_view_panel.h"
#include "editor/highlighting_memo.h"
#include "markup/site_view.h"
#include "page_probe.h"
#include "shell_catcher.h"
#include "test_main.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int Timeout = 30000;

// Stands in for the image store on 127.0.0.1: answers every request with a 3 × 2 PNG, or with
// "not found" when told, and records the paths asked for.
class ImageStore : public QObject
{
public:
    ImageStore()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QList<QByteArray> line = socket->readLine().split(' ');
                    if (line.size() > 1)
                        asked.append(QString::fromLatin1(line[1]));
                    socket->write(missing
                                      ? QByteArray("HTTP/1.1 404 Not Found\r\n"
                                                   "Content-Length: 0\r\n\r\n")
                                      : "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                                        "Content-Length: " +
                                            QByteArray::number(png().size()) + "\r\n\r\n" + png());
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString address() const { return u"http://127.0.0.1:%1"_s.arg(m_server.serverPort()); }

    QStringList asked;
    bool missing = false;

private:
    static QByteArray png()
    {
        return QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAMAAAACCAIAAAASFvFNAAAAEElEQVR4"
                                      "nGP4z8AAQQxwFgBB0gX7h/C5SAAAAABJRU5ErkJggg==");
    }
    QTcpServer m_server;
};

// A script's answer, waited for.
QVariant evaluate(HtmlView *view, const QString &script)
{
    QVariant result;
    bool done = false;
    view->webView()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                           [&](const QVariant &value) {
                                               result = value;
                                               done = true;
                                           });
    pageprobe::waitFor(done, Timeout);
    return result;
}

// A page of every tag form, long enough for many pieces.
QString longPage()
{
    const QString lines[] = {u"^center^^bolder^Привет ^url^http://x.example^сайт^"_s,
                             u"Текст страницы, строка "_s, u"^italic^Курсив^n^ ^hr^"_s,
                             u"^left:#white:#000080^Строка ^jpg7^кот^^br^"_s};
    QString page;
    for (int i = 0; page.size() < 200'000; ++i)
        page += lines[i % 4] + QString::number(i) + u'\n';
    return page;
}

using Edit = std::function<void(TMemo &, SiteViewPanel &)>;

void insertAt(TMemo &memo, int position, const QString &text)
{
    QTextCursor cursor(memo.document());
    cursor.setPosition(qMin(position, memo.document()->characterCount() - 1));
    cursor.insertText(text);
}

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestSiteViewPanel : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_memo = new TMemo;
        m_panel = new SiteViewPanel;
        m_panel->attach(m_memo);
        m_panel->resize(500, 400);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel));
    }

    void cleanup()
    {
        delete m_panel;
        delete m_memo;
    }

    void editsReachTheViewInPieces_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<Edit>("edit");
        const QString page = longPage();
        QTest::newRow("typed at the end") << page << Edit([](TMemo &m, SiteViewPanel &) {
            insertAt(m, m.document()->characterCount(), u"x"_s);
        });
        QTest::newRow("typed in the middle") << page << Edit([page](TMemo &m, SiteViewPanel &) {
            insertAt(m, int(page.size() / 2), u"^bolder^"_s);
        });
        QTest::newRow("cancel near the top changes all after")
            << page << Edit([](TMemo &m, SiteViewPanel &) { insertAt(m, 5, u"^n^"_s); });
        QTest::newRow("a stretch deleted") << page << Edit([](TMemo &m, SiteViewPanel &) {
            QTextCursor cursor(m.document());
            cursor.setPosition(40'000);
            cursor.setPosition(90'000, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        });
        QTest::newRow("a tag closed over a line end")
            << u"^url^http://x^Длинный текст\n"_s << Edit([](TMemo &m, SiteViewPanel &) {
                   insertAt(m, m.document()->characterCount(), u"ссылки^"_s);
               });
        QTest::newRow("everything replaced") << page << Edit([](TMemo &m, SiteViewPanel &) {
            m.selectAll();
            m.insertPlainText(u"^center^новая страница"_s);
        });
        // The text of a big page is copied in slices between other work; an edit in between, even
        // one that takes away the lines being copied, is not lost.
        QTest::newRow("lines taken away while copied")
            << page.repeated(10) << Edit([](TMemo &m, SiteViewPanel &panel) {
                   insertAt(m, 0, u"^bolder^"_s);
                   panel.rebuildNow();
                   QApplication::processEvents();
                   m.selectAll();
                   m.insertPlainText(u"^center^новая страница"_s);
               });
    }

    void editsReachTheViewInPieces()
    {
        QFETCH(QString, start);
        QFETCH(Edit, edit);
        m_memo->setPlainText(start);
        show();
        QVERIFY(viewMatchesPage());
        edit(*m_memo, *m_panel);
        show();
        QVERIFY(viewMatchesPage());
        QCOMPARE(m_panel->shownHtml(),
                 markup::PageToSiteHtml(m_memo->text(), SiteViewPanel::viewOptions(true)));
    }

    // Edits above and below the place being read leave the same text in sight.
    void readingPlaceKept()
    {
        m_memo->setPlainText(longPage());
        show();
        const QString inSight = u"(function(){var r=document.caretRangeFromPoint(40,40);"
                                "return r.startContainer.textContent;})()"_s;
        evaluate(m_panel->view(), u"window.scrollTo(0,20000);0"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!evaluate(m_panel->view(), inSight).toString().isEmpty(), Timeout);
        const QString before = evaluate(m_panel->view(), inSight).toString();
        insertAt(*m_memo, m_memo->document()->characterCount(), u"конец"_s);
        insertAt(*m_memo, 0, u"^center^Заголовок^br^Новая строка^br^^hr^"_s);
        show();
        QCOMPARE(evaluate(m_panel->view(), inSight).toString(), before);
    }

    void linksOpenOnTheDesktop_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QUrl>("opened");
        QTest::newRow("web") << u"^url^http://x.example/a^сайт^"_s << QUrl(u"http://x.example/a"_s);
        QTest::newRow("mail") << u"^url^me@x.example^почта^"_s << QUrl(u"mailto:me@x.example"_s);
        QTest::newRow("ftp") << u"^url^ftp://x.example/f^файл^"_s << QUrl(u"ftp://x.example/f"_s);
    }

    void linksOpenOnTheDesktop()
    {
        QFETCH(QString, page);
        QFETCH(QUrl, opened);
        ShellCatcher shell({u"http"_s, u"mailto"_s, u"ftp"_s});
        m_memo->setPlainText(page);
        show();
        const QUrl shownUrl = m_panel->view()->webView()->url();
        const QVariantList at =
            evaluate(m_panel->view(), u"(function(){var r=document.querySelector('a')"
                                      ".getBoundingClientRect();return [r.left+3,r.top+3];})()"_s)
                .toList();
        QCOMPARE(at.size(), 2);
        QWidget *input = m_panel->view()->webView()->focusProxy();
        QVERIFY(input);
        QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(at[0].toInt(), at[1].toInt()));
        QTRY_COMPARE_WITH_TIMEOUT(shell.opened, QList<QUrl>{opened}, Timeout);
        // The view stays on the page, which still shows the link.
        QTest::qWait(500);
        QCOMPARE(shell.opened.size(), 1);
        QCOMPARE(m_panel->view()->webView()->url(), shownUrl);
        QVERIFY(viewMatchesPage());
    }

    void picturesComeFromTheStoreOnly()
    {
        ImageStore store;
        m_panel->setImageStore(store.address());
        m_memo->setPlainText(u"^jpg5^кот^ и ^pngo12^^"_s);
        show();
        QTRY_COMPARE_WITH_TIMEOUT(
            evaluate(m_panel->view(), u"[...document.images].map(i=>i.naturalWidth).join()"_s)
                .toString(),
            u"3,3"_s, Timeout);
        QCOMPARE(store.asked, QStringList({u"/origin/0000000005/origin.jpg"_s,
                                           u"/origin/0000000012/origin.jpg"_s}));
        // Another address of the same server is refused, even when the page asks for it.
        evaluate(m_panel->view(), u"var i=new Image();i.src='%1/other.png';"
                                  "document.body.appendChild(i);0"_s.arg(store.address()));
        QTest::qWait(1000);
        QCOMPARE(store.asked.size(), 2);
        // Off: the captions show and nothing is asked for.
        m_panel->setImagesEnabled(false);
        m_memo->setPlainText(u"^jpg6^пёс^"_s);
        show();
        QVERIFY(m_panel->shownHtml().contains(u"<span class=\"pic-off\">пёс</span>"_s));
        QTest::qWait(1000);
        QCOMPARE(store.asked.size(), 2);
    }

    void missingPictureKeepsToItsPlace()
    {
        ImageStore store;
        store.missing = true;
        m_panel->setImageStore(store.address());
        // A picture 20 pixels wide: its frame is no wider.
        m_memo->setPlainText(u"^jpg9:20^П^после"_s);
        show();
        QTRY_VERIFY_WITH_TIMEOUT(!store.asked.isEmpty(), Timeout);
        // Once the frame shows, the text after the picture is clear of it: counted is the frame's
        // ground where that text is (a stray pixel of the letters' smoothing may have the same
        // grey; a frame over them has hundreds).
        const auto textClear = [this] {
            const QVariantList text =
                evaluate(m_panel->view(), u"(function(){var r=document.createRange();"
                                          "r.selectNodeContents(document.images[0].nextSibling);"
                                          "var b=r.getBoundingClientRect();"
                                          "return [b.left,b.top,b.width,b.height];})()"_s)
                    .toList();
            if (text.size() != 4)
                return false;
            const QRect after(text[0].toInt() + 1, text[1].toInt() + 1, text[2].toInt() - 2,
                              text[3].toInt() - 2);
            const QImage shot = m_panel->view()->webView()->grab().toImage();
            int frame = 0;
            int covering = 0;
            for (int y = 0; y < 60; ++y) {
                for (int x = 0; x < 200; ++x) {
                    const bool ground = shot.pixel(x, y) == qRgb(0xF4, 0xF4, 0xF4);
                    frame += ground;
                    covering += ground && after.contains(x, y);
                }
            }
            return frame > 20 && covering < 5;
        };
        QTRY_VERIFY_WITH_TIMEOUT(textClear(), 5000);
    }

private:
    // Rebuilds now and waits until the view shows it.
    void show()
    {
        QSignalSpy shown(m_panel, &SiteViewPanel::shown);
        m_panel->rebuildNow();
        QVERIFY(shown.wait(Timeout));
    }

    // Whether the view's body holds the pieces of the text area's page, as the engine reads them.
    bool viewMatchesPage();

    TMemo *m_memo = nullptr;
    SiteViewPanel *m_panel = nullptr;
};

bool TestSiteViewPanel::viewMatchesPage()
{
    QByteArray expected;
    const QList<markup::SiteHtmlPiece> pieces =
        markup::PageToSiteHtmlPieces(m_memo->text(), SiteViewPanel::viewOptions(true));
    for (const markup::SiteHtmlPiece &piece : pieces)
        expected += piece.html;
    QString script =
        u"(function(){var t=document.createElement('template');t.innerHTML=decodeURIComponent('"_s +
        QString::fromLatin1(expected.toPercentEncoding()) +
        u"');var shown='';for(var e of document.body.children)shown+=e.innerHTML;"
        "return document.body.children.length+' '+(t.innerHTML==shown);})()"_s;
    const QString answer = evaluate(m_panel->view(), script).toString();
    return answer == QString::number(pieces.size()) + u" true"_s;
}

RR_TEST_MAIN(TestSiteViewPanel)

#include "tst_site_view_panel.moc"
