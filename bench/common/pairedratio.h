#pragma once

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

// Two ways of doing the same step measured in pairs: a fixed sequence of items, both sides back
// to back for each item, alternating which goes first, after a pass that warms both; the
// slowest 5 % of pairs (the ones the machine interrupted) are left out; each round gives the
// ratio of the sums, and the median of the rounds is the figure.
namespace BenchSupport {

struct PairedRatio
{
    double firstMs = 0; // per step
    double secondMs = 0;
    double ratio = 0;  // first / second, median of the rounds
    double spread = 0; // (largest - smallest) / median of the rounds' ratios
    int rounds = 0;
    int items = 0;
};

// Sums of both sides without the slowest 5 % of pairs.
inline std::pair<double, double> trimmedSums(std::vector<std::pair<double, double>> &pairs)
{
    std::sort(pairs.begin(), pairs.end(), [](const auto &x, const auto &y) {
        return x.first + x.second < y.first + y.second;
    });
    std::pair<double, double> sums{0, 0};
    for (size_t k = 0; k < pairs.size() - pairs.size() / 20; ++k) {
        sums.first += pairs[k].first;
        sums.second += pairs[k].second;
    }
    return sums;
}

// first(i) and second(i) do item i and answer the milliseconds they took.
template<typename First, typename Second>
PairedRatio measurePaired(int items, int rounds, First first, Second second)
{
    for (int i = 0; i < items; ++i) {
        first(i);
        second(i);
    }
    std::vector<double> ratios;
    double totalFirst = 0;
    double totalSecond = 0;
    std::vector<std::pair<double, double>> pairs;
    for (int round = 0; round < rounds; ++round) {
        pairs.clear();
        for (int k = 0; k < items; ++k) {
            // Alternate which side goes first, so that neither profits from the other.
            if ((k + round) % 2 == 0) {
                const double a = first(k);
                pairs.emplace_back(a, second(k));
            } else {
                const double b = second(k);
                pairs.emplace_back(first(k), b);
            }
        }
        const auto [a, b] = trimmedSums(pairs);
        ratios.push_back(a / b);
        totalFirst += a;
        totalSecond += b;
    }
    std::sort(ratios.begin(), ratios.end());
    PairedRatio r;
    r.ratio = ratios[ratios.size() / 2];
    r.spread = (ratios.back() - ratios.front()) / r.ratio;
    const double counted = double(rounds) * double(items - items / 20);
    r.firstMs = totalFirst / counted;
    r.secondMs = totalSecond / counted;
    r.rounds = rounds;
    r.items = items;
    return r;
}

// More items per round (from items up to 16 times as many) until the rounds agree within
// 10 %; each attempt is reported on stderr under name; measure(n) measures with n items.
template<typename Measure>
PairedRatio pairedUntilSteady(const char *name, int items, Measure measure)
{
    PairedRatio r;
    for (int n = items; n <= items * 16; n *= 2) {
        r = measure(n);
        std::fprintf(stderr,
                     "%s: %d items x %d rounds: ratio %.3f, spread %.1f %%\n",
                     name,
                     r.items,
                     r.rounds,
                     r.ratio,
                     100 * r.spread);
        if (r.spread < 0.10)
            break;
    }
    return r;
}

} // namespace BenchSupport
