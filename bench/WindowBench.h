#pragma once

#include <QString>

#include <string>
#include <vector>

// Times the program's real window, a child process of its own off screen, from the click on each
// window operation to its box and from the click on the undo to its box, against the floor's run
// and undo and the engine's in children alternating with it, over fresh folders of count camera
// names under base. Only operations one of whose rows' names ("Window add", "Window add undo")
// contains filter. Prints one row for the run and one for the undo at each size; false when a job
// failed.
bool runWindowBench(const std::vector<int> &sizes, int repeat, const std::string &base,
    const std::string &filter, const QString &benchProgram);
