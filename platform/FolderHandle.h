#pragma once

#include "platform/FileIdentity.h"
#include "platform/FileNameLimit.h"
#include "platform/FileNamePool.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// One folder, opened once: everything done through the handle (listing, renames, identities)
// happens in that folder even when another process renames it, or puts another folder or a link
// under its path, while the handle is open. On Windows the folder cannot be deleted or renamed
// while the handle is open, which keeps its path naming it. Closed when destroyed.
class FolderHandle {
public:
    // Opens the folder at path (a link to a folder counts). Throws OperationError with the
    // system's reason (not the path) when it cannot be opened.
    explicit FolderHandle(const QString &path);
    ~FolderHandle();
    FolderHandle(const FolderHandle &) = delete;
    FolderHandle &operator=(const FolderHandle &) = delete;

    // The path the folder was opened by, ending in the separator: for messages, and on Windows
    // for the calls that take a path.
    const QString &path() const { return m_path; }
    // Which folder it is, as its device and file number (POSIX) or volume and file ID (Windows).
    const FileId &identity() const { return m_identity; }
    // The file descriptor (POSIX) or HANDLE (Windows).
    qintptr native() const { return m_native; }

private:
    QString m_path;
    qintptr m_native;
    FileId m_identity;
};

// What one read of a folder found: its plain files' names as the system gave them, and which
// file each is (birth times only where the listing gives them: Windows).
struct PlainFiles {
    FileNamePool names;
    FileIdentities identities; // name i's file at index i
    // Plain files left out because their names are not valid in the file-name encoding.
    int unshown = 0;
};

// Lists, through its open handle, the plain, visible files of a folder (no folders, hidden or
// special files, no name that does not survive the round trip through the file-name encoding, and
// none that the system's renames refuse, so that every listed name is a plain file name), ordered
// by name without regard to letter case, ties broken by the exact name. Throws OperationError on
// failure.
PlainFiles listPlainFiles(const FolderHandle &folder);

// Whether one listing gives every file's birth time with its identity (Windows), so that asking
// the folder's listing is cheaper than a status call per file.
#ifdef Q_OS_WIN
inline constexpr bool kListingGivesBirthTimes = true;
#else
inline constexpr bool kListingGivesBirthTimes = false;
#endif

// The longest name that the file system of the open folder holds, and its units; no limit where
// the system names none.
FileNameLimit fileNameLimit(const FolderHandle &folder);

// Writes the open folder's entries, as its renames left them, to disk and returns once they are
// there. Throws OperationError with the system's reason when it cannot.
void syncFolderEntries(const FolderHandle &folder);

// Which file the entry name of the open folder is now, as the file system reports it with one
// status call: on POSIX its inode number and, where the file system keeps one, its birth time. A
// link is not followed. Nothing when there is no such entry; throws OperationError with the
// system's reason when the file system cannot say.
std::optional<FileId> currentFileIdentity(const FolderHandle &folder, NativeFileName name);
