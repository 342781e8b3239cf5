/*
 * Turns a printf-style format and a list of typed arguments into text. FormatReader walks the
 * format once, gathers each directive into a Directive and hands it, with the next argument, to
 * the integer, string or character formatter, all of which end in pad. The argument's own kind
 * decides how its value is read, so a mismatched conversion still prints something sensible. The
 * position in the format and the position in the arguments only move forward, so width, precision
 * and value must be taken in the order they are written.
 */
#include "module/formattext.h"

namespace M7310 {

namespace {

// One directive's settings, built anew for each percent sign. A precision of -1 means none was
// given, which differs from 0: with 0 a string prints nothing and the integer 0 has no digits.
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

// Fills with spaces up to the width and never cuts: a body already as long as the width comes back
// whole. Length is counted in UTF-16 units, not in screen columns.
QString pad(const QString &body, const Directive &directive)
{
    if (body.size() >= directive.width)
        return body;
    const QString fill(directive.width - body.size(), u' ');
    return directive.left ? body + fill : fill + body;
}

// The integer as the conversion sees it: signed ones its magnitude and sign, unsigned ones the
// two's complement at the argument's width.
quint64 magnitudeOf(const FormatArg &arg, bool isSigned, const Directive &directive, bool *negative)
{
    // An unsigned argument keeps its value even under %d, and negative stays as the caller set it.
    if (arg.kind() != FormatArg::Signed)
        return arg.unsignedValue();
    const qint64 v = arg.signedValue();
    if (isSigned) {
        *negative = v < 0;
        // Subtracting as unsigned also gives the right magnitude for the smallest qint64, whose
        // negation would not fit a signed 64-bit number.
        return *negative ? quint64(0) - quint64(v) : quint64(v);
    }
    // A 32-bit -1 under %x gives ffffffff; with %llx, or as a 64-bit argument, it gives sixteen f
    // digits.
    return arg.bits() == 64 || directive.longLong ? quint64(v) : quint64(quint32(v));
}

// Integer conversions: sign or prefix, digits raised to the precision, then width.
QString formatInteger(const FormatArg *arg, QChar conversion, const Directive &directive)
{
    // A missing argument gives empty text before any padding, so even %5d leaves no blanks.
    if (!arg)
        return QString();
    // Text under a number conversion is shown as it is; only width and left alignment apply to it.
    if (arg->kind() == FormatArg::String)
        return pad(arg->text(), directive);
    const bool isSigned = conversion == u'd' || conversion == u'i';
    bool negative = false;
    const quint64 magnitude = magnitudeOf(*arg, isSigned, directive, &negative);

    const int base = conversion == u'o' ? 8 : (conversion == u'x' || conversion == u'X') ? 16 : 10;
    QString digits = (directive.precision == 0 && magnitude == 0)
                         ? QString()
                         : QString::number(magnitude, base);
    if (conversion == u'X')
        digits = digits.toUpper();
    // Precision counts digits without the sign: %.5d of -42 raises 42 to 00042 and ends as -00042.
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
        // The octal prefix is added only when the precision has not already put a zero in front: 8
        // gives 010 under %#o, and still 010 under %#.3o.
        if (base == 16)
            prefix = conversion == u'X' ? QStringLiteral("0X") : QStringLiteral("0x");
        else if (base == 8 && !digits.startsWith(u'0'))
            prefix = QStringLiteral("0");
    }

    // Zeros go between prefix and digits, so the prefix is kept apart until here: %+05d of 42 has
    // 5 - 1 - 2 = 2 places left and gives +0042. Left alignment or a given precision turns this
    // off, and pad then fills with spaces.
    if (directive.zero && !directive.left && directive.precision < 0) {
        const int fill = directive.width - prefix.size() - digits.size();
        if (fill > 0)
            digits.prepend(QString(fill, u'0'));
    }
    return pad(prefix + digits, directive);
}

// Accepts numbers too, writing them in decimal. Precision is a maximum length applied before the
// width: %5.3s of abcdef is cut to abc, then padded with two spaces.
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

// A string gives its first UTF-16 unit, or nothing when empty; a number is narrowed to its low 16
// bits and taken as one unit. Precision is ignored.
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

// Walks a format from left to right: its text as it stands, each directive read in its parts
// (flags, width, precision, length, conversion) and given the arguments it takes in turn.
class FormatReader
{
public:
    FormatReader(QStringView format, std::span<const FormatArg> args)
        : m_format(format)
        , m_args(args)
    {}

    QString text();

private:
    // Hands out the arguments in order; once they run out it returns null and the position stays
    // put.
    const FormatArg *take() { return m_next < m_args.size() ? &m_args[m_next++] : nullptr; }
    qint64 takeInt();
    bool at(QChar c, qsizetype ahead = 0) const
    {
        return m_i + ahead < m_format.size() && m_format[m_i + ahead] == c;
    }
    void readFlags(Directive &directive);
    void readWidth(Directive &directive);
    void readPrecision(Directive &directive);
    int readNumber();
    void readLength(Directive &directive);
    QString converted(QChar conversion, const Directive &directive, qsizetype start);

