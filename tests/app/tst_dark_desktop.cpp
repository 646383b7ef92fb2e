// The program on a light and on a dark desktop: icons and texts stand out from their ground, and a
// light desktop keeps the text areas' own colours.
#include "all_windows.h"
#include "app_test_main.h"
#include "scripted_prompts.h"

#include "app/about_window.h"
#include "app/main_window.h"
#include "app/splash_window.h"
#include "app/startup.h"
#include "app/tag_problems.h"
#include "dialogs/image_dialogs.h"
#include "dialogs/line_format_dialog.h"
#include "dialogs/link_dialog.h"
#include "dialogs/nick_builder.h"
#include "dialogs/run_line_dialog.h"
#include "dialogs/tag_help_window.h"
#include "editor/caret_tag_highlighter.h"
#include "editor/find_replace_dialog.h"
#include "editor/finish_window.h"
#include "editor/highlighting_memo.h"
#include "options/options_dialog.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtMath>

Q_DECLARE_METATYPE(QPalette)
Q_DECLARE_METATYPE(QIcon::Mode)

namespace {

// A desktop of light text on a dark ground, as Adwaita-dark gives it.
QPalette darkPalette()
{
    QPalette p(QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEC));
    p.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEC));
    p.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEC));
    p.setColor(QPalette::Base, QColor(0x2D, 0x2D, 0x2D));
    p.setColor(QPalette::Link, QColor(0x78, 0xAE, 0xED));
    return p;
}

// Sets the application's palette; Qt hands it to the widgets through posted events.
void useDesktop(const QPalette &palette)
{
    QApplication::setPalette(palette);
    QCoreApplication::sendPostedEvents();
}

// The distance of two colours, 0 for the same, 1 for black and white.
double distance(const QColor &a, const QColor &b)
{
    const double r = a.redF() - b.redF(), g = a.greenF() - b.greenF(), l = a.blueF() - b.blueF();
    return qSqrt((r * r + g * g + l * l) / 3);
}

// How much lighter the lighter of two colours is, as the web's accessibility rules measure
// text: 1 for the same, 21 for black and white; 3 is the least for text to read.
double contrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : qPow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// How far an icon's ink lies from the ground it is drawn on: its pixels' mean distance,
// weighted by how opaque they are.
double iconContrast(const QIcon &icon, QIcon::Mode mode, const QColor &ground)
{
    const QImage image =
        icon.pixmap(QSize(16, 16), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
    double sum = 0, weight = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            sum += pixel.alphaF() * distance(pixel, ground);
            weight += pixel.alphaF();
        }
    return weight ? sum / weight : 0;
}

// The widget whose ground shows behind a control: the first that fills its background.
const QWidget *groundWidget(const QWidget *widget)
{
    while (!widget->isWindow() && !widget->autoFillBackground())
        widget = widget->parentWidget();
    return widget;
}

bool isTextBox(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) ||
           qobject_cast<const QAbstractScrollArea *>(widget);
}

// The colour a widget's text is drawn in.
QColor inkOf(const QWidget *widget)
{
    return widget->palette().color(isTextBox(widget) ? QPalette::Text : widget->foregroundRole());
}

// The colour a widget's text is drawn on.
QColor groundOf(const QWidget *widget)
{
    if (isTextBox(widget))
        return widget->palette().color(QPalette::Base);
    if (qobject_cast<const QAbstractButton *>(widget) && !qobject_cast<const QLabel *>(widget) &&
        !widget->inherits("QCheckBox") && !widget->inherits("QRadioButton"))
        return widget->palette().color(QPalette::Button);
    const QWidget *ground = groundWidget(widget);
    const QBrush brush = ground->palette().brush(ground->backgroundRole());
    if (!brush.gradient())
        return brush.color();
    // A gradient ground: its middle.
    const QGradientStops stops = brush.gradient()->stops();
    const QColor from = stops.first().second, to = stops.last().second;
    return QColor((from.red() + to.red()) / 2, (from.green() + to.green()) / 2,
                  (from.blue() + to.blue()) / 2);
}

} // namespace

