#pragma once

#include <QString>

#include <string>
#include <vector>

// Times the program's real window, a child process of its own off screen, from the click on the
// add to its box and from the click on the undo to its box, against the floor's run and undo in
// a child alternating with it, over fresh folders of count camera names under base. Prints one
// row for the run and one for the undo at each size; false when a job failed.
bool runWindowBench(const std::vector<int> &sizes, int repeat, const std::string &base,
    const QString &benchProgram);
