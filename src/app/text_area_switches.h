// The switches of both text areas' line numbers and current-line mark: menu items whose ticks
// are kept in Additions.ini, off until switched on.
#pragma once

#include <QList>
#include <QObject>

class CurrentLineMark;
class LineNumberGutter;
class QAction;
class TMemo;

class TextAreaSwitches : public QObject
{
public:
    TextAreaSwitches(const QList<TMemo *> &areas, QAction *lineNumbers, QAction *currentLine,
                     const QString &additionsFile, QObject *parent);

    const QList<LineNumberGutter *> &gutters() const { return m_gutters; }
    const QList<CurrentLineMark *> &marks() const { return m_marks; }

private:
    // Ticks the item as kept, applies it, and keeps every change of it.
    void bind(QAction *item, const QString &key, void (TextAreaSwitches::*apply)(bool));
    void showLineNumbers(bool on);
    void markCurrentLine(bool on);

    QList<LineNumberGutter *> m_gutters;
    QList<CurrentLineMark *> m_marks;
    QString m_file;
};
