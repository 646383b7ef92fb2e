// The tag checker in a text area: whatever edits come before the pause ends, the marks after
// it are those of a fresh check of the whole text.
#include "editor/highlighting_memo.h"
#include "editor/tag_checker.h"
#include "markup/tag_grammar.h"

#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>

namespace {

// "line:column" of every problem of the text, checked from scratch.
QStringList freshProblems(const QString &text)
{
    // Reads each line with markup::ReadLine and turns its 0-based line index and problem column
    // into a 1-based line:column string, so a problem at column 0 of the first line becomes 1:1.
    QStringList found;
    QList<markup::TagToken> tokens;
    QList<markup::TagProblem> problems;
    markup::ForEachLine(text, [&](int index, QStringView line) {
        markup::ReadLine(line, &tokens, &problems);
        for (const markup::TagProblem &problem : problems)
            found.append(QStringLiteral("%1:%2").arg(index + 1).arg(problem.column + 1));
    });
    return found;
}

// Uses the checker's line and column as they are, so the comparisons with freshProblems hold only
// if the checker reports them 1-based.
QStringList checkerProblems(const TagChecker &checker)
{
    QStringList found;
    for (const TagChecker::Problem &problem : checker.problems())
        found.append(QStringLiteral("%1:%2").arg(problem.line).arg(problem.column));
    return found;
}

} // namespace

class TagCheckerTest : public QObject
{
    Q_OBJECT
private slots:
    // Twelve fixed seeds, so each random run can be repeated exactly.
    void editsBeforeThePause_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 12; ++seed)
            QTest::addRow("edits %u", seed) << seed;
    }

    void editsBeforeThePause()
    {
        // Random runs of typing, new lines, joined lines and pasted blocks, above, inside and
        // below the blocks that wait to be read.
        QFETCH(quint32, seed);
        // Pieces to insert: tags, text, single and double line breaks, and \n\n^b, which opens a
        // tag on a new line without closing it.
        static const QStringList pieces = {"^bolde^", "^u:^",  "\n",     "^url^x^",  "ok ",
                                           "^br^",    "^r1x^", "\n\n^b", "^center^", "^jpg12^c^"};
        QRandomGenerator random(seed);
        TMemo memo;
        memo.setPlainText(QStringLiteral("^bolde^ one\ntwo ^u:^\nthree\n^url^x^\nfive"));
        TagChecker checker(&memo);
        checker.checkNow();
        for (int round = 0; round < 6; ++round) {
            for (int edit = 0; edit < 8; ++edit) {
                QTextCursor cursor(memo.document());
                // characterCount includes the document's closing paragraph separator, so the text
                // is one character shorter and valid positions run from 0 to size.
                const int size = memo.document()->characterCount() - 1;
                cursor.setPosition(random.bounded(size + 1));
                // One edit in three deletes a stretch of 0 to 11 characters, clipped at the end of
                // the text. The others insert a random piece at the position.
                if (random.bounded(3) == 0) {
                    cursor.setPosition(qMin(size, cursor.position() + int(random.bounded(12))),
                                       QTextCursor::KeepAnchor);
                    cursor.removeSelectedText();
                } else {
                    cursor.insertText(pieces.at(random.bounded(pieces.size())));
                }
            }
            // After eight edits the checker must still be waiting. checkNow then finishes the
            // check, and its problems must match a fresh read of the edited text.
            QVERIFY(checker.isPending());
            checker.checkNow();
            QCOMPARE(checkerProblems(checker), freshProblems(memo.toPlainText()));
        }
    }

    void pastedLinesAreAllRead_data()
    {
        QTest::addColumn<QString>("text");
        // A caret of -1 selects the whole text, so the paste replaces it.
        QTest::addColumn<int>("caret"); // -1: the whole text selected
        QTest::addColumn<QString>("pasted");
        const QString lines = QStringLiteral("^bolder^ one\n^bolde^ two\n^u:^");
        QTest::newRow("into an empty text") << QString() << 0 << lines;
        QTest::newRow("over the whole text") << QStringLiteral("old\ntext") << -1 << lines;
        QTest::newRow("at the end") << QStringLiteral("first") << 5 << lines;
        QTest::newRow("in the middle") << QStringLiteral("ab\ncd") << 1 << lines;
        // The pasted text ends in a line break, leaving an empty last line.
        QTest::newRow("ending in a line break") << QString() << 0 << lines + QLatin1Char('\n');
    }

    void pastedLinesAreAllRead()
    {
        // Pasted with the keyboard into a text whose earlier problems were all read.
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, pasted);
        TMemo memo;
        memo.setPlainText(text);
        TagChecker checker(&memo);
        checker.checkNow();
        if (caret < 0) {
            memo.selectAll();
        } else {
            QTextCursor cursor(memo.document());
            cursor.setPosition(caret);
            memo.setTextCursor(cursor);
        }
        QApplication::clipboard()->setText(pasted);
        // Ctrl+V pastes the clipboard through the text area's keyboard handling.
        QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
        // Confirms the paste took place before the problems are compared.
        QVERIFY(memo.toPlainText().contains(pasted));
        checker.checkNow();
        QCOMPARE(checkerProblems(checker), freshProblems(memo.toPlainText()));
    }

    // Each text holds one problem, whose message is shown in the interface language, here Russian.
    void messagesInTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("colour without #")
            << "^center:white:#000000^x"
            << "цвет «white» без «#»: нужно ^ALIGNMENT:#BACKGROUND:#COLOUR^TEXT";
        QTest::newRow("long picture number")
            << "^jpg12345678901^x^"
            << "слишком длинный номер картинки: «12345678901» — больше 10 цифр";
        QTest::newRow("blank address") << "^url^http://^x^"
                                       << "пустая ссылка: нужно ^url^ADDRESS^TEXT^";
    }

    void messagesInTheInterfaceLanguage()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        TMemo memo;
        memo.setPlainText(text);
        TagChecker checker(&memo);
        checker.checkNow();
        QCOMPARE(checker.problems().size(), 1);
        QCOMPARE(checker.problems().first().message, message);
    }

    void bigPageInSlices_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("arriving");
        // One row sets 20000 lines before the checker exists. The other gives 100000 lines to an
        // existing checker while the text area is still loading them.
        QTest::newRow("checked after it was set") << 20000 << false;
        QTest::newRow("arriving in pieces") << 100000 << true;
    }

    void bigPageInSlices()
    {
        // A long page is read in slices after the pause; the result is the whole page's, also
        // when the page was still arriving in pieces as the checks began.
        QFETCH(int, lines);
        QFETCH(bool, arriving);
        QString text;
        for (int i = 0; i < lines; ++i)
            text +=
                i % 7 == 0 ? QStringLiteral("^bolde^ line\n") : QStringLiteral("^bolder^ line\n");
        TMemo memo;
        std::unique_ptr<TagChecker> checker;
        if (arriving) {
            checker = std::make_unique<TagChecker>(&memo);
            // setText leaves the text area loading, so the checks begin before the whole page is
            // in.
            memo.setText(text);
            QVERIFY(memo.isLoading());
        } else {
            memo.setPlainText(text);
            checker = std::make_unique<TagChecker>(&memo);
        }
        // Waits up to 20 seconds for loading and checking to end.
        QTRY_VERIFY_WITH_TIMEOUT(!memo.isLoading() && !checker->isPending(), 20000);
        // Only the number of problems is compared, against a fresh read of the source text.
        QCOMPARE(checker->count(), freshProblems(text).size());
    }
};

QTEST_MAIN(TagCheckerTest)
#include "tst_tag_checker.moc"
