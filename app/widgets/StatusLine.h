#pragma once

#include <QLabel>

// The window's status line: a label that assistive tools know as a status bar, and that tells
// them of every new text, so that a refusal such as "指定名付加が空" is heard when it appears.
class StatusLine final : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    void announce(const QString &text);
};
