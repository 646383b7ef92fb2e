// The recovery copy of a large unsaved page: how long the window is held when typing pauses,
// and what putting a copy back after a crash costs next to opening the page from its file.
#include "app/document_life.h"
#include "app/main_window.h"
#include "app/notice_bar.h"
#include "app/recovery_keeper.h"
#include "bench_main.h"
#include "editor/highlighting_memo.h"
#include "editor/page_commands.h"
#include "platform/fingerprint.h"
#include "platform/page_file.h"
#include "platform/recovery_store.h"
#include "platform/user_prompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

QString page(qsizetype chars)
{
    const QString line =
        QStringLiteral("^center^^bolder^Привет, мир! 123 ^url^http://x.example^сайт^\n");
    QString text;
    text.reserve(chars + line.size());
    while (text.size() < chars)
        text += line;
    return text;
}

// The part of writing the copy that runs on the GUI thread, for a 50 MB unsaved page.
void BM_RecoveryCopy50MB(benchmark::State &state)
{
    QTemporaryDir folder;
    TMemo memo;
    memo.setText(page(50'000'000));
    memo.finishLoading();
    memo.document()->setModified(true);
    DialogUserPrompts prompts;
    RecoveryKeeper keeper(
        &memo, nullptr, [] { return QString(); }, prompts, folder.path());
    for (auto _ : state) {
        keeper.flush();
        state.PauseTiming();
        keeper.waitForWrite();
        state.ResumeTiming();
    }
}

// Only the text taken from the text area, which must stay on the GUI thread.
void BM_PageText50MB(benchmark::State &state)
{
    TMemo memo;
    memo.setText(page(50'000'000));
    memo.finishLoading();
    for (auto _ : state)
        benchmark::DoNotOptimize(memo.text());
}

// The longest step the event loop makes between the pause after typing and the copy on the
// disk, for a 50 MB unsaved page: how long the window may fail to answer.
void BM_RecoveryLongestStep50MB(benchmark::State &state)
{
    QTemporaryDir folder;
    TMemo memo;
    memo.setText(page(50'000'000));
    memo.finishLoading();
    DialogUserPrompts prompts;
    RecoveryKeeper keeper(
        &memo, nullptr, [] { return QString(); }, prompts, folder.path());
    keeper.setPause(0);
    for (auto _ : state) {
        QTextCursor(memo.document()).insertText(QStringLiteral("x"));
        double longest = 0;
        QElapsedTimer clock;
        while (keeper.isPending()) {
            clock.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            longest = qMax(longest, clock.nsecsElapsed() / 1e9);
        }
        state.SetIterationTime(longest);
    }
}

// A field of /proc/self/status, in megabytes.
double statusMB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

