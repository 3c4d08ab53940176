#include "app/CaptionFrame.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace {

// The space between the caption and the ends of the line's gap.
constexpr int kCaptionPadding = 2;

} // namespace

CaptionFrame::CaptionFrame(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
    setAccessibleName(caption);
}

QRectF CaptionFrame::captionInk() const
{
    // Without a caption, the line stays where a caption of this font would put it.
    if (title().isEmpty()) {
        const int em = QFontInfo(font()).pixelSize();
        return QRectF(0, -em, 0, em);
    }
    return QFontMetricsF(font()).tightBoundingRect(title());
}

int CaptionFrame::topLineRow() const
{
    return std::max(0, int(std::floor(captionInk().height() / 2)) - 1);
}

QRect CaptionFrame::captionArea() const
{
    const int band = int(std::ceil(captionInk().height()));
    const int indent = band / 2 + kCaptionPadding;
    return QRect(indent, 0, width() - 2 * indent, band);
}

void CaptionFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = captionArea();
    const QFontMetricsF metrics(font());
    const QString caption = metrics.elidedText(title(), Qt::ElideRight, area.width());

    QRegion border(rect());
    if (!caption.isEmpty()) {
        const qreal captionWidth = metrics.horizontalAdvance(caption);
        border -= QRect(area.left() - kCaptionPadding, 0,
            int(std::ceil(captionWidth)) + 2 * kCaptionPadding, area.height());
        painter.setPen(palette().color(
            isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        // The glyphs' top on the frame's top row.
        painter.drawText(QPointF(area.left(), -captionInk().top()), caption);
    }
    painter.setClipRegion(border);
    const int top = topLineRow();
    qDrawShadeRect(&painter, 0, top, width(), height() - top, palette(), true, 1, 0);
}
