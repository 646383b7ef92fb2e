/*
 * Converts raw file-name bytes to a QString and back. Runs of valid UTF-8 decode normally. Each
 * byte that starts no valid sequence becomes a lone low surrogate from U+DC80 to U+DCFF that
 * carries it, and encode turns that back into the byte. For example, bytes 61 FF 62 decode to "a",
 * U+DCFF, "b" and encode back to 61 FF 62.
 */
#include "platform/file_names.h"

namespace filenames {

namespace {

constexpr char16_t EscapeBase = 0xDC00;

// Gives false past the end, so a sequence cut short by the end of the bytes does not count as
// valid.
bool isContinuation(QByteArrayView bytes, qsizetype i, uchar low = 0x80, uchar high = 0xBF)
{
    if (i >= bytes.size())
        return false;
    const uchar c = uchar(bytes[i]);
    return c >= low && c <= high;
}

// The length of the valid UTF-8 sequence at i (no overlong forms, no surrogates, nothing past
// U+10FFFF), or 0 when the byte there starts none.
int sequenceAt(QByteArrayView bytes, qsizetype i)
{
    const uchar c = uchar(bytes[i]);
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return isContinuation(bytes, i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // After 0xE0 the second byte must be at least 0xA0, which rules out overlong forms; after
        // 0xED it must be at most 0x9F, which rules out surrogates.
        const uchar low = c == 0xE0 ? 0xA0 : 0x80;
        const uchar high = c == 0xED ? 0x9F : 0xBF;
        return isContinuation(bytes, i + 1, low, high) && isContinuation(bytes, i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // After 0xF0 the second byte must be at least 0x90 to rule out overlong forms; after 0xF4
        // it must be at most 0x8F, keeping the result at or below U+10FFFF.
        const uchar low = c == 0xF0 ? 0x90 : 0x80;
        const uchar high = c == 0xF4 ? 0x8F : 0xBF;
        return isContinuation(bytes, i + 1, low, high) && isContinuation(bytes, i + 2) &&
                       isContinuation(bytes, i + 3)
                   ? 4
                   : 0;
    }
    return 0;
}

bool isEscape(const QString &name, qsizetype i)
{
    const char16_t c = name.at(i).unicode();
    // A low surrogate right after a high one is half of a real character, not an escape.
    return c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF &&
           (i == 0 || !name.at(i - 1).isHighSurrogate());
}

} // namespace

QString decode(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    // run marks the start of the valid bytes not yet appended, so each such stretch is decoded in
    // one piece.
    qsizetype run = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (const int length = sequenceAt(bytes, i)) {
            i += length;
            continue;
        }
        name += QString::fromUtf8(bytes.sliced(run, i - run));
        // Only bytes 0x80 to 0xFF reach here, since every byte below 0x80 is a valid sequence of
        // length 1.
        name += QChar(char16_t(EscapeBase + uchar(bytes[i])));
        run = ++i;
    }
    name += QString::fromUtf8(bytes.sliced(run));
    return name;
}

QByteArray encode(const QString &name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isEscape(name, i))
            continue;
        bytes += QStringView(name).sliced(run, i - run).toUtf8();
        bytes += char(name.at(i).unicode() - EscapeBase);
        run = i + 1;
    }
    bytes += QStringView(name).sliced(run).toUtf8();
    return bytes;
}

} // namespace filenames
