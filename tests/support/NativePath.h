#pragma once

#include "platform/FileNames.h"

#include <QString>

// Test texts are written with "/" as the separator; this gives them the platform's one.
inline QString native(QString text)
{
    return text.replace(u'/', kPathSeparator);
}
