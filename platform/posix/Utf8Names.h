#pragma once

#include <QList>
#include <QStringView>

// Appends name to units as UTF-8 and its NUL, and returns whether the name holds no separator,
// NUL or lone surrogate: the one check of a name's units on POSIX. A lone surrogate has no UTF-8:
// from it on, Qt's encoder puts what it puts for one.
bool appendUtf8(QList<char> &units, QStringView name);
