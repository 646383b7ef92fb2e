// Connects the Format and Insert menu commands that put caret tags into the active text area.
#pragma once

#include "editor/insertion.h"
#include "markup/color_converter.h"

#include <QColor>
#include <QObject>
#include <QString>

class QAction;
class QWidget;
class TMemo;
class UserPrompts;

// The main-menu items of the tag commands; toolbar buttons and context-menu items trigger
// these.
struct TagCommandActions
{
    // The prefix rule
    QAction *left1 = nullptr, *center1 = nullptr, *right1 = nullptr, *justify1 = nullptr,
            *bold1 = nullptr, *itallic1 = nullptr, *underline1 = nullptr, *strikeout1 = nullptr,
            *normal1 = nullptr, *light1 = nullptr, *polybold1 = nullptr, *lineontext1 = nullptr,
            *blink1 = nullptr, *undoformat1 = nullptr;
    // The reference input boxes
    QAction *LinkUser1 = nullptr, *LinkPath1 = nullptr, *LinkFile1 = nullptr, *Linktext1 = nullptr;
    QAction *br1 = nullptr, *hr1 = nullptr, *color1 = nullptr;
};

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

// Connects the commands' main-menu items; a command whose item is missing is left out.
TagCommands *connectTagCommands(QWidget *mainWindow, const TagCommandActions &items,
                                insertion::ActiveMemo active, TMemo *messageMemo,
                                UserPrompts &prompts);
