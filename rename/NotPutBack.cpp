#include "rename/NotPutBack.h"

#include "rename/RunMessages.h"

using namespace Qt::StringLiterals;

FileListMessage withNotPutBack(const QString &message, const QList<NotPutBack> &notPutBack)
{
    if (notPutBack.isEmpty())
        return { message, {} };
    QString list = RunMessages::kNotPutBackHeader;
    QString shown;
    for (qsizetype i = 0; i < notPutBack.size(); ++i) {
        if (i == kFilesShownInBox)
            shown = list;
        const NotPutBack &file = notPutBack.at(i);
        list += u"\n%1 → %2（%3）"_s.arg(file.currentName, file.originalName, file.reason);
    }
    if (shown.isEmpty())
        return { message + u"\n\n"_s + list, {} };
    const qsizetype more = notPutBack.size() - kFilesShownInBox;
    return { message + u"\n\n"_s + shown + u"\n"_s + RunMessages::kMoreFiles.arg(more), list };
}
