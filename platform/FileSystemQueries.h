#pragma once

#include <QString>

// True when path names an existing folder (a link to one counts). Any failure to look, such as
// a path the system refuses or an empty path, counts as no folder.
bool folderExists(const QString &path);

// True when the user running the program may create files in folder: on POSIX as the
// permissions say, on Windows by creating a file there, which is removed at once. A folder that
// cannot be looked at counts as not writable.
bool folderWritable(const QString &folder);

// True when both paths name the same existing file or folder, however they are spelt: through
// links, with other separators or a trailing one, or in another letter case where the file
// system ignores case. A missing path is the same as nothing.
bool sameExistingPath(const QString &first, const QString &second);

// The program file that is running, as a full path with the platform's separators.
QString applicationFile();
