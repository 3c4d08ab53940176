#include "app/widgets/StatusLine.h"

#include "app/widgets/SpokenNotice.h"

#include <QAccessible>

StatusLine::StatusLine(const QString &text, QWidget *parent)
    : QLabel(text, parent)
    , m_notice(new SpokenNotice(this))
{
}

void StatusLine::announce(const QString &text)
{
    setText(text);
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    m_notice->say(text);
}
