#pragma once

#include <string>
#include <vector>

// Plain POSIX file work for the benchmark: making the files of a case and the bare baseline.
// A folder here is a path in the file-name encoding, without a trailing separator.
namespace BareFolder {

// Creates every named file in folder, each holding its own name; false on the first failure.
bool createFiles(const std::string &folder, const std::vector<std::string> &names);

// The names of the regular, visible files of folder as readdir gives them, unsorted.
std::vector<std::string> readNames(const std::string &folder);

// Whether each rename is preceded by a status call on its old name (statx for the inode number and
// birth time), as an undo that makes sure of each file before renaming it needs.
enum class StatusCall { None, BeforeEachRename };

// Renames old to new for each pair with renameat2(RENAME_NOREPLACE) relative to the folder's
// open handle, as the kernel's own floor; false on the first failure.
bool renameAll(const std::string &folder, const std::vector<std::string> &oldNames,
    const std::vector<std::string> &newNames, StatusCall statusCall = StatusCall::None);

} // namespace BareFolder
