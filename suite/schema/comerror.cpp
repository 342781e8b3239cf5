#include "suite/schema/comerror.h"

ComError::ComError(qint32 code, QString interfaceName, QString description)
    : m_code(code)
    , m_interface(std::move(interfaceName))
    , m_description(std::move(description))
{
    const QString code16 = QStringLiteral("0x%1").arg(quint32(m_code), 8, 16, QLatin1Char('0'));
    QString text = m_description.isEmpty() ? QStringLiteral("component error") : m_description;
    text += QStringLiteral(" (");
    if (!m_interface.isEmpty())
        text += m_interface + QStringLiteral(", ");
    text += code16.toUpper().replace(QStringLiteral("0X"), QStringLiteral("0x")) + u')';
    m_what = text.toUtf8();
}

// Out of line: the class's type information lives in this library, for every catcher.
ComError::~ComError() = default;
