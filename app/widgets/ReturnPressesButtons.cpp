#include "app/widgets/ReturnPressesButtons.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

bool isReturn(const QKeyEvent &key)
{
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

ReturnPressesButtons::ReturnPressesButtons(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool ReturnPressesButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress
        || !(qobject_cast<QPushButton *>(watched) || qobject_cast<QToolButton *>(watched)))
        return QObject::eventFilter(watched, event);
    auto *button = static_cast<QAbstractButton *>(watched);
    const auto &key = static_cast<const QKeyEvent &>(*event);
    if (!isReturn(key) || !button->hasFocus() || !button->isEnabled())
        return QObject::eventFilter(watched, event);
    if (!key.isAutoRepeat())
        button->click();
    return true;
}
