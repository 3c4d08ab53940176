#pragma once

// The child of the window bench: the program's real window, off screen, over a work folder of
// camera names. It clicks one of the bench's window operations, then the undo, answering each box
// as it shows, and writes one sample line for each to standard output:
//   step ok ms userMs systemMs peakKiB riseKiB faults progressUpdates
// Each is timed from its click to its box; the rise is over the idle window before the first.
// Arguments after the option: the work folder, an empty folder for the settings file, the number
// of files and the operation's index in windowOperations().
int runWindowChild(int argc, char *argv[]);
