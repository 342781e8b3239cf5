#pragma once

#include "platform/waitcursor.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <concepts>
#include <span>

class QWidget;
class ComError;

// Services every screen of the module uses: message boxes, the component error box,
// date texts, texts of the suite's resource library and the wait cursor.
namespace M7310 {

// "M7310", in static storage for the life of the process.
const char16_t *ModuleName();

// Asks the host to close the screen of view (UM_CLOSE_MODULE to its top-level frame); the
// module never destroys its own frame.
void RequestClose(QWidget *view);

// Gives the control the focus once the event in progress has finished (a set-focus message
// posted to it); nothing when the control is gone by then.
void postSetFocus(QWidget *control, Qt::FocusReason reason = Qt::OtherFocusReason);

// Title of every message box of the module.
inline constexpr char16_t MessageTitle[] = u"従業員の登録";

// Message-box styles of the module (Win32 values).
enum MessageStyle : unsigned {
    StyleError = 48,       // exclamation, OK
    StyleNotice = 64,      // information, OK
    StyleConfirm = 292,    // question, Yes/No, No default
    StyleSaveChanges = 35, // exclamation, Yes/No/Cancel
};

// Shows text with the module's title; returns IDOK, IDYES, IDNO or IDCANCEL.
int ShowMessage(QWidget *owner, const QString &text, unsigned style);

// The system's text for an error code without its trailing line break; failing that
// "IDispatch error #n" for interface-defined codes, else "Unknown error 0x...".
QString ErrorMessageText(qint32 code);

// The error's description, or ErrorMessageText of its code when there is none.
QString ComErrorText(const ComError &error);

// Shows a component error (style 48, task-modal without an owner); returns its code.
int ComErrorBox(QWidget *owner, const ComError &error);

// "平成 元年4月1日" when dateForm is nonzero, "1989年4月1日" when it is zero.
QString DateText(qint16 dateForm, int date);

// The scoped wait cursor of every command that reads or writes data.
using WaitCursor = Platform::WaitCursor;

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

QString ResourceTextArgs(int id, std::span<const FormatArg> args);

// The suite's text id formatted with the arguments, at most 511 wide characters.
template<typename... Args>
QString ResourceText(int id, const Args &...args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg(u"")};
    return ResourceTextArgs(id, std::span<const FormatArg>(list, sizeof...(Args)));
}

} // namespace M7310
