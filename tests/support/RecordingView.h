#pragma once

#include "rename/RunView.h"
#include "settings/MessageSink.h"

#include <QStringList>

#include <functional>
#include <utility>

// Records what the user sees, in the order the user would see it, as one text an event:
// "status: <text>", "box: <title>: <prompt>" (followed by "details: <text>" where the box has a
// detailed text), "undo: on" or "undo: off". It stands in for the
// window below it (the run view and the chooser's message boxes); the window tests record the
// real boxes in the same form.
class RecordingView final : public RunView, public MessageSink {
public:
    static QString status(const QString &text) { return QStringLiteral("status: ") + text; }
    static QString box(const QString &title, const QString &prompt)
    {
        return QStringLiteral("box: ") + title + QStringLiteral(": ") + prompt;
    }
    static QString undo(bool enabled)
    {
        return enabled ? QStringLiteral("undo: on") : QStringLiteral("undo: off");
    }

    void setStatus(const QString &text) override { events.append(status(text)); }
    void showMessage(const QString &prompt, const QString &title) override
    {
        events.append(box(title, prompt));
    }
    void showMessage(
        const QString &prompt, const QString &title, const QString &detailedText) override
    {
        showMessage(prompt, title);
        if (!detailedText.isEmpty())
            events.append(QStringLiteral("details: ") + detailedText);
    }
    void setUndoEnabled(bool enabled) override { events.append(undo(enabled)); }
    // Progress is kept apart: whether it shows depends on how fast the machine is.
    void showProgress(int done, int total) override
    {
        if (onProgress)
            onProgress();
        progress.append({ done, total });
    }

    QStringList takeEvents() { return std::exchange(events, {}); }

    QStringList events;
    QList<std::pair<int, int>> progress; // done, total
    std::function<void()> onProgress; // runs as progress shows: a test fails there
};
