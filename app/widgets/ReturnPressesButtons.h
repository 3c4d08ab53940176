#pragma once

#include <QObject>

// Return and keypad Enter press the focused push or tool button anywhere in the application, as
// on Windows and GTK desktops; Qt on its own presses a button by Return only inside a dialog. A
// key held down presses once, so that a held Return cannot go on to confirm the box it opened.
// Elsewhere, in a text field for one, the keys go on as before.
class ReturnPressesButtons final : public QObject {
public:
    // Watches the application's input for as long as it lives.
    explicit ReturnPressesButtons(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
