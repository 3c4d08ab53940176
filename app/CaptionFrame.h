#pragma once

#include <QGroupBox>

// A frame drawn as the classic desktop draws a captioned group: an etched border whose top line
// runs through the middle of the caption, the caption standing in a gap of that line. The
// controls inside keep clear of the border and of the caption by their own placing. The frame
// reports its own caption to accessibility, not the caption of a frame around it.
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
    // The first of the two rows of the top border line.
    int topLineRow() const;
};
