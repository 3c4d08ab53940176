#include "app/widgets/GlyphTopLabel.h"

#include "app/widgets/TightLines.h"

#include <QPainter>

void GlyphTopLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    drawTightLines(painter, font(), { text() }, contentsRect(), Qt::AlignTop);
}
