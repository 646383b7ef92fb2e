// The rule of the application's error display: the caption and the full stop its texts end in.
#pragma once

#include <QString>

namespace errordisplay {

inline constexpr const char *ApplicationTitle = "Mirvale Rivi Razare";

// A full stop is added when the text's last character has a code above that of the full stop.
QString withFullStop(const QString &text);

} // namespace errordisplay
