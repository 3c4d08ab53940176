#include "settings/basFileset.h"

#include "platform/FileNames.h"
#include "platform/FolderPicker.h"

namespace basFileset {

QString Browsefolder(FolderPicker &picker, const QString &start)
{
    QString path = picker.pickFolder(start);
    if (path.isEmpty())
        return path;
    Fixpath(path);
    return path;
}

void Fixpath(QString &path)
{
    // Only the space character counts as trimmable, not other white space; leading spaces do
    // not change which character ends the trimmed path. Where trailing spaces are part of the
    // folder's name, nothing is trimmed: "work " is another folder than "work".
    qsizetype end = path.size();
    while (!kTrailingSpacesBelongToName && end > 0 && path.at(end - 1) == u' ')
        --end;
    if (end > 0 && isPathSeparator(path.at(end - 1)))
        return;
    path.truncate(end);
    path += kPathSeparator;
}

} // namespace basFileset
