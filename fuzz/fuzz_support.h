// What the fuzz targets share: reading the fuzzer's bytes as text, and failing loudly when a
// property does not hold (libFuzzer then keeps the input that broke it).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// The input as text: UTF-8 (what a page pasted into the editor may hold), or, after the two
// bytes FF FE, raw UTF-16 code units, so that lone surrogates and every other unit are reached.
inline QString textOf(const uint8_t *data, size_t size)
{
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        return QString(reinterpret_cast<const QChar *>(data + 2), qsizetype((size - 2) / 2));
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Text shown in a failure report: printable ASCII as it is, the rest as \uXXXX.
inline QByteArray printable(QStringView text, qsizetype max = 400)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size() && i < max; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c < 0x7F && c != '\\')
            out += char(c);
        else
            out += QByteArray("\\u") + QByteArray::number(c, 16).rightJustified(4, '0');
    }
    if (text.size() > max)
        out += "...";
    return out;
}

[[noreturn]] inline void fail(const char *property, QStringView detail = {}, QStringView more = {})
{
    std::fprintf(stderr, "\nPROPERTY BROKEN: %s\n", property);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", printable(detail).constData());
    if (!more.isEmpty())
        std::fprintf(stderr, "  %s\n", printable(more).constData());
    std::abort();
}

inline void check(bool holds, const char *property, QStringView detail = {}, QStringView more = {})
{
    if (!holds)
        fail(property, detail, more);
}

} // namespace fuzz
