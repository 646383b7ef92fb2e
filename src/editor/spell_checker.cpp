#include "editor/spell_checker.h"

#include "editor/highlighting_memo.h"
#include "editor/underline_layer.h"
#include "markup/tag_grammar.h"
#include "platform/interface_texts.h"
#include "platform/spell_dictionary.h"
#include "platform/user_prompts.h"

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QTextBlock>

#include <utility>

namespace {

constexpr int PauseMs = 400;
constexpr int SliceMs = 4;
// A change of at most this many characters is typing (or a small paste), checked after the pause.
constexpr int TypedLimit = 4096;

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Something that is written as an address rather than as a word.
bool looksLikeAddress(QStringView token)
{
    return token.contains(QLatin1String("://")) || token.contains(QLatin1Char('@')) ||
           token.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ||
           token.contains(QLatin1Char('/'));
}

// How many caret-ended parts follow a tag's name and belong to it: the address and text of a
// link, the caption of a picture, the text of a running line.
int partsAfter(QStringView name)
{
    if (name.compare(QLatin1String("url"), Qt::CaseInsensitive) == 0)
        return 2;
    if (name.startsWith(QLatin1String("run:"), Qt::CaseInsensitive))
        return 1;
    // A picture: an image word of the grammar and its number (jpg12, gifo7:80).
    for (const markup::TagRule &rule : markup::TagGrammar()) {
        if (rule.shape == markup::TagShape::Image && name.size() > rule.word.size() &&
            name.startsWith(rule.word, Qt::CaseInsensitive) && name[rule.word.size()].isDigit())
            return 1;
    }
    return 0;
}

// The words of a stretch of plain text; `offset` is where it starts in its line.
void addWords(QStringView part, qsizetype offset, QList<SpellChecker::Word> *words)
{
    // Tokens are runs without blanks; an address token is passed over whole.
    qsizetype t = 0;
    while (t < part.size()) {
        while (t < part.size() && part[t].isSpace())
            ++t;
        qsizetype end = t;
        while (end < part.size() && !part[end].isSpace())
            ++end;
        const QStringView token = part.mid(t, end - t);
        for (qsizetype w = 0; !looksLikeAddress(token) && w < token.size();) {
            while (w < token.size() && !isWordChar(token[w]))
                ++w;
            qsizetype wEnd = w;
            bool digits = false;
            while (wEnd < token.size()) {
                const QChar c = token[wEnd];
                // An apostrophe or hyphen between letters belongs to the word.
                const bool joiner =
                    (c == QLatin1Char('\'') || c == QChar(0x2019) || c == QLatin1Char('-')) &&
                    wEnd > w && wEnd + 1 < token.size() && token[wEnd + 1].isLetter();
                if (!isWordChar(c) && !joiner)
                    break;
                digits = digits || c.isDigit() || c == QLatin1Char('_');
                ++wEnd;
            }
            if (wEnd > w && !digits)
                words->append({int(offset + t + w), int(wEnd - w)});
            w = wEnd;
        }
        t = end;
    }
}

} // namespace

QList<SpellChecker::Word> SpellChecker::checkableWords(QStringView line, qsizetype from,
                                                       qsizetype to)
{
    QList<Word> words;
    to = qMin(to, line.size());
    // The words of the text between `start` and `end` that start in the stretch. Words are
    // found within runs without blanks, so the text looked at is the stretch widened to them.
    const auto addPart = [&](qsizetype start, qsizetype end) {
        qsizetype a = qMax(start, from);
        qsizetype b = qMin(end, to);
        if (a >= b)
            return;
        while (a > start && !line[a - 1].isSpace())
            --a;
        while (b < end && !line[b].isSpace())
            ++b;
        const qsizetype before = words.size();
        addWords(line.mid(a, b - a), a, &words);
        if (a < from || b > to) {
            words.erase(
                std::remove_if(words.begin() + before, words.end(),
                               [&](const Word &w) { return w.start < from || w.start >= to; }),
                words.end());
        }
    };
    qsizetype at = 0;
    while (at < to) {
        const qsizetype caret = line.indexOf(QLatin1Char('^'), at);
        const qsizetype textEnd = caret < 0 ? line.size() : caret;
        addPart(at, textEnd);
        if (caret < 0)
            break;
        // A tag: its name up to the next caret, then the parts that belong to it. A caret with
        // no partner is no tag ("5^2 слово"): the line goes on as text after what touches the
        // caret, which may be a tag being typed ("^bol").
        qsizetype close = line.indexOf(QLatin1Char('^'), caret + 1);
        if (close < 0) {
            qsizetype rest = caret + 1;
            while (rest < line.size() && !line[rest].isSpace())
                ++rest;
            addPart(rest, line.size());
            break;
        }
        for (int part = partsAfter(line.mid(caret + 1, close - caret - 1)); part > 0; --part) {
            close = line.indexOf(QLatin1Char('^'), close + 1);
            if (close < 0)
                return words;
        }
        at = close + 1;
    }
    return words;
}

