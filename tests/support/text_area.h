// Edits a text area the way a user does: typed text, selections, the font the tests measure in.
#pragma once

#include "editor/highlighting_memo.h"

#include <QFont>
#include <QTextCursor>

namespace testsupport {

// Replaces the text as typing does, so that it counts as changed.
inline void type(TMemo *memo, const QString &text)
{
    memo->selectAll();
    memo->insertPlainText(text);
}

// Adds the text after the last character, as typing there does.
inline void typeAtEnd(TMemo *memo, const QString &text)
{
    memo->moveCursor(QTextCursor::End);
    memo->insertPlainText(text);
}

// Selects from `from` (the anchor) to `to` (the caret).
inline void select(TMemo *memo, int from, int to)
{
    QTextCursor cursor(memo->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
}

// Sets the text and selects the first place of the word in it.
inline void selectWord(TMemo &memo, const QString &text, const QString &word)
{
    memo.setText(text);
    const int at = int(text.indexOf(word));
    select(&memo, at, at + int(word.size()));
}

// A font with the same metrics on every machine the tests run on.
inline QFont areaFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(13);
    return font;
}

} // namespace testsupport
