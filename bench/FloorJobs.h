#pragma once

#include "bench/BareFolder.h"

#include <functional>
#include <string>
#include <string_view>

// The floor's jobs, what a minimal program does for the same result: list the folder into one
// block of bytes with offsets, then build each new name in one buffer and rename the file to it
// by name relative to the open folder with renameat2(RENAME_NOREPLACE).
namespace FloorJobs {

// Writes into name (emptied first) the new name of the file named oldName.
using NameMaker = std::function<void(std::string_view oldName, std::string &name)>;

// The new names of a replace of each name's first count bytes, the same in every sample name,
// by replacement (in the file-name encoding): the replacement joined to the rest of the name.
NameMaker replacingFront(std::string replacement, size_t count);

// The new names of a delete of each name's first count bytes wherever they occur in it.
NameMaker deletingFront(size_t count);

// The order the floor renames in: as readdir gives the names, or the run's list order (byte
// order, for the sample names share one letter case). Large folders are hash trees on many file
// systems, where the order alone changes what the renames cost the kernel.
enum class Order { Readdir, List };

// Whether each rename is preceded by a status call on the file's present name (statx for the
// inode number and birth time), as the undo makes sure of each file before renaming it.
enum class StatusCall { None, BeforeEachRename };

// Lists the open folder dir and renames each file to its new name, in order; returns the listed
// names, in that order. Stops at the first failure, which the case's check then finds.
BareFolder::PackedNames rename(
    int dir, const NameMaker &newName, Order order, StatusCall statusCall = StatusCall::None);

// The floor of an undo: for each name the run listed, in its order, the same status call as the
// undo makes on the new name, then the rename back.
void undo(int dir, const BareFolder::PackedNames &listed, const NameMaker &newName);

} // namespace FloorJobs
