#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// A broken property is a crash: libFuzzer keeps the input and stops.
#define FUZZ_ASSERT(condition, ...) \
    do { \
        if (!(condition)) { \
            std::fprintf(stderr, "property failed: %s\n", #condition); \
            std::fprintf(stderr, "" __VA_ARGS__); \
            std::fprintf(stderr, "\n"); \
            std::abort(); \
        } \
    } while (false)

namespace Fuzz {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input cut at NUL bytes: several texts in one input, missing parts empty.
inline QList<QByteArray> parts(const QByteArray &input, int count)
{
    QList<QByteArray> list = input.split('\0');
    while (list.size() < count)
        list.append(QByteArray());
    return list;
}

// UTF-8 text; unlike QString::fromUtf8 a leading U+FEFF stays a character.
inline QString utf8(const QByteArray &input)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(input);
}

// Text from UTF-8 and, for odd inputs, straight UTF-16 code units (lone surrogates too).
inline QString utf16(const QByteArray &input)
{
    QString text(input.size() / 2, Qt::Uninitialized);
    std::memcpy(text.data(), input.constData(), size_t(text.size()) * 2);
    return text;
}

// UTF-8 for a message; a few may be alive at once in one printf.
inline const char *show(const QString &text)
{
    static QByteArray buffers[8];
    static int next = 0;
    QByteArray &buffer = buffers[next++ % 8];
    buffer = text.toUtf8();
    return buffer.constData();
}

} // namespace Fuzz
