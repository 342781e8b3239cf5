#pragma once

#include <cstddef>

namespace Q88Resource {

struct TextEntry
{
    int id;
    const char16_t *text;
};

// The text with that id from the built-in table; null when the id is unknown.
const char16_t *FindText(int id);

} // namespace Q88Resource
