#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QSize>

namespace Platform {

// The unit of the suite's layouts: width and height of the full-width letter "Ｗ" in a font
// (a widget's fontMetrics(), or a font's).
inline QSize unitSize(const QFontMetrics &metrics)
{
    return QSize(metrics.horizontalAdvance(QChar(0xFF37)), metrics.height());
}

inline QSize unitSize(const QFont &font)
{
    return unitSize(QFontMetrics(font));
}

} // namespace Platform
