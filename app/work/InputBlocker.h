#pragma once

#include <QObject>

// While it exists, the keys, clicks and other input the user gives anywhere in the application
// are dropped, so that nothing done during long work acts, then or afterwards: key presses and
// the shortcut events that access keys arrive as, the mouse, the wheel, touch and tablets,
// gestures, drag and drop, input methods and context menus. A message box that waits for the
// user pauses it.
class InputBlocker final : public QObject {
public:
    InputBlocker();
    // Drops the input still queued before it lets input through again.
    ~InputBlocker() override;

    // A pause, too, drops the input queued so far first.
    void setPaused(bool paused);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_paused = false;
};
