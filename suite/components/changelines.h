#pragma once

#include "suite/components/changehistory.h"

#include <optional>

// An entry's lines as its row keeps them: a JSON array of [column, label, old, new] arrays,
// empty text for no lines. The server writes the same array with spaces between its items.
namespace ChangeLines {

QString toText(const QList<ChangeLine> &lines);

// Nothing when the text is no such array.
std::optional<QList<ChangeLine>> fromText(const QString &text);

} // namespace ChangeLines
