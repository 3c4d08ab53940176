#pragma once

#include <QString>

// True when name can only name an entry of the folder it is joined to: not empty, not "." or
// "..", no separator or NUL (and on Windows none of the characters names cannot hold), and its
// text survives the round trip through the file-name encoding unchanged.
bool isPlainFileName(const QString &name);
