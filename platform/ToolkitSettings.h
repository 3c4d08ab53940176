#pragma once

#include <functional>

// Runs step, a part of a toolkit dialog's life that reads or writes the toolkit's own settings
// (Qt's file dialog keeps its history and last folder there), with those settings kept away from
// the user's: the dialog finds none and keeps none, so the program writes nothing it does not name.
void withoutToolkitSettings(const std::function<void()> &step);
