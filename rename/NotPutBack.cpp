#include "rename/NotPutBack.h"

#include "rename/RunMessages.h"

using namespace Qt::StringLiterals;

QString withNotPutBack(const QString &message, const QList<NotPutBack> &notPutBack)
{
    if (notPutBack.isEmpty())
        return message;
    QString text = message + u"\n\n"_s + RunMessages::kNotPutBackHeader;
    for (const NotPutBack &file : notPutBack)
        text += u"\n%1 → %2（%3）"_s.arg(file.currentName, file.originalName, file.reason);
    return text;
}
