#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

// The grid's colours from the desktop's palette: the layouts name Windows system colours,
// each of which stands for a palette role, so that a dark theme gives dark grids.
namespace Tbl2 {

// COLOR_TEXT_SINGLE and COLOR_BACK_SINGLE: Text and Base; COLOR_TEXT_HEADER and
// COLOR_BACK_HEADER: ButtonText on Button tinted towards Highlight; COLOR_3DFACE: Window
// (a locked cell, as read-only fields look); COLOR_3DSHADOW: Mid. "0" or an unknown name: the
// fallback.
QColor systemColor(const QString &name, const QPalette &palette, const QColor &fallback);

// The frame's edges: the shadow and light sides of a 3-D edge and the hairline between cells.
struct FrameColors
{
    QColor shadow, light, line, face, faceText, focus;
};
FrameColors frameColors(const QPalette &palette);

// Contrast ratio of two colours (1 to 21) as readability guidelines measure it.
double contrast(const QColor &a, const QColor &b);

} // namespace Tbl2
