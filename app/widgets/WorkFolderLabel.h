#pragma once

#include "settings/CaptionHolder.h"

#include <QLabel>

class QAction;

// The work-folder label: its caption is where the work folder lives while the program runs, and
// the chooser reads and writes it through CaptionHolder. It shows the path on two lines, with
// the middle left out when the whole does not fit; the caption, the tooltip and the accessible
// description always hold the whole path. The mouse selects in the path as drawn (a double click
// all of it) and its menu copies the selection; a selection across the "…" takes the middle that
// it stands for. The label takes no focus, so the tab order stays as it is.
class WorkFolderLabel final : public QLabel, public CaptionHolder {
    Q_OBJECT

public:
    explicit WorkFolderLabel(QWidget *parent = nullptr);

    QString caption() const override { return text(); }
    void setCaption(const QString &caption) override;

    // The lines as drawn.
    QStringList shownLines() const;
    // The part of the path that the mouse has selected.
    QString selectedPath() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // The index in the path of the place nearest to point in the lines as drawn.
    qsizetype pathIndexAt(const QPointF &point) const;
    void select(qsizetype anchor, qsizetype end);

    QAction *m_copy;
    qsizetype m_anchor = 0;
    qsizetype m_end = 0;
};
