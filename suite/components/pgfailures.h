#pragma once

#include <QString>

// libpq's messages run over lines with tabs: one line in a message box.
inline QString fromServer(const char *text)
{
    return text ? QString::fromUtf8(text).simplified() : QString();
}
