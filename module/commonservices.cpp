#include "module/commonservices.h"

#include "module/screenids.h"
#include "platform/mainframe.h"
#include "platform/windowmessage.h"

#include "platform/messagebox.h"
#include "platform/systemmessage.h"
#include "suite/resources/q88resource.h"
#include "suite/schema/comerror.h"
#include "suite/tools/qmxtools.h"

#include <vector>

namespace M7310 {

const char16_t *ModuleName()
{
    return ModuleNameText;
}

void postSetFocus(QWidget *control, Qt::FocusReason reason)
{
    // The control is the call's context: a control deleted meanwhile drops the call.
    QMetaObject::invokeMethod(
        control, [control, reason] { control->setFocus(reason); }, Qt::QueuedConnection);
}

void RequestClose(QWidget *view)
{
    if (!view)
        return;
    QWidget *frame = Platform::MainFrame::Of(view);
    if (!frame)
        frame = view->window();
    Platform::postMessage(frame,
                          UM_CLOSE_MODULE,
                          reinterpret_cast<Platform::WPARAM>(ModuleName()),
                          0);
}

int ShowMessage(QWidget *owner, const QString &text, unsigned style)
{
    return Platform::messageBox(owner, text, QString::fromUtf16(MessageTitle), style);
}

QString ErrorMessageText(qint32 code)
{
    return Platform::errorCodeText(code);
}

QString ComErrorText(const ComError &error)
{
    return error.description().isEmpty() ? ErrorMessageText(error.code()) : error.description();
}

int ComErrorBox(QWidget *owner, const ComError &error)
{
    // Without an owner the box must still block the whole screen.
    const unsigned style = owner ? unsigned(StyleError)
                                 : unsigned(StyleError) | Platform::MB_TASKMODAL;
    ShowMessage(owner, ComErrorText(error), style);
    return error.code();
}

QString DateText(qint16 dateForm, int date)
{
    const QString pattern = dateForm != 0 ? QStringLiteral("%N %n年%M月%D日")
                                          : QStringLiteral("%Y年%M月%D日");
    return QmxTools::FormatDate(pattern, date);
}

namespace {

struct Directive
{
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zero = false;
    int width = 0;
    int precision = -1;
    bool longLong = false;
};

QString pad(const QString &body, const Directive &directive)
{
    if (body.size() >= directive.width)
        return body;
    const QString fill(directive.width - body.size(), u' ');
    return directive.left ? body + fill : fill + body;
}

// Integer conversions: sign or prefix, digits raised to the precision, then width.
QString formatInteger(const FormatArg *arg, QChar conversion, const Directive &directive)
{
    const bool isSigned = conversion == u'd' || conversion == u'i';
    bool negative = false;
    quint64 magnitude = 0;
    if (!arg) {
        return QString();
    } else if (arg->kind() == FormatArg::String) {
        return pad(arg->text(), directive);
    } else if (arg->kind() == FormatArg::Signed) {
        const qint64 v = arg->signedValue();
        if (isSigned) {
            negative = v < 0;
            magnitude = negative ? quint64(0) - quint64(v) : quint64(v);
        } else {
            // Unsigned conversions see the two's complement at the argument's width.
            magnitude = arg->bits() == 64 || directive.longLong ? quint64(v) : quint64(quint32(v));
        }
    } else {
        magnitude = arg->unsignedValue();
    }

    const int base = conversion == u'o' ? 8 : (conversion == u'x' || conversion == u'X') ? 16 : 10;
    QString digits = (directive.precision == 0 && magnitude == 0)
                         ? QString()
                         : QString::number(magnitude, base);
    if (conversion == u'X')
        digits = digits.toUpper();
    if (directive.precision > digits.size())
        digits.prepend(QString(directive.precision - digits.size(), u'0'));

    QString prefix;
    if (isSigned) {
        if (negative)
            prefix = QStringLiteral("-");
        else if (directive.plus)
            prefix = QStringLiteral("+");
        else if (directive.space)
            prefix = QStringLiteral(" ");
    } else if (directive.alternate && magnitude != 0) {
        if (base == 16)
            prefix = conversion == u'X' ? QStringLiteral("0X") : QStringLiteral("0x");
        else if (base == 8 && !digits.startsWith(u'0'))
            prefix = QStringLiteral("0");
    }

    if (directive.zero && !directive.left && directive.precision < 0) {
        const int fill = directive.width - prefix.size() - digits.size();
        if (fill > 0)
            digits.prepend(QString(fill, u'0'));
    }
    return pad(prefix + digits, directive);
}

QString formatString(const FormatArg *arg, const Directive &directive)
{
    if (!arg)
        return QString();
    QString text;
    if (arg->kind() == FormatArg::String)
        text = arg->text();
    else if (arg->kind() == FormatArg::Signed)
        text = QString::number(arg->signedValue());
    else
        text = QString::number(arg->unsignedValue());
    if (directive.precision >= 0 && directive.precision < text.size())
        text.truncate(directive.precision);
    return pad(text, directive);
}

QString formatChar(const FormatArg *arg, const Directive &directive)
{
    if (!arg)
        return QString();
    QString text;
    if (arg->kind() == FormatArg::String)
        text = arg->text().left(1);
    else
        text = QChar(char16_t(arg->kind() == FormatArg::Signed ? quint64(arg->signedValue())
                                                               : arg->unsignedValue()));
    return pad(text, directive);
}

} // namespace

QString FormatTextArgs(QStringView format, std::span<const FormatArg> args)
{
    std::size_t next = 0;
    auto take = [&]() -> const FormatArg * { return next < args.size() ? &args[next++] : nullptr; };
    auto takeInt = [&]() -> qint64 {
        const FormatArg *arg = take();
        if (!arg || arg->kind() == FormatArg::String)
            return 0;
        return arg->kind() == FormatArg::Signed ? arg->signedValue() : qint64(arg->unsignedValue());
    };

    QString out;
    out.reserve(format.size());
    qsizetype i = 0;
    const qsizetype n = format.size();
    while (i < n) {
        const QChar c = format[i];
        if (c != u'%') {
            out.append(c);
            ++i;
            continue;
        }
        const qsizetype start = i++;
        Directive directive;
        for (; i < n; ++i) {
            const QChar f = format[i];
            if (f == u'-')
                directive.left = true;
            else if (f == u'+')
                directive.plus = true;
            else if (f == u' ')
                directive.space = true;
            else if (f == u'#')
                directive.alternate = true;
            else if (f == u'0')
                directive.zero = true;
            else
                break;
        }
        if (i < n && format[i] == u'*') {
            const qint64 w = takeInt();
            if (w < 0)
                directive.left = true;
            directive.width = int(qMin<qint64>(w < 0 ? -w : w, ResourceTextBufferSize));
            ++i;
        } else {
            while (i < n && format[i].isDigit() && format[i].unicode() < 128) {
                directive.width = qMin(directive.width * 10 + (format[i].unicode() - u'0'),
                                       ResourceTextBufferSize);
                ++i;
            }
        }
        if (i < n && format[i] == u'.') {
            ++i;
            directive.precision = 0;
            if (i < n && format[i] == u'*') {
                const qint64 p = takeInt();
                directive.precision = p < 0 ? -1 : int(qMin<qint64>(p, ResourceTextBufferSize));
                ++i;
            } else {
                while (i < n && format[i].isDigit() && format[i].unicode() < 128) {
                    directive.precision = qMin(directive.precision * 10
                                                   + (format[i].unicode() - u'0'),
                                               ResourceTextBufferSize);
                    ++i;
                }
            }
        }
        // Length modifiers: only the 64-bit ones change what is printed.
        while (i < n) {
            const QChar m = format[i];
            if (m == u'l' && i + 1 < n && format[i + 1] == u'l') {
                directive.longLong = true;
                i += 2;
            } else if (m == u'I' && i + 2 < n && format[i + 1] == u'6' && format[i + 2] == u'4') {
                directive.longLong = true;
                i += 3;
            } else if (m == u'I' && i + 2 < n && format[i + 1] == u'3' && format[i + 2] == u'2') {
                i += 3;
            } else if (m == u'h' || m == u'l' || m == u'w' || m == u'L' || m == u'j' || m == u'z'
                       || m == u't' || m == u'I') {
                if (m == u'j' || m == u'z' || m == u't' || m == u'I')
                    directive.longLong = true;
                ++i;
            } else {
                break;
            }
        }
        if (i >= n) {
            out.append(format.mid(start));
            break;
        }
        const QChar conversion = format[i++];
        switch (conversion.unicode()) {
        case u'%':
            out.append(u'%');
            break;
        case u's':
        case u'S':
            out.append(formatString(take(), directive));
            break;
        case u'c':
        case u'C':
            out.append(formatChar(take(), directive));
            break;
        case u'd':
        case u'i':
        case u'u':
        case u'o':
        case u'x':
        case u'X':
            out.append(formatInteger(take(), conversion, directive));
            break;
        default:
            out.append(format.mid(start, i - start));
            break;
        }
    }
    return out;
}

QString ResourceTextArgs(int id, std::span<const FormatArg> args)
{
    const int length = Q88Resource::LoadText(id, nullptr, 0, 0);
    if (length <= 0)
        return QString();
    // One more than the length for the terminator, so that the last character is kept.
    std::vector<char16_t> buffer(std::size_t(length) + 1, 0);
    const int copied = Q88Resource::LoadText(id, buffer.data(), length + 1, 0);
    QString text = FormatTextArgs(QStringView(buffer.data(), copied), args);
    if (text.size() >= ResourceTextBufferSize) {
        text.truncate(ResourceTextBufferSize - 1);
        // Never leave half of a surrogate pair at the cut.
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

} // namespace M7310
