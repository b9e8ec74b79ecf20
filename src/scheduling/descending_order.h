#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

namespace zorvex {

// Indexes of keys in descending key order, equal keys in their given order.
// This is the order the scheduler's selection rule produces (pick the first
// largest remaining key, again and again) whenever every key is at least 1,
// which holds for every key it sorts by.
inline std::vector<int> DescendingStableOrder(const std::vector<int>& keys)
{
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] > keys[b]; });
    return order;
}

} // namespace zorvex
