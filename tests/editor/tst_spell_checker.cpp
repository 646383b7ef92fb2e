// Spelling: which words are checked, which are marked in either language, what the context
// menu offers, and a missing dictionary.
#include "editor/highlighting_memo.h"
#include "editor/spell_checker.h"
#include "editor/underline_layer.h"
#include "platform/spell_dictionary.h"

#include "scripted_prompts.h"
#include "test_main.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

using Word = SpellChecker::Word;
// Registers the list of SpellChecker words with Qt's meta-type system, so the list can be held in
// a QVariant.
Q_DECLARE_METATYPE(QList<SpellChecker::Word>)

class TstSpellChecker : public QObject
{
    Q_OBJECT

private:
    // Temporary folder for the personal word lists. words.txt there is the list of m_dictionary,
    // and a later test reads it back byte for byte.
    QTemporaryDir m_dir;
    // Russian and English dictionary made once in initTestCase and shared by the checkers of
    // several tests, so words added to its personal list stay for the tests that follow.
    std::shared_ptr<SpellDictionary> m_dictionary;
    // Scripted prompts handed to every checker here. The error messages a checker reports collect
    // in errors, which wordThePersonalListCannotKeepIsTold clears and reads.
    ScriptedPrompts m_prompts;

    // Runs the checks still waiting for the pause, then returns the text under each spelling mark
    // in the order the layer gives them, for comparison with the expected wrong words.
    QStringList marked(TMemo *memo, SpellChecker *checker)
    {
        checker->checkPendingNow();
        QStringList words;
        for (const UnderlineLayer::Mark &mark : checker->layer()->marks(UnderlineLayer::Spelling))
            words << memo->text().mid(mark.start, mark.length);
        return words;
    }

private slots:
    void initTestCase()
    {
        m_dictionary = std::make_shared<SpellDictionary>(
            QStringList{"ru_RU", "en_US"}, m_dir.filePath(QStringLiteral("words.txt")));
        // missingLanguages lists each requested language that has no dictionary. If either is
        // missing, every test here is skipped, since the expected marks rely on both.
        if (!m_dictionary->missingLanguages().isEmpty())
            QSKIP("the Russian and English Hunspell dictionaries are not installed");
    }

