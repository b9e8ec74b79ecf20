#pragma once

#include "exchange/task_cells.h"

#include <optional>
#include <string>
#include <vector>

// The cells of a teaching-task row that carry the school's rules (连堂, 合班,
// 场地), read as a school secretary types them. An empty cell says nothing;
// what it means for the school is decided when the rows are applied
// (task_rules.h).
namespace zorvex::exchange {

// 连堂: how many of the week's lessons come as doubles. A number, "1次",
// "一次", "两次", or 无 for none.
CellValue<int> doublesCell(const SheetCell& cell);

// 合班: the other classes taught together with this row, as typed between
// 、，,；; and spaces ("初一(2)班、初一(3)班"), each once, in the order written.
CellValue<std::vector<std::string>> togetherCell(const SheetCell& cell);

// A venue a row names that the school and the rows give no capacity holds one
// lesson at a time: a room, the case a secretary leaves unsaid.
inline constexpr int kNewVenueCapacity = 1;

// 场地: a venue's name, with the most lessons it holds at once in brackets
// after it when the row says so: "操场(3)", "操场（3）", "操场(容量3)",
// "操场(3个班)". Brackets holding anything else are part of the name.
struct VenueText {
    std::string name;
    std::optional<int> capacity;
    bool operator==(const VenueText&) const = default;
};
CellValue<VenueText> venueCell(const SheetCell& cell);

// The 场地 column as the program writes it: the name, and the capacity in
// brackets unless it is kNewVenueCapacity.
std::string venueText(const std::string& name, int capacity);

} // namespace zorvex::exchange
