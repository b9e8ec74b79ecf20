#pragma once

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

} // namespace zorvex
