#pragma once

#include "model/slot_grid.h"

#include <cstdint>
#include <span>

namespace zorvex {

// The icon of an inner node from the icons of its children: per family
// (priority, forbid, assign, combined) whether the children are unmarked,
// partly or fully marked; 11, 12 and 14 stand for mixtures of families.
// Children without an icon (index 0) add nothing.
int AggregateIcon(std::span<const int> childIcons);

// The icon a click gives a node showing icon in the marking mode: a marked
// node (3, 6, 9, 12) becomes that mode's unmarked icon, any other node the
// mode's marked icon.
int ClickedIcon(int icon, int markMode);

// The icon of a cell where the selected items do not agree.
inline constexpr int kMixedCellIcon = 11;

// What several selected course items show on the tree together: each cell's
// value where they all agree (an unmarked cell agrees with any other
// unmarked one, whichever mode left it so), else the mixed icon, whose click
// gives every item the mode's mark. No grids: every cell free.
SlotGrid<int32_t> SharedSlotStates(std::span<const SlotGrid<int32_t>* const> grids);

} // namespace zorvex
