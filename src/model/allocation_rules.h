#pragma once

#include "model/entry_rules.h"
#include "model/rule_entry_checks.h"
#include "model/school.h"
#include "model/school_rules.h"

#include <optional>
#include <string>
#include <vector>

// An allocation's 连堂 count and the group it is taught with, as the allocation
// screen shows and changes them. Members of a group are taught in the same
// cells, so they share their lessons and their doubles: whatever changes one
// member's doubles changes every member's.
namespace zorvex {

// The allocation's name as the rules write it (nth among the allocations of
// the same three names, in the file's order), and the way back.
AllocationName NameOfAllocation(const School& school, const CCourseItem& item);
// As FindAllocation of model/rule_entry_checks.h, for a school the caller changes.
CCourseItem* FindAllocation(School& school, const AllocationName& name);

// The allocation and every allocation taught with it, through the groups it
// is in and the groups those are in: itself first, the others in the order met.
// enabledOnly leaves out the groups switched off.
std::vector<AllocationName> TaughtWith(
    const SchoolRules& rules, const AllocationName& name, bool enabledOnly);

// The allocation's doubles a week (0 when it has none).
int DoublesOf(const SchoolRules& rules, const AllocationName& name);

// The list's words: "2", "2（已停用）", or empty without doubles.
std::string DoublesWords(const SchoolRules& rules, const AllocationName& name);
// Who it is taught with, empty when nobody: "合班：初一(2)班、初一(3)班" for one
// teacher and subject, "同时上课：英语（李四）" within one class, else
// "同时上课：初一(2)班英语（李四）"; "（已停用）" follows a group switched off.
std::string TogetherWords(const SchoolRules& rules, const AllocationName& name);

// Gives the allocation and every member of its group count doubles a week (0
// takes them away). Refused, with nothing changed, outside 0..lessons / 2.
std::optional<EntryMessage> SetDoubles(School& school, const AllocationName& name, int count);

// Teaches the allocations together: a new group, or the one group some of
// them are already in, joined by the others. Refused, with nothing changed,
// when they are in two groups, when they are all in their group already, when
// CheckTogether refuses, or when their doubles differ.
std::optional<EntryMessage> TeachTogether(School& school, const std::vector<AllocationName>& names);

// Takes the allocation out of its groups; a group left with one member goes.
// Answers whether it was in a group.
bool LeaveGroups(School& school, const AllocationName& name);

} // namespace zorvex
