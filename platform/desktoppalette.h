#pragma once

#include <QPalette>

namespace Platform {

// A dark palette as dark desktop themes give it (for pictures and for trying the screens
// without such a theme).
QPalette darkPalette();

// Sets the dark palette on the application when QMX_PALETTE is "dark"; the desktop's own
// palette stays otherwise. Call after the application object exists.
void applyRequestedPalette();

} // namespace Platform
