#pragma once

#include <QLabel>

class SpokenNotice;

// The window's status line: a label that assistive tools know as a status bar, named by its text.
// Every new text also appears to them as a notification, so that a refusal such as
// "指定名付加が空" is heard when it appears, wherever the focus is.
class StatusLine final : public QLabel {
    Q_OBJECT

public:
    explicit StatusLine(const QString &text, QWidget *parent = nullptr);

    void announce(const QString &text);

private:
    SpokenNotice *m_notice;
};
