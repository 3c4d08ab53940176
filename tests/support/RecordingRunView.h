#pragma once

#include "rename/RunView.h"

#include <QStringList>

// A run view that records every output in the order the user would see it:
// "status: <text>", "box: <title>: <prompt>", "undo: on" or "undo: off".
class RecordingRunView final : public RunView {
public:
    void setStatus(const QString &text) override
    {
        events.append(QStringLiteral("status: ") + text);
    }
    void showMessage(const QString &prompt, const QString &title) override
    {
        events.append(QStringLiteral("box: ") + title + QStringLiteral(": ") + prompt);
    }
    void setUndoEnabled(bool enabled) override
    {
        events.append(enabled ? QStringLiteral("undo: on") : QStringLiteral("undo: off"));
    }

    QStringList takeEvents() { return std::exchange(events, {}); }

    QStringList events;
};
