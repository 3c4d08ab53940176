#pragma once

#include <QString>

// True when name can only name an entry of the folder it is joined to: not empty, not "." or
// "..", no separator or NUL (and on Windows none of the characters names cannot hold), and its
// text survives the round trip through the file-name encoding unchanged.
bool isPlainFileName(const QString &name);

// True when the file list shows a file of this name: on POSIX a leading "." hides a file; on
// Windows hidden is an attribute, so every name is shown there.
bool isShownFileName(const QString &name);
