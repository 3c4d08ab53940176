#include "app/widgets/TextField.h"

#include "app/widgets/WholePixels.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionFrame>

namespace {

// The application's style, but for a text field's panel and frame, which it draws in whole
// screen pixels.
class WholePixelFrameStyle final : public QProxyStyle {
public:
    WholePixelFrameStyle()
        : QProxyStyle(QApplication::style()->name())
    {
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if ((element != PE_PanelLineEdit && element != PE_FrameLineEdit) || !frame || !painter) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const WholePixels pixels(*painter, frame->rect);
        if (pixels.isWhole()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        QStyleOptionFrame inUnits = *frame;
        inUnits.rect = QRect(QPoint(), pixels.size());
        pixels.paint(*painter, frame->rect, [&](QPainter &units) {
            QProxyStyle::drawPrimitive(element, &inUnits, &units, nullptr);
        });
    }
};

} // namespace

TextField::TextField(QWidget *parent)
    : QLineEdit(parent)
{
    // The style belongs to the field, and goes with it.
    auto *style = new WholePixelFrameStyle;
    style->setParent(this);
    setStyle(style);
}
