// File names as the system holds them (any bytes but NUL) turned into text and back without
// loss, so that a page whose name is not valid UTF-8 can still be opened and saved.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace filenames {

// Valid UTF-8 reads as its characters; each byte that is not part of a valid sequence becomes
// the lone surrogate U+DC00 + byte, which no valid name decodes to.
QString decode(QByteArrayView bytes);
// The inverse of decode: lone surrogates U+DC80..U+DCFF go back to their bytes, everything
// else is UTF-8. For a name without such surrogates this equals QFile::encodeName.
QByteArray encode(const QString &name);

// The name as it can be shown on one line: control characters (a line feed) and bytes that are
// not UTF-8 appear as U+FFFD.
QString shown(const QString &name);

// The file a local file address names, its name's bytes kept (QUrl::toLocalFile turns bytes
// that are not UTF-8 into U+FFFD); empty for any other address.
QString localFile(const QUrl &url);

// The program's arguments, each decoded as above: a file named on the command line is opened
// by its very bytes.
QStringList arguments(int argc, const char *const *argv);

} // namespace filenames
