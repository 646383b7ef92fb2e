// Find and replace: the search rules, the dialogs' first state, messages and replacements.
#include "editor/find_replace_dialog.h"
#include "editor/highlighting_memo.h"
#include "editor/page_commands.h"

#include "scripted_prompts.h"
#include "test_main.h"
#include "text_area.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using testsupport::select;

class TstFindReplace : public QObject
{
    Q_OBJECT

private:
    // The window is the parent of both text areas, so deleting it in cleanup() disposes of the
    // areas with it.
    QWidget *m_window = nullptr;
    TMemo *m_page = nullptr;
    TMemo *m_message = nullptr;
    // The area the commands act on. The lambda given to PageCommands reads this field whenever it
    // is called, so a test can switch areas after construction, as dialogsSearchTheActiveTextArea
    // does.
    TMemo *m_active = nullptr;
    PageCommands *m_commands = nullptr;
    // Records the information boxes the commands ask for. init() empties it before each test, so
    // messages() shows only the boxes of the running test.
    ScriptedPrompts m_prompts;

    // The information boxes shown, as "caption: text".
    QStringList messages() const
    {
        // Pairs the two lists by index, so a box's caption and text must sit at the same position
        // in informTitles and informed. For example, caption "Find" with text "Search string
        // 'word' not found" gives "Find: Search string 'word' not found".
        QStringList shown;
        for (qsizetype i = 0; i < m_prompts.informed.size(); ++i)
            shown << m_prompts.informTitles.at(i) + QStringLiteral(": ") + m_prompts.informed.at(i);
        return shown;
    }

private slots:
    // QtTest runs init() before every test function. Each test therefore starts with a fresh
    // window, two empty areas, the page active and a new PageCommands.
    void init()
    {
        m_window = new QWidget;
        m_page = new TMemo(m_window);
        m_message = new TMemo(m_window);
        m_active = m_page;
        m_prompts = {};
        m_commands = new PageCommands([this] { return m_active; }, m_prompts, m_window);
    }

    // QtTest runs cleanup() after each test function, so the window and the areas built on it
    // never outlive one test.
    void cleanup() { delete m_window; }

