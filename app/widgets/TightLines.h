#pragma once

#include <QStringList>
#include <Qt>

class QFont;
class QPainter;
class QRectF;

// The device pixel rows that lines need one under another, at device pixel ratio, with gap rows
// between the glyphs of one line and the next: each line counts the rows its glyphs touch.
int tightLinesHeight(const QFont &font, const QStringList &lines, int gap, qreal ratio);

// Draws lines of text one under another, left-aligned in box and, as a block, centred in its
// height or (with Qt::AlignTop) with the first glyphs' top on its top. Lines stand one line height
// apart, or closer when the block would not fit: then the rows that the glyphs leave free are
// shared evenly between the lines. The layout is fixed, and a box may hold two lines only when set
// as closely as the glyphs allow.
void drawTightLines(QPainter &painter, const QFont &font, const QStringList &lines,
    const QRectF &box, Qt::Alignment vertical = Qt::AlignVCenter);
