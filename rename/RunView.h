#pragma once

#include <QString>

// What a run shows the user, called in the order the user sees it.
// The window implements it with its status label, message boxes and undo button.
class RunView {
public:
    virtual ~RunView() = default;

    virtual void setStatus(const QString &text) = 0;
    // A modal box with one OK button and no icon; returns when the user has closed it.
    // detailedText, where not empty, is the box's detailed text: the whole of a list that the
    // prompt shows only the start of.
    virtual void showMessage(
        const QString &prompt, const QString &title, const QString &detailedText)
        = 0;
    virtual void setUndoEnabled(bool enabled) = 0;
    // Work that has gone on for a while has dealt with done of total files; called between two
    // files, so the window can show it and paint.
    virtual void showProgress(int done, int total) = 0;
};
