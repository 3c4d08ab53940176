#pragma once

#include <QString>

// True when the user running the program may create files in folder, as the system's
// permissions say (nothing is written to find out). A folder that cannot be looked at counts as
// not writable.
bool folderWritable(const QString &folder);
