#pragma once

#include <QList>
#include <QObject>

class QRadioButton;

// Tab and Shift+Tab enter a group of option buttons only at its selected button, wherever they
// come from, as on Windows: only that button is a tab stop. Qt makes every button of a group a tab
// stop until one of them has had the focus, and then the last one focused, selected or not.
class OptionTabStops final : public QObject {
public:
    // group: the exclusive option buttons of one frame; the helper lives as long as parent.
    OptionTabStops(const QList<QRadioButton *> &group, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveTabStop();

    QList<QRadioButton *> m_group;
};
