#include "platform/PathEncoding.h"

bool survivesFileNameEncoding(const QString &)
{
    // Windows names are UTF-16 and the wide calls take them as they are: every path survives.
    return true;
}
