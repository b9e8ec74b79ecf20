#pragma once

#include "model/position.h"

#include <array>

namespace zorvex {

// The fixed order in which every placing pass offers the 63 cells of the week.
// Each block of nine runs the periods 1, 5, 8, 3, 6, 9, 2, 7, 4, so that one
// subject's lessons spread over the day; Sunday comes before Saturday. The
// order decides every timetable the scheduler makes: it must never change.
// clang-format off
inline constexpr std::array<Position, 63> slotOrder = {{
    {1, 1}, {5, 3}, {8, 1}, {3, 5}, {6, 2}, {9, 4}, {2, 4}, {7, 2}, {4, 1},
    {1, 3}, {5, 5}, {8, 3}, {3, 2}, {6, 4}, {9, 1}, {2, 1}, {7, 4}, {4, 3},
    {1, 5}, {5, 2}, {8, 5}, {3, 4}, {6, 1}, {9, 3}, {2, 3}, {7, 1}, {4, 5},
    {1, 7}, {5, 7}, {8, 7}, {3, 7}, {6, 7}, {9, 7}, {2, 7}, {7, 7}, {4, 7},
    {1, 2}, {5, 4}, {8, 2}, {3, 1}, {6, 3}, {9, 5}, {2, 5}, {7, 3}, {4, 2},
    {1, 4}, {5, 1}, {8, 4}, {3, 3}, {6, 5}, {9, 2}, {2, 2}, {7, 5}, {4, 4},
    {1, 6}, {5, 6}, {8, 6}, {3, 6}, {6, 6}, {9, 6}, {2, 6}, {7, 6}, {4, 6},
}};
// clang-format on

} // namespace zorvex
