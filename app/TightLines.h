#pragma once

#include <QStringList>

class QFont;
class QPainter;
class QRectF;

// Draws lines of text one under another, left-aligned in box and centred in its height as a
// block. Lines stand one line height apart, or closer when the block would not fit: then the
// block fills the box's height from the first glyph's top to the last glyph's foot. The layout is
// fixed, and a box may hold two lines only when set as closely as the glyphs allow.
void drawTightLines(
    QPainter &painter, const QFont &font, const QStringList &lines, const QRectF &box);
