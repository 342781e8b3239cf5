#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The failure of a data component: code (an HRESULT), the interface that raised it, and a
// description for the user. Thrown by value, caught by reference.
class ComError : public std::exception
{
public:
    ComError(qint32 code, QString interfaceName, QString description);
    ComError(const ComError &other) = default;
    ComError &operator=(const ComError &other) = default;
    ~ComError() override;

    qint32 code() const { return m_code; }
    const QString &interfaceName() const { return m_interface; }
    const QString &description() const { return m_description; }
    // The whole error for logs, UTF-8: "description (interface, 0x80004005)".
    const char *what() const noexcept override { return m_what.constData(); }

private:
    qint32 m_code;
    QString m_interface;
    QString m_description;
    QByteArray m_what;
};

// Standard codes the components raise.
namespace ComCode {
constexpr qint32 E_FAIL = qint32(0x80004005);
constexpr qint32 E_POINTER = qint32(0x80004003);
constexpr qint32 E_INVALIDARG = qint32(0x80070057);
constexpr qint32 E_OUTOFMEMORY = qint32(0x8007000E);
constexpr qint32 E_ACCESSDENIED = qint32(0x80070005);
constexpr qint32 E_NOINTERFACE = qint32(0x80004002);
constexpr qint32 E_NOTIMPL = qint32(0x80004001);
constexpr qint32 E_UNEXPECTED = qint32(0x8000FFFF);
} // namespace ComCode
