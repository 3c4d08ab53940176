#pragma once

#include <QGroupBox>

class QPainter;

// A frame drawn as a captioned group of the classic desktop: a border whose top line runs
// through the middle of the caption, the caption standing in a gap of that line. The style draws
// the border its own way (Fusion's rounded one, Windows' etched one) and the caption in its
// colours; the controls inside keep clear of the border and of the caption by their own placing.
// The frame reports its own caption to accessibility, not the caption of a frame around it.
class CaptionFrame final : public QGroupBox {
    Q_OBJECT

public:
    CaptionFrame(const QString &caption, QWidget *parent);

    // Where the caption is drawn: the band at the top, indented from both sides.
    QRect captionArea() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The caption's glyphs as drawn, relative to its baseline.
    QRectF captionInk() const;
    // The row where the border's top line is to run.
    int topLineRow() const;
    // How far below the top of its rectangle, in a frame of the given height, the style draws a
    // group's top line: some styles leave room for a caption above the line there.
    int styleLineOffset(int height) const;
    // The style's border, within dirty, in whole screen pixels (see WholePixels).
    void drawBorder(QPainter &painter, const QRect &dirty) const;
};
