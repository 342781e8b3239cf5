#pragma once

#include <QString>

namespace Platform {

// The system's text for a standard error code, ending in CR LF as the platform gives it;
// empty when the system has none.
QString systemMessageText(qint32 code);

// The system's text without its trailing line break; failing that "IDispatch error #n" for
// interface-defined codes, else "Unknown error 0x...".
QString errorCodeText(qint32 code);

} // namespace Platform
