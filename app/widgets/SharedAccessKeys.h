#pragma once

#include <QObject>

class QWidget;

// An access key that several buttons of a window share moves the focus to the next of them after
// the focus in tab order, round the end, and presses none: pressed again, it moves on. Qt, left
// to itself, takes such buttons in an order of its own.
class SharedAccessKeys final : public QObject {
public:
    // Watches the buttons that window holds now; lives as long as the window.
    explicit SharedAccessKeys(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
};
