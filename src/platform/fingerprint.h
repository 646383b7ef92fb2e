// Quick fingerprints of bytes, to tell whether a file or a text has changed: the same bytes give
// the same value in every run of the same program, and a change of any byte a different one (all
// but certainly). Not proof against someone forging a collision, and not meant to be: many times
// faster than a cryptographic hash, which on a page of many megabytes would hold the window.
#pragma once

#include <QByteArray>
#include <QString>

namespace fingerprint {

QByteArray of(QByteArrayView bytes);
QByteArray of(QStringView text);
// Of a file's bytes, read in pieces; empty when the file cannot be read.
QByteArray ofFile(const QString &path);

} // namespace fingerprint
