#pragma once

#include <QString>

// The program file that is running, as a full path with the platform's separators.
QString applicationFile();
