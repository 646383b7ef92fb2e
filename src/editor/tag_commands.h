// Connects the Format and Insert menu commands that put caret tags into the active text area.
#pragma once

#include "editor/insertion.h"
#include "markup/color_converter.h"

#include <QColor>
#include <QObject>
#include <QString>

class QWidget;
class TMemo;
class UserPrompts;

// The handlers of the tag commands; a child of the main window, named "TagCommands".
class TagCommands : public QObject
{
    Q_OBJECT
public:
    // The colour command and the reference boxes ask `prompts`.
    TagCommands(QWidget *mainWindow, insertion::ActiveMemo active, TMemo *messageMemo,
                UserPrompts &prompts);

    // The window's colour-to-HTML converter; the colour command writes its HTMLColor.
    markup::ColorConverter JvRGBToHTML1;

    void styleCommand(const QString &word); // left1Click ... undoformat1Click
    void br1Click();
    void hr1Click();
    void color1Click();
    void referenceCommand(const QString &action);

private:
    TMemo *activeMemo() const { return m_active ? m_active() : nullptr; }

    insertion::ActiveMemo m_active;
    TMemo *m_messageMemo;
    UserPrompts &m_prompts;
    QColor m_lastColor = Qt::black;
};

// Finds the commands' main-menu actions by objectName under mainWindow and
// connects them; a command whose action is missing is left out.
TagCommands *connectTagCommands(QWidget *mainWindow, insertion::ActiveMemo active,
                                TMemo *messageMemo, UserPrompts &prompts);
