/*
 * Keeps the caret-tag problems of a memo's text underlined on the memo's shared layer. Each
 * document edit widens a pending range of block numbers, m_dirtyFirst to m_dirtyLast, and restarts
 * a single-shot timer for PauseMs. When the timer fires, checkSlice reads blocks from the front of
 * that range for about SliceMs, hands the layer the marks it found, and restarts the timer at zero
 * until the range is used up. The layer's marksChanged signal is passed on as problemsChanged with
 * the new count.
 */
#include "editor/tag_checker.h"

#include "editor/highlighting_memo.h"
#include "editor/underline_layer.h"
#include "markup/tag_grammar.h"
#include "platform/interface_texts.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

namespace {

// The problem messages in the interface language.
QStringList messageTemplates()
{
    // One template per problem kind, in kind order, taken from the interface texts that follow
    // ProblemUnknownTag one after another; checkSlice asks for them on every slice, so a change of
    // interface language shows in later messages.
    QStringList templates;
    for (int i = 0; i < markup::TagProblem::KindCount; ++i)
        templates.append(
            interfacetexts::text(interfacetexts::Text(interfacetexts::ProblemUnknownTag + i)));
    return templates;
}

constexpr int SliceMs = 8;

} // namespace

TagChecker::TagChecker(TMemo *memo)
    : QObject(memo), m_memo(memo), m_layer(UnderlineLayer::of(memo)), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { checkSlice(SliceMs); });
    QTextDocument *document = memo->document();
    // Baselines for contentsChanged: the block count tells how many lines an edit added or
    // removed, and the revision tells a real edit from a colour change.
    m_blockCount = document->blockCount();
    m_revision = document->revision();
    connect(document, &QTextDocument::contentsChange, this, &TagChecker::contentsChanged);
    connect(m_layer, &UnderlineLayer::marksChanged, this,
            [this] { emit problemsChanged(count()); });
    // The text the memo already holds.
    recheckAll();
}

int TagChecker::count() const
{
    return m_layer->count(UnderlineLayer::Problem);
}

QList<TagChecker::Problem> TagChecker::problems() const
{
    QList<Problem> found;
    QTextDocument *document = m_memo->document();
    for (const UnderlineLayer::Mark &mark : m_layer->marks(UnderlineLayer::Problem)) {
        const QTextBlock block = document->findBlock(mark.start);
        found.append({mark.start, mark.length, block.blockNumber() + 1,
                      mark.start - block.position() + 1, mark.message});
    }
    return found;
}

bool TagChecker::isPending() const
{
    return m_dirtyFirst >= 0;
}

void TagChecker::checkNow()
{
    m_timer->stop();
    // A budget of -1 sets no time limit, so every pending block is read in this one call.
    checkSlice(-1);
}

void TagChecker::recheckAll()
{
    // The whole document becomes pending, but it is read only after the pause.
    m_dirtyFirst = 0;
    m_dirtyLast = m_memo->document()->blockCount() - 1;
    m_timer->start(PauseMs);
}

void TagChecker::contentsChanged(int from, int removed, int added)
{
    QTextDocument *document = m_memo->document();
    // Colour changes of the highlighting come through here too, without an edit.
    if (removed == added && document->revision() == m_revision)
        return;
    m_revision = document->revision();
    // An edit at the end reaches past the last character (a paste into an empty text reports
    // the final paragraph end as replaced): its last block is the document's last.
    const int end = qMin(from + added, document->characterCount() - 1);
    const int first = qMax(0, document->findBlock(from).blockNumber());
    const int last = qMax(first, document->findBlock(end).blockNumber());
    // Pending block numbers after the edit move with the lines it added or removed.
    const int delta = document->blockCount() - m_blockCount;
    m_blockCount = document->blockCount();
    if (m_dirtyFirst < 0) {
        m_dirtyFirst = first;
        m_dirtyLast = last;
    } else {
        if (m_dirtyLast >= first)
            m_dirtyLast = qMax(first, m_dirtyLast + delta);
        if (m_dirtyFirst > first)
            m_dirtyFirst = qMax(first, m_dirtyFirst + delta);
        m_dirtyFirst = qMin(m_dirtyFirst, first);
        m_dirtyLast = qMax(m_dirtyLast, last);
    }
    // Lines removed at the end could leave the pending end past the last block.
    m_dirtyLast = qMin(m_dirtyLast, m_blockCount - 1);
    m_timer->start(PauseMs);
}

void TagChecker::checkSlice(int budgetMs)
{
    if (m_dirtyFirst < 0)
        return;
    QElapsedTimer clock;
    clock.start();
    const QStringList templates = messageTemplates();
    QTextDocument *document = m_memo->document();
    QList<markup::TagToken> tokens;
    QList<markup::TagProblem> found;
    QList<UnderlineLayer::Mark> marks;
    QTextBlock block = document->findBlockByNumber(m_dirtyFirst);
    const int first = m_dirtyFirst;
    // Starting one below first lets the code tell that no block was read, as when the first block
    // is invalid.
    int last = first - 1;
    for (; block.isValid() && block.blockNumber() <= m_dirtyLast; block = block.next()) {
        last = block.blockNumber();
        markup::ReadLine(block.text(), &tokens, &found);
        for (const markup::TagProblem &problem : found)
            marks.append({block.position() + int(problem.column), int(problem.length),
                          markup::ProblemMessage(problem, templates)});
        // The clock is read only on block numbers whose low five bits are zero, one in 32, so a
        // slice can run somewhat past its budget before it stops.
        if (budgetMs >= 0 && (last & 31) == 0 && clock.elapsed() >= budgetMs)
            break;
    }
    if (last >= first)
        m_layer->setMarks(UnderlineLayer::Problem, first, last, marks);
    if (!block.isValid() || last >= m_dirtyLast) {
        m_dirtyFirst = m_dirtyLast = -1;
        return;
    }
    // Reading goes on from the next block on a zero-time timer, so the event loop runs between
    // slices.
    m_dirtyFirst = last + 1;
    m_timer->start(0);
}
