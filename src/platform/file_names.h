// File names as the system holds them (any bytes but NUL) turned into text and back without
// loss, so that a page whose name is not valid UTF-8 can still be opened and saved.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace filenames {

// Valid UTF-8 reads as its characters; each byte that is not part of a valid sequence becomes
// the lone surrogate U+DC00 + byte, which no valid name decodes to.
QString decode(QByteArrayView bytes);
// The inverse of decode: lone surrogates U+DC80..U+DCFF go back to their bytes, everything
// else is UTF-8. For a name without such surrogates this equals QFile::encodeName.
QByteArray encode(const QString &name);

} // namespace filenames
