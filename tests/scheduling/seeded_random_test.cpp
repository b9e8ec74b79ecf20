#include "scheduling/seeded_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace zorvex {
namespace {

// The searches' steps hang on every draw: a draw without a division must
// be the very number the plain draw gives.
TEST(SeededRandomTest, BoundGivesTheRemainderOfEveryDraw)
{
    constexpr uint64_t kTop = std::numeric_limits<uint64_t>::max();
    for (const int bound : { 1, 2, 3, 7, 64, 100, 255, 256, 1000, 4095, 65536, 1'000'003,
             std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max() }) {
        const SeededRandom::Bound draw(bound);
        const auto d = static_cast<uint64_t>(bound);
        // Just below and at each multiple near both ends, where a rounded
        // fraction would first go wrong.
        for (const uint64_t x : { uint64_t { 0 }, uint64_t { 1 }, d - 1, d, d + 1, kTop, kTop - 1,
                 (kTop / d) * d, (kTop / d) * d - 1, uint64_t { 1 } << 63, (uint64_t { 1 } << 32) - 1 })
            EXPECT_EQ(draw.remainder(x), static_cast<int>(x % d)) << bound << " " << x;
        SeededRandom plain(static_cast<uint64_t>(bound));
        SeededRandom quick(static_cast<uint64_t>(bound));
        for (int i = 0; i < 20'000; ++i)
            ASSERT_EQ(quick.below(draw), plain.below(bound)) << bound << " draw " << i;
    }
}

} // namespace
} // namespace zorvex
