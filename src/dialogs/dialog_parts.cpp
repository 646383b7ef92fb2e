/*
 * Builders the tag dialogs share: labels with object names, a bottom row of a help link and two
 * named buttons, and centring a window on its screen. The widgets are parented to the dialog, and
 * the caller places the returned layout.
 */
#include "dialogs/dialog_parts.h"

#include "dialogs/help_link.h"
#include "markup/site.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace dialogparts {

QLabel *namedLabel(const char *name, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLabel *fieldLabel(const char *name, const QString &caption, QWidget *field)
{
    // The label is created in the field's parent, and the buddy lets the label's shortcut move the
    // focus to the field.
    QLabel *label = namedLabel(name, caption, field->parentWidget());
    label->setBuddy(field);
    return label;
}

CommandRow commandRow(QWidget *dialog, const QString &helpPath, const char *acceptName,
                      const char *rejectName, const QString &acceptCaption,
                      const QString &rejectCaption)
{
    CommandRow row;
    // helpPath is appended straight onto the home address, so any separator between them must be
    // in one or the other.
    row.help = new HelpLink(QStringLiteral("Помощь"), QUrl(site::homeAddress() + helpPath), dialog);
    row.help->setObjectName(QStringLiteral("sWebLabel1"));
    row.accept = new QPushButton(acceptCaption, dialog);
    row.accept->setObjectName(QLatin1String(acceptName));
    row.accept->setDefault(true);
    row.reject = new QPushButton(rejectCaption, dialog);
    row.reject->setObjectName(QLatin1String(rejectName));
    // The layout has no parent until the caller adds it to one. The stretch pushes both buttons to
    // the right edge.
    row.layout = new QHBoxLayout;
    row.layout->addWidget(row.help);
    row.layout->addStretch();
    row.layout->addWidget(row.accept);
    row.layout->addWidget(row.reject);
    return row;
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // frameGeometry includes the window decorations, so the whole framed window is centred on the
    // usable area, and move takes that frame's top-left.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace dialogparts
