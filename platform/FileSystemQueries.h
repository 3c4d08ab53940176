#pragma once

#include "platform/FileIdentity.h"

#include <QString>

#include <optional>

// True when path names an existing folder (a link to one counts). Any failure to look, such as
// a path the system refuses or an empty path, counts as no folder.
bool folderExists(const QString &path);

// True when the user running the program may create files in folder: on POSIX as the
// permissions say, on Windows by creating a file there, which is removed at once. A folder that
// cannot be looked at counts as not writable.
bool folderWritable(const QString &folder);

// Which file or folder path names, a link followed, as FolderHandle::identity gives an open
// folder's: its device and inode number (POSIX) or volume serial number and file ID (Windows),
// with no birth time. Nothing where it cannot be looked at, such as a missing or empty path.
std::optional<FileId> pathIdentity(const QString &path);

// True when both paths name the same existing file or folder by its identity, whatever reaches
// it: a link, a bind mount, a second drive letter, another spelling or letter case. A missing
// path is the same as nothing.
bool sameFileOrFolder(const QString &first, const QString &second);

// The program file that is running, as a full path with the platform's separators.
QString applicationFile();
