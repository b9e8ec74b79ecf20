#pragma once

#include "model/position.h"

#include <cstdint>
#include <string_view>

namespace zorvex {

// Nodes are numbered in the order they are built: the root is 0, and every
// node comes after its parent, so a widget can create its items in id order.
using NodeId = int;
inline constexpr NodeId kNoNode = -1;

// Marking modes: which family of state icons a click gives.
inline constexpr int CAN_ARRANGE = 1; // priority
inline constexpr int CANNOT_ARRANGE = 2; // forbid
inline constexpr int MUST_ARRANGE = 3; // assign
inline constexpr int COMBINE_ARRANGE = 4; // accepted, never offered

// The message a click sends the dialog for every period leaf it affects.
inline constexpr unsigned WM_TREE_MARK = 0x0400 + 100;
// The hit-test flag of a press on a node's state icon.
inline constexpr uint32_t TVHT_ONITEMSTATEICON = 0x40;
// A node's state icon index s is held as s << 12 under this mask.
inline constexpr uint32_t kStateImageMask = 0xF000;

inline constexpr std::string_view kInvalidModeMessage = "传入的参数不规范";

// Item data of the inner nodes; a period leaf carries 10 * day + period.
inline constexpr int32_t kRootData = 0;
inline constexpr int32_t kMorningData = 1;
inline constexpr int32_t kAfternoonData = 2;

// Images of the normal image strip (normal, selected).
inline constexpr int kWeekImage = 0;
inline constexpr int kMorningImage = 2;
inline constexpr int kAfternoonImage = 4;
inline constexpr int kPeriodImage = 6;

struct TreeMark {
    int code = 0;
    NodeId leaf = kNoNode;
    bool operator==(const TreeMark&) const = default;
};

constexpr int32_t leafData(int period, int day)
{
    return 10 * day + period;
}
constexpr Position decodeLeafData(int32_t data)
{
    return { data % 10, data / 10 };
}
constexpr int stateIndex(uint32_t state)
{
    return static_cast<int>((state & kStateImageMask) >> 12);
}

} // namespace zorvex
