#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Plain POSIX file work for the benchmark: making the files of a case and the bare baseline.
// A folder here is a path in the file-name encoding, without a trailing separator.
namespace BareFolder {

// Names kept as a minimal program keeps a listing: one block of bytes, each name ending in a
// NUL, found by its offset. Both grow with realloc, which moves a large block by remapping its
// pages rather than copying it, so growing does not double the peak.
class PackedNames {
public:
    PackedNames() = default;
    PackedNames(PackedNames &&other) noexcept;
    PackedNames &operator=(PackedNames &&other) noexcept;
    ~PackedNames();

    void add(std::string_view name);
    size_t size() const { return m_count; }
    const char *operator[](size_t i) const { return m_bytes + m_offsets[i]; }
    std::string_view view(size_t i) const;
    // Puts the names in byte order, as a run's list is for names of one letter case.
    void sort();

private:
    char *m_bytes = nullptr;
    size_t m_used = 0;
    size_t m_capacity = 0;
    uint32_t *m_offsets = nullptr;
    size_t m_count = 0;
    size_t m_slots = 0;
};

// Creates the named file in folder, holding its own name; false when it cannot.
bool createFile(const std::string &folder, const std::string &name);
// Creates every named file in folder, each holding its own name; false on the first failure.
bool createFiles(const std::string &folder, const std::vector<std::string> &names);

// The names of the regular, visible files of folder as readdir gives them, unsorted; for the
// checks, which are not timed.
std::vector<std::string> readNames(const std::string &folder);

// The same names packed, as the baseline lists the folder; reading from the open folder dir.
PackedNames readPackedNames(int dir);

// The folder opened for the calls relative to it, or -1.
int openFolder(const std::string &folder);

} // namespace BareFolder
