#pragma once

#include <QCheckBox>

// A check box whose caption wraps onto further lines, as even as they can be, when it is wider
// than the box, with the lines drawn closer together when their normal spacing would not fit
// the box's height. The window's layout is fixed, and its case-sensitivity boxes are narrower
// than their caption.
class WrappingCheckBox final : public QCheckBox {
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent *event) override;
};
