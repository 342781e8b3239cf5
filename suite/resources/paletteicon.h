#pragma once

#include <QIcon>

namespace Q88Resource {

// The icon of the picture at path, drawn as it is on light buttons; on dark ones (the
// application's palette) its dark parts are drawn light in the same hue, so that an outline
// stays visible however small the icon is drawn.
QIcon PaletteIcon(const QString &path);
// The same over another icon (read only when drawn, if that one is).
QIcon PaletteIcon(const QIcon &source);

// Whether the application's buttons are dark.
bool DarkButtons();

// The picture with each pixel darker than the middle made as light as it was dark, and none
// left in the middle (hue, saturation and opacity kept).
QImage LightenedDarkParts(const QImage &image);

} // namespace Q88Resource
