#pragma once

#include "model/rule_references.h"
#include "model/school.h"
#include "model/school_rules.h"

#include <optional>
#include <string>
#include <variant>

// A rule of any kind as the rules screen adds, edits, switches and deletes it,
// so the screen stays a view of these operations. The alternatives are in the
// order of RuleKind.
namespace zorvex {

using AnyRule
    = std::variant<DoublePeriods, TaughtTogether, Venue, VenueUse, TeacherLimit, SubjectMeeting, SubjectTime>;

RuleKind KindOf(const AnyRule& rule);
size_t RuleCount(const SchoolRules& rules, RuleKind kind);
AnyRule RuleAt(const SchoolRules& rules, const RuleRef& ref);

bool RuleEnabled(const SchoolRules& rules, const RuleRef& ref);
void SetRuleEnabled(SchoolRules& rules, const RuleRef& ref, bool enabled);

// The entry checks of model/rule_entry_checks.h for the rule's kind; replacing
// is the rule an edit would replace (of the same kind).
std::optional<std::string> CheckRule(
    const School& school, const AnyRule& rule, const std::optional<RuleRef>& replacing);

// Appended after the rules of its kind; answers where it went.
RuleRef AddRule(SchoolRules& rules, AnyRule rule);
// The rule takes the place (and the order) of the one at ref, of the same
// kind. A renamed venue takes its uses and groups along.
void ReplaceRule(SchoolRules& rules, const RuleRef& ref, AnyRule rule);
// A venue goes with its uses, and the groups that used it keep no venue.
void DeleteRule(SchoolRules& rules, const RuleRef& ref);

} // namespace zorvex
