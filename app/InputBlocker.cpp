#include "app/InputBlocker.h"

#include <QCoreApplication>
#include <QEvent>

InputBlocker::InputBlocker()
{
    QCoreApplication::instance()->installEventFilter(this);
}

InputBlocker::~InputBlocker()
{
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(this);
}

void InputBlocker::setPaused(bool paused)
{
    if (paused)
        QCoreApplication::processEvents();
    m_paused = paused;
}

bool InputBlocker::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_paused && (event->isInputEvent() || event->type() == QEvent::InputMethod))
        return true;
    return QObject::eventFilter(watched, event);
}
