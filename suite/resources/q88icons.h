#pragma once

#include <QIcon>

// The suite's icons by number (143 lookup, 144 cancel, 146 delete, 148 OK,
// 149 reset, 151 register, 152 add, 185 end search, 222 change).
namespace Q88Resource {

// A null icon for an id the library does not hold.
QIcon LoadIcon(int id);

// What an icon means, for a button that shows only the icon (its tool tip and the name a
// screen reader speaks); empty for an icon without a fixed meaning.
QString IconText(int id);

} // namespace Q88Resource
