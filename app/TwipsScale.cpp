#include "app/TwipsScale.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwipsPerPixel = 15;
// The line height of the 9 pt interface font at 96 dpi that the layout was drawn for.
constexpr double kReferenceLineHeight = 14;

} // namespace

TwipsScale::TwipsScale(const QFont &font)
    : m_factor(std::max(1.0, QFontMetricsF(font).height() / kReferenceLineHeight))
{
}

int TwipsScale::pixels(int twips) const
{
    return int(std::lround(twips * m_factor / kTwipsPerPixel));
}

QRect TwipsScale::rect(int left, int top, int width, int height) const
{
    return QRect(QPoint(pixels(left), pixels(top)),
        QPoint(pixels(left + width) - 1, pixels(top + height) - 1));
}

QSize TwipsScale::size(int width, int height) const
{
    return QSize(pixels(width), pixels(height));
}