    // A view, not a copy: the format's characters must outlive the reader.
    QStringView m_format;
    std::span<const FormatArg> m_args;
    std::size_t m_next = 0;
    qsizetype m_i = 0;
};

// Meant for one run per reader, as neither position is reset. The four read steps follow the fixed
// order of a directive's parts, and each leaves m_i at the first character it does not understand.
QString FormatReader::text()
{
    QString out;
    out.reserve(m_format.size());
    const qsizetype n = m_format.size();
    while (m_i < n) {
        const QChar c = m_format[m_i];
        if (c != u'%') {
            out.append(c);
            ++m_i;
            continue;
        }
        const qsizetype start = m_i++;
        Directive directive;
        readFlags(directive);
        readWidth(directive);
        readPrecision(directive);
        readLength(directive);
        // The format ended inside a directive, so the piece is kept as written: 100% stays 100%.
        if (m_i >= n) {
            out.append(m_format.mid(start));
            break;
        }
        const QChar conversion = m_format[m_i++];
        out.append(converted(conversion, directive, start));
    }
    return out;
}

// A string given for a * is used up and counts as 0, so the arguments after it keep their places.
qint64 FormatReader::takeInt()
{
    const FormatArg *arg = take();
    if (!arg || arg->kind() == FormatArg::String)
        return 0;
    return arg->kind() == FormatArg::Signed ? arg->signedValue() : qint64(arg->unsignedValue());
}

// Flags may come in any order and repeat. A leading 0 is taken here, before the width is read, so
// %05d means zero fill with width 5.
void FormatReader::readFlags(Directive &directive)
{
    for (; m_i < m_format.size(); ++m_i) {
        const QChar f = m_format[m_i];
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
}

// An ASCII decimal number, capped at the buffer's size.
int FormatReader::readNumber()
{
    int value = 0;
    while (m_i < m_format.size() && m_format[m_i].isDigit() && m_format[m_i].unicode() < 128) {
        // Capping at every digit keeps the product small however long the number is: 9999 goes 9,
        // 99, 512, 512.
        value = qMin(value * 10 + (m_format[m_i].unicode() - u'0'), ResourceTextBufferSize);
        ++m_i;
    }
    return value;
}

// A width from the arguments (*) that is negative left-aligns.
void FormatReader::readWidth(Directive &directive)
{
    if (!at(u'*')) {
        directive.width = readNumber();
        return;
    }
    // The width's argument comes before the value's: %*d with 6 and 42 gives four spaces and 42.
    const qint64 w = takeInt();
    if (w < 0)
        directive.left = true;
    directive.width = int(qMin<qint64>(w < 0 ? -w : w, ResourceTextBufferSize));
    ++m_i;
}

// A precision from the arguments (*) that is negative counts as none.
void FormatReader::readPrecision(Directive &directive)
{
    if (!at(u'.'))
        return;
    ++m_i;
    if (!at(u'*')) {
        // A point with no digits after it reads as precision 0, so %.s prints nothing.
        directive.precision = readNumber();
        return;
    }
    const qint64 p = takeInt();
    directive.precision = p < 0 ? -1 : int(qMin<qint64>(p, ResourceTextBufferSize));
    ++m_i;
}

// Length modifiers: only the 64-bit ones change what is printed.
void FormatReader::readLength(Directive &directive)
{
    while (m_i < m_format.size()) {
        const QChar m = m_format[m_i];
        // Longer modifiers are tested before their first letter alone; otherwise ll would pass as
        // two plain l and I64 would leave 64 behind as the conversion. An h does not narrow the
        // value.
        if (m == u'l' && at(u'l', 1)) {
            directive.longLong = true;
            m_i += 2;
        } else if (m == u'I' && at(u'6', 1) && at(u'4', 2)) {
            directive.longLong = true;
            m_i += 3;
        } else if (m == u'I' && at(u'3', 1) && at(u'2', 2)) {
            m_i += 3;
        } else if (m == u'h' || m == u'l' || m == u'w' || m == u'L' || m == u'j' || m == u'z'
                   || m == u't' || m == u'I') {
            if (m == u'j' || m == u'z' || m == u't' || m == u'I')
                directive.longLong = true;
            ++m_i;
        } else {
            break;
        }
    }
}

// A doubled percent sign and an unknown conversion take no argument here, though a * before them
// has already used its own. The unknown one is copied from its percent sign at start up to m_i.
QString FormatReader::converted(QChar conversion, const Directive &directive, qsizetype start)
{
    switch (conversion.unicode()) {
    case u'%':
        return QStringLiteral("%");
    case u's':
    case u'S':
        return formatString(take(), directive);
    case u'c':
    case u'C':
        return formatChar(take(), directive);
    case u'd':
    case u'i':
    case u'u':
    case u'o':
    case u'x':
    case u'X':
        return formatInteger(take(), conversion, directive);
    default:
        return m_format.mid(start, m_i - start).toString();
    }
}

} // namespace

// Each call builds its own reader, so calls share no state.
QString FormatTextArgs(QStringView format, std::span<const FormatArg> args)
{
    return FormatReader(format, args).text();
}

} // namespace M7310
