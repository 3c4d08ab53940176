#include "platform/FileSystemQueries.h"

#include <QDir>
#include <QFileInfo>

// Qt checks the folder's access control list only while this counter is above zero; otherwise
// it looks at the read-only attribute alone, which Windows ignores on folders.
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;

bool folderWritable(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    ++qt_ntfs_permission_lookup;
    const QFileInfo info(folder);
    const bool writable = info.isDir() && info.isWritable();
    --qt_ntfs_permission_lookup;
    return writable;
}

QString userHomeFolder()
{
    // Qt takes the profile folder from USERPROFILE and the like, and the root folder without
    // them: that is no home.
    const QString home = QDir::homePath();
    return home != QDir::rootPath() && folderExists(home) ? QDir::toNativeSeparators(home)
                                                          : QString();
}
