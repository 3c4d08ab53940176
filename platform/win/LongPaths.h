#pragma once

#include <QString>

// The extended-length form of an absolute path: \\?\C:\... for a drive, \\?\UNC\server\share\...
// for a share. The wide file calls take it past MAX_PATH (260) whatever the system's long-path
// setting, and take its components literally, so "." and ".." are resolved and "/" turned into
// "\" first. A path in that form already (or a device path, \\.\...) is kept as it is; a relative
// one (no drive, or a drive without its root) gives an empty string, which names no file.
QString extendedLengthPath(const QString &path);

// The text of path for the wide calls, as long as path lives.
inline const wchar_t *wide(const QString &path)
{
    return reinterpret_cast<const wchar_t *>(path.utf16());
}
