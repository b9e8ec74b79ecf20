#pragma once

#include "model/entry_rules.h"
#include "model/rule_references.h"
#include "model/school_rules.h"

#include <string>
#include <vector>

// What deleting records or allocations takes from the school's rules, worked
// out before the deletion so that a screen can say it and the user can still
// say no. It follows what ForgetInRules and ForgetAllocationInRules do.
namespace zorvex {

struct RulesTakenByDeletion {
    // Rules deleted with the records.
    std::vector<RuleRef> deleted;
    // Rules that stay without the records: a group keeping two members or
    // more, a meeting's teachers, a subject time's classes.
    std::vector<RuleRef> narrowed;
    bool empty() const { return deleted.empty() && narrowed.empty(); }
};

RulesTakenByDeletion RulesTakenByDeletingNames(
    const SchoolRules& rules, NameKind kind, const std::vector<std::string>& names);
// Each allocation by teacher, class and subject (nth is not looked at: the
// deletion forgets every allocation of those three names).
RulesTakenByDeletion RulesTakenByDeletingAllocations(
    const SchoolRules& rules, const std::vector<AllocationName>& allocations);

// The lines a deletion question adds, one rule per line:
//   同时删除以下排课规则：
//   合班：体育（初一(1)班、初一(2)班），王芳任教
// and, for narrowed rules, the rules kept without the deleted records. Empty
// when nothing is taken.
std::string DeletionRulesWords(const SchoolRules& rules, const RulesTakenByDeletion& taken);

} // namespace zorvex
