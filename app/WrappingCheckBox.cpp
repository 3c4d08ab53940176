#include "app/WrappingCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>

#include <algorithm>

void WrappingCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);

    const QRect textRect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    QTextLayout layout(text(), font());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    QList<QTextLine> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(textRect.width());
        lines.append(line);
    }
    layout.endLayout();
    if (lines.isEmpty())
        return;

    // Lines go one font height apart, or closer when that is what fits, but never so close
    // that the drawn glyphs touch; the block of glyphs is centred in the box.
    const QFontMetricsF metrics(font());
    const QRectF glyphs = metrics.tightBoundingRect(text());
    const qsizetype gaps = lines.size() - 1;
    qreal pitch = metrics.height();
    if (gaps > 0)
        pitch = std::clamp(
            (textRect.height() - glyphs.height()) / qreal(gaps), glyphs.height() + 1, pitch);
    const qreal blockHeight = gaps * pitch + glyphs.height();
    const qreal firstBaseline
        = textRect.top() + (textRect.height() - blockHeight) / 2 - glyphs.top();
    for (qsizetype i = 0; i < lines.size(); ++i)
        lines[i].setPosition(QPointF(0, firstBaseline + i * pitch - lines[i].ascent()));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    layout.draw(&painter, QPointF(textRect.left(), 0));

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = textRect;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
