#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QStringList>
#include <Qt>

class QPainter;
class QRectF;

// The device pixel rows that lines need one under another, at device pixel ratio, with gap rows
// between the glyphs of one line and the next: each line counts the rows its glyphs touch.
int tightLinesHeight(const QFont &font, const QStringList &lines, int gap, qreal ratio);

// Lines laid out as drawTightLines draws them: the font they are drawn in and where each line's
// baseline starts.
struct TightLinesLayout {
    QFont font;
    QList<QPointF> baselines;
};
TightLinesLayout layOutTightLines(const QFont &font, const QStringList &lines, const QRectF &box,
    qreal ratio, Qt::Alignment vertical = Qt::AlignVCenter);

// Draws lines of text one under another, left-aligned in box and, as a block, centred in its
// height or (with Qt::AlignTop) with the first glyphs' top on its top. Lines stand one line height
// apart, or closer when the block would not fit: then the rows that the glyphs leave free are
// shared evenly between the lines. The layout is fixed, and a box may hold two lines only when set
// as closely as the glyphs allow.
void drawTightLines(QPainter &painter, const QFont &font, const QStringList &lines,
    const QRectF &box, Qt::Alignment vertical = Qt::AlignVCenter);
// Draws lines as they were laid out.
void drawTightLines(QPainter &painter, const TightLinesLayout &layout, const QStringList &lines);