SpellChecker::SpellChecker(TMemo *memo, std::shared_ptr<SpellDictionary> dictionary,
                           UserPrompts &prompts, QObject *parent)
    : QObject(parent)
    , m_memo(memo)
    , m_dictionary(std::move(dictionary))
    , m_prompts(prompts)
    , m_layer(UnderlineLayer::of(memo))
{
    // One layer per text area, shared with the other kinds of underline.
    m_pause.setSingleShot(true);
    m_pause.setInterval(PauseMs);
    m_slice.setSingleShot(true);
    m_slice.setInterval(0);
    connect(&m_pause, &QTimer::timeout, this, &SpellChecker::checkView);
    connect(&m_slice, &QTimer::timeout, this, &SpellChecker::checkView);
    connect(memo->document(), &QTextDocument::contentsChange, this, &SpellChecker::contentsChange);
    memo->viewport()->installEventFilter(this);
    memo->installEventFilter(this);
}

void SpellChecker::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on && m_dictionary && m_dictionary->isUsable();
    m_unchecked.clear();
    m_pause.stop();
    m_layer->clear(UnderlineLayer::Spelling);
    if (!m_enabled)
        return;
    m_unchecked.add(0, m_memo->document()->characterCount());
    m_slice.start();
}

void SpellChecker::contentsChange(int from, int removed, int added)
{
    if (!m_enabled)
        return;
    // The blocks the edit touched wait to be checked again; the cost of a keystroke is one
    // block, later, and a page that arrives costs nothing until it is shown.
    m_unchecked.follow(from, removed, added);
    QTextDocument *document = m_memo->document();
    const QTextBlock first = document->findBlock(from);
    QTextBlock last = document->findBlock(from + added);
    if (!last.isValid())
        last = document->lastBlock();
    if (first.isValid())
        m_unchecked.add(first.position(), last.position() + last.length());
    // Typing is checked once it pauses, so a word is not marked while it is being written. A
    // big change (a page arriving, a paste) is checked as soon as it is shown.
    if (added <= TypedLimit)
        m_pause.start();
    else if (!m_pause.isActive())
        m_slice.start();
}

bool SpellChecker::hasPending() const
{
    if (!m_enabled || !m_memo)
        return false;
    if (m_pause.isActive() || m_loading)
        return true;
    const auto [from, to] = m_memo->visibleStretch();
    return m_unchecked.meets(from, qMax(to, from + 1));
}

void SpellChecker::checkView()
{
    if (!m_enabled || !m_memo || m_pause.isActive())
        return;
    const auto [from, to] = m_memo->visibleStretch();
    if (!m_unchecked.meets(from, qMax(to, from + 1)))
        return;
    if (!checkStretch(from, qMax(to, from + 1), false)) {
        // The words need the dictionaries: they load on another thread meanwhile.
        if (!m_loading) {
            m_loading = true;
            m_dictionary->loadInBackground(this, [this] {
                m_loading = false;
                m_slice.start();
            });
        }
        return;
    }
    if (m_unchecked.meets(from, qMax(to, from + 1)))
        m_slice.start();
}

bool SpellChecker::checkStretch(int from, int to, bool canWait)
{
    QElapsedTimer clock;
    clock.start();
    QTextDocument *document = m_memo->document();
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const int blockStart = block.position();
        const int blockEnd = blockStart + block.length();
        if (!m_unchecked.meets(blockStart, blockEnd))
            continue;
        if (!canWait && clock.elapsed() >= SliceMs)
            return true;
        // A short line is checked whole, a long one only in the stretch.
        const bool whole = block.length() - 1 <= LongLine;
        const int start = whole ? blockStart : qMax(from, blockStart);
        const int end = whole ? blockEnd : qMin(to, blockEnd);
        const QString text = block.text();
        const QList<Word> words = checkableWords(text, start - blockStart, end - blockStart);
        // Without the dictionaries, only words already known can be settled now.
        if (!canWait && !m_dictionary->isLoaded()) {
            for (const Word &word : words) {
                if (!m_known.contains(text.mid(word.start, word.length)))
                    return false;
            }
        }
        QList<UnderlineLayer::Mark> marks;
        for (const Word &word : words) {
            if (!isCorrect(text.mid(word.start, word.length)))
                marks.append(
                    {blockStart + word.start, word.length, QString(), UnderlineLayer::Spelling});
        }
        m_layer->setMarksIn(UnderlineLayer::Spelling, start, end, marks);
        m_unchecked.remove(start, end);
    }
    return true;
}

