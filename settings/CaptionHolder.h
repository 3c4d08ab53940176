#pragma once

#include <QString>

// Any object with a text caption that clsSetfolder can bind to: the window's work-folder label
// implements it, tests use a plain holder.
class CaptionHolder {
public:
    virtual ~CaptionHolder() = default;

    virtual QString caption() const = 0;
    virtual void setCaption(const QString &text) = 0;
};
