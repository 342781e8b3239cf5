#pragma once

#include <QString>

// The suite's resource library: texts by number.
namespace Q88Resource {

// Two calls: with no buffer, the length of text id in wide characters (without
// the terminator); with a buffer of size wide characters, at most size - 1 of them
// are copied and terminated with 0, and the number copied is returned.
// An unknown id gives 0 (and an empty string in the buffer).
int LoadText(int id, char16_t *buffer, int size, int reserved);

// The whole text of id; empty for an unknown id.
QString Text(int id);

} // namespace Q88Resource
