#pragma once

#include "settings/CaptionHolder.h"

#include <QLabel>

// The work-folder label: its caption is where the work folder lives while the program runs, and
// the chooser reads and writes it through CaptionHolder. The full path also shows as a tooltip,
// for paths longer than the label.
class WorkFolderLabel final : public QLabel, public CaptionHolder {
    Q_OBJECT

public:
    explicit WorkFolderLabel(QWidget *parent = nullptr);

    QString caption() const override { return text(); }
    void setCaption(const QString &caption) override;
};
