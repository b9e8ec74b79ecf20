/*
 * Does the arithmetic of state icons, where icons 1 to 12 form four families of three: unmarked,
 * partly marked, fully marked. AggregateIcon collects the children's icons as bits per family,
 * then merges the families into one parent icon. ClickedIcon and SharedSlotStates rely on the same
 * remainder modulo 3 to tell marked from unmarked.
 */
#include "arrange_ui/slot_tree/slot_tree_icons.h"

#include <algorithm>
#include <array>

namespace zorvex {
namespace {

constexpr int kNothingMarked = 1;
constexpr int kPartlyMarked = 2;
constexpr int kFullyMarked = 4;
constexpr int kFamilies = 4;
constexpr int kMixedIcon = 11;
constexpr int kFullyMixedIcon = 12;
constexpr int kEverythingMixedIcon = 14;

// Which of the three kinds a family holds takes one bit each; families 1..4.
struct FamilyFlags {
    std::array<int, kFamilies + 1> flags {};
    // Set by a child that itself shows a mixture of all kinds (icon 14); that
    // icon lies beyond the four families, and its parent shows the mixture too.
    bool everythingMixed = false;

    void add(int icon)
    {
        if (icon == kEverythingMixedIcon) {
            everythingMixed = true;
            return;
        }
        // Rounds icon / 3 up: icon 5 gives family 2 and, from (5 - 1) % 3 = 1, the partly marked
        // bit. Icons 0 and 13 fall outside the families and are dropped.
        const int family = icon / 3 + (icon % 3 != 0 ? 1 : 0);
        if (icon < 1 || family > kFamilies)
            return;
        flags[family] |= 1 << ((icon - 1) % 3);
    }

    // How many families hold exactly this value, and the last of them.
    int countWith(int value, int& family) const
    {
        int count = 0;
        for (int f = 1; f <= kFamilies; ++f) {
            if (flags[f] == value) {
                ++count;
                family = f;
            }
        }
        return count;
    }
};

} // namespace

int AggregateIcon(std::span<const int> childIcons)
{
    FamilyFlags families;
    for (int icon : childIcons)
        families.add(icon);
    int m = families.everythingMixed ? kNothingMarked | kPartlyMarked | kFullyMarked : 0;
    for (int f = 1; f <= kFamilies; ++f) {
        int& flag = families.flags[f];
        // Children that differ within one family make it partly marked: icons 1 and 3 give 1 | 4 =
        // 5, which becomes 2.
        if (flag != 0 && flag != kNothingMarked && flag != kFullyMarked)
            flag = kPartlyMarked;
        m |= flag;
    }
    int family = 0;
    // After the loop m tells which kinds occur across the families. Icons 3 and 6 give m = 4 with
    // two full families, so 12; icons 1 and 6 give m = 5 with family 2 alone full, so its partly
    // marked icon 5; icons 1, 5 and 9 give 7, so 14.
    switch (m) {
    case 0:
    case 1:
        return 1;
    case 2:
    case 3:
        return families.countWith(kPartlyMarked, family) == 1 ? 3 * family - 1 : kMixedIcon;
    case 4:
        return families.countWith(kFullyMarked, family) == 1 ? 3 * family : kFullyMixedIcon;
    case 5:
        return families.countWith(kFullyMarked, family) == 1 ? 3 * family - 1 : kMixedIcon;
    case 6:
        return kMixedIcon;
    default:
        return kEverythingMixedIcon;
    }
}

int ClickedIcon(int icon, int markMode)
{
    // In mode 2, icon 4 gives 3 + 3 = 6, while icon 6 in mode 3 gives 1 + 6 = 7.
    const int base = icon == 0 ? 0 : (icon % 3 == 0 ? 1 : 3);
    return base + 3 * (markMode - 1);
}

SlotGrid<int32_t> SharedSlotStates(std::span<const SlotGrid<int32_t>* const> grids)
{
    SlotGrid<int32_t> shared { SLOT_FREE };
    if (grids.empty())
        return shared;
    const auto unmarked = [](int32_t value) { return stateCode(value) % 3 == 1; };
    for (int period = 1; period <= kMaxPeriods; ++period) {
        for (int day = 1; day <= kMaxDays; ++day) {
            const int32_t first = grids.front()->at(period, day);
            const bool agree = std::all_of(grids.begin(), grids.end(), [&](const SlotGrid<int32_t>* grid) {
                const int32_t value = grid->at(period, day);
                return value == first || (unmarked(value) && unmarked(first));
            });
            // Where unmarked values differ, the first grid's value is the one shown.
            shared.at(period, day) = agree ? first : kMixedCellIcon << 12;
        }
    }
    return shared;
}

} // namespace zorvex
