#pragma once

#include "platform/FolderHandle.h"

// Orders file names without regard to letter case, ties broken by the exact name, so that
// every read of the same folder gives the same order on every platform.
void sortFileNames(QList<ListedFile> &files);
