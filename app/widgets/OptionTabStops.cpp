#include "app/widgets/OptionTabStops.h"

#include <QEvent>
#include <QRadioButton>

#include <algorithm>

OptionTabStops::OptionTabStops(const QList<QRadioButton *> &group, QObject *parent)
    : QObject(parent)
    , m_group(group)
{
    for (QRadioButton *option : m_group) {
        connect(option, &QAbstractButton::toggled, this, &OptionTabStops::moveTabStop);
        option->installEventFilter(this);
    }
    moveTabStop();
}

// Qt makes the button that gains the focus the group's tab stop; once the focus has left it,
// the stop goes back to the selected button.
bool OptionTabStops::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        moveTabStop();
    return QObject::eventFilter(watched, event);
}

void OptionTabStops::moveTabStop()
{
    // A group with nothing selected keeps every button a stop, so that the keyboard reaches it.
    const bool anySelected = std::any_of(m_group.begin(), m_group.end(),
        [](const QRadioButton *option) { return option->isChecked(); });
    for (QRadioButton *option : m_group) {
        const Qt::FocusPolicy policy = option->focusPolicy();
        option->setFocusPolicy(option->isChecked() || !anySelected
                ? Qt::FocusPolicy(policy | Qt::TabFocus)
                : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}
