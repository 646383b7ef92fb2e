// Whether a palette is a dark desktop's: light text on a dark ground.
#pragma once

#include <QPalette>

namespace darkdesktop {

// True when the window ground is darker than the window text (Adwaita-dark, Breeze Dark, a dark
// qt6ct scheme); a light desktop, or one with no clear contrast, is not dark.
bool isDark(const QPalette &palette);
// The same for the application's palette.
bool isDark();

} // namespace darkdesktop
