/*
 * Serves texts by number from the built-in table, copied into a caller's buffer or as a QString.
 */
#include "suite/resources/q88resource.h"

#include "suite/resources/texts.h"

#include <algorithm>
#include <string_view>

namespace Q88Resource {

int LoadText(int id, char16_t *buffer, int size, int /*reserved*/)
{
    const char16_t *text = FindText(id);
    const int length = text ? int(std::u16string_view(text).size()) : 0;
    if (!buffer)
        return length;
    if (size <= 0)
        return 0;
    // One place is kept for the terminator: a text of 5 units with size 4 copies 3 and returns 3.
    const int copied = std::min(length, size - 1);
    std::copy_n(text ? text : u"", copied, buffer);
    buffer[copied] = 0;
    return copied;
}

QString Text(int id)
{
    const char16_t *text = FindText(id);
    return text ? QString::fromUtf16(text) : QString();
}

} // namespace Q88Resource
