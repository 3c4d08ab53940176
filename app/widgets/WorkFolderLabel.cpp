#include "app/widgets/WorkFolderLabel.h"

#include "app/widgets/TightLines.h"
#include "app/widgets/WorkFolderLines.h"

#include <QPainter>

WorkFolderLabel::WorkFolderLabel(QWidget *parent)
    : QLabel(parent)
{
    // A folder name is never markup.
    setTextFormat(Qt::PlainText);
}

void WorkFolderLabel::setCaption(const QString &caption)
{
    setText(caption);
    setToolTip(caption);
    setAccessibleDescription(caption);
}

QStringList WorkFolderLabel::shownLines() const
{
    return workFolderLines(text(), QFontMetricsF(font()), contentsRect().width());
}

void WorkFolderLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    drawTightLines(painter, font(), shownLines(), contentsRect());
}
