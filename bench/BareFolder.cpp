#include "bench/BareFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Grows block to hold at least needed items; aborts without the memory, as the benchmark
// cannot go on.
template <typename Item> void grow(Item *&block, size_t &capacity, size_t needed)
{
    if (needed <= capacity)
        return;
    const size_t grown = std::max(needed, capacity < 4096 ? 4096 : capacity * 2);
    void *moved = std::realloc(block, grown * sizeof(Item));
    if (!moved)
        std::abort();
    block = static_cast<Item *>(moved);
    capacity = grown;
}

} // namespace

namespace BareFolder {

PackedNames::PackedNames(PackedNames &&other) noexcept
{
    *this = std::move(other);
}

PackedNames &PackedNames::operator=(PackedNames &&other) noexcept
{
    std::swap(m_bytes, other.m_bytes);
    std::swap(m_used, other.m_used);
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_offsets, other.m_offsets);
    std::swap(m_count, other.m_count);
    std::swap(m_slots, other.m_slots);
    return *this;
}

PackedNames::~PackedNames()
{
    std::free(m_bytes);
    std::free(m_offsets);
}

void PackedNames::add(std::string_view name)
{
    grow(m_bytes, m_capacity, m_used + name.size() + 1);
    grow(m_offsets, m_slots, m_count + 1);
    m_offsets[m_count++] = uint32_t(m_used);
    std::memcpy(m_bytes + m_used, name.data(), name.size());
    m_used += name.size();
    m_bytes[m_used++] = '\0';
}

std::string_view PackedNames::view(size_t i) const
{
    return m_bytes + m_offsets[i];
}

void PackedNames::sort()
{
    // The offsets alone move.
    std::sort(m_offsets, m_offsets + m_count,
        [this](uint32_t a, uint32_t b) { return std::strcmp(m_bytes + a, m_bytes + b) < 0; });
}

bool createFile(const std::string &folder, const std::string &name)
{
    const int fd = open((folder + '/' + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    const bool written = write(fd, name.data(), name.size()) == static_cast<ssize_t>(name.size());
    return close(fd) == 0 && written;
}

bool createFiles(const std::string &folder, const std::vector<std::string> &names)
{
    return std::all_of(names.begin(), names.end(),
        [&](const std::string &name) { return createFile(folder, name); });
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

PackedNames readPackedNames(int dir)
{
    PackedNames names;
    // The stream takes its own handle, so that dir stays open for the renames.
    const int copy = dup(dir);
    DIR *stream = copy < 0 ? nullptr : fdopendir(copy);
    if (!stream) {
        if (copy >= 0)
            close(copy);
        return names;
    }
    rewinddir(stream);
    while (const dirent *entry = readdir(stream)) {
        if (entry->d_name[0] != '.' && entry->d_type == DT_REG)
            names.add(entry->d_name);
    }
    closedir(stream);
    return names;
}

int openFolder(const std::string &folder)
{
    return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

} // namespace BareFolder
