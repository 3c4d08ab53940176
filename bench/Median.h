#pragma once

#include <algorithm>
#include <vector>

// The middle of the measurements, the mean of the two middle ones for an even count.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The smallest of the measurements.
inline double least(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}
