#include "app/widgets/SpokenNotice.h"

#include <QAccessible>
#include <QWidget>

SpokenNotice::SpokenNotice(QWidget *source)
    : QObject(source)
{
}

QWidget *SpokenNotice::source() const
{
    return static_cast<QWidget *>(parent());
}

void SpokenNotice::say(const QString &text)
{
    m_text = text;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
