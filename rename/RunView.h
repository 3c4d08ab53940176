#pragma once

#include <QString>

// What a run shows the user, called in the order the user sees it.
// The window implements it with its status label, message boxes and undo button.
class RunView {
public:
    virtual ~RunView() = default;

    virtual void setStatus(const QString &text) = 0;
    // A modal box with one OK button and no icon; returns when the user has closed it.
    virtual void showMessage(const QString &prompt, const QString &title) = 0;
    virtual void setUndoEnabled(bool enabled) = 0;
};
