#include "platform/FileSystemQueries.h"

#include <QDir>

#include <windows.h>

using namespace Qt::StringLiterals;

bool folderWritable(const QString &folder)
{
    if (!folderExists(folder))
        return false;
    // Access control lists, virtualised folders and Wine make the rights a poor guide: only
    // creating a file tells. The file is hidden and goes when its handle is closed.
    const QString probe = QDir::toNativeSeparators(
        QDir(folder).filePath(u".kestrin-write-test-%1"_s.arg(GetCurrentProcessId())));
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(probe.utf16()),
        GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}
