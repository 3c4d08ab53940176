#pragma once

#include "platform/FileNamePool.h"

#include <QString>

// The state that every run shares, as the last run-button click left it. The tables hold names as
// the system gives them; a table's slots past its last name are empty.
struct RunState {
    QString strWorkpath; // the work folder, ending in the separator
    FileNamePool arrOldname; // name i: name of list file i before the run
    FileNamePool arrNewname; // name i: the new name the run built for file i
};
