#pragma once

#include <QLabel>

// A one-line label whose glyphs start at its top edge, however much room the font's line spacing
// would leave above them. The "To" labels reach into the field below them, so their text keeps
// as high as it can.
class GlyphTopLabel final : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};
