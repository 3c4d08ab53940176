#include "app/WorkFolderLabel.h"

WorkFolderLabel::WorkFolderLabel(QWidget *parent)
    : QLabel(parent)
{
    // A folder name is never markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void WorkFolderLabel::setCaption(const QString &caption)
{
    setText(caption);
    setToolTip(caption);
}
