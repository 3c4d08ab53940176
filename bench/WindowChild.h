#pragma once

// The child of the window bench: the program's real window, off screen, over a work folder of
// camera names. It clicks the add with the bench's prefix, then the undo, answering each box as
// it shows, and writes one sample line for each to standard output:
//   step ok ms userMs systemMs peakKiB riseKiB faults progressUpdates
// Each is timed from its click to its box; the rise is over the idle window before the first.
// Arguments after the option: the work folder, and an empty folder for the settings file.
int runWindowChild(int argc, char *argv[]);
