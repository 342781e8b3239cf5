#include "suite/schema/variant.h"

#include "suite/schema/comerror.h"

#include <cmath>
#include <limits>

namespace {

constexpr qint32 DISP_E_TYPEMISMATCH = qint32(0x80020005);
constexpr qint32 DISP_E_OVERFLOW = qint32(0x8002000A);

// Quotes at most 40 characters of the value, which keeps the message short when a long text fails.
[[noreturn]] void typeMismatch(const QString &what)
{
    throw ComError(DISP_E_TYPEMISMATCH,
                   QStringLiteral("IVariant"),
                   QStringLiteral(
                       "値「%1」を必要な型に変換できません。入力した値を確かめてください。")
                       .arg(what.left(40)));
}

[[noreturn]] void overflow(const QString &what)
{
    throw ComError(DISP_E_OVERFLOW,
                   QStringLiteral("IVariant"),
                   QStringLiteral("値「%1」が大きすぎるか小さすぎます。").arg(what.left(40)));
}

// A number rounded half to even, within [min, max]; else an overflow naming the value.
qint64 roundedWithin(double rounded, qint64 min, qint64 max, const Variant &value)
{
    if (rounded < double(min) || rounded > double(max))
        overflow(value.toString());
    return qint64(rounded);
}

} // namespace

Variant Variant::null()
{
    Variant v;
    v.m_type = Null;
    return v;
}

// True is stored as -1, the automation VARIANT_TRUE, so toInt32 gives -1 and not 1.
Variant Variant::fromBool(bool value)
{
    Variant v;
    v.m_type = Bool;
    v.m_int = value ? -1 : 0;
    return v;
}

// Expects the amount already multiplied by 10 000: 12500 stands for 1.25.
Variant Variant::fromCurrency(qint64 scaled)
{
    Variant v;
    v.m_type = Currency;
    v.m_int = scaled;
    return v;
}

Variant Variant::fromDate(double oleDate)
{
    Variant v;
    v.m_type = Date;
    v.m_double = oleDate;
    return v;
}

Variant Variant::fromBytes(const QByteArray &bytes)
{
    Variant v;
    v.m_type = ByteArray;
    v.m_bytes = bytes;
    return v;
}

// Integers and whole-number texts are range-checked at the end; values with a fraction are rounded
// first and checked in roundedWithin.
qint64 Variant::toInt64Checked(qint64 min, qint64 max) const
{
    qint64 result = 0;
    switch (m_type) {
    case Empty:
    case Null:
        return 0;
    case Int16:
    case Int32:
    case Bool:
        result = m_int;
        break;
    case Currency:
        // Round half to even as the automation coercion does.
        return roundedWithin(std::nearbyint(double(m_int) / 10000.0), min, max, *this);
    case Double:
    case Date:
        // NaN must be stopped here: it compares false with both limits and would pass the range
        // check into the integer cast.
        if (!std::isfinite(m_double))
            overflow(toString());
        return roundedWithin(std::nearbyint(m_double), min, max, *this);
    case String: {
        const QString t = m_text.trimmed();
        bool ok = false;
        // Tried before the double so that long whole numbers keep every digit. "12.5" fails here
        // and goes on as a double, giving 12.
        const qlonglong n = t.toLongLong(&ok);
        if (ok) {
            result = n;
            break;
        }
        const double d = t.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            typeMismatch(m_text);
        return roundedWithin(std::nearbyint(d), min, max, *this);
    }
    case ByteArray:
        typeMismatch(QStringLiteral("(byte array)"));
    }
    if (result < min || result > max)
        overflow(QString::number(result));
    return result;
}

