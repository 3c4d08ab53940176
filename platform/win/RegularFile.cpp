#include "platform/RegularFile.h"

#include "platform/BoundedRead.h"
#include "platform/PlatformMessages.h"
#include "platform/win/LongPaths.h"

#include <QDir>

#include <windows.h>

QByteArray readRegularFile(const QString &path, qsizetype maxBytes)
{
    const QString native = extendedLengthPath(QDir::toNativeSeparators(path));
    const HANDLE file = CreateFileW(wide(native), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw regularFileError(path, qt_error_string(int(GetLastError())));
    struct Closer {
        HANDLE file;
        ~Closer() { CloseHandle(file); }
    } closer { file };

    // A disk file that is not a folder; pipes and devices report another type.
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info)
        || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        throw regularFileError(path, PlatformMessages::kNotARegularFile);
    const quint64 fileSize = (quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (fileSize > quint64(maxBytes))
        throw regularFileError(path, PlatformMessages::kFileTooLarge);

    return readAtMost(path, maxBytes, [&](char *buffer, qsizetype size) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, DWORD(size), &got, nullptr))
            throw regularFileError(path, qt_error_string(int(GetLastError())));
        return qsizetype(got);
    });
}
