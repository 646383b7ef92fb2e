/*
 * Builds QFont values from the family names the windows use. For the few Windows families it
 * knows, it adds a style hint and the system's fixed or general font as a second family, so text
 * still renders where the named family is absent. textArea and makePixels both go through make.
 */
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace fonts {

namespace {
void applyFallback(QFont &font, const QString &family)
{
    // Lowercased so that any spelling of case matches; every other family gets no fallback list.
    const QString f = family.toLower();
    if (f == QLatin1String("lucida console") || f == QLatin1String("courier new")) {
        font.setStyleHint(QFont::Monospace);
        font.setFamilies(
            QStringList{family, QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    } else if (f == QLatin1String("tahoma") || f == QLatin1String("segoe ui")) {
        font.setStyleHint(QFont::SansSerif);
        font.setFamilies(
            QStringList{family, QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    }
}
} // namespace

QFont make(const QString &family, qreal pointSize, bool bold)
{
    QFont font(family);
    applyFallback(font, family);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont textArea()
{
    return make(QLatin1String(TextAreaFamily), TextAreaPointSize);
}

QFont makePixels(const QString &family, int pixelSize, bool bold)
{
    // -1 skips the point size, so only the pixel size set below counts.
    QFont font = make(family, -1, bold);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace fonts
