// What the main window makes of a page (the colours, the tag problems, the misspellings, the
// status counts) is the same whatever part of the work it leaves for later or never needs:
// digests of the results on generated pages, worked out once by the program before that work
// was made lazy, and the places where ordinary wrapped lines break.
#include "app_test_main.h"
#include "scripted_prompts.h"

#include "app/main_window.h"
#include "app/spelling_control.h"
#include "app/tag_problems.h"
#include "editor/caret_tag_highlighter.h"
#include "editor/highlighting_memo.h"
#include "editor/page_commands.h"
#include "editor/spell_checker.h"
#include "editor/tag_checker.h"
#include "editor/underline_layer.h"
#include "platform/page_file.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// Lines of every kind: tags, keywords, numbers, broken tags, misspellings in both languages.
const QStringList Lines = {
    QStringLiteral("^center^^bolder^Привет, мир! 123 ^url^http://x.example^сайт^"),
    QStringLiteral("Обычный текст страницы, без тегов, но с числами 42 и 2024."),
    QStringLiteral("^italic^Курсив ^br^ ^u:Ник^ ^jpg1234^картинка^ ^hr^"),
    QStringLiteral("^run:Scroll:FFFFFF:left:100:000000^Бегущая строка^"),
    QString(),
    QStringLiteral("^blod^ошибкаа в слове и wrold ^url^нет адреса"),
    QStringLiteral("5^2 ^color:12345^текст^ ^ ^^ конец BOLD Ёлка 12.5 #FF0000"),
};

// Appends the sample lines in a cycle until their lengths, each plus one for its line break, reach
// size. Because join adds one break fewer than the lines, the result has at least size - 1
// characters; an empty line still counts as 1.
QString tagged(qsizetype size)
{
    QStringList lines;
    qsizetype total = 0;
    for (int i = 0; total < size; ++i) {
        lines << Lines.at(i % Lines.size());
        total += lines.last().size() + 1;
    }
    return lines.join(QLatin1Char('\n'));
}

// Each kind builds a different page. "one line" turns about 100,000 characters into a single
// paragraph. "no place to break" puts 40,000 letters, one space and 20,000 NUL characters in the
// middle paragraph. Any other kind gives an empty page.
QString pageText(const QString &kind)
{
    if (kind == QLatin1String("tagged"))
        return tagged(1'300'000); // more than the text area takes in one go
    if (kind == QLatin1String("one line"))
        return tagged(100'000).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (kind == QLatin1String("no place to break"))
        return Lines.at(0) + QLatin1Char('\n') + QString(40'000, QLatin1Char('a')) +
               QLatin1Char(' ') + QString(20'000, QChar(0)) + QLatin1Char('\n') + Lines.at(5);
    return {};
}

// Each entry ends with a line break so neighbouring entries cannot run together into the same
// digest.
void add(QCryptographicHash &hash, const QString &line)
{
    hash.addData(line.toUtf8());
    hash.addData("\n");
}

// Records the start, the length, the foreground colour, the underline style as an int and the
// underline colour, so a change in any of them changes the digest.
QString formatText(int start, int length, const QTextCharFormat &format)
{
    return QStringLiteral("%1+%2 %3 %4 %5")
        .arg(start)
        .arg(length)
        .arg(format.foreground().color().name(QColor::HexArgb))
        .arg(int(format.underlineStyle()))
        .arg(format.underlineColor().name(QColor::HexArgb));
}

// The colours of every line as they are drawn: those in the layout, or for a long line those
// painted over it.
QByteArray coloursDigest(TMemo *memo)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // Lines longer than CaretTagHighlighter::LongLine are digested from the runs the
        // highlighter computes over the whole line, instead of from the block layout's format
        // ranges.
        if (text.size() > CaretTagHighlighter::LongLine) {
            for (const CaretTagHighlighter::Run &run :
                 memo->highlighter()->runsIn(text, 0, int(text.size())))
                add(hash, formatText(run.start, run.length, run.format));
        } else {
            for (const QTextLayout::FormatRange &range : block.layout()->formats())
                add(hash, formatText(range.start, range.length, range.format));
        }
        // The "-" marks the end of each block, so a format that moves from one block to the next
        // still changes the digest.
        add(hash, QStringLiteral("-"));
    }
    return hash.result().toHex();
}

// Marks are hashed in the order given, so the same marks in a different order give a different
// digest.
QByteArray marksDigest(const QList<UnderlineLayer::Mark> &marks)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const UnderlineLayer::Mark &mark : marks)
        add(hash, QStringLiteral("%1+%2 %3").arg(mark.start).arg(mark.length).arg(mark.message));
    return hash.result().toHex();
}

} // namespace

