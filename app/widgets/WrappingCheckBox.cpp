#include "app/widgets/WrappingCheckBox.h"

#include "app/widgets/TightLines.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>

namespace {

// text wrapped at width, anywhere when no word boundary serves.
QStringList linesAt(const QString &text, const QFont &font, int width)
{
    QTextLayout layout(text, font);
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

} // namespace

QStringList WrappingCheckBox::captionLines(const QString &text, const QFont &font, int width)
{
    const qsizetype count = linesAt(text, font, width).size();
    int narrowest = 1;
    int widest = width;
    while (narrowest < widest) {
        const int middle = (narrowest + widest) / 2;
        if (linesAt(text, font, middle).size() <= count)
            widest = middle;
        else
            narrowest = middle + 1;
    }
    return linesAt(text, font, widest);
}

void WrappingCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);

    const QRect textRect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    const QStringList lines = captionLines(text(), font(), textRect.width());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    drawTightLines(painter, font(), lines, textRect);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = textRect;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
