#pragma once

#include <QList>
#include <QObject>

class QRadioButton;

// A click on what an option button shows, its circle and its caption, acts on that button, also
// where the place of a button made after it (and so lying on top) covers them: the button on top
// takes no clicks where the one under it draws, and the click falls through to that one. Each
// button's own circle and caption stay its own.
class OptionHitAreas final : public QObject {
public:
    // group: option buttons of one frame, in any order; the helper lives as long as parent.
    OptionHitAreas(const QList<QRadioButton *> &group, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateMasks();

    QList<QRadioButton *> m_group;
};
