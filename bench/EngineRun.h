#pragma once

#include "bench/DiscardingRunView.h"
#include "platform/FolderFileList.h"
#include "platform/NoReplaceRename.h"
#include "rename/BatchRun.h"

// The engine as the window drives it, without the window: the real file list, the no-replace
// rename and the batch run, kept together so that an undo can follow a run.
struct EngineRun {
    FolderFileList files;
    NoReplaceRename renamer;
    DiscardingRunView view;
    BatchRun run { files, renamer, view };
};