qint16 Variant::toInt16() const
{
    return qint16(
        toInt64Checked(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

qint32 Variant::toInt32() const
{
    return qint32(
        toInt64Checked(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

double Variant::toDouble() const
{
    switch (m_type) {
    case Empty:
    case Null:
        return 0.0;
    case Int16:
    case Int32:
    case Bool:
        return double(m_int);
    case Currency:
        return double(m_int) / 10000.0;
    case Double:
    case Date:
        return m_double;
    case String: {
        bool ok = false;
        const double d = m_text.trimmed().toDouble(&ok);
        if (!ok)
            typeMismatch(m_text);
        return d;
    }
    case ByteArray:
        break;
    }
    typeMismatch(QStringLiteral("(byte array)"));
}

// Returns the scaled integer, so an Int32 of 3 gives 30000.
qint64 Variant::toCurrency() const
{
    switch (m_type) {
    case Empty:
    case Null:
        return 0;
    case Currency:
        return m_int;
    case Int16:
    case Int32:
    case Bool:
        return m_int * 10000;
    default: {
        const double d = toDouble() * 10000.0;
        // The limit lies just below the 64-bit maximum of about 9.223e18, so the cast that follows
        // cannot overflow.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            overflow(toString());
        return qint64(std::nearbyint(d));
    }
    }
}

bool Variant::toBool() const
{
    if (m_type == String) {
        const QString t = m_text.trimmed().toLower();
        if (t == QLatin1String("true"))
            return true;
        if (t == QLatin1String("false"))
            return false;
    }
    return toDouble() != 0.0;
}

QString Variant::toString() const
{
    switch (m_type) {
    case Empty:
    case Null:
        return QString();
    case Int16:
    case Int32:
        return QString::number(m_int);
    case Bool:
        return m_int ? QStringLiteral("True") : QStringLiteral("False");
    case Currency: {
        const qint64 whole = m_int / 10000;
        const qint64 frac = qAbs(m_int % 10000);
        // Integer division drops the sign when the whole part is 0, so it is added by hand: -5000
        // gives "-0.5".
        QString s = (m_int < 0 && whole == 0 ? QStringLiteral("-") : QString())
                    + QString::number(whole);
        if (frac) {
            // Padded to four digits before trailing zeros go: 10500 has a remainder of 500,
            // becomes "0500", then "05", and yields "1.05".
            QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
            while (f.endsWith(QLatin1Char('0')))
                f.chop(1);
            s += QLatin1Char('.') + f;
        }
        return s;
    }
    case Double:
    case Date:
        // Fifteen significant digits hide binary noise, but a double may not survive the way
        // through text exactly.
        return QString::number(m_double, 'g', 15);
    case String:
        return m_text;
    case ByteArray:
        break;
    }
    typeMismatch(QStringLiteral("(byte array)"));
}

QByteArray Variant::toBytes() const
{
    if (m_type == ByteArray)
        return m_bytes;
    if (m_type == Empty || m_type == Null)
        return QByteArray();
    typeMismatch(toString());
}

// Empty and Null stay as they are, so an unset column remains distinguishable from 0 or "". An
// unlisted type number returns the value unconverted.
Variant Variant::convertedTo(int adoType) const
{
    if (m_type == Empty || m_type == Null)
        return *this;
    switch (adoType) {
    case AdoType::SmallInt:
        return Variant(toInt16());
    case AdoType::Integer:
        return Variant(toInt32());
    case AdoType::Double:
        return Variant(toDouble());
    case AdoType::Currency:
        return fromCurrency(toCurrency());
    case AdoType::Date:
    case AdoType::DBTimeStamp:
        return fromDate(toDouble());
    case AdoType::Boolean:
        return fromBool(toBool());
    case AdoType::WChar:
        return Variant(toString());
    case AdoType::Binary:
    case AdoType::VarBinary:
        return fromBytes(toBytes());
    default:
        return *this;
    }
}

// No conversion takes place: an Int16 of 5 differs from an Int32 of 5. Two Nulls count as equal,
// unlike in SQL.
bool Variant::operator==(const Variant &other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Empty:
    case Null:
        return true;
    case Double:
    case Date:
        return m_double == other.m_double;
    case String:
        return m_text == other.m_text;
    case ByteArray:
        return m_bytes == other.m_bytes;
    default:
        return m_int == other.m_int;
    }
}
