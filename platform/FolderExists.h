#pragma once

#include <QString>

// True when path names an existing folder (a link to one counts). Any failure to look, such as
// a path the system refuses or an empty path, counts as no folder.
bool folderExists(const QString &path);
