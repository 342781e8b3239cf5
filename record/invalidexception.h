#pragma once

#include <QString>

// A failed record check: the text to show and the id of the control to focus.
// Thrown by value, caught by reference.
class CInvalidException
{
public:
    CInvalidException(QString message, int controlId)
        : m_message(std::move(message))
        , m_controlId(controlId)
    {}

    const QString &Message() const { return m_message; }
    int ControlId() const { return m_controlId; }

private:
    QString m_message;
    int m_controlId;
};
