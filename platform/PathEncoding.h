#pragma once

#include <QString>

// True when the folder path names the folder it was read from: its text turns into the system's
// file-name form and back unchanged. A path that fails could name another folder, or none.
bool survivesFileNameEncoding(const QString &path);