    // Each row holds the text, the find text, the start position, the direction, the match-case
    // and whole-word flags, and the expected index of the hit, with -1 for none.
    void searchRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<int>("found");
        QTest::newRow("down from start") << "abc abc"
                                         << "abc" << 0 << true << false << false << 0;
        // Searching down from 3, the hit at 0 has already begun, so the next one found starts at
        // 4. From 5 no hit starts at or after the position, so nothing is found.
        QTest::newRow("down after hit") << "abc abc"
                                        << "abc" << 3 << true << false << false << 4;
        QTest::newRow("down past last") << "abc abc"
                                        << "abc" << 5 << true << false << false << -1;
        QTest::newRow("up from start") << "abc abc"
                                       << "abc" << 0 << false << false << false << -1;
        // Searching up from 7, the hit at 4 ends exactly at 7 and is found.
        QTest::newRow("up from end") << "abc abc"
                                     << "abc" << 7 << false << false << false << 4;
        // From 6 the hit at 4 would end at 7, past the start, so it is skipped and the hit at 0 is
        // found.
        QTest::newRow("up skips overlap") << "abc abc"
                                          << "abc" << 6 << false << false << false << 0;
        QTest::newRow("case ignored") << "x ABC"
                                      << "abc" << 0 << true << false << false << 2;
        QTest::newRow("case matched") << "x ABC"
                                      << "abc" << 0 << true << true << false << -1;
        // Case is ignored for Cyrillic letters too, so "МИР" matches "мир" at 4. Starting from 1
        // leaves the word at 0 behind.
        QTest::newRow("Cyrillic case") << "Мир мир"
                                       << "МИР" << 1 << true << false << false << 4;
        // With whole words only, the "cat" inside "concat" at 7 is rejected and the search goes on
        // to 11. Searching up from 10, the same inner hit is rejected in favour of the one at 0.
        QTest::newRow("whole word") << "cat concat cat"
                                    << "cat" << 1 << true << false << true << 11;
        QTest::newRow("whole word up") << "cat concat"
                                       << "cat" << 10 << false << false << true << 0;
        // The caret counts as a word separator, so "bold" between carets is a whole word at 1.
        QTest::newRow("caret is a separator") << "^bold^"
                                              << "bold" << 0 << true << false << true << 1;
        // An empty find text finds nothing rather than matching at the start.
        QTest::newRow("empty find text") << "abc"
                                         << "" << 0 << true << false << false << -1;
    }

    void searchRules()
    {
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(int, from);
        QFETCH(bool, down);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(int, found);
        // Builds the options in the order down, matchCase, wholeWord, and casts the returned index
        // to int so it compares with the column, where -1 means no hit.
        QCOMPARE(int(textsearch::find(text, what, from, {down, matchCase, wholeWord})), found);
    }

    // Find opens with the selected word as its text and all three options off, so it searches up.
    // From a selection at the very start nothing lies above, and the not-found box is the only
    // message.
    void firstFindNextFromTheStartSearchesUpAndFindsNothing()
    {
        m_page->setText(QStringLiteral("word and word"));
        select(m_page, 0, 4);
        m_commands->find1Click();
        FindDialog *dialog = m_commands->findDialog();
        QCOMPARE(dialog->findText(), QStringLiteral("word"));
        QVERIFY(!dialog->searchesDown());
        QVERIFY(!dialog->matchCase());
        QVERIFY(!dialog->wholeWord());
        dialog->findChild<QPushButton *>(QStringLiteral("FindNextButton"))->click();
        QCOMPARE(messages(), QStringList{QStringLiteral("Find: Search string 'word' not found")});
    }

    // The first Find Next selects the hit at 0. The second continues after that selection and
    // lands on the second "one" at 8. After the dialog is hidden, selecting "two" must not replace
    // the remembered find text or direction.
    void findSelectsTheHitAndKeepsItsOptions()
    {
        m_page->setText(QStringLiteral("one two one"));
        m_commands->find1Click();
        FindDialog *dialog = m_commands->findDialog();
        QCOMPARE(dialog->findText(), QString()); // nothing selected
        dialog->setFindText(QStringLiteral("one"));
        dialog->findChild<QRadioButton *>(QStringLiteral("DirectionDown"))->setChecked(true);
        QVERIFY(dialog->findNext());
        QCOMPARE(m_page->selectedText(), QStringLiteral("one"));
        QCOMPARE(m_page->textCursor().selectionStart(), 0);
        QVERIFY(dialog->findNext());
        QCOMPARE(m_page->textCursor().selectionStart(), 8);
        dialog->hide();
        // Find Next shows the box again with the last text, whatever is selected now.
        select(m_page, 4, 7);
        m_commands->findnext1Click();
        QCOMPARE(dialog->findText(), QStringLiteral("one"));
        QVERIFY(dialog->searchesDown());
        QVERIFY(messages().isEmpty());
    }

    void findInAPageStillArriving_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("waits"); // for the rest of the page
        QTest::newRow("a hit in what is there") << QStringLiteral("first") << false;
        QTest::newRow("a hit in the rest") << QStringLiteral("last") << true;
    }

    // The page is 60000 lines of 28 characters plus the two words, so setText leaves it still
    // loading. A hit in the part already there is found without waiting, and the page stays
    // loading. "last" sits at the very end, so finding it needs the whole page and leaves loading
    // finished.
    void findInAPageStillArriving()
    {
        QFETCH(QString, what);
        QFETCH(bool, waits);
        const QString line = QStringLiteral("^bolder^ line of a big page\n");
        const QString text =
            QStringLiteral("first\n") + line.repeated(60000) + QStringLiteral("last");
        m_page->setText(text);
        QVERIFY(m_page->isLoading());
        m_commands->find1Click();
        FindDialog *dialog = m_commands->findDialog();
        dialog->setFindText(what);
        dialog->findChild<QRadioButton *>(QStringLiteral("DirectionDown"))->setChecked(true);
        QVERIFY(dialog->findNext());
        QCOMPARE(m_page->selectedText(), what);
        QCOMPARE(m_page->textCursor().selectionStart(), int(text.indexOf(what)));
        QCOMPARE(m_page->isLoading(), !waits);
    }

    // The dialog is taken without find1Click and set to search down. It must search the message
    // area, which the lambda now returns, and leave the page without a selection.
    void dialogsSearchTheActiveTextArea()
    {
        m_page->setText(QStringLiteral("page text"));
        m_message->setText(QStringLiteral("message text"));
        m_active = m_message;
        FindDialog *dialog = m_commands->findDialog();
        dialog->setFindText(QStringLiteral("message"));
        dialog->setSearchesDown(true);
        QVERIFY(dialog->findNext());
        QCOMPARE(m_message->selectedText(), QStringLiteral("message"));
        QVERIFY(!m_page->textCursor().hasSelection());
    }

    // The two line edits are told apart by name: whichever is not "ReplaceText" is the find field.
    // Widgets that take no focus are skipped along the chain, so the first focusable widget after
    // the find field must be the replace field.
    void tabGoesFromWhatToWith()
    {
        ReplaceDialog *dialog = m_commands->replaceDialog();
        QList<QLineEdit *> fields = dialog->findChildren<QLineEdit *>();
        QCOMPARE(fields.size(), 2);
        QWidget *what = fields.at(0)->objectName() == QLatin1String("ReplaceText") ? fields.at(1)
                                                                                   : fields.at(0);
        QWidget *next = what->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        QCOMPARE(next->objectName(), QStringLiteral("ReplaceText"));
    }

    // The find text "A" matches the lower-case "a" because case is ignored. The first replace()
    // finds the hit at 0, replaces it and selects the next hit, now at 5 because "zz" is one
    // character longer than "a". The second call replaces that selection, finds no further hit and
    // reports it.
    void replaceFindsReplacesAndSelectsTheNextHit()
    {
        m_page->setText(QStringLiteral("a-b-a-b"));
        ReplaceDialog *dialog = m_commands->replaceDialog();
        QCOMPARE(dialog->findText(), QString());
        dialog->setFindText(QStringLiteral("A"));
        dialog->setReplaceText(QStringLiteral("zz"));
        dialog->replace();
        QCOMPARE(m_page->text(), QStringLiteral("zz-b-a-b"));
        QCOMPARE(m_page->selectedText(), QStringLiteral("a"));
        QCOMPARE(m_page->textCursor().selectionStart(), 5);
        dialog->replace();
        QCOMPARE(m_page->text(), QStringLiteral("zz-b-zz-b"));
        QCOMPARE(messages(), QStringList{QStringLiteral("Replace: Search string 'A' not found")});
    }

    void replaceAllReportsTheCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectFrom");
        QTest::addColumn<int>("selectTo");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("message");
        // The caret at 2 lies inside the first "br", which spans 1 to 3. Only the two hits after
        // it are replaced and counted.
        QTest::newRow("from the caret") << "^br^ ^br^ ^br^" << 2 << 2 << "^br^ ^hr^ ^hr^"
                                        << "Replace: 2 occurence(s) of 'br' were replaced";
        // A selection that is itself a hit is replaced and counted along with the others.
        QTest::newRow("selected hit counts") << "br br" << 0 << 2 << "hr hr"
                                             << "Replace: 2 occurence(s) of 'br' were replaced";
        QTest::newRow("none") << "nothing" << 0 << 0 << "nothing"
                              << "Replace: Search string 'br' not found";
    }

    void replaceAllReportsTheCount()
    {
        QFETCH(QString, text);
        QFETCH(int, selectFrom);
        QFETCH(int, selectTo);
        QFETCH(QString, result);
        QFETCH(QString, message);
        m_page->setText(text);
        select(m_page, selectFrom, selectTo);
        ReplaceDialog *dialog = m_commands->replaceDialog();
        dialog->setFindText(QStringLiteral("br"));
        dialog->setReplaceText(QStringLiteral("hr"));
        dialog->findChild<QPushButton *>(QStringLiteral("ReplaceAllButton"))->click();
        QCOMPARE(m_page->text(), result);
        QCOMPARE(messages(), QStringList{message});
        // One undo step brings the whole text back.
        m_page->undo();
        QCOMPARE(m_page->text(), text);
    }

    // With the page read-only, neither replace() nor replaceAll() changes the text, and
    // replaceAll() reports 0 replacements.
    void readOnlyTextIsNeverReplaced()
    {
        m_page->setText(QStringLiteral("br br"));
        m_page->setReadOnly(true);
        ReplaceDialog *dialog = m_commands->replaceDialog();
        dialog->setFindText(QStringLiteral("br"));
        dialog->setReplaceText(QStringLiteral("hr"));
        dialog->replace();
        QCOMPARE(dialog->replaceAll(), 0);
        QCOMPARE(m_page->text(), QStringLiteral("br br"));
    }
};

RR_TEST_MAIN(TstFindReplace)

#include "tst_find_replace.moc"
