#include "app/widgets/SharedAccessKeys.h"

#include <QAbstractButton>
#include <QShortcutEvent>
#include <QWidget>

SharedAccessKeys::SharedAccessKeys(QWidget &window)
    : QObject(&window)
    , m_window(window)
{
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        button->installEventFilter(this);
}

bool SharedAccessKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends a key that several buttons share to one of them, marked as ambiguous.
    if (event->type() != QEvent::Shortcut
        || !static_cast<const QShortcutEvent &>(*event).isAmbiguous())
        return QObject::eventFilter(watched, event);
    const QKeySequence key = static_cast<const QShortcutEvent &>(*event).key();
    const auto sharesKey = [&](const QWidget *widget) {
        const auto *button = qobject_cast<const QAbstractButton *>(widget);
        return button && button->shortcut() == key && button->isEnabled()
            && button->isVisibleTo(&m_window) && button->focusPolicy() != Qt::NoFocus;
    };
    QWidget *start = m_window.focusWidget() ? m_window.focusWidget() : &m_window;
    QWidget *widget = start;
    do {
        widget = widget->nextInFocusChain();
        if (sharesKey(widget)) {
            widget->setFocus(Qt::ShortcutFocusReason);
            // The focus shows, as after any key that moves it.
            m_window.setAttribute(Qt::WA_KeyboardFocusChange);
            return true;
        }
    } while (widget != start);
    return QObject::eventFilter(watched, event);
}
