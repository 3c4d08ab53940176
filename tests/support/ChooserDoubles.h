#pragma once

#include "settings/CaptionHolder.h"
#include "settings/MessageSink.h"

#include <QStringList>

// A caption holder in place of the window's work-folder label.
class PlainCaption final : public CaptionHolder {
public:
    QString caption() const override { return text; }
    void setCaption(const QString &caption) override { text = caption; }
    QString text;
};

// Records every message box of the chooser as "<title>: <prompt>".
class RecordingMessages final : public MessageSink {
public:
    void showMessage(const QString &prompt, const QString &title) override
    {
        boxes.append(title + QStringLiteral(": ") + prompt);
    }
    QStringList boxes;
};
