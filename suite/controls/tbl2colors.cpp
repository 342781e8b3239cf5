/*
 * Turns layout colour names and palette roles into grid colours by direct lookup or by mixing two
 * roles, and measures contrast from the relative luminance of two colours.
 */
#include "suite/controls/tbl2colors.h"

#include <cmath>

namespace Tbl2 {

namespace {

// share is the part of b, from 0 for a alone to 1 for b alone: channels 100 and 200 with 0.18 give
// 82 + 36 = 118. Alpha is dropped.
QColor mix(const QColor &a, const QColor &b, double share)
{
    // Whole 8-bit channels, as the colour is painted.
    auto channel = [share](int x, int y) { return qRound(x * (1 - share) + y * share); };
    return QColor(channel(a.red(), b.red()),
                  channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

double luminance(const QColor &c)
{
    // Undoes the sRGB curve for a channel from 0 to 1; the weights below add up to 1, so white
    // gives 1.
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

QColor systemColor(const QString &name, const QPalette &palette, const QColor &fallback)
{
    if (name == u"COLOR_TEXT_SINGLE")
        return palette.color(QPalette::Text);
    if (name == u"COLOR_BACK_SINGLE")
        return palette.color(QPalette::Base);
    if (name == u"COLOR_TEXT_HEADER")
        return palette.color(QPalette::ButtonText);
    if (name == u"COLOR_BACK_HEADER") // captions keep a tint of the selection colour
        return mix(palette.color(QPalette::Button), palette.color(QPalette::Highlight), 0.18);
    if (name == u"COLOR_3DFACE")
        return palette.color(QPalette::Window);
    if (name == u"COLOR_3DSHADOW")
        return palette.color(QPalette::Mid);
    return fallback;
}

FrameColors frameColors(const QPalette &palette)
{
    FrameColors c;
    c.shadow = mix(palette.color(QPalette::Dark), palette.color(QPalette::Window), 0.35);
    c.light = palette.color(QPalette::Light);
    c.line = palette.color(QPalette::Mid);
    c.face = palette.color(QPalette::Button);
    c.faceText = palette.color(QPalette::ButtonText);
    c.focus = palette.color(QPalette::Highlight);
    return c;
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The order of the colours does not matter; black and white give 1.05 / 0.05 = 21, equal
    // colours 1.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace Tbl2
