#pragma once

#include <QPoint>
#include <QRect>
#include <QTransform>

#include <functional>

class QPainter;

// A rectangle of a widget as the screen's pixels show it, counted in whole units of the screen's
// scale rounded: one pixel at 100 and 125 %, two from 150 to 200 %. What is drawn in these units
// falls on whole pixels at any scale, where a style's line of one pixel would fall between two at
// a fractional scale, faint, of another weight than its neighbours, or outside the pixels that
// the widget covers.
class WholePixels {
public:
    // rect in the painter's logical coordinates.
    WholePixels(const QPainter &painter, const QRect &rect);

    // Whether the rectangle already lies on whole pixels of a whole scale.
    bool isWhole() const;
    // The rectangle's size in units; a pixel left over at its right or bottom stays empty.
    QSize size() const { return QSize(m_covered.width() / m_unit, m_covered.height() / m_unit); }
    // The unit in which the rectangle's logical row y (counted from its top) falls.
    int row(int y) const;

    // Draws with draw, on a painter in units whose origin is the rectangle's corner, what falls in
    // dirty (logical), and puts it on painter's device pixel for pixel. A style that draws there
    // is to be given no widget: some scale what they draw by the widget's screen, not the painter.
    void paint(QPainter &painter, const QRect &dirty,
        const std::function<void(QPainter &units)> &draw) const;

private:
    QTransform m_toDevice;
    QPoint m_origin;
    // The device pixel of the rectangle's corner, rounded as the toolkit rounds a widget's clip.
    QPoint m_first;
    // The device pixels the rectangle covers, from its corner.
    QRect m_covered;
    int m_unit;
};
