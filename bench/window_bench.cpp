// The main window with everything a page turns on (colouring, the tag checker, spelling, the
// status counts), opening a 50 MB page file: how soon the first screen shows and how long
// the window may fail to answer while the rest arrives and is coloured and checked.
#include "app/main_window.h"
#include "app/page_extras.h"
#include "bench_main.h"
#include "browser/site_view_panel.h"
#include "editor/caret_tag_highlighter.h"
#include "editor/highlighting_memo.h"
#include "editor/page_commands.h"
#include "platform/page_file.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

// Lines of tagged Russian text up to `size` characters, as a page file.
QString bigPageFile(const QTemporaryDir &dir, qsizetype size = 50'000'000)
{
    const QString lines[] = {
        QStringLiteral("^center^^bolder^Привет, мир! 123 ^url^http://x.example^сайт^"),
        QStringLiteral("Обычный текст страницы, без тегов, но с числами 42 и 2024."),
        QStringLiteral("^italic^Курсив ^br^ ^hr^"),
        QString(),
    };
    QString text;
    text.reserve(size + 100);
    for (int i = 0; text.size() < size; ++i)
        text += lines[i % 4] + QLatin1Char('\n');
    const QString path = dir.filePath(QStringLiteral("big.mv"));
    QString error;
    pagefile::write(path, pagefile::fromText(text), &error);
    return path;
}

void runEventsFor(qint64 ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

void BM_Window_Open50MB(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = bigPageFile(dir);
    TForm1 form;
    form.show();
    runEventsFor(3000); // the dictionaries load after the window shows
    TMemo *memo = form.memoGen();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        form.pageCommands()->openFile(path);
        memo->viewport()->repaint();
        const qint64 firstScreen = clock.nsecsElapsed();
        // Then the event loop, pass by pass, until everything is in and coloured, and a few
        // seconds more for the checkers that follow.
        qint64 longest = 0;
        qint64 whole = 0;
        qint64 settled = 0;
        while (!settled || clock.nsecsElapsed() - settled < 3'000'000'000) {
            QElapsedTimer pass;
            pass.start();
            QApplication::processEvents();
            longest = qMax(longest, pass.nsecsElapsed());
            if (!whole && !memo->isLoading())
                whole = clock.nsecsElapsed();
            if (!settled && whole && !memo->highlighter()->isPending())
                settled = clock.nsecsElapsed();
        }
        // Keystrokes in the middle of the page, each drawn, once the caret's line number has
        // been worked out in idle time (with word wrap, that lays out every line above it).
        QTextCursor middle(memo->document());
        middle.setPosition(memo->document()->characterCount() / 2);
        memo->setTextCursor(middle);
        runEventsFor(3000);
        // The first keystroke also marks the page modified, which the title, the recovery
        // copy and the Undo buttons answer once; the next ones are typing as it goes on.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QElapsedTimer key;
        key.start();
        QApplication::sendEvent(memo, &press);
        memo->viewport()->repaint();
        const qint64 firstKeystroke = key.nsecsElapsed();
        QApplication::processEvents();
        constexpr int Keys = 20;
        qint64 keystrokes = 0;
        for (int i = 0; i < Keys; ++i) {
            key.start();
            QApplication::sendEvent(memo, &press);
            memo->viewport()->repaint();
            keystrokes += key.nsecsElapsed();
            QApplication::processEvents();
        }
        state.counters["first_screen_ms"] = double(firstScreen) / 1e6;
        state.counters["whole_s"] = double(whole) / 1e9;
        state.counters["coloured_s"] = double(settled) / 1e9;
        state.counters["longest_pass_ms"] = double(longest) / 1e6;
        state.counters["first_keystroke_ms"] = double(firstKeystroke) / 1e6;
        state.counters["keystroke_ms"] = double(keystrokes) / Keys / 1e6;
        memo->document()->setModified(false);
    }
}

// The site view shown beside a 20 MB page: the longest the window fails to answer from its
// first showing until it shows the page, and after a keystroke until it shows the change, and
// how long each takes. The web engine is started before (the view shown once on an empty page),
// so that its start, which any first web view pays, is not counted.
void BM_Window_SiteView20MB(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = bigPageFile(dir, 20'000'000);
    TForm1 form;
    form.resize(1200, 800);
    form.show();
    form.action(QStringLiteral("SiteView1"))->trigger();
    runEventsFor(3000);
    form.action(QStringLiteral("SiteView1"))->trigger();
    TMemo *memo = form.memoGen();
    form.pageCommands()->openFile(path);
    while (memo->isLoading())
        QApplication::processEvents();
    runEventsFor(3000);
    SiteViewPanel *panel = form.pageExtras()->siteView();
    int shownCount = 0;
    QObject::connect(panel, &SiteViewPanel::shown, [&shownCount] { ++shownCount; });
    // Event-loop passes until the view shows what it was given, and two seconds more for what
    // follows; the longest pass and the time until shown.
    const auto settle = [&shownCount](QElapsedTimer &clock, int before) {
        qint64 longest = 0;
        qint64 shown = 0;
        while (!shown || clock.nsecsElapsed() - shown < 2'000'000'000) {
            QElapsedTimer pass;
            pass.start();
            QApplication::processEvents();
            longest = qMax(longest, pass.nsecsElapsed());
            if (!shown && shownCount > before)
                shown = clock.nsecsElapsed();
        }
        return std::pair{longest, shown};
    };
    QElapsedTimer first;
    first.start();
    form.action(QStringLiteral("SiteView1"))->trigger();
    const auto [firstLongest, firstShown] = settle(first, 0);
    QTextCursor middle(memo->document());
    middle.setPosition(memo->document()->characterCount() / 2);
    memo->setTextCursor(middle);
    runEventsFor(1000);
    // Five edits, each given time to settle; the figures are medians over them, and the worst.
    constexpr int Edits = 5;
    for (auto _ : state) {
        QList<qint64> longestPasses;
        QList<qint64> shownAfter;
        for (int edit = 0; edit < Edits; ++edit) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QElapsedTimer clock;
            clock.start();
            const int before = shownCount;
            QApplication::sendEvent(memo, &press);
            const auto [longest, shown] = settle(clock, before);
            longestPasses.append(longest);
            shownAfter.append(shown);
        }
        std::sort(longestPasses.begin(), longestPasses.end());
        std::sort(shownAfter.begin(), shownAfter.end());
        state.counters["first_longest_pass_ms"] = double(firstLongest) / 1e6;
        state.counters["first_shown_s"] = double(firstShown) / 1e9;
        state.counters["longest_pass_ms"] = double(longestPasses[Edits / 2]) / 1e6;
        state.counters["worst_pass_ms"] = double(longestPasses.back()) / 1e6;
        state.counters["shown_s"] = double(shownAfter[Edits / 2]) / 1e9;
    }
    memo->document()->setModified(false);
}

} // namespace

BENCHMARK(BM_Window_Open50MB)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Window_SiteView20MB)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv)
{
    return runBenchmarksInPrivateHome(argc, argv);
}
