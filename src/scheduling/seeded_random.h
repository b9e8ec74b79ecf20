#pragma once

#include <cstdint>

namespace zorvex {

// A small generator with a fixed seed (splitmix64): the searches break ties
// with it, and it gives the same numbers on every machine and every run,
// which the standard distributions do not promise.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed = 0x5eed'2024'0915ULL)
        : state_(seed)
    {
    }

    uint64_t next()
    {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // A number in 0..bound-1; bound must be at least 1.
    int below(int bound) { return static_cast<int>(next() % static_cast<uint64_t>(bound)); }
    // A number in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

private:
    uint64_t state_;
};

} // namespace zorvex
