#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A value as the data components exchange it. Type numbers are those of the
// automation VARIANT (VT_*), which the recordset field types map onto.
class Variant
{
public:
    enum Type : quint16 {
        Empty = 0,
        Null = 1,
        Int16 = 2,
        Int32 = 3,
        Double = 5,
        Currency = 6, // 64-bit integer scaled by 10 000
        Date = 7,     // days since 1899-12-30 as a double
        String = 8,
        Bool = 11,
        ByteArray = 0x2011 // one-dimensional array of unsigned bytes, lower bound 0
    };

    Variant() = default;
    Variant(qint16 v)
        : m_type(Int16)
        , m_int(v)
    {}
    Variant(qint32 v)
        : m_type(Int32)
        , m_int(v)
    {}
    Variant(double v)
        : m_type(Double)
        , m_double(v)
    {}
    Variant(const QString &v)
        : m_type(String)
        , m_text(v)
    {}
    Variant(const char16_t *v)
        : m_type(String)
        , m_text(QString::fromUtf16(v))
    {}
    Variant(const char *utf8)
        : m_type(String)
        , m_text(QString::fromUtf8(utf8))
    {}

    static Variant null();
    static Variant fromBool(bool v);
    static Variant fromCurrency(qint64 scaled);
    static Variant fromDate(double oleDate);
    static Variant fromBytes(const QByteArray &bytes);

    Type type() const { return m_type; }
    bool isEmpty() const { return m_type == Empty; }
    bool isNull() const { return m_type == Null; }
    bool isEmptyOrNull() const { return m_type == Empty || m_type == Null; }

    // Conversions as the automation coercion does them. Empty and Null give 0 or "".
    // A value that does not convert (a text that is no number, an overflow) throws
    // ComError with the type-mismatch or overflow code.
    qint16 toInt16() const;
    qint32 toInt32() const;
    double toDouble() const;
    qint64 toCurrency() const;
    bool toBool() const;
    QString toString() const;
    QByteArray toBytes() const;

    // The same value converted to the type of a recordset field (ADO type number).
    Variant convertedTo(int adoType) const;

    bool operator==(const Variant &other) const;
    bool operator!=(const Variant &other) const { return !(*this == other); }

private:
    qint64 toInt64Checked(qint64 min, qint64 max) const;

    Type m_type = Empty;
    qint64 m_int = 0;
    double m_double = 0.0;
    QString m_text;
    QByteArray m_bytes;
};

// ADO field type numbers used by the field tables.
namespace AdoType {
constexpr int SmallInt = 2;
constexpr int Integer = 3;
constexpr int Double = 5;
constexpr int Currency = 6;
constexpr int Date = 7;
constexpr int Boolean = 11;
constexpr int WChar = 130;
constexpr int DBTimeStamp = 135;
constexpr int Binary = 128;
constexpr int VarBinary = 204;
} // namespace AdoType
