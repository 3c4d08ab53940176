#include "app/TightLines.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

void drawTightLines(
    QPainter &painter, const QFont &font, const QStringList &lines, const QRectF &box)
{
    if (lines.isEmpty())
        return;
    const QFontMetricsF metrics(font);
    // The glyphs of every line, relative to its baseline.
    QRectF glyphs;
    for (const QString &line : lines)
        glyphs |= metrics.tightBoundingRect(line);
    const qsizetype gaps = lines.size() - 1;
    qreal pitch = metrics.boundingRect(lines.join(QString())).height();
    if (gaps > 0)
        pitch = std::min(pitch, (box.height() - glyphs.height()) / qreal(gaps));
    const qreal blockHeight = gaps * pitch + glyphs.height();
    const qreal firstBaseline = box.top() + (box.height() - blockHeight) / 2 - glyphs.top();
    painter.setFont(font);
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(QPointF(box.left(), firstBaseline + i * pitch), lines[i]);
}
