#include "app/widgets/StatusLine.h"

#include <QAccessible>

void StatusLine::announce(const QString &text)
{
    setText(text);
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}
