#include "bench/BareFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BareFolder {

bool createFiles(const std::string &folder, const std::vector<std::string> &names)
{
    for (const std::string &name : names) {
        const int fd = open((folder + '/' + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            return false;
        const bool written
            = write(fd, name.data(), name.size()) == static_cast<ssize_t>(name.size());
        if (close(fd) != 0 || !written)
            return false;
    }
    return true;
}

std::vector<std::string> readNames(const std::string &folder)
{
    std::vector<std::string> names;
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] != '.' && entry->d_type == DT_REG)
            names.emplace_back(entry->d_name);
    }
    closedir(dir);
    return names;
}

bool renameAll(const std::string &folder, const std::vector<std::string> &oldNames,
    const std::vector<std::string> &newNames, StatusCall statusCall)
{
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    bool ok = true;
    for (size_t i = 0; ok && i < oldNames.size(); ++i) {
        struct statx status;
        if (statusCall == StatusCall::BeforeEachRename)
            ok = statx(dir, oldNames[i].c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME,
                     &status)
                == 0;
        ok = ok
            && renameat2(dir, oldNames[i].c_str(), dir, newNames[i].c_str(), RENAME_NOREPLACE) == 0;
    }
    close(dir);
    return ok;
}

} // namespace BareFolder
