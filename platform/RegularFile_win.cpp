#include "platform/RegularFile.h"

#include "platform/OperationError.h"
#include "platform/PlatformMessages.h"

#include <QDir>

#include <windows.h>

using namespace Qt::StringLiterals;

namespace {

OperationError fileError(const QString &path, const QString &reason)
{
    return OperationError(u"%1: %2"_s.arg(path, reason));
}

} // namespace

QByteArray readRegularFile(const QString &path, qsizetype maxBytes)
{
    const QString native = QDir::toNativeSeparators(path);
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(native.utf16()), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw fileError(path, qt_error_string(int(GetLastError())));
    struct Closer {
        HANDLE file;
        ~Closer() { CloseHandle(file); }
    } closer { file };

    // A disk file that is not a folder; pipes and devices report another type.
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info)
        || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        throw fileError(path, PlatformMessages::kNotARegularFile);
    const quint64 size = (quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > quint64(maxBytes))
        throw fileError(path, PlatformMessages::kFileTooLarge);

    // One byte more than allowed is asked for, so a file that grew since the check is caught too.
    QByteArray bytes(maxBytes + 1, Qt::Uninitialized);
    qsizetype total = 0;
    while (total < bytes.size()) {
        DWORD got = 0;
        if (!ReadFile(file, bytes.data() + total, DWORD(bytes.size() - total), &got, nullptr))
            throw fileError(path, qt_error_string(int(GetLastError())));
        if (got == 0)
            break;
        total += got;
    }
    if (total > maxBytes)
        throw fileError(path, PlatformMessages::kFileTooLarge);
    bytes.truncate(total);
    return bytes;
}
