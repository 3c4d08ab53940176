#pragma once

#include <QString>

// The folder that holds the program file, with the platform's separators, without a trailing
// separator unless it is a root folder.
QString applicationFolder();
