#pragma once

#include <QChar>

// The separator that ends the work folder and joins it to a file name.
#ifdef Q_OS_WIN
inline constexpr QChar kPathSeparator = u'\\';
#else
inline constexpr QChar kPathSeparator = u'/';
#endif
