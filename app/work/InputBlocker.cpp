#include "app/work/InputBlocker.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

bool isUserInput(const QEvent &event)
{
    // Keys (the shortcut override asked before a shortcut too), mouse, wheel, touch, tablet,
    // native gestures and the context-menu request.
    if (event.isInputEvent())
        return true;
    switch (event.type()) {
    case QEvent::Shortcut: // an access key reaches its button as this, not as a key press
    case QEvent::InputMethod:
    case QEvent::Gesture:
    case QEvent::GestureOverride:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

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
    if (!m_paused && isUserInput(*event)) {
        // A shortcut override taken here keeps the key from being tried as a shortcut at all.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