void SpellChecker::checkPendingNow()
{
    if (!m_enabled)
        return;
    m_pause.stop();
    const std::vector<TextRanges::Range> waiting = m_unchecked.ranges();
    for (const TextRanges::Range &range : waiting)
        checkStretch(range.start, range.end, true);
    m_unchecked.clear();
}

bool SpellChecker::isCorrect(const QString &word)
{
    auto known = m_known.constFind(word);
    if (known != m_known.constEnd())
        return *known;
    const bool correct = m_dictionary->isCorrect(word);
    if (word.size() <= SpellDictionary::MaxWordLength) // a blob is not worth remembering
        m_known.insert(word, correct);
    return correct;
}

QString SpellChecker::misspelledAt(int position, int *start) const
{
    for (const UnderlineLayer::Mark &mark : m_layer->marksAt(position)) {
        if (mark.kind != UnderlineLayer::Spelling)
            continue;
        if (start)
            *start = mark.start;
        QTextCursor cursor(m_memo->document());
        cursor.setPosition(mark.start);
        cursor.setPosition(mark.end(), QTextCursor::KeepAnchor);
        return cursor.selectedText();
    }
    return {};
}

// --- Context menu -----------------------------------------------------------------------------

void SpellChecker::attachMenu(QMenu *menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { fillMenu(menu); });
}

bool SpellChecker::eventFilter(QObject *watched, QEvent *event)
{
    // Whatever comes into view (scrolled to, arrived, widened) is checked just after it is
    // drawn; while typing goes on, the pause decides.
    if (event->type() == QEvent::Paint && m_enabled && m_memo && watched == m_memo->viewport() &&
        !m_unchecked.isEmpty() && !m_pause.isActive() && !m_slice.isActive())
        m_slice.start();
    // The place of a right click, before the text area's own menu opens; the menu key opens it
    // at the caret.
    if (event->type() == QEvent::ContextMenu && m_memo &&
        (watched == m_memo->viewport() || watched == m_memo)) {
        const auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        if (menuEvent->reason() == QContextMenuEvent::Keyboard)
            m_menuPosition = m_memo->textCursor().position();
        else
            m_menuPosition = m_memo
                                 ->cursorForPosition(m_memo->viewport()->mapFrom(
                                     static_cast<QWidget *>(watched), menuEvent->pos()))
                                 .position();
    } else if (event->type() == QEvent::MouseButtonPress && m_memo &&
               watched == m_memo->viewport()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton)
            m_menuPosition = m_memo->cursorForPosition(mouse->position().toPoint()).position();
    }
    return QObject::eventFilter(watched, event);
}

void SpellChecker::setMenuPosition(int position)
{
    m_menuPosition = position;
}

void SpellChecker::fillMenu(QMenu *menu)
{
    qDeleteAll(m_menuActions);
    m_menuActions.clear();
    // Used once: a menu opened some other way must not offer a word clicked long before.
    const int position = std::exchange(m_menuPosition, -1);
    if (!m_enabled || position < 0)
        return;
    int start = 0;
    const QString word = misspelledAt(position, &start);
    if (word.isEmpty())
        return;
    QAction *before = menu->actions().value(0);
    const auto add = [&](QAction *action) {
        menu->insertAction(before, action);
        m_menuActions.append(action);
    };
    for (const QString &suggestion : m_dictionary->suggestions(word, 5)) {
        auto *item = new QAction(suggestion, menu);
        item->setObjectName(QStringLiteral("SpellSuggestion"));
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        connect(item, &QAction::triggered, this, [this, start, word, suggestion] {
            replaceWord(start, int(word.size()), suggestion);
        });
        add(item);
    }
    auto *addWord = new QAction(interfacetexts::text(interfacetexts::AddToDictionary), menu);
    addWord->setObjectName(QStringLiteral("SpellAddWord"));
    connect(addWord, &QAction::triggered, this, [this, word] {
        QString error;
        // The word counts for this run either way; the user is told it will not be kept.
        if (!m_dictionary->addToPersonal(word, &error))
            m_prompts.showError(error, m_memo);
        m_known.insert(word, true);
        // All the text is looked at again when shown: the word may stand elsewhere too.
        m_layer->clear(UnderlineLayer::Spelling);
        m_unchecked.clear();
        m_unchecked.add(0, m_memo->document()->characterCount());
        m_slice.start();
    });
    add(addWord);
    auto *separator = new QAction(menu);
    separator->setSeparator(true);
    add(separator);
}

void SpellChecker::replaceWord(int start, int length, const QString &with)
{
    if (!m_memo || m_memo->isReadOnly())
        return;
    QTextCursor cursor(m_memo->document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    // Only when the word is still there: the text may have changed since the menu opened.
    if (cursor.selectedText() == misspelledAt(start))
        cursor.insertText(with);
}