class TstPageResults : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the expected colour digest, the count and digest of broken-tag marks, the
    // count and digest of misspelling marks, and the two status texts joined with '|'.
    void resultsUnchanged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("colours");
        QTest::addColumn<int>("problems");
        QTest::addColumn<QByteArray>("problemsDigest");
        QTest::addColumn<int>("misspellings");
        QTest::addColumn<QByteArray>("misspellingsDigest");
        QTest::addColumn<QString>("counts"); // the problem count and the one-line length shown
        QTest::newRow("tagged page")
            << "tagged" << QByteArray("61213e568bee7b32683999d81d96bff631597135") << 23778
            << QByteArray("60a106c1aa8fb0f0278d67d8538c1ec051d5886a") << 7926
            << QByteArray("ab41f926130a48715262bf7a21b57c715bb9a588")
            << QStringLiteral("Ошибок в тегах: 23778|Длина: 1272292");
        QTest::newRow("one line") << "one line"
                                  << QByteArray("3079bad286d85565b86c4b4f824e161f70a94375") << 3652
                                  << QByteArray("7f18adedf89687d5fb352fb14cba2992dde711ff") << 914
                                  << QByteArray("4854a981fd87930d9499e5a5501c3687d9ecd0e3")
                                  << QStringLiteral("Ошибок в тегах: 3652|Длина: 100039");
        QTest::newRow("no place to break")
            << "no place to break" << QByteArray("639328115e5cb3c8f0bbcf8a9c442b524d34546f") << 2
            << QByteArray("36d287eae4de1cb573ea47832e5513774307f575") << 3
            << QByteArray("316abe2f413839ebb4a465683868f7ac586564e7")
            << QStringLiteral("Ошибок в тегах: 2|Длина: 60106");
    }

    void resultsUnchanged()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, colours);
        QFETCH(int, problems);
        QFETCH(QByteArray, problemsDigest);
        QFETCH(int, misspellings);
        QFETCH(QByteArray, misspellingsDigest);
        QFETCH(QString, counts);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.mv"));
        QString error;
        // The page is written to a file and opened through pageCommands, so it loads the way a
        // page opened from the menu does.
        QVERIFY(pagefile::write(path, pagefile::fromText(pageText(kind)), &error));
        ScriptedPrompts prompts; // an error would record, never wait on a box
        TForm1 form(&prompts);
        form.show();
        // Spelling is enabled before the page is opened so the misspelling marks are made for this
        // page.
        form.spelling()->setEnabled(true);
        QVERIFY(form.pageCommands()->openFile(path));
        TMemo *memo = form.memoGen();
        // Loading can take up to 20 seconds; the short wait after it lets queued work following
        // the load run.
        QTRY_VERIFY_WITH_TIMEOUT(!memo->isLoading(), 20000);
        QTest::qWait(300);
        // Everything the window would leave for later, done now.
        memo->highlighter()->finish();
        TagChecker *checker = form.tagProblems()->checkerOf(memo);
        checker->checkNow();
        SpellChecker *spelling = form.spelling()->pageChecker();
        spelling->checkPendingNow();
        QCoreApplication::processEvents();

        // Both kinds of marks come from the same layer; they are separated by kind so each can be
        // counted and hashed on its own.
        const QList<UnderlineLayer::Mark> wrong = checker->layer()->marks(UnderlineLayer::Spelling);
        const QList<UnderlineLayer::Mark> broken = checker->layer()->marks(UnderlineLayer::Problem);
        const QString shown = form.tagProblems()->problemCountLabel()->text() + QLatin1Char('|') +
                              form.tagProblems()->lengthLabel()->text();
        QCOMPARE(coloursDigest(memo), colours);
        QCOMPARE(broken.size(), problems);
        QCOMPARE(marksDigest(broken), problemsDigest);
        QCOMPARE(wrong.size(), misspellings);
        QCOMPARE(marksDigest(wrong), misspellingsDigest);
        QCOMPARE(shown, counts);
        // The page is marked unmodified before the window is destroyed at the end of this scope.
        memo->document()->setModified(false);
    }
};

RR_APP_TEST_MAIN(TstPageResults)
#include "tst_page_results.moc"
