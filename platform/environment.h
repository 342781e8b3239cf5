#pragma once

#include <QString>

namespace Platform {

// Replaces each %NAME% with the environment variable's value; an undefined name stays as written.
QString expandEnvironmentStrings(const QString &text);

} // namespace Platform
