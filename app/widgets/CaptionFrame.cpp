#include "app/widgets/CaptionFrame.h"

#include "app/widgets/WholePixels.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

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

int CaptionFrame::styleLineOffset(int height) const
{
    // Found by drawing a sample frame: the first row painted down its middle.
    QStyleOptionFrame option;
    option.initFrom(this);
    option.rect = QRect(0, 0, 32, height);
    option.lineWidth = 1;
    QImage sample(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    sample.fill(Qt::transparent);
    QPainter painter(&sample);
    // Without the widget, as the border is drawn.
    style()->drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter, nullptr);
    painter.end();
    for (int y = 0; y < sample.height(); ++y) {
        if (qAlpha(sample.pixel(sample.width() / 2, y)) > 0)
            return y;
    }
    return 0;
}

void CaptionFrame::drawBorder(QPainter &painter, const QRect &dirty) const
{
    const WholePixels pixels(painter, rect());
    const QSize size = pixels.size();
    const int top = pixels.row(topLineRow()) - styleLineOffset(size.height());
    QStyleOptionFrame option;
    option.initFrom(this);
    option.rect = QRect(0, top, size.width(), size.height() - top);
    option.lineWidth = 1;
    pixels.paint(painter, dirty, [&](QPainter &units) {
        style()->drawPrimitive(QStyle::PE_FrameGroupBox, &option, &units, nullptr);
    });
}

void CaptionFrame::paintEvent(QPaintEvent *event)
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
        // The glyphs' top on the frame's top row.
        const int lineTop = int(std::lround(-captionInk().top() - metrics.ascent()));
        style()->drawItemText(&painter,
            QRect(area.left(), lineTop, area.width(), int(std::ceil(metrics.height()))),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, palette(), isEnabled(), caption,
            QPalette::WindowText);
    }
    painter.setClipRegion(border);
    drawBorder(painter, event->rect());
}
