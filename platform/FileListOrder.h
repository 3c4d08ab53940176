#pragma once

#include "platform/FolderHandle.h"

// Orders the files of a read by name without regard to letter case, ties broken by the exact
// name, so that every read of the same folder gives the same order on every platform.
void sortFileNames(PlainFiles &read);
