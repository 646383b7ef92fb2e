// Colours caret-tag markup: separator runs red, keywords blue with a dotted orange underline,
// numbers green, other words black, in the regular style of the text area's font.
//
// A small change is coloured at once. The text of a big one (a huge page opened or pasted) is
// coloured when it is about to be drawn: the text area asks for the blocks in view first
// (highlightNow), so that no text is ever drawn with colours that are not its own. Text never
// shown costs neither time nor the memory of its colours.
#pragma once

#include "editor/text_ranges.h"

#include <QFont>
#include <QList>
#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTextLayout>

class CaretTagHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    static QColor separatorColor() { return QColor(255, 0, 0); }
    static QColor keywordColor() { return QColor(0, 0, 255); }
    static QColor keywordUnderlineColor() { return QColor(255, 128, 0); }
    static QColor numberColor() { return QColor(0, 128, 0); }
    static QColor wordColor() { return QColor(0, 0, 0); }

    // The inks of the four roles. The ones above are a light desktop's; a dark desktop gets
    // lighter shades of the same hues, the words in the desktop's own text colour.
    struct Colours
    {
        QColor separator = separatorColor();
        QColor keyword = keywordColor();
        QColor keywordUnderline = keywordUnderlineColor();
        QColor number = numberColor();
        QColor word = wordColor();
        bool operator==(const Colours &) const = default;
    };
    static Colours darkColours(const QColor &text);
    // Every block is coloured again in the new inks.
    void setColours(const Colours &colours);
    const Colours &colours() const { return m_colours; }

    CaretTagHighlighter(const QFont &areaFont, const QStringList &keywords,
                        QTextDocument *document);

    // Whether this class took the document's change reports over from the base class. Qt offers
    // no public way to do so: the base class's private slot is disconnected by name, and if Qt
    // renames it every change is coloured twice, at once and again a moment later.
    bool ownsChangeReports() const { return m_ownsChangeReports; }

    // Both change how every block looks: what was coloured is coloured again at once, the
    // rest when it is drawn.
    void setAreaFont(const QFont &areaFont);
    void setKeywords(const QStringList &keywords);

    // Colours every block between the two document positions that is still waiting.
    void highlightNow(int from, int to);
    // Whether some text still waits for its colours; finishing colours all of it at once.
    bool isPending() const;
    void finish();

    // Changes of at most this many characters are coloured at once, bigger ones when drawn.
    static constexpr int ImmediateLimit = 64 * 1024;

    // A line longer than this (a page pasted back from the site's one-line form) keeps one
    // format with hidden ink in its layout: Qt lays out a line with thousands of format ranges
    // several times slower than a plain one, on every keystroke. The text area paints such a
    // line's colours over the stretch in view instead (runsIn), which looks the same.
    static constexpr int LongLine = 16 * 1024;
    struct Run
    {
        int start; // in the line
        int length;
        QTextCharFormat format; // its colour and underline are painted; the glyphs stay as laid out
    };
    // The coloured runs of a line that meet the stretch [from, to).
    QList<Run> runsIn(const QString &line, int from, int to) const;
    const QStringList &keywords() const { return m_keywords; }

    // The drawing font: the area's family and size, every other attribute the default.
    static QFont drawingFont(const QFont &areaFont);

protected:
    void highlightBlock(const QString &text) override;

private:
    void buildFormats(const QFont &areaFont);
    const QTextCharFormat &formatOf(int kind) const;
    void contentsChanged(int from, int charsRemoved, int charsAdded);
    // Colours the blocks from the one holding `from` through the one holding `to`; with
    // `waitingOnly`, only those still waiting.
    void colour(int from, int to, bool waitingOnly = false);
    bool isColoured(const QTextBlock &block) const;
    // New formats: the coloured text is coloured again.
    void recolourAll();
    // The block's colours: one range per span, or for a long line one range over all of it
    // with hidden ink.
    QList<QTextLayout::FormatRange> rangesOf(const QTextBlock &block) const;
    void setRanges(const QTextBlock &block, const QList<QTextLayout::FormatRange> &wanted);

    // The text whose blocks hold their colours; a block partly outside waits for them.
    TextRanges m_coloured;
    bool m_colouring = false;
    bool m_ownsChangeReports = false;

    QStringList m_keywords;
    Colours m_colours;
    QTextCharFormat m_separator;
    QTextCharFormat m_keyword;
    QTextCharFormat m_number;
    QTextCharFormat m_word;
    QTextCharFormat m_hiddenInk;
};
