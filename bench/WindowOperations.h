#pragma once

#include "bench/FloorJobs.h"
#include "rename/RunFields.h"

#include <vector>

// One operation the window bench clicks over the sample names, with the fields the window's
// controls are set to and the floor's new names for the same renames. Each renames every sample
// name to a name of its own, so that the undo after it puts every file back.
struct WindowOperation {
    const char *name; // its row in the table
    RunOperation operation;
    RunFields fields; // only its operation's fields are set
    FloorJobs::NameMaker newName;
};

// The add in front, the replace exactly and ignoring case, the range replace and the range
// delete, in that order.
const std::vector<WindowOperation> &windowOperations();
