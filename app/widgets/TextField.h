#pragma once

#include <QLineEdit>

// A text field whose frame the desktop's style draws in whole screen pixels (see WholePixels):
// at a fractional scale its lines stay whole and of one weight. Otherwise a plain QLineEdit.
class TextField final : public QLineEdit {
    Q_OBJECT

public:
    explicit TextField(QWidget *parent = nullptr);
};
