/*
 * Turns the described rules of a school into records in school.rules. applyRules builds one
 * RuleApplier and passes it the entries kind by kind; a handler shapes its entry into the model's
 * rule, has it checked, and ends in take, which stores and counts it, or in refuse, which notes
 * place and reason. Because rules_ refers to the same school the checks are given, rules already
 * taken are there for the checks that follow, and so the order of the loops matters.
 */
#include "exchange/rule_applier.h"

#include "model/rule_entry_checks.h"

namespace zorvex::exchange {
namespace {

AllocationName allocationName(const AllocationNameEntry& name)
{
    return AllocationName { name.teacher, name.className, name.subject, name.nth };
}

// Keeps the (period, day) order of the pairs; swapping the two would still compile, as both are
// int.
std::vector<Position> positionsOf(const CellList& cells)
{
    std::vector<Position> positions;
    positions.reserve(cells.size());
    for (const auto& [period, day] : cells)
        positions.push_back(Position { period, day });
    return positions;
}

// The checks are the screens' own (model/rule_entry_checks.h); what is left
// here is the shape of the described entries.
class RuleApplier {
public:
    // Holds references, so school and refusals must outlive the applier. New refusals go after
    // those already in the list.
    RuleApplier(School& school, std::vector<Refusal>& refusals)
        : school_(school)
        , rules_(school.rules)
        , refusals_(refusals)
    {
    }

    int accepted = 0;

    void venue(const VenueEntry& entry)
    {
        Venue venue { entry.name, entry.capacity, !entry.off };
        if (auto problem = CheckVenue(rules_, venue, nullptr))
            return refuse(entry.where, *problem);
        take(rules_.venues, std::move(venue));
    }

    void allocation(const AllocationEntry& entry)
    {
        // The last member, nth, is 0 because an imported school does not repeat an allocation.
        // Doubles and venue are judged apart: a refused double-period count does not stop the
        // venue, and one entry can add two to accepted or two refusals.
        const AllocationName name { entry.teacher, entry.className, entry.subject, 0 };
        if (entry.doubles != 0) {
            if (auto problem = CheckDoubles(entry.doubles, entry.lessons))
                refuse(entry.where, *problem);
            else
                take(rules_.doubles, DoublePeriods { name, entry.doubles, !entry.doublesOff });
        }
        if (!entry.venue.empty()) {
            if (auto problem = CheckVenueExists(rules_, entry.venue))
                refuse(entry.where, *problem);
            else
                take(rules_.venueUses, VenueUse { name, entry.venue, !entry.venueOff });
        }
    }

    void together(const TogetherEntry& entry)
    {
        TaughtTogether group { {}, entry.venue, !entry.off };
        for (const AllocationNameEntry& member : entry.members)
            group.members.push_back(allocationName(member));
        if (auto problem = CheckTogether(school_, group, nullptr))
            return refuse(entry.where, *problem);
        take(rules_.together, std::move(group));
    }

    void teacherLimit(const TeacherLimitEntry& entry)
    {
        TeacherLimit limit { entry.teacher, entry.maxPerDay, entry.maxInARow, !entry.off };
        if (auto problem = CheckTeacherLimit(school_, limit, nullptr))
            return refuse(entry.where, *problem);
        take(rules_.teacherLimits, std::move(limit));
    }

    void meeting(const MeetingEntry& entry)
    {
        SubjectMeeting meeting;
        meeting.enabled = !entry.off;
        meeting.subject = entry.subject;
        meeting.groupName = entry.group;
        // A list of teachers is carried over for a group's meeting only; beside a subject it is
        // dropped.
        if (entry.subject.empty())
            meeting.teachers = entry.teachers;
        meeting.cells = CellMaskOf(positionsOf(entry.cells));
        if (auto problem = CheckMeeting(school_, meeting))
            return refuse(entry.where, *problem);
        take(rules_.meetings, std::move(meeting));
    }

    void subjectTime(const SubjectTimeEntry& entry)
    {
        // Starts as PreferMorning and turns to KeepOut when cells are given, so an entry with
        // neither form looks like a morning rule until the last test. There morning false without
        // cells compares false with false, and morning true with cells compares true with true;
        // both are refused.
        SubjectTime time { entry.subject, entry.classes, SubjectTimeKind::PreferMorning, 0, !entry.off };
        if (!entry.keptOut.empty()) {
            time.kind = SubjectTimeKind::KeepOut;
            time.cells = CellMaskOf(positionsOf(entry.keptOut));
        }
        if (auto problem = CheckSubjectTime(school_, time))
            return refuse(entry.where, *problem);
        // Exactly one of the two forms.
        if (entry.morning == !entry.keptOut.empty())
            return refuse(entry.where, "科目时段应为尽量排在上午（morning），或不排的节次（keptOut）之一");
        take(rules_.subjectTimes, std::move(time));
    }

    // Sets the switch directly: it is neither checked nor counted in accepted.
    void classHoles(bool on) { rules_.classHoles = on; }

private:
    School& school_;
    SchoolRules& rules_;
    std::vector<Refusal>& refusals_;

    void refuse(const std::string& where, const std::string& reason)
    {
        refusals_.push_back({ where, reason });
    }

    // Takes the rule by value so that callers can move theirs in; they do so after the check,
    // which still needs it whole.
    template <typename Rule> void take(std::vector<Rule>& list, Rule rule)
    {
        list.push_back(std::move(rule));
        ++accepted;
    }
};

} // namespace

int applyRules(const SchoolDescription& description, const std::vector<bool>& allocationAccepted,
    School& school, std::vector<Refusal>& refusals)
{
    RuleApplier applier(school, refusals);
    // Venues first: allocations and groups name them.
    for (const VenueEntry& entry : description.venues)
        applier.venue(entry);
    // The flags run parallel to the allocations; at() throws when there are fewer flags than
    // allocations.
    for (size_t i = 0; i < description.allocations.size(); ++i)
        if (allocationAccepted.at(i))
            applier.allocation(description.allocations[i]);
    for (const TogetherEntry& entry : description.together)
        applier.together(entry);
    for (const TeacherLimitEntry& entry : description.teacherLimits)
        applier.teacherLimit(entry);
    for (const MeetingEntry& entry : description.meetings)
        applier.meeting(entry);
    for (const SubjectTimeEntry& entry : description.subjectTimes)
        applier.subjectTime(entry);
    if (description.classHoles)
        applier.classHoles(*description.classHoles);
    return applier.accepted;
}

} // namespace zorvex::exchange
