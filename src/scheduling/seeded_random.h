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

    // A bound drawn below many times (at least 1). Its remainder needs no
    // division, which a search's loop would wait for at every draw: with
    // c = ceil(2^128 / bound), the remainder of x is the top 64 bits of
    // (c * x mod 2^128) * bound, exact for every 64-bit x and every bound an
    // int holds (Lemire, Kaser and Kurz, "Faster remainder by direct
    // computation", 2019). A bound of 1 (c = 2^128) gives 0 from a c of 0.
    class Bound {
    public:
        explicit Bound(int bound)
            : bound_(static_cast<uint64_t>(bound))
        {
            // ceil(2^128 / d) = floor((2^128 - 1) / d) + 1 for d > 1.
            if (bound_ > 1) {
                const unsigned __int128 c = ~static_cast<unsigned __int128>(0) / bound_ + 1;
                high_ = static_cast<uint64_t>(c >> 64);
                low_ = static_cast<uint64_t>(c);
            }
        }
        int remainder(uint64_t x) const
        {
            using Wide = unsigned __int128;
            const Wide lowPart = static_cast<Wide>(low_) * x;
            const uint64_t fractionLow = static_cast<uint64_t>(lowPart);
            const uint64_t fractionHigh = static_cast<uint64_t>(lowPart >> 64) + high_ * x;
            const Wide top = static_cast<Wide>(fractionHigh) * bound_
                + ((static_cast<Wide>(fractionLow) * bound_) >> 64);
            return static_cast<int>(top >> 64);
        }

    private:
        uint64_t bound_;
        uint64_t high_ = 0;
        uint64_t low_ = 0;
    };
    // The same number as below(bound), drawn without a division.
    int below(const Bound& bound) { return bound.remainder(next()); }
    // A number in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

private:
    uint64_t state_;
};

} // namespace zorvex
