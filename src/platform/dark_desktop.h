// Whether a palette is a dark desktop's (light text on a dark ground), and word of each change of
// the application's palette.
#pragma once

#include <QObject>
#include <QPalette>

namespace darkdesktop {

// True when the window ground is darker than the window text (Adwaita-dark, Breeze Dark, a dark
// qt6ct scheme); a light desktop, or one with no clear contrast, is not dark.
bool isDark(const QPalette &palette);
// The same for the application's palette.
bool isDark();

// The colour of the program's link labels: blue, or on a dark desktop the desktop's own link
// colour, as blue on a dark ground can hardly be read.
QColor linkColour();

// Reports a new application palette at once. Qt hands it to the widgets later, through posted
// events, and a widget with colours of its own learns of it only as a change of its own
// palette; whatever chose colours for the desktop's palette listens here instead.
class PaletteWatch : public QObject
{
    Q_OBJECT
public:
    // The one watch of the application, made on first use.
    static PaletteWatch *instance();

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PaletteWatch();
};

} // namespace darkdesktop
