/*
 * A link label that opens its one address through the desktop's URL handler, either on its
 * activated signal or on a left-button press. It is drawn underlined in the desktop link colour
 * and recoloured whenever the palette watcher reports a change.
 */
#include "dialogs/help_link.h"

#include "platform/dark_desktop.h"

#include <QDesktopServices>
#include <QMouseEvent>

HelpLink::HelpLink(const QString &caption, const QUrl &address, QWidget *parent)
    : LinkLabel(caption, parent), m_address(address)
{
    connect(this, &LinkLabel::activated, this, [this] { QDesktopServices::openUrl(m_address); });
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    // Kept as a lambda so the same recolouring runs once now and again on each palette change,
    // with this label as the connection's context.
    const auto ink = [this] {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, darkdesktop::linkColour());
        setPalette(p);
    };
    ink();
    connect(darkdesktop::PaletteWatch::instance(), &darkdesktop::PaletteWatch::changed, this, ink);
    setCursor(Qt::PointingHandCursor);
    setToolTip(address.toString());
}

void HelpLink::mousePressEvent(QMouseEvent *event)
{
    // A left press opens the address and is accepted without reaching LinkLabel; other buttons go
    // to the base handler.
    if (event->button() == Qt::LeftButton) {
        QDesktopServices::openUrl(m_address);
        event->accept();
        return;
    }
    LinkLabel::mousePressEvent(event);
}
