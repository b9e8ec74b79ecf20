#pragma once

#include "exchange/task_entries.h"
#include "model/school.h"

#include <string>
#include <vector>

// The 连堂, 合班 and 场地 cells of the teaching-task rows that were applied,
// made into the school's rules (model/school_rules.h) through the checks every
// import makes (rule_applier.h).
//
// A 合班 cell names the classes taught together with the row: each stands
// for that class's allocation of the row's subject, the row's own teacher's
// if there is one, else the one allocation the class has. Rows that name each
// other, or a third, make one group, whose members share their 连堂 (a blank
// cell says nothing; a number on any of the rows holds for all) and their
// 场地 (the group uses it once). A venue no one knows is made with the
// capacity a row writes in brackets ("操场(3)"), else kNewVenueCapacity.
//
// A rule that cannot be made is refused on the row that asked for it with
// the reason; the row's allocation stays, and so do the other rows' rules.
namespace zorvex::exchange {

// Answers the rules made, each as the rules screen words it ("合班：体育（初一(1)班、初一(2)班），王芳任教").
std::vector<std::string> applyTaskRules(
    School& school, const std::vector<TaskAllocation>& applied, std::vector<RowRefusal>& refused);

} // namespace zorvex::exchange
