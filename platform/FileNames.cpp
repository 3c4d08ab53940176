#include "platform/FileNames.h"

#include "platform/PlatformMessages.h"

QString newNameRefusal(const QString &name)
{
    if (!isPlainFileName(name))
        return PlatformMessages::kNotAFileName.arg(name);
    if (!isShownFileName(name))
        return PlatformMessages::kHiddenName.arg(name);
    return QString();
}

bool isNewFileName(const QString &name)
{
    return isPlainFileName(name) && isShownFileName(name);
}
