#pragma once

#include "platform/FileIdentity.h"

#include <QString>
#include <QtGlobal>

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
