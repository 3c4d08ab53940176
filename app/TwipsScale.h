#pragma once

#include <QRect>
#include <QSize>

class QFont;

// Turns the window's layout, given in twips, into pixels for the window's font. The layout was
// drawn for a 9 pt interface font at 96 dpi (15 twips to a pixel); a font with a taller line
// scales every position and size by its line height over that font's, so that every caption
// keeps its room. The factor is never below 1: at that font the layout is exactly as given.
class TwipsScale {
public:
    explicit TwipsScale(const QFont &font);

    double factor() const { return m_factor; }
    // Scales the edges rather than the size, so that controls that meet in twips still meet.
    QRect rect(int left, int top, int width, int height) const;
    QSize size(int width, int height) const;

private:
    int pixels(int twips) const;

    double m_factor;
};
