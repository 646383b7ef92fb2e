/*
 * A full stop is added only after a character whose code is above ".", so "Disk full" gains one
 * but "Done!" keeps none.
 */
#include "platform/error_display.h"

namespace errordisplay {

QString withFullStop(const QString &text)
{
    if (!text.isEmpty() && text.back().unicode() > u'.')
        return text + QLatin1Char('.');
    return text;
}

} // namespace errordisplay
