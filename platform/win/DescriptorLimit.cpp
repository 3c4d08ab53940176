#include "platform/DescriptorLimit.h"

#include <limits>

// Windows gives a process millions of handles, and Qt's painting passes none to the display.
int raiseDescriptorLimit()
{
    return std::numeric_limits<int>::max();
}
