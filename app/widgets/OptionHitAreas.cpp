#include "app/widgets/OptionHitAreas.h"

#include <QEvent>
#include <QRadioButton>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// What the button draws, in its own coordinates: the style's clickable circle and caption.
QRect shownPart(const QRadioButton &option)
{
    QStyleOptionButton style;
    style.initFrom(&option);
    style.text = option.text();
    style.icon = option.icon();
    style.iconSize = option.iconSize();
    return option.style()->subElementRect(QStyle::SE_RadioButtonClickRect, &style, &option);
}

// Whether upper lies over lower: siblings stack in the order of their parent's children.
bool liesOver(const QWidget &upper, const QWidget &lower)
{
    const QObjectList &siblings = upper.parentWidget()->children();
    return siblings.indexOf(&upper) > siblings.indexOf(&lower);
}

} // namespace

OptionHitAreas::OptionHitAreas(const QList<QRadioButton *> &group, QObject *parent)
    : QObject(parent)
    , m_group(group)
{
    for (QRadioButton *option : m_group)
        option->installEventFilter(this);
    updateMasks();
}

bool OptionHitAreas::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Polish:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        updateMasks();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void OptionHitAreas::updateMasks()
{
    for (QRadioButton *upper : m_group) {
        const QRegion whole(upper->rect());
        QRegion hits = whole;
        for (const QRadioButton *lower : m_group) {
            if (lower == upper || upper->parentWidget() != lower->parentWidget()
                || !liesOver(*upper, *lower))
                continue;
            const QRect below = shownPart(*lower).translated(lower->pos() - upper->pos());
            hits -= QRegion(below) - QRegion(shownPart(*upper));
        }
        // The mask clips the drawing too, which leaves out only places where the button draws
        // nothing.
        if (hits == whole)
            upper->clearMask();
        else
            upper->setMask(hits);
    }
}
