#pragma once

#include <QString>
#include <QStringView>

#include <concepts>
#include <cstddef>
#include <span>

// The module's printf for wide strings, over arguments that know their kind.
namespace M7310 {

// One argument of a printf-style text. Strings and integers only, so that a text
// and its arguments can never disagree about memory.
class FormatArg
{
public:
    enum Kind { String, Signed, Unsigned };

    FormatArg(const QString &text)
        : m_kind(String)
        , m_text(text)
    {}
    FormatArg(QStringView text)
        : m_kind(String)
        , m_text(text.toString())
    {}
    FormatArg(const char16_t *text)
        : m_kind(String)
        , m_text(text ? QString::fromUtf16(text) : QStringLiteral("(null)"))
    {}
    FormatArg(const char *text)
        : m_kind(String)
        , m_text(text ? QString::fromUtf8(text) : QStringLiteral("(null)"))
    {}
    FormatArg(char16_t c)
        : m_kind(Unsigned)
        , m_unsigned(c)
        , m_bits(32)
    {}

    template<std::signed_integral T>
    FormatArg(T value)
        : m_kind(Signed)
        , m_signed(value)
        , m_bits(bitsOf<T>())
    {}
    template<std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char16_t>) FormatArg(T value)
        : m_kind(Unsigned)
        , m_unsigned(value)
        , m_bits(bitsOf<T>())
    {}
    FormatArg(bool value)
        : m_kind(Signed)
        , m_signed(value ? 1 : 0)
        , m_bits(32)
    {}

    // No floating point conversions: the module's texts do not use them.
    FormatArg(double) = delete;
    FormatArg(std::nullptr_t) = delete;

    Kind kind() const { return m_kind; }
    const QString &text() const { return m_text; }
    qint64 signedValue() const { return m_signed; }
    quint64 unsignedValue() const { return m_unsigned; }
    // Width of the argument after the usual promotion (32 or 64).
    int bits() const { return m_bits; }

private:
    template<typename T>
    static constexpr int bitsOf()
    {
        return sizeof(T) > 4 ? 64 : 32;
    }

    Kind m_kind;
    QString m_text;
    qint64 m_signed = 0;
    quint64 m_unsigned = 0;
    int m_bits = 32;
};

// printf for wide strings: %s %ls %S %c %d %i %u %o %x %X %% with the flags - + space # 0,
// width and precision (also *). A missing argument prints nothing; an unknown
// conversion is kept as written.
QString FormatTextArgs(QStringView format, std::span<const FormatArg> args);

template<typename... Args>
QString FormatText(QStringView format, const Args &...args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg(u"")};
    return FormatTextArgs(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

// Resource texts are formatted into a buffer of this many wide characters.
inline constexpr int ResourceTextBufferSize = 512;

} // namespace M7310
