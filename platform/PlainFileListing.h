#pragma once

#include "platform/FileIdentity.h"

#include <QList>
#include <QString>

class FolderHandle;

// A plain file of a folder as the list holds it: its name and which file it is.
struct ListedFile {
    QString name;
    FileId identity;
};

// Lists, through its open handle, the plain, visible files of a folder (no folders, hidden or
// special files, and no name that does not survive the round trip through the file-name encoding),
// ordered by name without regard to letter case, ties broken by the exact name. Throws
// OperationError on failure.
QList<ListedFile> listPlainFiles(const FolderHandle &folder);
