// Spell checking of a text area: the text in view is checked, a few milliseconds at a time, when
// it comes into view and again after a short pause when it is edited; misspelled words get the
// spelling underline. Text never shown is never checked: nothing counts misspellings.
#pragma once

#include "editor/text_ranges.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <limits>
#include <memory>

class QAction;
class QMenu;
class SpellDictionary;
class TMemo;
class UnderlineLayer;
class UserPrompts;

class SpellChecker : public QObject
{
    Q_OBJECT
public:
    struct Word
    {
        int start;
        int length;
        bool operator==(const Word &) const = default;
    };
    // The words of one line that are checked: never tag names or anything between a tag's
    // carets, addresses, or words with digits. With a stretch, only the words that start in
    // [from, to), found without splitting the rest of the line into words.
    static QList<Word> checkableWords(QStringView line, qsizetype from = 0,
                                      qsizetype to = std::numeric_limits<qsizetype>::max());

    // The dictionary is shared by the text areas; the checker starts switched off. A word that
    // cannot be kept in the personal list is told through `prompts`.
    SpellChecker(TMemo *memo, std::shared_ptr<SpellDictionary> dictionary, UserPrompts &prompts,
                 QObject *parent = nullptr);

    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    UnderlineLayer *layer() const { return m_layer; }

    // Checks all the text not checked yet, in view or not, at once (tests, benchmarks).
    void checkPendingNow();
    // An edit waits for the pause, or text in view waits to be checked.
    bool hasPending() const;

    // A line longer than this is checked only where it is in view.
    static constexpr int LongLine = 16 * 1024;

    // The context menu gets, at its top, up to five suggestions for the misspelled word under
    // the place it was opened at, and "Add to dictionary".
    void attachMenu(QMenu *menu);
    // Where the next context menu was opened, as a text position (tests; a right click sets it).
    void setMenuPosition(int position);
    // The misspelled word at `position`, or an empty text.
    QString misspelledAt(int position, int *start = nullptr) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void contentsChange(int from, int removed, int added);
    // Checks the text in view that waits, for a slice of time; asks for the dictionaries first
    // when they are needed and not loaded yet.
    void checkView();
    // The stretch [from, to) of the document that waits, block by block; false when the
    // dictionaries are needed first.
    bool checkStretch(int from, int to, bool canWait);
    bool isCorrect(const QString &word);
    void fillMenu(QMenu *menu);
    void replaceWord(int start, int length, const QString &with);

    QPointer<TMemo> m_memo;
    std::shared_ptr<SpellDictionary> m_dictionary;
    UserPrompts &m_prompts;
    UnderlineLayer *m_layer = nullptr;
    bool m_enabled = false;
    bool m_loading = false; // the dictionaries are being loaded for the view
    TextRanges m_unchecked; // the text not checked since it came or changed
    QTimer m_pause;         // starts after typing pauses
    QTimer m_slice;         // checks the view, and continues in idle slices
    QHash<QString, bool> m_known;
    int m_menuPosition = -1;
    QList<QAction *> m_menuActions;
};
