#pragma once

#include <QString>

// Where clsSetfolder shows a failure: the window implements it with a modal message box (one OK
// button, no icon, the given title); the call returns when the user has closed the box.
class MessageSink {
public:
    virtual ~MessageSink() = default;

    virtual void showMessage(const QString &prompt, const QString &title) = 0;
};
