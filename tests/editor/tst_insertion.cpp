// The prefix, caret and line-break rules on a text area.
#include "editor/highlighting_memo.h"
#include "editor/insertion.h"

#include "text_area.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using testsupport::areaFont;

namespace {

// With the default anchor of -1 both selection ends sit at position, so there is no selection, and
// an anchor larger than position gives a right-to-left selection.
void setCaret(TMemo &memo, int position, int anchor = -1)
{
    testsupport::select(&memo, anchor < 0 ? position : anchor, position);
}

} // namespace

class TestInsertion : public QObject
{
    Q_OBJECT
private slots:
    // The rows show that with a selection the tag goes before its smaller end and the selected
    // text stays, while a bare caret puts the tag at its line's start. For example, "a word b"
    // with 2..6 gives "a ^bolder^word b", and caret 6 in "one\ntwo\nthree" sits in "two" (offsets
    // 4 to 7), so the tag lands at 4.
    void prefixRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("result");
        QTest::newRow("selected word") << "a word b" << 2 << 6 << "^bolder^"
                                       << "a ^bolder^word b";
        QTest::newRow("selected right to left") << "a word b" << 6 << 2 << "^bolder^"
                                                << "a ^bolder^word b";
        QTest::newRow("caret mid-line") << "Hello" << 2 << 2 << "^center^"
                                        << "^center^Hello";
        QTest::newRow("caret at line end") << "Hello" << 5 << 5 << "^right^"
                                           << "^right^Hello";
        QTest::newRow("empty area") << "" << 0 << 0 << "^bolder^"
                                    << "^bolder^";
        QTest::newRow("second line") << "one\ntwo\nthree" << 6 << 6 << "^left^"
                                     << "one\n^left^two\nthree";
        // Offset 4 is past the closing line break, so the caret is on the empty last line and the
        // tag is simply appended.
        QTest::newRow("empty line after closing break") << "abc\n"
                                                        << 4 << 4 << "^n^"
                                                        << "abc\n^n^";
        QTest::newRow("selection over lines") << "one\ntwo" << 1 << 6 << "^italic^"
                                              << "o^italic^ne\ntwo";
    }

    void prefixRule()
    {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QString, tag);
        QFETCH(QString, result);
        TMemo memo;
        memo.setText(text);
        setCaret(memo, position, anchor);
        insertion::prefixRule(&memo, tag);
        QCOMPARE(memo.text(), result);
        // The rule must also drop any selection it started with, not only insert the tag.
        QVERIFY(!memo.textCursor().hasSelection());
    }

    // The rule does not look for a tag already present: caret 9 lies in "World" (starting at 6),
    // and each call inserts again at offset 6.
    void prefixRuleTwice()
    {
        TMemo memo;
        memo.setText(QStringLiteral("Hello\nWorld"));
        setCaret(memo, 9);
        insertion::prefixRule(&memo, QStringLiteral("^center^"));
        insertion::prefixRule(&memo, QStringLiteral("^center^"));
        QCOMPARE(memo.text(), QStringLiteral("Hello\n^center^^center^World"));
    }

    // With wrapping, "line" means the displayed line and not the paragraph, so the tag must land
    // inside the one long paragraph at the start of its third row.
    void prefixRuleOnWrappedParagraph()
    {
        TMemo memo;
        memo.setFont(areaFont());
        // The fixed font and narrow width force the thirty words to wrap onto more than three
        // rows.
        memo.resize(220, 300);
        memo.show();
        QStringList words;
        for (int i = 0; i < 30; ++i)
            words << QStringLiteral("word%1").arg(i);
        const QString text = words.join(QLatin1Char(' '));
        memo.setText(text);
        QVERIFY(memo.lineCount() > 3);
        // The caret in the middle of the third displayed line.
        const int lineStart = memo.lineText(0).size() + memo.lineText(1).size();
        setCaret(memo, lineStart + 3);
        // The caret line is counted from 0, so 2 is the third displayed row.
        QCOMPARE(memo.CaretLine(), 2);
        insertion::prefixRule(&memo, QStringLiteral("^center^"));
        QCOMPARE(memo.text(),
                 text.left(lineStart) + QStringLiteral("^center^") + text.mid(lineStart));
    }

    // With wrapping off, the 9000-character line is one row, and caret 4 + 8000 must still map
    // back to its start at offset 4, just after "top\n".
    void prefixRuleKeepsLongLine()
    {
        TMemo memo;
        memo.setLineWrapMode(QPlainTextEdit::NoWrap);
        const QString line = QString(9000, QLatin1Char('z'));
        memo.setText(QStringLiteral("top\n") + line + QStringLiteral("\nbottom"));
        setCaret(memo, 4 + 8000);
        insertion::prefixRule(&memo, QStringLiteral("^blink^"));
        QCOMPARE(memo.text(), QStringLiteral("top\n^blink^") + line + QStringLiteral("\nbottom"));
    }

    // A single undo has to remove the whole insertion.
    void prefixRuleIsOneUndoStep()
    {
        TMemo memo;
        memo.setText(QStringLiteral("Hello"));
        setCaret(memo, 3);
        insertion::prefixRule(&memo, QStringLiteral("^center^"));
        memo.undo();
        QCOMPARE(memo.text(), QStringLiteral("Hello"));
    }

    void caretRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caret");
        // The caret ends just past the inserted text: 1 + 4 (the length of "^hr^") = 5, and
        // likewise 2 + 4 = 6 when the selection 2..6 is replaced.
        QTest::newRow("at caret") << "ab" << 1 << 1 << "a^hr^b" << 5;
        QTest::newRow("over selection") << "a word b" << 2 << 6 << "a ^hr^ b" << 6;
        QTest::newRow("empty area") << "" << 0 << 0 << "^hr^" << 4;
    }

    void caretRule()
    {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QString, result);
        QFETCH(int, caret);
        TMemo memo;
        memo.setText(text);
        setCaret(memo, position, anchor);
        insertion::caretRule(&memo, QStringLiteral("^hr^"));
        QCOMPARE(memo.text(), result);
        QCOMPARE(memo.textCursor().position(), caret);
        QVERIFY(!memo.textCursor().hasSelection());
    }

    // The break is inserted only when the text area has keyboard focus, so the window is made
    // active first; otherwise setFocus would have no effect on either widget.
    void lineBreakRuleNeedsFocus()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *memo = new TMemo;
        auto *address = new QLineEdit;
        layout->addWidget(memo);
        layout->addWidget(address);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        address->setFocus();
        insertion::lineBreakRule(memo);
        QCOMPARE(memo->text(), QString());

        memo->setFocus();
        insertion::lineBreakRule(memo);
        QCOMPARE(memo->text(), QStringLiteral("^br^"));
        insertion::lineBreakRule(nullptr); // no target, nothing happens
    }

    // While read-only, both rules must leave the text untouched. The selection from selectAll
    // survives, so after read-only is lifted the tag goes at its start, offset 0.
    void readOnlyTextIsLeftAlone()
    {
        TMemo memo;
        memo.setText(QStringLiteral("word"));
        memo.selectAll();
        memo.setReadOnly(true);
        insertion::prefixRule(&memo, QStringLiteral("^bolder^"));
        insertion::caretRule(&memo, QStringLiteral("^hr^"));
        QCOMPARE(memo.text(), QStringLiteral("word"));
        memo.setReadOnly(false);
        insertion::prefixRule(&memo, QStringLiteral("^bolder^"));
        QCOMPARE(memo.text(), QStringLiteral("^bolder^word"));
    }
};

// QTEST_MAIN creates the QApplication that the widgets in these tests need.
QTEST_MAIN(TestInsertion)
#include "tst_insertion.moc"
