// The main window with everything a page turns on (colouring, the tag checker, spelling, the
// status counts, the recovery keeper, word wrap), opening page files as a member does, beside a
// bare QPlainTextEdit given the same text as the floor: memory, time until the process is quiet,
// the longest event-loop step, and keystroke to screen.
//
// Run without arguments, each case runs in a process of its own (memory figures would otherwise
// carry over from one case to the next); --benchmark_filter runs the chosen cases here.
#include "app/main_window.h"
#include "app/site_view_export.h"
#include "app/spelling_control.h"
#include "bench_main.h"
#include "browser/site_view_panel.h"
#include "editor/caret_tag_highlighter.h"
#include "editor/highlighting_memo.h"
#include "editor/page_commands.h"
#include "platform/fonts.h"
#include "platform/page_file.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

#include <time.h>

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
        // Then the event loop, pass by pass, until everything is in, and a few seconds more
        // for the checkers that follow.
        qint64 longest = 0;
        qint64 whole = 0;
        while (!whole || clock.nsecsElapsed() - whole < 3'000'000'000) {
            QElapsedTimer pass;
            pass.start();
            QApplication::processEvents();
            longest = qMax(longest, pass.nsecsElapsed());
            if (!whole && !memo->isLoading())
                whole = clock.nsecsElapsed();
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
        state.counters["longest_pass_ms"] = double(longest) / 1e6;
        state.counters["first_keystroke_ms"] = double(firstKeystroke) / 1e6;
        state.counters["keystroke_ms"] = double(keystrokes) / Keys / 1e6;
        memo->document()->setModified(false);
    }
}

// --- Real pages through the real window, beside a bare QPlainTextEdit -----------------------

qint64 cpuNs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// A line of /proc/self/status, in megabytes.
double statusMb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

const QStringList &tagLines()
{
    static const QStringList lines = {
        QStringLiteral("^center^^bolder^Привет, мир! 123 ^url^http://x.example^сайт^"),
        QStringLiteral("Обычный текст страницы, без тегов, но с числами 42 и 2024."),
        QStringLiteral("^italic^Курсив ^br^ ^u:Ник^ ^jpg1234^картинка^ ^hr^"),
        QStringLiteral("^run:Scroll:FFFFFF:left:100:000000^Бегущая строка^"),
        QString(),
    };
    return lines;
}

// Tagged page text of about `bytes` characters, the editor benchmark's page: 5 MB make
// 111 611 lines.
QString taggedText(qsizetype bytes)
{
    QString text;
    text.reserve(bytes + 128);
    for (qsizetype i = 0; text.size() < bytes || i % tagLines().size() != 1; ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += tagLines().at(i % tagLines().size());
    }
    return text;
}

enum class Kind { Tagged, OneLine, OneWord, Nul, Broken };

QString pageText(Kind kind, qsizetype bytes)
{
    switch (kind) {
    case Kind::Tagged:
        return taggedText(bytes);
    case Kind::OneLine:
        return taggedText(bytes).replace(QLatin1Char('\n'), QLatin1Char(' '));
    case Kind::OneWord:
        return QString(bytes, QLatin1Char('a'));
    case Kind::Nul:
        return QString(bytes, QChar(0));
    case Kind::Broken: {
        // Every other line a broken tag and a misspelling: problems to count and underline.
        QString text = taggedText(bytes);
        text.replace(QStringLiteral("^italic^Курсив"), QStringLiteral("^blod^Курсивв"));
        return text;
    }
    }
    return {};
}

// The page file as it lies on the disk, written once per process.
QString pageFile(const QTemporaryDir &dir, Kind kind, qsizetype bytes)
{
    const QString path = dir.filePath(QStringLiteral("page.mv"));
    QString error;
    pagefile::write(path, pagefile::fromText(pageText(kind, bytes)), &error);
    return path;
}

// The editor under test: the main window's page text area, or a bare QPlainTextEdit of the
// same size, font and wrapping.
struct Editor
{
    virtual ~Editor() = default;
    virtual void open(const QString &path) = 0;
    virtual QPlainTextEdit *area() = 0;
};

