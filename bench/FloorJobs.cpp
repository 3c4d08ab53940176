#include "bench/FloorJobs.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

namespace {

bool statusOf(int dir, const char *name)
{
    struct statx status;
    return statx(dir, name, AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &status) == 0;
}

bool renameOne(int dir, const char *from, const char *to)
{
    return renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0;
}

} // namespace

namespace FloorJobs {

NameMaker replacingFront(std::string replacement, size_t count)
{
    return [replacement = std::move(replacement), count](std::string_view oldName,
               std::string &name) { name.append(replacement).append(oldName.substr(count)); };
}

NameMaker deletingFront(size_t count)
{
    return [count](std::string_view oldName, std::string &name) {
        const std::string_view deletion = oldName.substr(0, count);
        for (size_t pos = 0; pos < oldName.size();) {
            if (oldName.compare(pos, deletion.size(), deletion) == 0) {
                pos += deletion.size();
            } else {
                name += oldName[pos];
                ++pos;
            }
        }
    };
}

BareFolder::PackedNames rename(
    int dir, const NameMaker &newName, Order order, StatusCall statusCall)
{
    BareFolder::PackedNames listed = BareFolder::readPackedNames(dir);
    if (order == Order::List)
        listed.sort();
    std::string name;
    for (size_t i = 0; i < listed.size(); ++i) {
        name.clear();
        newName(listed.view(i), name);
        if (statusCall == StatusCall::BeforeEachRename && !statusOf(dir, listed[i]))
            break;
        if (!renameOne(dir, listed[i], name.c_str()))
            break;
    }
    return listed;
}

void undo(int dir, const BareFolder::PackedNames &listed, const NameMaker &newName)
{
    std::string name;
    for (size_t i = 0; i < listed.size(); ++i) {
        name.clear();
        newName(listed.view(i), name);
        if (!statusOf(dir, name.c_str()) || !renameOne(dir, name.c_str(), listed[i]))
            break;
    }
}

} // namespace FloorJobs
