#pragma once

#include "settings/CaptionHolder.h"

#include <QString>

// A caption holder in place of the window's work-folder label.
class PlainCaption final : public CaptionHolder {
public:
    QString caption() const override { return text; }
    void setCaption(const QString &caption) override { text = caption; }
    QString text;
};
