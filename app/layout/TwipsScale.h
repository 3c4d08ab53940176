#pragma once

#include <QRect>
#include <QSize>
#include <QStringList>

class QFont;

// A place in the window's layout, in twips within its container.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

// Turns the window's layout, given in twips, into pixels: 15 twips to a pixel at a factor of 1,
// every position and size scaled by the factor. The layout was drawn for Qt's own 9 pt font at
// 96 dpi; a font whose texts come out wider there, or whose glyphs reach higher or lower, needs
// a larger factor by that measure (forTexts). The font's line spacing, which its glyphs need not
// fill, plays no part.
class TwipsScale {
public:
    explicit TwipsScale(double factor)
        : m_factor(factor)
    {
    }
    // The scale at which the window's texts at font have the room that the layout gives them at
    // Qt's own 9 pt font; never below 1, where the layout is exactly as given.
    static TwipsScale forTexts(const QFont &font);

    // The texts the window shows, as drawn (an access key's "&" left out), which set the factor.
    static QStringList measuredTexts();

    double factor() const { return m_factor; }
    // Scales the edges rather than the size, so that controls that meet in twips still meet.
    QRect rect(int left, int top, int width, int height) const;
    QRect rect(const TwipsRect &place) const
    {
        return rect(place.left, place.top, place.width, place.height);
    }
    QSize size(int width, int height) const;

private:
    int pixels(int twips) const;

    double m_factor;
};
