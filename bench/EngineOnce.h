#pragma once

// One click of a window operation and the undo after it, by the engine without the window, over a
// fresh folder of camera names: for counting instructions under callgrind, whose options pick the
// click or the undo (the README, Benchmarks). Arguments after the option: an empty folder, the
// number of files and the operation's name in windowOperations(). Returns 1 where a step failed.
int runEngineOnce(int argc, char *argv[]);
