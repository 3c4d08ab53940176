#pragma once

#include <QStringList>

// The files the build installs in the program's folder and below it (the executable, its
// libraries and plugins, translations, licence and notice files), relative to that folder with
// "/" separators. The build makes this list from its install rules.
QStringList installedProgramFiles();
