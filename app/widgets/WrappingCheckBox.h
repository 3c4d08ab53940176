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

    // text on as few lines as width allows, as even as that number of lines allows: "大小 / 区別"
    // rather than "大小区 / 別".
    static QStringList captionLines(const QString &text, const QFont &font, int width);

protected:
    void paintEvent(QPaintEvent *event) override;
};
