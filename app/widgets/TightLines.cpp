#include "app/widgets/TightLines.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The device pixel rows that a line's glyphs touch as drawn with its baseline on a row's edge,
// relative to that row; found by drawing it, since the rasterizer may reach a row beyond the
// outlines.
struct InkRows {
    int top = 0;
    int bottom = 0; // one past the last
    int count() const { return bottom - top; }
};

InkRows inkRows(const QFont &font, const QString &line, qreal ratio)
{
    constexpr int kMargin = 2;
    const QRectF box = QFontMetricsF(font).tightBoundingRect(line);
    const int baseline = int(std::ceil((kMargin - box.top()) * ratio));
    QImage image(int(std::ceil((box.width() + 2 * kMargin) * ratio)),
        baseline + int(std::ceil((box.bottom() + kMargin) * ratio)),
        QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(QPointF(kMargin - box.left(), baseline / ratio), line);
    painter.end();

    InkRows rows;
    bool found = false;
    for (int y = 0; y < image.height(); ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (std::none_of(pixels, pixels + image.width(), [](QRgb pixel) { return qAlpha(pixel); }))
            continue;
        if (!found)
            rows.top = y - baseline;
        rows.bottom = y + 1 - baseline;
        found = true;
    }
    return rows;
}

QList<InkRows> inkRowsOf(const QFont &font, const QStringList &lines, qreal ratio)
{
    QList<InkRows> rows;
    for (const QString &line : lines)
        rows.append(inkRows(font, line, ratio));
    return rows;
}

int inkHeight(const QList<InkRows> &rows)
{
    int height = 0;
    for (const InkRows &line : rows)
        height += line.count();
    return height;
}

// The font lines are drawn in: the outlines as they are, so that a line's rows do not depend on
// where it stands.
QFont tightLinesFont(const QFont &font)
{
    QFont unhinted = font;
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    return unhinted;
}

} // namespace

int tightLinesHeight(const QFont &font, const QStringList &lines, int gap, qreal ratio)
{
    const auto gaps = int(std::max<qsizetype>(0, lines.size() - 1));
    return inkHeight(inkRowsOf(tightLinesFont(font), lines, ratio)) + gaps * gap;
}

TightLinesLayout layOutTightLines(const QFont &font, const QStringList &lines, const QRectF &box,
    qreal ratio, Qt::Alignment vertical)
{
    TightLinesLayout layout { tightLinesFont(font), {} };
    if (lines.isEmpty())
        return layout;
    const QList<InkRows> rows = inkRowsOf(layout.font, lines, ratio);
    const int boxTop = int(std::ceil(box.top() * ratio));
    const int boxHeight = int(std::floor(box.bottom() * ratio)) - boxTop;
    const auto gaps = int(lines.size() - 1);
    // The rows between lines as the font's line spacing sets them, or fewer so that all fit.
    const int spacing = int(std::lround(QFontMetricsF(layout.font).lineSpacing() * ratio));
    int gap = 0;
    for (int i = 0; i < gaps; ++i)
        gap = std::max(gap, spacing - rows[i].bottom + rows[i + 1].top);
    if (gaps > 0)
        gap = std::max(0, std::min(gap, (boxHeight - inkHeight(rows)) / gaps));
    int rowTop = boxTop;
    if (!(vertical & Qt::AlignTop))
        rowTop += (boxHeight - inkHeight(rows) - gaps * gap) / 2;
    for (const InkRows &line : rows) {
        layout.baselines.append(QPointF(box.left(), (rowTop - line.top) / ratio));
        rowTop += line.count() + gap;
    }
    return layout;
}

void drawTightLines(QPainter &painter, const QFont &font, const QStringList &lines,
    const QRectF &box, Qt::Alignment vertical)
{
    drawTightLines(painter,
        layOutTightLines(font, lines, box, painter.device()->devicePixelRatioF(), vertical), lines);
}

void drawTightLines(QPainter &painter, const TightLinesLayout &layout, const QStringList &lines)
{
    painter.setFont(layout.font);
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(layout.baselines[i], lines[i]);
}
