#pragma once

#include "bench/BenchCase.h"

#include <vector>

// The job of addNameFront done by other batch renamers where they are installed: the Perl rename
// tool (file-rename, Debian package rename) fed the folder's names on its input, and mmv given
// the pattern. Each is a whole process, timed against the same floor; a tool that is not
// installed is said to be skipped and gives no case.
std::vector<BenchCase> otherToolCases(const BenchCase &addNameFront);
