#include "app/widgets/Spinner.h"

#include "app/widgets/SpokenNotice.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSpinBox>
#include <QStylePainter>
#include <QToolButton>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr double kMetresPerInch = 0.0254;

// Drawn over the arrows while the spinner has the focus; clicks pass through it.
class FocusRing final : public QWidget {
public:
    explicit FocusRing(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        constexpr int kWidth = 2;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), kWidth));
        painter.drawRect(
            QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
    }
};

} // namespace

// One arrow of the pair, drawn by the style as its half of a spin box's arrows, so that the pair
// looks as the style's own spin box does.
class SpinArrow final : public QToolButton {
public:
    SpinArrow(QStyle::SubControl part, QWidget *parent)
        : QToolButton(parent)
        , m_part(part)
    {
        setArrowType(part == QStyle::SC_SpinBoxUp ? Qt::UpArrow : Qt::DownArrow);
    }

    // The style's spin-box option for the pair's place, in the spinner's coordinates, at the
    // window's scale. Styles size their arrows by the resolution of the option's font: at a
    // resolution scaled by the window's factor they draw the arrows of that scale.
    static QStyleOptionSpinBox pairOption(const QWidget &spinner, const QRect &pair, double scale)
    {
        QStyleOptionSpinBox option;
        option.initFrom(&spinner);
        QImage resolution(1, 1, QImage::Format_ARGB32_Premultiplied);
        const double dotsPerMetre = scale * spinner.logicalDpiY() / kMetresPerInch;
        resolution.setDotsPerMeterX(int(std::lround(dotsPerMetre)));
        resolution.setDotsPerMeterY(int(std::lround(dotsPerMetre)));
        option.fontMetrics = QFontMetrics(spinner.font(), &resolution);
        option.rect = pair;
        option.frame = false;
        option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        return option;
    }

    void setPair(const QRect &pair, double scale)
    {
        m_pair = pair;
        m_scale = scale;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionSpinBox option
            = pairOption(*parentWidget(), m_pair.translated(-pos()), m_scale);
        option.subControls = m_part;
        option.state.setFlag(QStyle::State_MouseOver, underMouse());
        if (isDown()) {
            option.activeSubControls = m_part;
            option.state |= QStyle::State_Sunken;
        }
        painter.drawComplexControl(QStyle::CC_SpinBox, option);
    }

private:
    QStyle::SubControl m_part;
    QRect m_pair;
    double m_scale = 1;
};

Spinner::Spinner(QWidget *parent)
    : QWidget(parent)
    , m_up(new SpinArrow(QStyle::SC_SpinBoxUp, this))
    , m_down(new SpinArrow(QStyle::SC_SpinBoxDown, this))
    , m_focusRing(new FocusRing(this))
    , m_notice(new SpokenNotice(this))
{
    setFocusPolicy(Qt::StrongFocus);
    for (QToolButton *button : { m_up, m_down }) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
    }
    m_up->setAccessibleName(u"増やす"_s);
    m_down->setAccessibleName(u"減らす"_s);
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
    placeArrows();
}

void Spinner::setScale(double factor)
{
    m_scale = factor;
    placeArrows();
    update();
}

QRect Spinner::arrowArea() const
{
    QRect area = rect();
    if (m_buddy && m_buddy->parentWidget() == parentWidget()
        && m_buddy->geometry().intersects(geometry()) && m_buddy->x() < x()) {
        // One pixel apart, so that no screen pixel is shared at a fractional scale.
        area.setLeft(std::min(m_buddy->geometry().right() + 2 - x(), width() - 1));
    }
    return area;
}

void Spinner::placeArrows()
{
    const QRect area = arrowArea();
    // Each arrow where the style puts it in a spin box of the pair's size, kept within the pair's
    // place; asked at the origin, as some styles leave the rectangle's position out.
    const QStyleOptionSpinBox option
        = SpinArrow::pairOption(*this, QRect(QPoint(), area.size()), m_scale);
    for (auto [arrow, part] :
        { std::pair(m_up, QStyle::SC_SpinBoxUp), std::pair(m_down, QStyle::SC_SpinBoxDown) }) {
        arrow->setPair(area, m_scale);
        arrow->setGeometry(style()
                               ->subControlRect(QStyle::CC_SpinBox, &option, part, this)
                               .translated(area.topLeft())
            & area);
    }
    m_focusRing->setGeometry(area);
    m_focusRing->raise();
    // Clicks on the uncovered strip go to the buddy below.
    if (area == rect())
        clearMask();
    else
        setMask(area);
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
    stepTo(start + qint64(steps) * m_step);
}

void Spinner::stepTo(qint64 value)
{
    m_value = int(std::clamp<qint64>(value, m_minimum, m_maximum));
    if (m_syncBuddy && m_buddy && !m_buddyProperty.isEmpty())
        m_buddy->setProperty(m_buddyProperty.constData(), QString::number(m_value));
    QAccessibleValueChangeEvent changed(this, m_value);
    QAccessible::updateAccessibility(&changed);
    // A screen reader speaks a value change only of the control with the focus, which is mostly
    // the buddy.
    if (!hasFocus())
        m_notice->say(QString::number(m_value));
}

int Spinner::value() const
{
    return int(std::clamp<qint64>(startValue(), m_minimum, m_maximum));
}

bool Spinner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_buddy && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeArrows();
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
    placeArrows();
}

void Spinner::focusInEvent(QFocusEvent *event)
{
    m_focusRing->show();
    QWidget::focusInEvent(event);
}

void Spinner::focusOutEvent(QFocusEvent *event)
{
    m_focusRing->hide();
    QWidget::focusOutEvent(event);
}
