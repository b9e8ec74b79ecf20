/*
 * Turns the school's switched-on 连堂 and 合班 rules into answers the pages can ask for lesson by
 * lesson. The constructor does the work once: it names the course items, packs their lessons into
 * cell masks, settles how many doubles each may have and marks where those start. The queries then
 * only look things up, groupAt building on placed and groupOf, and classesTogether on groupAt. The
 * maps are keyed by the items' addresses, so a copy of an item finds nothing, and the school's
 * items must stay alive and in place while the marks are used.
 */
#include "view/layout/lesson_marks.h"

#include "view/layout/calendar_bounds.h"
#include "view/layout/page_content.h"

#include "model/cell_texts.h"

#include <algorithm>
#include <tuple>

namespace zorvex::layout {
namespace {

// Every course item by the name the rules give it: nth counts the items of
// one teacher, class and subject in the order of the file.
std::map<AllocationName, const CCourseItem*> itemsByName(const School& school)
{
    std::map<AllocationName, const CCourseItem*> items;
    std::map<std::tuple<std::string, std::string, std::string>, int> seen;
    for (const auto& teacher : school.teacherList)
        for (const auto& item : teacher->courseItems) {
            // nth starts at 0, so the second item of the same teacher, class and subject gets 1.
            // Reordering such items makes a rule's name point at a different one.
            const int nth = seen[{ item->teacherName, item->className, item->subjectName }]++;
            items.emplace(
                AllocationName { item->teacherName, item->className, item->subjectName, nth }, item.get());
        }
    return items;
}

const CCourseItem* find(const std::map<AllocationName, const CCourseItem*>& items, const AllocationName& name)
{
    const auto found = items.find(name);
    return found == items.end() ? nullptr : found->second;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty())
            out += "、";
        out += name;
    }
    return out;
}

} // namespace

LessonMarks::LessonMarks(const School& school)
    : periods_(periodsOf(school))
    , days_(daysOf(school))
    , morning_(morningOf(school))
{
    const SchoolRules& rules = school.rules;
    const bool anyDoubles = std::any_of(rules.doubles.begin(), rules.doubles.end(),
        [](const DoublePeriods& rule) { return rule.enabled && rule.count > 0; });
    const bool anyGroup = std::any_of(rules.together.begin(), rules.together.end(),
        [](const TaughtTogether& rule) { return rule.enabled; });
    // Pages are laid out on every repaint: a school without these rules pays nothing for them.
    if (!anyDoubles && !anyGroup)
        return;
    const auto items = itemsByName(school);
    for (const auto& [name, item] : items) {
        // One bit for each cell: positions are checked against the calendar before an index is
        // formed from them, and two lessons in one cell set the same bit.
        CellMask mask = 0;
        for (const Position& position : item->positions)
            if (position.period >= 1 && position.period <= periods_ && position.day >= 1
                && position.day <= days_)
                mask |= cellBit(cellIndex(position.period, position.day));
        placed_[item] = mask;
    }

    // emplace keeps the first entry, so of two rules for one item the earlier counts, and a
    // group's count further down never replaces an item's own.
    std::map<const CCourseItem*, int> counts;
    for (const DoublePeriods& rule : rules.doubles)
        if (const CCourseItem* item = find(items, rule.allocation); item && rule.enabled && rule.count > 0)
            counts.emplace(item, rule.count);
    for (const TaughtTogether& rule : rules.together) {
        if (!rule.enabled)
            continue;
        Group group;
        for (const AllocationName& member : rule.members)
            if (const CCourseItem* item = find(items, member))
                group.members.push_back(item);
        // If two of three members have counts 2 and 1, shared becomes 2: the third member gets 2
        // and the others keep theirs. At 0 nobody is given a count.
        int shared = 0;
        for (const CCourseItem* member : group.members) {
            // The index is the one this group takes when it is pushed below. An item named in
            // several groups stays with the first.
            groupOf_.emplace(member, static_cast<int>(groups_.size()));
            if (const auto count = counts.find(member); count != counts.end())
                shared = std::max(shared, count->second);
        }
        for (const CCourseItem* member : group.members)
            if (shared > 0)
                counts.emplace(member, shared);
        groups_.push_back(std::move(group));
    }

    for (const auto& [item, count] : counts) {
        const CellMask mask = placed(*item);
        CellMask starts = 0;
        int left = count;
        for (int day = 1; day <= days_ && left > 0; ++day)
            for (int period = 1; period < periods_ && left > 0; ++period) {
                // With morning_ at 4, periods 4 and 5 lie in different halves and make no pair.
                const bool sameHalf = (period <= morning_) == (period + 1 <= morning_);
                const CellMask pair = cellBit(cellIndex(period, day)) | cellBit(cellIndex(period + 1, day));
                if (sameHalf && (mask & pair) == pair) {
                    starts |= cellBit(cellIndex(period, day));
                    --left;
                    // Steps over the pair's second period, so that no lesson is in two doubles:
                    // lessons in 1, 2 and 3 give a double at 1 and a single lesson in 3.
                    ++period;
                }
            }
        doubleStarts_[item] = starts;
    }
}

CellMask LessonMarks::placed(const CCourseItem& item) const
{
    const auto found = placed_.find(&item);
    return found == placed_.end() ? 0 : found->second;
}

int LessonMarks::groupOf(const CCourseItem& item) const
{
    const auto found = groupOf_.find(&item);
    return found == groupOf_.end() ? -1 : found->second;
}

bool LessonMarks::startsDouble(const CCourseItem& item, int period, int day) const
{
    const auto found = doubleStarts_.find(&item);
    return found != doubleStarts_.end() && isGridSlot(period, day)
        && (found->second & cellBit(cellIndex(period, day))) != 0;
}

int LessonMarks::groupAt(const CCourseItem& item, int period, int day) const
{
    const int group = groupOf(item);
    if (group < 0 || !isGridSlot(period, day))
        return -1;
    const CellMask cell = cellBit(cellIndex(period, day));
    if ((placed(item) & cell) == 0)
        return -1;
    const auto& members = groups_[static_cast<size_t>(group)].members;
    // The item itself is left out, or its own lesson would count as its partner.
    const bool partnered = std::any_of(members.begin(), members.end(),
        [&](const CCourseItem* member) { return member != &item && (placed(*member) & cell) != 0; });
    return partnered ? group : -1;
}

std::vector<std::string> LessonMarks::classesTogether(const CCourseItem& item, int period, int day) const
{
    const int group = groupAt(item, period, day);
    if (group < 0)
        return {};
    std::vector<std::string> classes { item.className };
    const CellMask cell = cellBit(cellIndex(period, day));
    for (const CCourseItem* member : groups_[static_cast<size_t>(group)].members)
        if ((placed(*member) & cell) != 0
            && std::find(classes.begin(), classes.end(), member->className) == classes.end())
            classes.push_back(member->className);
    return classes;
}

std::string togetherText(const std::string& text, const std::vector<std::string>& otherClasses)
{
    return text + std::string(kLineBreak) + "合 " + joined(otherClasses);
}

std::string masterTogetherText(const std::string& text)
{
    return text + std::string(kLineBreak) + "(合)";
}

} // namespace zorvex::layout
