#include "platform/ApplicationFolder.h"

#include <QCoreApplication>
#include <QDir>

QString applicationFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}