// From now on the peak resident size counts afresh (Linux 4.0 and later).
void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// A page of the given size as a page file and as the copy an instance that died while the page
// was unsaved would have left, in the main window that puts it back (restore) or opens the file
// (open): until the first screen is drawn and until the whole text is in; and the peak memory
// on top of what the window held before, until the recovery keeper has settled too.
void restoreOrOpen(benchmark::State &state, bool restore)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.mv"));
    const QByteArray bytes = pagefile::fromText(page(state.range(0) << 20));
    QString error;
    pagefile::write(path, bytes, &error);
    const QString copy = dir.filePath(QStringLiteral("copy"));
    {
        QFile file(copy);
        file.open(QIODevice::WriteOnly);
        file.write(recovery::encode(
            {true, path, pagefile::toText(bytes), false, {}, fingerprint::of(bytes)}));
    }
    const QString orphan = recovery::Store::defaultFolder() + QStringLiteral("/2147480001-1");
    for (auto _ : state) {
        state.PauseTiming();
        auto *form = new TForm1;
        form->show();
        QApplication::processEvents();
        TMemo *memo = form->memoGen();
        RecoveryKeeper *keeper = form->documentLife()->recovery();
        keeper->setPause(0);
        QDir().mkpath(recovery::Store::defaultFolder());
        QFile::copy(copy, orphan + QStringLiteral(".recovery"));
        resetPeakMemory();
        const double before = statusMB("VmRSS:");
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        if (restore)
            form->documentLife()->recoverUnsavedText();
        else
            form->pageCommands()->openFile(path);
        memo->viewport()->repaint();
        const qint64 firstScreen = clock.nsecsElapsed();
        while (memo->isLoading())
            QApplication::processEvents();
        const qint64 whole = clock.nsecsElapsed();
        const double peakWhole = statusMB("VmHWM:") - before;
        for (QElapsedTimer settle; !settle.isValid() || settle.elapsed() < 1000;) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            if (!settle.isValid() && !keeper->isPending())
                settle.start();
        }
        keeper->waitForWrite();

        state.PauseTiming();
        state.counters["first_screen_ms"] = double(firstScreen) / 1e6;
        state.counters["whole_ms"] = double(whole) / 1e6;
        state.counters["peak_MB"] = statusMB("VmHWM:") - before;
        state.counters["peak_whole_MB"] = peakWhole;
        memo->document()->setModified(false);
        delete form;
        QFile::remove(orphan + QStringLiteral(".recovery"));
        state.ResumeTiming();
    }
}

void BM_RestoreCopy(benchmark::State &state)
{
    restoreOrOpen(state, true);
}

// A start that finds 1 GB of junk in the recovery folder: the junk is left alone, unread.
void BM_JunkCopy1GB(benchmark::State &state)
{
    const QString junk =
        recovery::Store::defaultFolder() + QStringLiteral("/2147480001-1.recovery");
    for (auto _ : state) {
        state.PauseTiming();
        auto *form = new TForm1;
        QDir().mkpath(recovery::Store::defaultFolder());
        {
            QFile file(junk);
            file.open(QIODevice::WriteOnly);
            file.resize(qint64(1) << 30); // a hole reads as zeros, which no copy is
        }
        resetPeakMemory();
        const double before = statusMB("VmRSS:");
        state.ResumeTiming();
        form->documentLife()->recoverUnsavedText();
        state.PauseTiming();
        state.counters["peak_MB"] = statusMB("VmHWM:") - before;
        delete form;
        QFile::remove(junk);
        state.ResumeTiming();
    }
}

// Discard on the recovery bar of a restored page: the page goes back to its file's text in one
// step of Undo, which Qt builds line by line.
void BM_DiscardRecovered(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.mv"));
    const QString text = page(state.range(0) << 20);
    QString error;
    pagefile::write(path, pagefile::fromText(text), &error);
    const QString orphan = recovery::Store::defaultFolder() + QStringLiteral("/2147480001-1");
    for (auto _ : state) {
        state.PauseTiming();
        auto *form = new TForm1;
        QDir().mkpath(recovery::Store::defaultFolder());
        {
            QFile file(orphan + QStringLiteral(".recovery"));
            file.open(QIODevice::WriteOnly);
            file.write(
                recovery::encode({true, path, text + QStringLiteral("typed"), false, {}, {}}));
        }
        form->documentLife()->recoverUnsavedText();
        form->memoGen()->finishLoading();
        state.ResumeTiming();
        form->documentLife()->recoveryBar()->button(QStringLiteral("DiscardRecovered"))->click();
        state.PauseTiming();
        form->memoGen()->document()->setModified(false);
        delete form;
        state.ResumeTiming();
    }
}

void BM_OpenPage(benchmark::State &state)
{
    restoreOrOpen(state, false);
}

} // namespace

BENCHMARK(BM_RestoreCopy)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenPage)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_JunkCopy1GB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DiscardRecovered)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PageText50MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RecoveryCopy50MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RecoveryLongestStep50MB)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

int main(int argc, char **argv)
{
    return runBenchmarksInPrivateHome(argc, argv);
}
