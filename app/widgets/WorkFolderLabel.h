#pragma once

#include "settings/CaptionHolder.h"

#include <QLabel>

// The work-folder label: its caption is where the work folder lives while the program runs, and
// the chooser reads and writes it through CaptionHolder. It shows the path on two lines, with
// the middle left out when the whole does not fit; the caption, the tooltip and the accessible
// description always hold the whole path.
class WorkFolderLabel final : public QLabel, public CaptionHolder {
    Q_OBJECT

public:
    explicit WorkFolderLabel(QWidget *parent = nullptr);

    QString caption() const override { return text(); }
    void setCaption(const QString &caption) override;

    // The lines as drawn.
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