struct WindowEditor : Editor
{
    TForm1 form;
    WindowEditor()
    {
        form.show();
        // What the program does once its window shows, when spelling is switched on.
        form.spelling()->setEnabled(form.actions().Spelling1->isChecked());
    }
    void open(const QString &path) override { form.pageCommands()->openFile(path); }
    QPlainTextEdit *area() override { return form.memoGen(); }
};

struct BareEditor : Editor
{
    QPlainTextEdit edit;
    BareEditor()
    {
        // The main window's size, and the font and wrapping of its text area.
        edit.setFont(fonts::textArea());
        edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit.resize(535, 368);
        edit.show();
    }
    void open(const QString &path) override
    {
        QByteArray bytes;
        QString error;
        pagefile::readRaw(path, &bytes, &error);
        edit.setPlainText(pagefile::toText(bytes));
    }
    QPlainTextEdit *area() override { return &edit; }
};

// The event loop run pass by pass until the process has done nothing for two seconds. A pass
// waits for events, so waiting costs no CPU; its length is the CPU time of the thread.
struct Settled
{
    double quietS = 0;    // wall time from `since` to the end of the last busy pass
    double cpuS = 0;      // CPU time of the whole process meanwhile
    double longestMs = 0; // CPU time of the longest pass
};
Settled settle(const QElapsedTimer &since, qint64 processCpuAtStart, qint64 quietNs = 2e9)
{
    QTimer tick; // ends a wait now and then, so that quiet is noticed
    tick.start(20);
    Settled result;
    qint64 lastBusy = since.nsecsElapsed();
    qint64 busyCpu = cpuNs(CLOCK_PROCESS_CPUTIME_ID);
    while (since.nsecsElapsed() - lastBusy < quietNs) {
        const qint64 thread = cpuNs(CLOCK_THREAD_CPUTIME_ID);
        const qint64 process = cpuNs(CLOCK_PROCESS_CPUTIME_ID);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const qint64 pass = cpuNs(CLOCK_THREAD_CPUTIME_ID) - thread;
        result.longestMs = qMax(result.longestMs, double(pass) / 1e6);
        // Another thread (the recovery copy) counts as work too.
        if (cpuNs(CLOCK_PROCESS_CPUTIME_ID) - process > 1'000'000) {
            lastBusy = since.nsecsElapsed();
            busyCpu = cpuNs(CLOCK_PROCESS_CPUTIME_ID);
        }
    }
    result.quietS = double(lastBusy) / 1e9;
    result.cpuS = double(busyCpu - processCpuAtStart) / 1e9;
    return result;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One key, until it is on the screen: the key handled and everything it posted (layout, the
// repaint) done. Not inlined, so that a profiler can be told to look at the keys alone.
[[gnu::noinline]] void pressKey(QPlainTextEdit *area)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(area, &press);
    QApplication::sendEvent(area, &release);
    QCoreApplication::sendPostedEvents();
}

// Keys typed in the middle of the page at a typist's pace, each until it is on the screen:
// the key handled and everything it posted (layout, the repaint) done. Between keys the event
// loop runs on, and its longest pass is the typing's longest step.
struct Typed
{
    double keyMs = 0;    // median wall time, key to screen
    double keyCpuMs = 0; // median CPU time of the same
    double longestMs = 0;
};
Typed type(QPlainTextEdit *area, int keys, int gapMs)
{
    QTextCursor middle(area->document());
    middle.setPosition(area->document()->characterCount() / 2);
    area->setTextCursor(middle);
    area->ensureCursorVisible();
    area->setFocus();
    QElapsedTimer since;
    since.start();
    settle(since, cpuNs(CLOCK_PROCESS_CPUTIME_ID), 500'000'000);
    std::vector<double> wall;
    std::vector<double> cpu;
    Typed typed;
    for (int i = 0; i < keys; ++i) {
        QElapsedTimer key;
        key.start();
        const qint64 thread = cpuNs(CLOCK_THREAD_CPUTIME_ID);
        pressKey(area);
        wall.push_back(double(key.nsecsElapsed()) / 1e6);
        cpu.push_back(double(cpuNs(CLOCK_THREAD_CPUTIME_ID) - thread) / 1e6);
        QElapsedTimer gap;
        gap.start();
        QTimer tick;
        tick.start(10);
        while (gap.elapsed() < gapMs) {
            const qint64 before = cpuNs(CLOCK_THREAD_CPUTIME_ID);
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            typed.longestMs =
                qMax(typed.longestMs, double(cpuNs(CLOCK_THREAD_CPUTIME_ID) - before) / 1e6);
        }
    }
    typed.keyMs = median(wall);
    typed.keyCpuMs = median(cpu);
    return typed;
}

enum class Subject { Window, Bare };

// Opens the page, waits until the process is quiet, then types in the middle of it.
void openAndType(benchmark::State &state, Subject subject, Kind kind, qsizetype bytes, int keys)
{
    QTemporaryDir dir;
    const QString path = pageFile(dir, kind, bytes);
    std::unique_ptr<Editor> editor;
    if (subject == Subject::Window)
        editor = std::make_unique<WindowEditor>();
    else
        editor = std::make_unique<BareEditor>();
    QElapsedTimer since;
    since.start();
    settle(since, 0, 1'000'000'000); // the window's own start
    const double startMb = statusMb("VmRSS:");
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const qint64 cpu = cpuNs(CLOCK_PROCESS_CPUTIME_ID);
        editor->open(path);
        editor->area()->viewport()->repaint();
        state.counters["open_ms"] = double(clock.nsecsElapsed()) / 1e6;
        const Settled settled = settle(clock, cpu);
        state.counters["quiet_s"] = settled.quietS;
        state.counters["busy_cpu_s"] = settled.cpuS;
        state.counters["longest_step_ms"] = settled.longestMs;
        state.counters["rss_mb"] = statusMb("VmRSS:");
        state.counters["page_mb"] = statusMb("VmRSS:") - startMb;
        state.counters["peak_mb"] = statusMb("VmHWM:");
        // RR_BENCH_KEYS and RR_BENCH_GAP_MS type another number of keys at another pace: for a
        // profiler.
        const int keysWanted = qEnvironmentVariableIsSet("RR_BENCH_KEYS")
                                   ? qEnvironmentVariableIntValue("RR_BENCH_KEYS")
                                   : keys;
        const int gapMs = qEnvironmentVariableIsSet("RR_BENCH_GAP_MS")
                              ? qEnvironmentVariableIntValue("RR_BENCH_GAP_MS")
                              : 120;
        if (keys > 0) {
            const Typed typed = type(editor->area(), keysWanted, gapMs);
            state.counters["key_ms"] = typed.keyMs;
            state.counters["key_cpu_ms"] = typed.keyCpuMs;
            state.counters["typing_longest_step_ms"] = typed.longestMs;
            state.counters["rss_after_typing_mb"] = statusMb("VmRSS:");
        }
        editor->area()->document()->setModified(false);
    }
}

void BM_Window_Page5MB(benchmark::State &state)
{
    openAndType(state, Subject::Window, Kind::Tagged, 5'000'000, 30);
}
void BM_Bare_Page5MB(benchmark::State &state)
{
    openAndType(state, Subject::Bare, Kind::Tagged, 5'000'000, 30);
}
void BM_Window_Page50MB(benchmark::State &state)
{
    openAndType(state, Subject::Window, Kind::Tagged, 50'000'000, 10);
}
void BM_Window_Broken5MB(benchmark::State &state)
{
    openAndType(state, Subject::Window, Kind::Broken, 5'000'000, 30);
}
void BM_Window_OneLine1MB(benchmark::State &state)
{
    openAndType(state, Subject::Window, Kind::OneLine, 1'000'000, 7);
}
void BM_Bare_OneLine1MB(benchmark::State &state)
{
    openAndType(state, Subject::Bare, Kind::OneLine, 1'000'000, 7);
}
void BM_Window_OneLine2MB(benchmark::State &state)
{
    openAndType(state, Subject::Window, Kind::OneLine, 2'000'000, 0);
}
void BM_Window_OneWord512KB(benchmark::State &state)
{
    openAndType(state, Subject::Window, Kind::OneWord, 512 * 1024, 7);
}
void BM_Bare_OneWord512KB(benchmark::State &state)
{
    openAndType(state, Subject::Bare, Kind::OneWord, 512 * 1024, 7);
}
void BM_Window_Nul512KB(benchmark::State &state)
{
    openAndType(state, Subject::Window, Kind::Nul, 512 * 1024, 7);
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
    form.actions().SiteView1->trigger();
    runEventsFor(3000);
    form.actions().SiteView1->trigger();
    TMemo *memo = form.memoGen();
    form.pageCommands()->openFile(path);
    while (memo->isLoading())
        QApplication::processEvents();
    runEventsFor(3000);
    SiteViewPanel *panel = form.siteViewExport()->siteView();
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
    form.actions().SiteView1->trigger();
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
BENCHMARK(BM_Window_Page5MB)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Bare_Page5MB)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Window_Page50MB)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Window_Broken5MB)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Window_OneLine1MB)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Bare_OneLine1MB)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Window_OneLine2MB)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Window_OneWord512KB)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Bare_OneWord512KB)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Window_Nul512KB)->Unit(benchmark::kSecond)->Iterations(1);

