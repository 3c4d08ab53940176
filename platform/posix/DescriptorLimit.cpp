#include "platform/DescriptorLimit.h"

#include <sys/resource.h>

#include <algorithm>
#include <limits>

int raiseDescriptorLimit()
{
    constexpr rlim_t kLargest = std::numeric_limits<int>::max();
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return int(kLargest);
    if (limit.rlim_cur < limit.rlim_max) {
        // Linux refuses a soft limit beyond fs.nr_open, so an unlimited hard one may not be taken.
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    // RLIM_INFINITY is the largest rlim_t, and so becomes the largest int too.
    return int(std::min(limit.rlim_cur, kLargest));
}
