#include "app/Spinner.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolButton>
#include <QVariant>

#include <algorithm>
#include <limits>

Spinner::Spinner(QWidget *parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    setFocusPolicy(Qt::StrongFocus);
    for (QToolButton *button : { m_up, m_down }) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void Spinner::setBuddy(QWidget *buddy)
{
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (m_buddy)
        m_buddy->installEventFilter(this);
}

qint64 Spinner::startValue() const
{
    if (m_buddy && !m_buddyProperty.isEmpty()) {
        bool isNumber = false;
        const qint64 shown = m_buddy->property(m_buddyProperty.constData())
                                 .toString()
                                 .trimmed()
                                 .toLongLong(&isNumber);
        if (isNumber)
            return shown;
    }
    return m_value;
}

void Spinner::stepBy(int steps)
{
    // The field may hold any 64-bit number: bounded to 32 bits first, the sum cannot overflow,
    // and a number beyond the range still steps to its nearest end.
    const qint64 start = std::clamp<qint64>(
        startValue(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    const qint64 wanted = start + qint64(steps) * m_step;
    m_value = int(std::clamp<qint64>(wanted, m_minimum, m_maximum));
    if (m_syncBuddy && m_buddy && !m_buddyProperty.isEmpty())
        m_buddy->setProperty(m_buddyProperty.constData(), QString::number(m_value));
}

bool Spinner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Spinner::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up)
        stepBy(1);
    else if (event->key() == Qt::Key_Down)
        stepBy(-1);
    else
        QWidget::keyPressEvent(event);
}

void Spinner::resizeEvent(QResizeEvent *)
{
    const int upperHeight = height() / 2;
    m_up->setGeometry(0, 0, width(), upperHeight);
    m_down->setGeometry(0, upperHeight, width(), height() - upperHeight);
}

// The buttons take no focus themselves, so the spinner shows its own focus as a frame around them.
void Spinner::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
