#pragma once

#include <QList>
#include <QtGlobal>

// A small generator whose sequence is the same on every platform and library
// (the standard distributions are not), so that a seed always gives the same data.
class SeededRandom
{
public:
    explicit SeededRandom(quint64 seed)
        : m_state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull)
    {}

    quint64 next()
    {
        // splitmix64
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= result < n (n > 0)
    int below(int n) { return int(next() % quint64(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int p) { return below(100) < p; }
    // Earlier entries more often (common surnames first).
    int skewed(int n)
    {
        const double u = double(next() >> 11) / double(1ull << 53);
        return qMin(n - 1, int(u * u * n));
    }
    template<typename T>
    const T &pick(const QList<T> &list)
    {
        return list.at(below(int(list.size())));
    }

private:
    quint64 m_state;
};
