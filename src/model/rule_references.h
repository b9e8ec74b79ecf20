#pragma once

#include "model/entry_rules.h"
#include "model/school_rules.h"

#include <cstddef>
#include <string>
#include <vector>

// Which rules name a record, and how the rules follow when records are renamed
// or deleted, so that no rule ever names a teacher, class, subject or
// allocation that is gone. The registry operations (model/entry_rules.h,
// model/allocation_changes.h) call these themselves; screens call the
// queries to say what a deletion takes with it.
namespace zorvex {

enum class RuleKind { Doubles, Together, Venue, VenueUse, TeacherLimit, Meeting, SubjectTime };

// One rule: its kind and its index in that kind's list of SchoolRules.
struct RuleRef {
    RuleKind kind = RuleKind::Doubles;
    size_t index = 0;
    bool operator==(const RuleRef&) const = default;
};

// The rules that name the teacher, class or subject, in the order of
// SchoolRules' lists. Deleting the record deletes each of them, or takes the
// record out of it where the rule lives on without it (a group keeping two
// members or more, a meeting's list of teachers, a subject time's classes).
std::vector<RuleRef> RulesNaming(const SchoolRules& rules, NameKind kind, const std::string& name);
// The rules that name any allocation of that teacher, class and subject.
std::vector<RuleRef> RulesNamingAllocation(const SchoolRules& rules, const std::string& teacher,
    const std::string& schoolClass, const std::string& subject);
// The rules that use the venue (its own entry included).
std::vector<RuleRef> RulesNamingVenue(const SchoolRules& rules, const std::string& venue);

// One line in the school's words, as an administrator would say it:
// "连堂：初一(1)班数学（张三）每周 1 次连堂", "合班：体育（初一(1)班、初一(2)班），王芳任教",
// "教研活动：数学组，周三第5至7节".
std::string DescribeRule(const SchoolRules& rules, const RuleRef& rule);

// Names joined as a sentence lists them: "初一(1)班、初一(2)班".
std::string JoinedNames(const std::vector<std::string>& names);
// Consecutive periods of one day as one run: "周三第5至7节、周三第9节"; empty
// when the day has none of the cells.
std::string DayCellsWords(CellMask cells, int day);
// Day by day: "周三第5至7节、周五第1节".
std::string CellsWords(CellMask cells);

// Every reference to oldName of that kind becomes newName.
void RenameInRules(SchoolRules& rules, NameKind kind, const std::string& oldName, const std::string& newName);
// Takes the record out of every rule, deleting what cannot live without it (see RulesNaming).
void ForgetInRules(SchoolRules& rules, NameKind kind, const std::string& name);
// Takes every allocation of that teacher, class and subject out of every rule.
void ForgetAllocationInRules(SchoolRules& rules, const std::string& teacher, const std::string& schoolClass,
    const std::string& subject);
// An allocation cut to lessons a week keeps at most lessons / 2 doubles (none: its rule goes).
void FitDoublesToLessons(SchoolRules& rules, const std::string& teacher, const std::string& schoolClass,
    const std::string& subject, int lessons);

void RenameVenue(SchoolRules& rules, const std::string& oldName, const std::string& newName);
// Deletes the venue and every use of it; a group that used it stays, without a venue.
void ForgetVenue(SchoolRules& rules, const std::string& venue);

} // namespace zorvex
