/*
 * Ties two checkable menu items to the line-number gutters and current-line marks of the given
 * text areas. Each tick is read from the TextAreas section of the additions file, off by default,
 * then applied and written back on every toggle.
 */
#include "app/text_area_switches.h"

#include "editor/current_line_mark.h"
#include "editor/highlighting_memo.h"
#include "editor/line_number_gutter.h"
#include "platform/additions_file.h"

#include <QAction>

namespace {

const QString Section = QStringLiteral("TextAreas");

} // namespace

TextAreaSwitches::TextAreaSwitches(const QList<TMemo *> &areas, QAction *lineNumbers,
                                   QAction *currentLine, const QString &additionsFile,
                                   QObject *parent)
    : QObject(parent), m_file(additionsFile)
{
    // One gutter and one mark per area; each switch drives all of them.
    for (TMemo *area : areas) {
        m_gutters << new LineNumberGutter(area);
        m_marks << new CurrentLineMark(area);
    }
    bind(lineNumbers, QStringLiteral("LineNumbers"), &TextAreaSwitches::showLineNumbers);
    bind(currentLine, QStringLiteral("CurrentLine"), &TextAreaSwitches::markCurrentLine);
}

void TextAreaSwitches::bind(QAction *item, const QString &key,
                            void (TextAreaSwitches::*apply)(bool))
{
    // Ticked before the toggled handler is connected, so the restored value is not written back;
    // that is why it is applied by hand on the next line.
    item->setChecked(additions::readSwitch(m_file, Section, key, false));
    (this->*apply)(item->isChecked());
    connect(item, &QAction::toggled, this, [this, key, apply](bool on) {
        (this->*apply)(on);
        QString error;
        // A convenience: when it cannot be kept the program goes on without it.
        if (!additions::writeSwitch(m_file, Section, key, on, &error))
            qWarning("%s", qPrintable(error));
    });
}

void TextAreaSwitches::showLineNumbers(bool on)
{
    for (LineNumberGutter *gutter : std::as_const(m_gutters))
        gutter->setOn(on);
}

void TextAreaSwitches::markCurrentLine(bool on)
{
    for (CurrentLineMark *mark : std::as_const(m_marks))
        mark->setOn(on);
}
