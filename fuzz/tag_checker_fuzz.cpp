// Fuzzes the tag checker of a text area: after any run of edits (typing, deleting, pasting,
// replacing, undo and redo, a new text), with checks now and then in between, the marks
// are those of reading every line of the text afresh.
#include "fuzz_support.h"

#include "editor/highlighting_memo.h"
#include "editor/tag_checker.h"
#include "markup/tag_grammar.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <fuzzer/FuzzedDataProvider.h>

using namespace Qt::StringLiterals;
using fuzz::check;

namespace {

using Marks = QList<std::pair<int, int>>; // position and length, in order

QString shown(const Marks &marks)
{
    QString text;
    for (const auto &[position, length] : marks)
        text += u"%1+%2 "_s.arg(position).arg(length);
    return text;
}

// Every problem of the document, read afresh line by line.
Marks freshProblems(const QTextDocument &document)
{
    Marks found;
    QList<markup::TagToken> tokens;
    QList<markup::TagProblem> problems;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        markup::ReadLine(block.text(), &tokens, &problems);
        for (const markup::TagProblem &problem : problems)
            found.append({block.position() + int(problem.column), int(problem.length)});
    }
    std::sort(found.begin(), found.end());
    return found;
}

Marks checkerProblems(const TagChecker &checker, const QTextDocument &document)
{
    Marks found;
    for (const TagChecker::Problem &problem : checker.problems()) {
        const QTextBlock block = document.findBlock(problem.position);
        check(problem.line == block.blockNumber() + 1 &&
                  problem.column == problem.position - block.position() + 1,
              "a problem's line and column are those of its position", problem.message);
        found.append({problem.position, problem.length});
    }
    std::sort(found.begin(), found.end());
    return found;
}

QString textFrom(FuzzedDataProvider &data)
{
    const std::string bytes = data.ConsumeRandomLengthString(200);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The font database's notes on every font would bury the fuzzer's own report.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider provider(data, size);
    TMemo memo;
    TagChecker checker(&memo);
    QTextDocument &document = *memo.document();
    for (int step = 0; step < 24 && provider.remaining_bytes() > 0; ++step) {
        const int characters = document.characterCount(); // with the final paragraph end
        QTextCursor cursor(&document);
        cursor.setPosition(provider.ConsumeIntegralInRange(0, characters - 1));
        switch (provider.ConsumeIntegralInRange(0, 7)) {
        case 0: // typing at a place
            cursor.insertText(textFrom(provider));
            break;
        case 7: // pasting, over a selection or not, as the text area pastes
            cursor.setPosition(provider.ConsumeIntegralInRange(0, characters - 1),
                               QTextCursor::KeepAnchor);
            cursor.insertFragment(QTextDocumentFragment::fromPlainText(textFrom(provider)));
            break;
        case 1: // deleting a stretch
        case 2: // replacing it
            cursor.setPosition(provider.ConsumeIntegralInRange(0, characters - 1),
                               QTextCursor::KeepAnchor);
            if (provider.ConsumeBool())
                cursor.removeSelectedText();
            else
                cursor.insertText(textFrom(provider));
            break;
        case 3:
            document.undo();
            break;
        case 4:
            document.redo();
            break;
        case 5:
            memo.setPlainText(textFrom(provider));
            break;
        default:
            checker.checkNow();
            check(checkerProblems(checker, document) == freshProblems(document),
                  "the marks are those of a fresh check", document.toPlainText());
        }
    }
    checker.checkNow();
    const Marks got = checkerProblems(checker, document);
    const Marks want = freshProblems(document);
    check(got == want, "the marks are those of a fresh check", document.toPlainText(),
          shown(got) + u"instead of "_s + shown(want));
    return 0;
}
