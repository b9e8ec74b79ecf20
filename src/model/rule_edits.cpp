/*
 * Lets the rules screen treat the seven kinds of rule alike, although each kind lives in a list of
 * its own type. A rule travels as an AnyRule, whose alternative gives its RuleKind, and withList
 * picks the matching list and hands it to a generic lambda. CheckRule only judges; AddRule,
 * ReplaceRule and DeleteRule do not call it, so a caller has to check first. Venues take separate
 * paths on renaming and deletion because other rules refer to them by name.
 */
#include "model/rule_edits.h"

#include "model/rule_entry_checks.h"

#include <stdexcept>

namespace zorvex {
namespace {

// Calls f with the list of that kind (a vector of the kind's rule type);
// Rules is SchoolRules or const SchoolRules.
template <typename Rules, typename F> decltype(auto) withList(Rules& rules, RuleKind kind, F&& f)
{
    // Since the return type is deduced, f must return the same type for every list; that is why
    // RuleAt wraps its result in AnyRule inside the lambda.
    switch (kind) {
    case RuleKind::Doubles:
        return f(rules.doubles);
    case RuleKind::Together:
        return f(rules.together);
    case RuleKind::Venue:
        return f(rules.venues);
    case RuleKind::VenueUse:
        return f(rules.venueUses);
    case RuleKind::TeacherLimit:
        return f(rules.teacherLimits);
    case RuleKind::Meeting:
        return f(rules.meetings);
    case RuleKind::SubjectTime:
        return f(rules.subjectTimes);
    }
    throw std::invalid_argument("unknown rule kind");
}

} // namespace

RuleKind KindOf(const AnyRule& rule)
{
    // Works only while the alternatives of AnyRule and the enumerators of RuleKind keep the same
    // order: Venue, for instance, is alternative 2. Reordering one alone would send rules to the
    // wrong list.
    return static_cast<RuleKind>(rule.index());
}

size_t RuleCount(const SchoolRules& rules, RuleKind kind)
{
    return withList(rules, kind, [](const auto& list) { return list.size(); });
}

AnyRule RuleAt(const SchoolRules& rules, const RuleRef& ref)
{
    // Answers a copy, so changing it does not touch the school until ReplaceRule puts it back. An
    // index past the end throws std::out_of_range.
    return withList(rules, ref.kind, [&](const auto& list) { return AnyRule(list.at(ref.index)); });
}

bool RuleEnabled(const SchoolRules& rules, const RuleRef& ref)
{
    return withList(rules, ref.kind, [&](const auto& list) { return list.at(ref.index).enabled; });
}

void SetRuleEnabled(SchoolRules& rules, const RuleRef& ref, bool enabled)
{
    withList(rules, ref.kind, [&](auto& list) { list.at(ref.index).enabled = enabled; });
}

std::optional<std::string> CheckRule(
    const School& school, const AnyRule& rule, const std::optional<RuleRef>& replacing)
{
    const SchoolRules& rules = school.rules;
    // The rule an edit replaces, or null.
    const auto replaced = [&](const auto& list) {
        using Rule = typename std::decay_t<decltype(list)>::value_type;
        // The pointer must lead into the school's own list, since the checks recognise the
        // replaced rule by its address. An index past the end gives null, and the rule is then
        // checked like a new one.
        return replacing && replacing->index < list.size() ? static_cast<const Rule*>(&list[replacing->index])
                                                           : nullptr;
    };
    switch (KindOf(rule)) {
    case RuleKind::Doubles:
        return CheckDoublesRule(school, std::get<DoublePeriods>(rule), replaced(rules.doubles));
    case RuleKind::Together:
        return CheckTogether(school, std::get<TaughtTogether>(rule), replaced(rules.together));
    case RuleKind::Venue:
        return CheckVenue(rules, std::get<Venue>(rule), replaced(rules.venues));
    case RuleKind::VenueUse:
        return CheckVenueUse(school, std::get<VenueUse>(rule), replaced(rules.venueUses));
    case RuleKind::TeacherLimit:
        return CheckTeacherLimit(school, std::get<TeacherLimit>(rule), replaced(rules.teacherLimits));
    case RuleKind::Meeting:
        return CheckMeeting(school, std::get<SubjectMeeting>(rule));
    case RuleKind::SubjectTime:
        return CheckSubjectTime(school, std::get<SubjectTime>(rule));
    }
    return std::nullopt;
}

RuleRef AddRule(SchoolRules& rules, AnyRule rule)
{
    // Read before the rule is moved from.
    const RuleKind kind = KindOf(rule);
    return withList(rules, kind, [&](auto& list) {
        using Rule = typename std::decay_t<decltype(list)>::value_type;
        list.push_back(std::get<Rule>(std::move(rule)));
        return RuleRef { kind, list.size() - 1 };
    });
}

void ReplaceRule(SchoolRules& rules, const RuleRef& ref, AnyRule rule)
{
    // Thrown before any change, so a mismatch leaves the rules as they were.
    if (KindOf(rule) != ref.kind)
        throw std::invalid_argument("a rule replaced by one of another kind");
    if (ref.kind == RuleKind::Venue) {
        // The renaming has to come before the new rule is stored, while the old name can still be
        // read from the list. It is copied so that it does not depend on the entry being renamed.
        const std::string oldName = rules.venues.at(ref.index).name;
        const std::string& newName = std::get<Venue>(rule).name;
        if (newName != oldName)
            RenameVenue(rules, oldName, newName);
    }
    withList(rules, ref.kind, [&](auto& list) {
        using Rule = typename std::decay_t<decltype(list)>::value_type;
        list.at(ref.index) = std::get<Rule>(std::move(rule));
    });
}

void DeleteRule(SchoolRules& rules, const RuleRef& ref)
{
    // Venue uses and groups hold the venue's name, not its index, so the removal goes by name to
    // reach them as well.
    if (ref.kind == RuleKind::Venue)
        return ForgetVenue(rules, rules.venues.at(ref.index).name);
    withList(rules, ref.kind, [&](auto& list) {
        // Erasing past the end would be undefined behaviour, hence the explicit test. After the
        // erase, later rules of this kind move down by one, and a RuleRef kept to any of them
        // points to the wrong rule.
        if (ref.index >= list.size())
            throw std::out_of_range("no such rule");
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(ref.index));
    });
}

} // namespace zorvex
