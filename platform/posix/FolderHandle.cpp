#include "platform/FolderHandle.h"

#include "platform/FileNames.h"
#include "platform/OperationError.h"
#include "platform/PlatformMessages.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>

#include <sstream>
#include <string>
#include <string_view>
#endif

#include <algorithm>
#include <limits>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef __linux__
namespace {

// The magic numbers of the kernel's two NTFS drivers, ntfs3 and the older ntfs, which
// linux/magic.h does not give.
constexpr __fsword_t kNtfs3Magic = 0x7366746e;
constexpr __fsword_t kNtfsMagic = 0x5346544e;

// A field of /proc/self/mountinfo as text: space, tab, newline and backslash stand there as
// octal escapes.
std::string unescapedMountField(std::string_view field)
{
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        const std::string_view digits = field.substr(i + 1, 3);
        if (field[i] == '\\' && digits.size() == 3
            && digits.find_first_not_of("01234567") == std::string_view::npos) {
            text += char((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

// A mount as /proc/self/mountinfo gives it: its type ("fuse." and the driver's name for most
// FUSE drivers) and what it was mounted from (a block device or an image file for the file
// systems that hold volumes, else what its driver names).
struct Mount {
    std::string type;
    std::string source;
};

// The mount of device, or nothing known of it.
Mount mountOf(dev_t device)
{
    FILE *mounts = fopen("/proc/self/mountinfo", "re");
    if (!mounts)
        return {};
    const std::string wanted = std::to_string(major(device)) + ':' + std::to_string(minor(device));
    Mount mount;
    char *line = nullptr;
    size_t size = 0;
    while (getline(&line, &size, mounts) > 0) {
        // "id parent major:minor root point options [optional...] - type source super-options"
        std::istringstream fields(line);
        std::string id, parent, numbers, field;
        fields >> id >> parent >> numbers;
        if (numbers != wanted)
            continue;
        while (fields >> field && field != "-") { }
        std::string type;
        if (fields >> type >> field)
            mount = Mount { unescapedMountField(type), unescapedMountField(field) };
        break;
    }
    free(line);
    fclose(mounts);
    return mount;
}

// Whether a volume's first sector is the boot sector of exFAT, read from its device or image
// file where the user may read it.
bool holdsExfat(const std::string &source)
{
    if (source.empty() || source.front() != '/')
        return false;
    // Not blocking, so that a FIFO under the name cannot hold the run.
    const int fd = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status;
    char sector[512];
    const bool read = fstat(fd, &status) == 0
        && (S_ISBLK(status.st_mode) || S_ISREG(status.st_mode))
        && pread(fd, sector, sizeof sector, 0) == ssize_t(sizeof sector);
    ::close(fd);
    return read && std::memcmp(sector + 3, "EXFAT   ", 8) == 0;
}

// Narrows names to what the folder's file system holds. The kernel's NTFS, exFAT and FAT drivers
// say by their magic numbers that it keeps names as UTF-16, at most 255 units whatever count of
// bytes they report (FAT and exFAT their longest UTF-8, 1530 bytes). Through FUSE, ntfs-3g says
// so by answering for its NTFS attributes; exfat-fuse says nothing of itself, but the volume it
// mounts does; fusefat takes no name of more than 255 bytes, nor one beyond ASCII.
void narrowToFileSystem(FileNameLimit &names, int fd, dev_t device)
{
    struct statfs system;
    if (fstatfs(fd, &system) != 0)
        return;
    bool utf16 = false;
    switch (system.f_type) {
    case MSDOS_SUPER_MAGIC:
    case EXFAT_SUPER_MAGIC:
    case kNtfs3Magic:
    case kNtfsMagic:
        utf16 = true;
        break;
    case FUSE_SUPER_MAGIC: {
        char attributes[4];
        if (fgetxattr(fd, "system.ntfs_attrib", attributes, sizeof attributes) > 0) {
            utf16 = true;
            break;
        }
        const Mount mount = mountOf(device);
        utf16 = holdsExfat(mount.source);
        names.asciiOnly = mount.type == "fuse.fusefat";
        break;
    }
    default:
        break;
    }
    if (utf16) {
        names.length = std::min<qsizetype>(names.length, 255);
        names.countsUtf16Units = true;
    }
}

} // namespace
#endif

FolderHandle::FolderHandle(const QString &path)
    : m_path(withTrailingSeparator(path))
{
    if (path.isEmpty())
        throw OperationError(PlatformMessages::kNoWorkFolder);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw OperationError(qt_error_string(errno));
    struct stat status;
    if (fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        throw OperationError(qt_error_string(error));
    }
    m_native = fd;
    m_identity = FileId { quint64(status.st_dev), quint64(status.st_ino), 0 };
}

FolderHandle::~FolderHandle()
{
    ::close(int(m_native));
}

FileNameLimit fileNameLimit(const FolderHandle &folder)
{
    const int fd = int(folder.native());
    // The file system's own limit in bytes (f_namelen on Linux); -1 without errno is no limit.
    const long limit = fpathconf(fd, _PC_NAME_MAX);
    FileNameLimit names;
    if (limit > 0)
        names.length = qsizetype(limit);
#ifdef __linux__
    narrowToFileSystem(names, fd, dev_t(folder.identity().volume));
#endif
    return names;
}

void syncFolderEntries(const FolderHandle &folder)
{
    // The folder's own descriptor: its entries are its data (on ext4, the journal's commit that
    // holds the renames). Where the file system keeps nothing to write (tmpfs) it returns at once.
    if (fsync(int(folder.native())) != 0)
        throw OperationError(qt_error_string(errno));
}
