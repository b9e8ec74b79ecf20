#pragma once

#include <array>
#include <cstdint>

namespace zorvex {

// The week is at most 9 periods by 7 days. Every per-slot datum lives on this
// one period-major grid, which is also the order of the cells in the file.
inline constexpr int kMaxPeriods = 9;
inline constexpr int kMaxDays = 7;
inline constexpr int kGridCells = kMaxPeriods * kMaxDays;

constexpr bool isGridSlot(int period, int day)
{
    return period >= 1 && period <= kMaxPeriods && day >= 1 && day <= kMaxDays;
}

// (1,1) is cell 0, (1,7) cell 6, (2,1) cell 7, (9,7) cell 62.
constexpr int cellIndex(int period, int day)
{
    return (period - 1) * kMaxDays + (day - 1);
}

// A bit per cell of the grid, bit cellIndex(period, day).
using CellMask = uint64_t;

constexpr CellMask cellBit(int cell)
{
    return CellMask { 1 } << cell;
}

// Slot-state values of a course item's cell. The high nibble doubles as the
// slot tree's state icon, so a cell value can be shown unchanged.
inline constexpr int32_t SLOT_FREE = 0x1000;
inline constexpr int32_t SLOT_PRIORITY = 0x3000;
inline constexpr int32_t SLOT_UNMARKED_FORBID_MODE = 0x4000;
inline constexpr int32_t SLOT_FORBIDDEN = 0x6000;
inline constexpr int32_t SLOT_UNMARKED_ASSIGN_MODE = 0x7000;
inline constexpr int32_t SLOT_PLACED = 0x9000;
inline constexpr int32_t SLOT_ASSIGNED = 0x9001;

inline constexpr int kPlacedCode = 9;
inline constexpr int kForbiddenCode = 6;

constexpr int stateCode(int32_t value)
{
    return value >> 12;
}

// Any value of code 9 is a lesson, whether placed by the scheduler or assigned.
constexpr bool isPlacedValue(int32_t value)
{
    return value >= 0x9000 && value <= 0x9FFF;
}

template <typename T> class SlotGrid {
public:
    constexpr SlotGrid()
        : cells_ {}
    {
    }
    explicit constexpr SlotGrid(T fill) { cells_.fill(fill); }

    T& at(int period, int day) { return cells_[cellIndex(period, day)]; }
    const T& at(int period, int day) const { return cells_[cellIndex(period, day)]; }
    T& operator[](int index) { return cells_[index]; }
    const T& operator[](int index) const { return cells_[index]; }

    void fill(T value) { cells_.fill(value); }
    auto begin() { return cells_.begin(); }
    auto end() { return cells_.end(); }
    auto begin() const { return cells_.begin(); }
    auto end() const { return cells_.end(); }
    bool operator==(const SlotGrid&) const = default;

private:
    std::array<T, kGridCells> cells_;
};

} // namespace zorvex
