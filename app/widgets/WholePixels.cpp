#include "app/widgets/WholePixels.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

WholePixels::WholePixels(const QPainter &painter, const QRect &rect)
    : m_toDevice(painter.deviceTransform())
    , m_origin(rect.topLeft())
    , m_first(m_toDevice.map(QPointF(m_origin)).toPoint())
    , m_unit(std::max(1, int(std::lround(m_toDevice.m22()))))
{
    const QPoint end
        = m_toDevice.map(QPointF(m_origin + QPoint(rect.width(), rect.height()))).toPoint();
    m_covered = QRect(0, 0, end.x() - m_first.x(), end.y() - m_first.y());
}

bool WholePixels::isWhole() const
{
    return m_toDevice.type() <= QTransform::TxScale && m_toDevice.m11() == m_unit
        && m_toDevice.m22() == m_unit && m_toDevice.map(QPointF(m_origin)) == QPointF(m_first);
}

int WholePixels::row(int y) const
{
    return (m_toDevice.map(QPointF(m_origin.x(), m_origin.y() + y)).toPoint().y() - m_first.y())
        / m_unit;
}

void WholePixels::paint(
    QPainter &painter, const QRect &dirty, const std::function<void(QPainter &units)> &draw) const
{
    const QRect pixels = m_covered
        & painter.deviceTransform().mapRect(QRectF(dirty)).toAlignedRect().translated(-m_first);
    if (pixels.isEmpty())
        return;
    QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(m_unit);
    image.fill(Qt::transparent);
    QPainter units(&image);
    units.translate(-QPointF(pixels.topLeft()) / m_unit);
    draw(units);
    units.end();
    // The image's pixels are the screen's: drawn at the device's own resolution, unscaled.
    image.setDevicePixelRatio(1);
    painter.save();
    painter.setWorldTransform(
        QTransform::fromTranslate(m_first.x() + pixels.x(), m_first.y() + pixels.y())
        * painter.deviceTransform().inverted() * painter.worldTransform());
    painter.drawImage(QPoint(), image);
    painter.restore();
}
