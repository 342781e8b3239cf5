#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

// The median of a series with its range on the console and as a figure line.
namespace BenchSupport {

inline void reportMedian(const char *name, const char *unit, std::vector<double> v, int decimals = 2)
{
    std::sort(v.begin(), v.end());
    const double median = v[v.size() / 2];
    std::printf("%-34s median %10.*f %s  (%.*f .. %.*f over %zu rounds)\n",
                name,
                decimals,
                median,
                unit,
                decimals,
                v.front(),
                decimals,
                v.back(),
                v.size());
    std::printf("figure %s %.*f %s\n", name, decimals, median, unit);
}

} // namespace BenchSupport
