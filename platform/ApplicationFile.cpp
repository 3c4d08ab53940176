#include "platform/ApplicationFile.h"

#include <QCoreApplication>
#include <QDir>

QString applicationFile()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
}