namespace {

// Without a filter, every case runs in a child process of its own, one after the other.
int runEachCaseApart(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    QStringList rest = QCoreApplication::arguments().mid(1);
    QProcess list;
    list.start(self, QStringList{QStringLiteral("--benchmark_list_tests=true")});
    list.waitForFinished(-1);
    int status = 0;
    for (const QByteArray &name : list.readAllStandardOutput().split('\n')) {
        if (name.trimmed().isEmpty())
            continue;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(self, QStringList{QStringLiteral("--benchmark_filter=^%1$")
                                          .arg(QString::fromLatin1(name.trimmed()))} +
                              rest);
        child.waitForFinished(-1);
        status = qMax(status, child.exitCode());
    }
    return status;
}

// Pages by name, for the peers script: every kind of page the cases open.
struct NamedPage
{
    const char *name;
    Kind kind;
    qsizetype bytes;
};
constexpr NamedPage NamedPages[] = {
    {"tagged5mb", Kind::Tagged, 5'000'000},   {"broken5mb", Kind::Broken, 5'000'000},
    {"oneline1mb", Kind::OneLine, 1'000'000}, {"oneline2mb", Kind::OneLine, 2'000'000},
    {"word512kb", Kind::OneWord, 512 * 1024}, {"nul512kb", Kind::Nul, 512 * 1024},
};

// --write-page=NAME:PATH writes that page file and nothing else.
int writePage(const char *argument)
{
    const QString namedPath = QString::fromLocal8Bit(argument);
    const QString name = namedPath.section(QLatin1Char(':'), 0, 0);
    const QString path = namedPath.section(QLatin1Char(':'), 1);
    for (const NamedPage &page : NamedPages) {
        if (name == QLatin1String(page.name)) {
            QString error;
            if (pagefile::write(path, pagefile::fromText(pageText(page.kind, page.bytes)), &error))
                return 0;
            qCritical("%s", qPrintable(error));
            return 1;
        }
    }
    qCritical("no page called %s", qPrintable(name));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && qstrncmp(argv[1], "--write-page=", 13) == 0)
        return writePage(argv[1] + 13);
    bool filtered = false;
    for (int i = 1; i < argc; ++i)
        filtered = filtered || qstrncmp(argv[i], "--benchmark_filter", 18) == 0 ||
                   qstrncmp(argv[i], "--benchmark_list_tests", 22) == 0;
    if (!filtered)
        return runEachCaseApart(argc, argv);
    // A home of its own: the window reads and writes its settings there.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/.cache")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    QApplication::setApplicationName(QStringLiteral("Mirvale Rivi Razare"));
    // A blinking caret repaints its line twice a second; on a line of a megabyte Qt lays the
    // whole line out again for that, the bare editor as much as the window, and the process
    // would never be quiet. The blink is left out of every case alike.
    QApplication::setCursorFlashTime(0);
    return runBenchmarks(argc, argv);
}