    // Each row is a line and the words checkableWords must return from it, in order. In the tag
    // row the style tags ^bolder^ and ^n^ drop out, and so do the url tag's address and its link
    // text, leaving слово and конец.
    void checkedWordsLeaveOutTagsAddressesAndNumbers_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("plain") << "Привет, world!" << QStringList{"Привет", "world"};
        QTest::newRow("tags and their insides")
            << "^bolder^слово^n^ ^url^http://mv.example^текст ссылки^ конец"
            << QStringList{"слово", "конец"};
        // Addresses, mail addresses, numbers and words holding digits, such as a1b and 3-й, are
        // all left out.
        QTest::newRow("addresses and numbers")
            << "www.mv.example mail@mv.example 2024 a1b 3-й слово" << QStringList{"слово"};
        QTest::newRow("picture captions of every image word")
            << "^jpg12^подпись^ ^gif3^подпись^ ^pngo7:80^подпись^ ^jpeg5^подпись^ слово"
            << QStringList{"слово"};
        // A caret that opens no tag, as in 5^2, does not hide the word after it.
        QTest::newRow("after a lone caret") << "5^2 ошибкаа" << QStringList{"ошибкаа"};
        // A tag still being typed, ^bol, is not a word, and the words on either side of it are
        // still found.
        QTest::newRow("after a tag being typed") << "да ^bol нет" << QStringList{"да", "нет"};
        // An apostrophe or hyphen inside a word keeps the word whole, while the leading hyphen of
        // -x is dropped, leaving x.
        QTest::newRow("apostrophe and hyphen inside")
            << "don't кто-то -x" << QStringList{"don't", "кто-то", "x"};
    }

    void checkedWordsLeaveOutTagsAddressesAndNumbers()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, words);
        QStringList found;
        // Each Word is a start and a length into the line, turned back into its text here.
        for (const Word &word : SpellChecker::checkableWords(line))
            found << line.mid(word.start, word.length);
        QCOMPARE(found, words);
    }

    // Each row gives a stretch, from and to, inside one line. The words of a stretch must be
    // exactly those of the whole line whose start lies in it, so a word that begins before from is
    // left out even when it reaches into the stretch. In the tagged line, слово starts at 0, ещё
    // at 36, the address at 40 and конец-то at 55.
    void wordsOfAStretchAreThoseOfTheLineStartingThere_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        const QString tagged =
            QStringLiteral("слово ^url^http://mv.example^текст^ ещё www.mv.example конец-то");
        // From 2, inside слово, which starts at 0, only ещё and конец-то remain.
        QTest::newRow("from inside a word") << tagged << 2 << 60;
        QTest::newRow("from inside a tag") << tagged << 9 << 50;
        // Up to 40 keeps слово and ещё, while конец-то starts past the end.
        QTest::newRow("up to inside a word") << tagged << 0 << 40;
        QTest::newRow("inside an address") << tagged << 44 << 50;
        // In 5^2 ошибкаа слово, ошибкаа starts at 4 and слово at 12. The end is exclusive, so only
        // ошибкаа is in the stretch from 3 to 12.
        QTest::newRow("after a lone caret") << QStringLiteral("5^2 ошибкаа слово") << 3 << 12;
        // An empty stretch yields no words.
        QTest::newRow("empty") << tagged << 20 << 20;
    }

    void wordsOfAStretchAreThoseOfTheLineStartingThere()
    {
        QFETCH(QString, line);
        QFETCH(int, from);
        QFETCH(int, to);
        QList<Word> expected = SpellChecker::checkableWords(line);
        // Keeps the words with from <= start < to.
        expected.removeIf([&](const Word &w) { return w.start < from || w.start >= to; });
        QCOMPARE(SpellChecker::checkableWords(line, from, to), expected);
    }

    // Runs the test once with 3000 separate lines and once with all of them joined into a single
    // long block.
    void onlyTextInViewIsChecked_data()
    {
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("many lines") << false;
        QTest::newRow("one long line") << true;
    }

    void onlyTextInViewIsChecked()
    {
        QFETCH(bool, oneLine);
        QStringList lines;
        // Each line holds one misspelled word, ошибкаа, besides its number, which is not checked,
        // so the finished text must carry 3000 marks.
        for (int i = 0; i < 3000; ++i)
            lines << QStringLiteral("строка ошибкаа %1 и ещё слова").arg(i);
        const QString text = lines.join(oneLine ? QLatin1Char(' ') : QLatin1Char('\n'));
        TMemo memo;
        // A small window shows only a small part of the text, so the first check covers only that
        // part.
        memo.resize(300, 200);
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        SpellChecker checker(&memo, m_dictionary, m_prompts);
        memo.setText(text);
        checker.setEnabled(true);
        QTRY_VERIFY(!checker.hasPending());
        // True when there is at least one mark and the first and last marks both lie inside the
        // stretch that visibleStretch reports as shown.
        const auto inView = [&] {
            const auto [from, to] = memo.visibleStretch();
            const QList<UnderlineLayer::Mark> marks =
                checker.layer()->marks(UnderlineLayer::Spelling);
            return !marks.isEmpty() && marks.first().start >= from && marks.last().end() <= to;
        };
        QVERIFY(inView());
        // Nothing below was read or laid out for the check.
        if (!oneLine)
            QCOMPARE(memo.document()->findBlockByNumber(2500).layout()->lineCount(), 0);
        // Scrolled to the end, the text there is checked as it shows.
        memo.verticalScrollBar()->setValue(memo.verticalScrollBar()->maximum());
        // After the scroll, marks must appear within the last 200 characters, found without
        // calling checkPendingNow.
        QTRY_VERIFY(checker.layer()->marks(UnderlineLayer::Spelling).last().start >
                    text.size() - 200);
        checker.checkPendingNow();
        // checkPendingNow then checks the rest of the text, giving one mark per line.
        QCOMPARE(checker.layer()->count(UnderlineLayer::Spelling), 3000);
    }

    // A second dictionary with its own personal list stays unloaded while the page has no words,
    // and loads once a word is typed.
    void dictionariesLoadOnlyForWords()
    {
        const auto dictionary = std::make_shared<SpellDictionary>(
            QStringList{"ru_RU", "en_US"}, m_dir.filePath(QStringLiteral("none.txt")));
        TMemo memo;
        memo.show();
        SpellChecker checker(&memo, dictionary, m_prompts);
        checker.setEnabled(true);
        // Gives the checker 100 ms to act on the empty page before the dictionary is looked at.
        QTest::qWait(100);
        QVERIFY(!dictionary->isLoaded()); // an empty page needs none
        // Typing one misspelled English word makes the dictionary load and that one word be
        // marked.
        QTest::keyClicks(&memo, QStringLiteral("wrold"));
        QTRY_VERIFY(dictionary->isLoaded());
        QTRY_COMPARE(checker.layer()->count(UnderlineLayer::Spelling), 1);
    }

    // Each row is a text and the words expected to be marked as wrong in it, in order.
    void wrongWordsAreMarkedInEitherLanguage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("wrong");
        QTest::newRow("right in both") << "Привет, мир! Hello world." << QStringList{};
        QTest::newRow("wrong Russian") << "Превет мир" << QStringList{"Превет"};
        QTest::newRow("wrong English") << "Hello wrold" << QStringList{"wrold"};
        // Misspelled link text and picture captions inside tags are not marked. Only ошибкаа,
        // outside them, is.
        QTest::newRow("inside tags never")
            << "^bolder^ ^url^http://x.example^ссылкаа^ ^jpg5^подписсь^ ошибкаа"
            << QStringList{"ошибкаа"};
    }

    void wrongWordsAreMarkedInEitherLanguage()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, wrong);
        TMemo memo;
        SpellChecker checker(&memo, m_dictionary, m_prompts);
        memo.setPlainText(text);
        checker.setEnabled(true);
        QCOMPARE(marked(&memo, &checker), wrong);
        // An edit is checked after the pause, on its own block.
        memo.moveCursor(QTextCursor::End);
        memo.insertPlainText(QStringLiteral(" ашибка"));
        // Right after the edit the check waits for the pause. QTRY then waits until it has run.
        QVERIFY(checker.hasPending());
        QTRY_VERIFY(!checker.hasPending());
        QCOMPARE(marked(&memo, &checker), wrong + QStringList{"ашибка"});
        // A word typed, then a line added above it before the pause ends: still checked.
        memo.insertPlainText(QStringLiteral("\nстрока ашибко"));
        memo.moveCursor(QTextCursor::Start);
        memo.insertPlainText(QStringLiteral("\n\n"));
        QCOMPARE(marked(&memo, &checker), wrong + QStringList({"ашибка", "ашибко"}));
        // Switching the checker off clears every spelling mark.
        checker.setEnabled(false);
        QCOMPARE(checker.layer()->count(UnderlineLayer::Spelling), 0);
    }

    // The context menu gets suggestions for the word at the set position, placed above the items
    // it already had, and an item that adds the word to the personal list.
    void menuOffersSuggestionsAndAddsToThePersonalList()
    {
        TMemo memo;
        SpellChecker checker(&memo, m_dictionary, m_prompts);
        memo.setPlainText(QStringLiteral("a wrold here"));
        checker.setEnabled(true);
        checker.checkPendingNow();
        QMenu menu;
        QAction *specified = menu.addAction(QStringLiteral("Вставить"));
        checker.attachMenu(&menu);
        // Position 4 lies inside wrold, which spans 2 to 6 in "a wrold here".
        checker.setMenuPosition(4);
        emit menu.aboutToShow();
        const QList<QAction *> items = menu.actions();
        // The menu must hold at least three items and at most eight. The first must be the
        // suggestion world and the last the item added before attachMenu.
        QVERIFY(items.size() >= 3);
        QVERIFY(items.size() <= 5 + 3);
        QCOMPARE(items.first()->text(), QStringLiteral("world"));
        QCOMPARE(items.last(), specified); // the specified items stay below
        // The add item is found by its object name.
        QAction *add = menu.findChild<QAction *>(QStringLiteral("SpellAddWord"));
        QVERIFY(add);

        items.first()->trigger(); // a suggestion replaces the word
        QCOMPARE(memo.toPlainText(), QStringLiteral("a world here"));
        // Opened again without a new click (another way in): no stale suggestions.
        memo.setPlainText(QStringLiteral("a wrold here"));
        checker.checkPendingNow();
        emit menu.aboutToShow();
        QCOMPARE(menu.actions(), QList<QAction *>({specified}));
        // Both copies of zqxw are marked. Adding the word from position 1 clears both marks, and
        // the list file then holds that word alone on one line.
        memo.setPlainText(QStringLiteral("zqxw zqxw"));
        checker.checkPendingNow();
        QCOMPARE(checker.layer()->count(UnderlineLayer::Spelling), 2);
        checker.setMenuPosition(1);
        emit menu.aboutToShow();
        menu.findChild<QAction *>(QStringLiteral("SpellAddWord"))->trigger();
        checker.checkPendingNow();
        QCOMPARE(checker.layer()->count(UnderlineLayer::Spelling), 0);
        QFile words(m_dir.filePath(QStringLiteral("words.txt")));
        QVERIFY(words.open(QIODevice::ReadOnly));
        QCOMPARE(words.readAll(), QByteArray("zqxw\n"));
        words.close();

        // Another instance sharing the list adds a word: neither word is lost.
        SpellDictionary other({"en_US"}, words.fileName());
        QVERIFY(other.addToPersonal(QStringLiteral("qwzx")));
        QVERIFY(m_dictionary->addToPersonal(QStringLiteral("xwqz")));
        QVERIFY(words.open(QIODevice::ReadOnly));
        QCOMPARE(words.readAll(), QByteArray("qwzx\nxwqz\nzqxw\n"));
    }

    // A word the personal list cannot keep counts for this run all the same, and the user is
    // told that it will not be kept.
    void wordThePersonalListCannotKeepIsTold()
    {
        // A folder made in the list's place keeps the word from being written to the list.
        const QString list = m_dir.filePath(QStringLiteral("folder.txt"));
        QVERIFY(QDir().mkdir(list)); // a folder in the list's place
        TMemo memo;
        SpellChecker checker(&memo, std::make_shared<SpellDictionary>(QStringList{"en_US"}, list),
                             m_prompts);
        memo.setPlainText(QStringLiteral("zqxw"));
        checker.setEnabled(true);
        checker.checkPendingNow();
        QMenu menu;
        checker.attachMenu(&menu);
        checker.setMenuPosition(1);
        emit menu.aboutToShow();
        // Cleared so that only the message from this one add is counted.
        m_prompts.errors.clear();
        menu.findChild<QAction *>(QStringLiteral("SpellAddWord"))->trigger();
        checker.checkPendingNow();
        // The word still counts as correct, and exactly one error, naming the list's path, is
        // reported.
        QCOMPARE(checker.layer()->count(UnderlineLayer::Spelling), 0);
        QCOMPARE(m_prompts.errors.size(), 1);
        QVERIFY2(m_prompts.errors.first().contains(list), qPrintable(m_prompts.errors.first()));
    }

    void missingDictionaryLeavesThatLanguageOut()
    {
        // With nowhere as the third argument, even ru_RU, found in initTestCase, is reported
        // missing. The dictionary is then not usable and no word counts as correct.
        const SpellDictionary none({"ru_RU", "xx_XX"}, m_dir.filePath("w"),
                                   m_dir.filePath(QStringLiteral("nowhere")));
        QCOMPARE(none.missingLanguages(), (QStringList{"ru_RU", "xx_XX"}));
        QVERIFY(!none.isUsable());
        QVERIFY(!none.isCorrect(QStringLiteral("мир")));
        TMemo memo;
        SpellChecker checker(
            &memo,
            std::make_shared<SpellDictionary>(QStringList{"xx_XX"}, m_dir.filePath("w"),
                                              m_dir.filePath(QStringLiteral("nowhere"))),
            m_prompts);
        memo.setPlainText(QStringLiteral("zqxw"));
        checker.setEnabled(true);
        // A checker whose dictionary has no usable language refuses to be enabled and marks
        // nothing.
        QVERIFY(!checker.isEnabled());
        QCOMPARE(checker.layer()->count(UnderlineLayer::Spelling), 0);
    }
};

RR_TEST_MAIN(TstSpellChecker)
#include "tst_spell_checker.moc"
