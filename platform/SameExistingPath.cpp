#include "platform/SameExistingPath.h"

#include <QFileInfo>

bool sameExistingPath(const QString &first, const QString &second)
{
    const QFileInfo a(first);
    const QFileInfo b(second);
    // QFileInfo takes two missing paths for equal, hence the checks that both exist.
    return a.exists() && b.exists() && a == b;
}