class TstDarkDesktop : public QObject
{
    Q_OBJECT

    startup::Windows windows;
    QPalette m_original;

    QList<QWidget *> allWindows() const { return testsupport::allWindows(windows); }

    static void addDesktops()
    {
        QTest::addColumn<QPalette>("desktop");
        QTest::newRow("light") << QPalette(QColor(0xEF, 0xEF, 0xEF));
        QTest::newRow("dark") << darkPalette();
    }

private slots:
    void initTestCase()
    {
        static ScriptedPrompts prompts; // outlives the windows; an error never waits on a box
        m_original = QApplication::palette();
        TSplashF splash;
        windows = startup::createWindows(splash, &prompts);
        QVERIFY(windows.mainWindow);
    }

    void cleanup() { useDesktop(m_original); }
    void cleanupTestCase() { delete windows.mainWindow; }

    // Menu items, toolbar buttons and tabs on a dark desktop, enabled and disabled.
    void iconsStandOutFromTheirGround_data()
    {
        QTest::addColumn<QIcon::Mode>("mode");
        QTest::newRow("enabled") << QIcon::Normal;
        QTest::newRow("disabled") << QIcon::Disabled;
    }
    void iconsStandOutFromTheirGround()
    {
        QFETCH(QIcon::Mode, mode);
        useDesktop(darkPalette());
        const QColor ground = QApplication::palette().color(QPalette::Window);
        QList<QPair<QString, QIcon>> icons;
        for (const QAction *action : windows.mainWindow->findChildren<QAction *>())
            icons.append({action->objectName(), action->icon()});
        // The page toolbar's buttons; the browser's take the desktop's own icons.
        const auto *pageBar =
            windows.mainWindow->findChild<QToolBar *>(QStringLiteral("sToolBar1"));
        QVERIFY(pageBar);
        for (const QToolButton *button : pageBar->findChildren<QToolButton *>(
                 QRegularExpression(QStringLiteral("^ToolButton"))))
            icons.append({button->objectName(), button->icon()});
        const QTabWidget *tabs = windows.mainWindow->pageControl();
        for (int i = 0; i < tabs->count(); ++i)
            icons.append({tabs->tabText(i), tabs->tabIcon(i)});
        // The measure: ink that lies less than 0.2 from the ground all but vanishes.
        QStringList faint;
        for (const auto &[name, icon] : icons)
            if (!icon.isNull() && iconContrast(icon, mode, ground) < 0.2)
                faint << name;
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1Char(' '))));
    }

    void textsStandOutFromTheirGround_data() { addDesktops(); }
    void textsStandOutFromTheirGround()
    {
        QFETCH(QPalette, desktop);
        useDesktop(desktop);
        // RR_GALLERY_DIR names a folder for a picture of each window.
        const QString gallery = qEnvironmentVariable("RR_GALLERY_DIR");
        windows.mainWindow->memoGen()->setPlainText(
            QStringLiteral("^center^^bolder^Mirvale Rivi Razare\n^hr^\n"
                           "Hello, ^u:veltaris^! See ^url^http://wap.mirvale.example^the site^.\n"
                           "^italic^Version 1.4.1, page 12 of 30^br^\n"
                           "^run:Scroll:FFFFFF:left:100:000000^News of the day^\n"
                           "^right:#FFFF00:#0000FF^Signed line"));
        QStringList faint;
        for (QWidget *window : allWindows()) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            if (!gallery.isEmpty())
                window->grab().save(QStringLiteral("%1/%2-%3.png")
                                        .arg(gallery, QLatin1String(QTest::currentDataTag()),
                                             window->objectName()));
            for (QWidget *control : window->findChildren<QWidget *>()) {
                if (!control->isVisibleTo(window) || control->window() != window ||
                    !(qobject_cast<QLabel *>(control) || qobject_cast<QAbstractButton *>(control) ||
                      qobject_cast<QLineEdit *>(control) || qobject_cast<QGroupBox *>(control) ||
                      qobject_cast<QComboBox *>(control) || qobject_cast<TMemo *>(control)))
                    continue;
                if (auto *label = qobject_cast<QLabel *>(control); label && label->text().isEmpty())
                    continue; // a picture
                const QWidget *ground = groundWidget(control);
                if (ground != window && ground->testAttribute(Qt::WA_SetPalette))
                    continue; // a picture of its own colours, alike on every desktop
                const double contrast = contrastRatio(inkOf(control), groundOf(control));
                if (contrast < 3)
                    faint << QStringLiteral("%1/%2 (%3)")
                                 .arg(window->objectName(), control->objectName())
                                 .arg(contrast, 0, 'f', 2);
            }
            if (window != windows.mainWindow)
                window->hide();
        }
        windows.mainWindow->memoGen()->clear();
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1Char('\n'))));
    }

    // The text areas: a light desktop gets the white ground, black text and the highlighting's
    // own colours whatever its scheme; a dark desktop keeps its ground, and every role of the
    // highlighting reads on it. Switching back and forth follows at once.
    void textAreasFollowADarkDesktopOnly_data() { addDesktops(); }
    void textAreasFollowADarkDesktopOnly()
    {
        QFETCH(QPalette, desktop);
        const bool dark = QByteArray(QTest::currentDataTag()) == "dark";
        // Start from the other desktop, so that a switch at run time is what is tested.
        useDesktop(dark ? QPalette(QColor(0xEF, 0xEF, 0xEF)) : darkPalette());
        useDesktop(desktop);
        for (TMemo *memo : {windows.mainWindow->memoGen(), windows.mainWindow->memo2()}) {
            const QColor base = memo->palette().color(QPalette::Base);
            QCOMPARE(base, dark ? desktop.color(QPalette::Base) : QColor(Qt::white));
            QCOMPARE(memo->palette().color(QPalette::Text),
                     dark ? desktop.color(QPalette::Text) : QColor(Qt::black));
            const CaretTagHighlighter::Colours colours = memo->highlighter()->colours();
            if (!dark) {
                QCOMPARE(colours.separator, QColor(255, 0, 0));
                QCOMPARE(colours.keyword, QColor(0, 0, 255));
                QCOMPARE(colours.keywordUnderline, QColor(255, 128, 0));
                QCOMPARE(colours.number, QColor(0, 128, 0));
                QCOMPARE(colours.word, QColor(0, 0, 0));
            }
            for (const QColor &ink : {colours.separator, colours.keyword, colours.keywordUnderline,
                                      colours.number, colours.word})
                QVERIFY2(distance(ink, base) >= 0.35, qPrintable(ink.name()));
        }
    }

    // The problem count stands out in bold, in the status bar's own font and size, readable on
    // either desktop.
    void problemCountReadsOnTheStatusBar_data() { addDesktops(); }
    void problemCountReadsOnTheStatusBar()
    {
        QFETCH(QPalette, desktop);
        useDesktop(desktop);
        windows.mainWindow->show();
        TMemo *page = windows.mainWindow->memoGen();
        page->setPlainText(QStringLiteral("^bolde^"));
        const QLabel *count = windows.mainWindow->tagProblems()->problemCountLabel();
        QTRY_VERIFY(count->font().bold());
        const QFont bar = windows.mainWindow->statusBar1()->font();
        QCOMPARE(count->font().family(), bar.family());
        QCOMPARE(QFontInfo(count->font()).pixelSize(), QFontInfo(bar).pixelSize());
        const QColor ink = count->palette().color(QPalette::WindowText);
        QVERIFY2(distance(ink, desktop.color(QPalette::Window)) >= 0.4, qPrintable(ink.name()));
        QCOMPARE(ink == QColor(0xA0, 0x00, 0xA0), desktop == QPalette(QColor(0xEF, 0xEF, 0xEF)));
        page->clear();
    }
};

RR_APP_TEST_MAIN(TstDarkDesktop)
#include "tst_dark_desktop.moc"
