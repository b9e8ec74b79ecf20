/*
 * Makes school rules out of the rule cells of the applied rows and answers the wording of those
 * added. Each row's doubles and venue are sifted first, then the 合班 cells link allocations into
 * components, and every component becomes one group or is refused on the rows that asked for it.
 * What remains goes to applyRules as one description, with row indexes as places so that its
 * refusals find their way back to the rows. The steps share vectors indexed by row and a map from
 * allocation to row.
 */
#include "exchange/task_rules.h"

#include "exchange/rule_applier.h"
#include "model/entry_rules.h"
#include "model/rule_entry_checks.h"
#include "model/rule_references.h"

#include <algorithm>
#include <map>
#include <optional>
#include <variant>

namespace zorvex::exchange {
namespace {

using Key = AllocationName;

// The largest size_t, which no row index reaches, stands for no row.
constexpr size_t kNoRow = static_cast<size_t>(-1);

// Strips every trailing line break, so "abc\r\n" becomes "abc" and can be joined into a longer
// reason.
std::string withoutLineEnd(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// What one component of linked allocations asks for, with who asked.
struct Stated {
    std::vector<std::string> values; // distinct, in the order met
    std::vector<std::string> saidBy; // "初一(1)班 1 次", one per member that says it

    // Members saying 1, 1 and 2 leave two values but three entries in saidBy. More than one value
    // means a conflict, and saidBy then lets the message name everyone who spoke.
    void add(const std::string& value, const std::string& words)
    {
        if (std::find(values.begin(), values.end(), value) == values.end())
            values.push_back(value);
        saidBy.push_back(words);
    }
};

// One run over one set of rows. It keeps references to the school, the rows and the refusals, so
// all three must outlive it, and rows must not change while their indexes are in use.
class TaskRules {
public:
    TaskRules(School& school, const std::vector<TaskAllocation>& rows, std::vector<RowRefusal>& refused)
        : school_(school)
        , rows_(rows)
        , refused_(refused)
        , doubles_(rows.size())
        , venue_(rows.size())
    {
        // If two rows share teacher, class and subject, the later index replaces the earlier one.
        for (size_t i = 0; i < rows.size(); ++i)
            rowOf_[keyOf(rows[i])] = i;
    }

    // The order matters. makeGroup reads the sifted doubles and venues, and all links must exist
    // before components are collected, because a later row can still join two earlier ones.
    std::vector<std::string> apply()
    {
        readDoubles();
        readVenues();
        for (size_t i = 0; i < rows_.size(); ++i)
            if (!rows_[i].together.empty())
                link(i);
        makeGroups();
        return take();
    }

private:
    // A venue no one knew, as the rows decide it.
    struct NewVenue {
        // A refusal of the venue itself is placed on this row.
        size_t firstRow = 0;
        int capacity = 0; // 0 until a row says
        // Set together with capacity, so the message about a differing capacity can name the row
        // that fixed it.
        size_t saidOn = kNoRow;
    };

    struct Group {
        std::vector<Key> members;
        size_t row = kNoRow; // the first row whose 合班 cell made it
        // 0 when no member asks for doubles; take then makes no doubles entries for the group.
        int doubles = 0;
        std::string venue;
    };

    School& school_;
    const std::vector<TaskAllocation>& rows_;
    std::vector<RowRefusal>& refused_;
    std::map<Key, size_t> rowOf_;
    std::vector<std::optional<int>> doubles_; // the rows' 连堂 that can be taken
    // Empty where the row names no venue or its venue was refused.
    std::vector<std::string> venue_;
    // A vector rather than a map, so that new venues are made in the order the rows first name
    // them.
    std::vector<std::pair<std::string, NewVenue>> newVenues_;
    // Linked allocations, as a forest: each points towards its component's root.
    std::map<Key, Key> parent_;
    // Keys in the order they were first linked. Walking parent_ instead would order the groups by
    // name.
    std::vector<Key> linkedOrder_;
    // True for rows whose rules go through a group, which take then leaves out of the single rows.
    // The size comes from rows_, so this member has to stay declared after it.
    std::vector<bool> grouped_ = std::vector<bool>(rows_.size());
    std::vector<Group> groups_;

    // A row does not say which of several equal allocations it means, so nth is 0, the first.
    static Key keyOf(const TaskAllocation& row) { return Key { row.teacher, row.className, row.subject, 0 }; }

    // at throws on an index outside the rows, so kNoRow passed by mistake would not go unnoticed.
    void refuse(size_t row, std::string reason)
    {
        refused_.push_back({ rows_.at(row).place, std::move(reason) });
    }

    void readDoubles()
    {
        for (size_t i = 0; i < rows_.size(); ++i) {
            const TaskAllocation& row = rows_[i];
            if (!row.doubles)
                continue;
            // A refused count leaves the entry empty, exactly as if the cell were blank, and the
            // row can still join a 合班.
            if (auto problem = CheckDoubles(*row.doubles, row.lessons))
                refuse(i, *problem);
            else
                doubles_[i] = row.doubles;
        }
    }

    // The pointer leads into the school's own list and holds just until that list changes. Its use
    // ends before applyRules runs.
    const Venue* knownVenue(const std::string& name) const
    {
        const auto& venues = school_.rules.venues;
        const auto found = std::find_if(
            venues.begin(), venues.end(), [&](const Venue& venue) { return venue.name == name; });
        return found == venues.end() ? nullptr : &*found;
    }

    // The first capacity a row writes for a venue holds; a row that writes
    // another is refused its venue rather than given a different one.
    void readVenues()
    {
        for (size_t i = 0; i < rows_.size(); ++i) {
            if (!rows_[i].venue)
                continue;
            // Named, not bound: a lambda below takes the name.
            const std::string& name = rows_[i].venue->name;
            const std::optional<int>& capacity = rows_[i].venue->capacity;
            // For a venue the school has, a row without brackets accepts the capacity on record,
            // and brackets must repeat it. With 3 on record, "操场" and "操场(3)" pass and "操场(4)" is
            // refused.
            if (const Venue* known = knownVenue(name)) {
                if (capacity && *capacity != known->capacity) {
                    refuse(i,
                        "场地“" + name + "”已有，容量为 " + std::to_string(known->capacity) + "（此处为 "
                            + std::to_string(*capacity) + "）");
                    continue;
                }
            } else {
                // Refused here, a name or capacity the venue cannot have leaves the
                // rows' other rules (a 合班 on it) to be made without it.
                if (auto refusal = CheckGbkText(name, kNameByteLimit)) {
                    refuse(i, "场地" + withoutLineEnd(refusal->text));
                    continue;
                }
                if (capacity && *capacity > kMaxVenueCapacity) {
                    refuse(i, "场地容量应为 1 到 " + std::to_string(kMaxVenueCapacity));
                    continue;
                }
                auto entry = std::find_if(newVenues_.begin(), newVenues_.end(),
                    [&](const auto& venue) { return venue.first == name; });
                if (entry == newVenues_.end())
                    entry = newVenues_.insert(newVenues_.end(), { name, NewVenue { i, 0, kNoRow } });
                NewVenue& venue = entry->second;
                // Rows "操场", "操场(3)" and "操场(4)" in turn create the venue with no capacity, set it
                // to 3, and get the third row refused. The 3 holds for the first row as well,
                // though it was written later.
                if (capacity && venue.capacity == 0) {
                    venue.capacity = *capacity;
                    venue.saidOn = i;
                } else if (capacity && *capacity != venue.capacity) {
                    refuse(i,
                        "场地“" + name + "”在第 " + std::to_string(rows_[venue.saidOn].place.row)
                            + " 行写的容量为 " + std::to_string(venue.capacity) + "（此处为 "
                            + std::to_string(*capacity) + "）");
                    continue;
                }
            }
            // Each refusal above skips this line, so a name stored here has passed the checks.
            venue_[i] = name;
        }
    }

    // The allocation of the row's subject in the named class the row is taught with.
    std::variant<Key, std::string> partner(const TaskAllocation& row, const std::string& className) const
    {
        // The string alternative carries the reason for a refusal, which link completes with its
        // own opening words.
        if (school_.FindClassByName(className) == nullptr)
            return "没有名为“" + className + "”的班级";
        std::vector<Key> found;
        std::vector<std::string> teachers;
        for (const auto& teacher : school_.teacherList)
            for (const auto& item : teacher->courseItems)
                if (item->className == className && item->subjectName == row.subject) {
                    // The row's own teacher decides at once, even when other teachers of the
                    // subject were collected before. They count only if the search ends without a
                    // match here.
                    if (teacher->name == row.teacher)
                        return Key { teacher->name, className, row.subject, 0 };
                    found.push_back(Key { teacher->name, className, row.subject, 0 });
                    teachers.push_back(teacher->name);
                }
        if (found.empty())
            return className + "没有" + row.subject + "课";
        // With two or more candidates and none of them the row's teacher, choosing one would be a
        // guess, so the reason lists their names.
        if (found.size() > 1)
            return className + "的" + row.subject + "有 " + JoinedNames(teachers)
                + " 几位教师任教，不能确定与哪一位合班";
        return found.front();
    }

    // Gives the first matching allocation, which is what nth 0 means, or null when the teacher or
    // the allocation is not found.
    const CCourseItem* itemOf(const Key& key) const
    {
        if (const CCObTeacher* teacher = school_.FindTeacherByName(key.teacher))
            for (const auto& item : teacher->courseItems)
                if (item->className == key.schoolClass && item->subjectName == key.subject)
                    return item.get();
        return nullptr;
    }

    // Switched-off groups count too, since enabled is not looked at.
    bool inSchoolGroup(const Key& key) const
    {
        return std::any_of(
            school_.rules.together.begin(), school_.rules.together.end(), [&](const TaughtTogether& group) {
                return std::find(group.members.begin(), group.members.end(), key) != group.members.end();
            });
    }

    // A 合班 cell is taken whole: one class it cannot be taught with refuses the row's 合班.
    void link(size_t i)
    {
        const TaskAllocation& row = rows_[i];
        // Partners are gathered first and joined after the loop. Joining inside it would leave
        // half a group behind when a later class is refused.
        std::vector<Key> partners;
        for (const std::string& className : row.together) {
            // A row that names just its own class ends up with no partners, is not linked by this
            // cell, and raises no refusal.
            if (className == row.className)
                continue; // the whole group written on each of its rows
            auto found = partner(row, className);
            if (auto* problem = std::get_if<std::string>(&found))
                return refuse(i, "合班未能设置：" + *problem);
            const Key key = std::get<Key>(found);
            const CCourseItem* item = itemOf(key);
            // One lesson serves the whole group, so a row with 3 lessons a week cannot be taught
            // with an allocation that has 2.
            if (item != nullptr && item->LessonsPerWeek() != row.lessons)
                return refuse(i,
                    "合班未能设置：" + className + "的" + row.subject + "每周 "
                        + std::to_string(item->LessonsPerWeek()) + " 节，本行每周 "
                        + std::to_string(row.lessons) + " 节，合班上课的节数应相同");
            // Applies to partners that have no row among those applied. One that has a row is left
            // to the later steps.
            if (rowOf_.count(key) == 0 && inSchoolGroup(key))
                return refuse(
                    i, "合班未能设置：" + className + "的" + row.subject + "已在另一个合班或同时上课的组中");
            partners.push_back(key);
        }
        for (const Key& key : partners)
            join(keyOf(row), key);
    }

    // Looking up a key also registers it: one not met before becomes its own root and is added to
    // linkedOrder_. The walk then follows parents until a key points to itself.
    Key root(const Key& key)
    {
        if (parent_.count(key) == 0) {
            parent_[key] = key;
            linkedOrder_.push_back(key);
        }
        Key at = key;
        while (!(parent_.at(at) == at))
            at = parent_.at(at);
        return at;
    }

    // If class 1 names class 2 and class 2 names class 3, the first join puts 2 under 1. The
    // second finds 1 as the root of 2 and puts 3 under it, so all three form one component.
    void join(const Key& a, const Key& b)
    {
        const Key rootA = root(a);
        const Key rootB = root(b);
        if (!(rootA == rootB))
            parent_[rootB] = rootA;
    }

    void makeGroups()
    {
        std::map<Key, std::vector<Key>> components;
        std::vector<Key> roots;
        // The loop runs over a copy because root may append to linkedOrder_, which would
        // invalidate the iteration.
        for (const Key& key : std::vector<Key>(linkedOrder_)) {
            const Key top = root(key);
            if (components.count(top) == 0)
                roots.push_back(top);
            // Members gather under their root, while roots remembers the order in which components
            // were first met, as the map sorts by key.
            components[top].push_back(key);
        }
        for (const Key& top : roots)
            makeGroup(components[top]);
    }

    // Settles one component: either a single doubles count and a single venue for all members, or
    // a refusal for the whole group.
    void makeGroup(std::vector<Key> members)
    {
        // Members in the order of their rows, the school's own after them.
        std::stable_sort(members.begin(), members.end(),
            [&](const Key& a, const Key& b) { return rowOrder(a) < rowOrder(b); });
        Group group;
        Stated doubles;
        Stated venues;
        std::vector<size_t> askers;
        for (const Key& member : members) {
            const auto row = rowOf_.find(member);
            // A member with a row speaks through its cells. One without a row speaks through the
            // rules the school already holds for it, so joining it cannot silently contradict
            // them.
            if (row != rowOf_.end()) {
                const size_t i = row->second;
                if (!rows_[i].together.empty()) {
                    askers.push_back(i);
                    if (group.row == kNoRow)
                        group.row = i;
                }
                // An empty value says nothing, while 0 is a statement. Blank and 2 agree on 2, but
                // 0 and 2 are a conflict.
                if (const std::optional<int> count = doubles_[i])
                    doubles.add(
                        std::to_string(*count), member.schoolClass + " " + std::to_string(*count) + " 次");
                if (!venue_[i].empty())
                    venues.add(venue_[i], member.schoolClass + " " + venue_[i]);
                continue;
            }
            for (const DoublePeriods& rule : school_.rules.doubles)
                if (rule.allocation == member)
                    doubles.add(std::to_string(rule.count),
                        member.schoolClass + " " + std::to_string(rule.count) + " 次");
            for (const VenueUse& use : school_.rules.venueUses)
                if (use.allocation == member)
                    venues.add(use.venue, member.schoolClass + " " + use.venue);
        }
        std::string conflict;
        if (doubles.values.size() > 1)
            conflict = "各班的连堂次数不同（" + JoinedNames(doubles.saidBy) + "）";
        else if (venues.values.size() > 1)
            conflict = "各班的场地不同（" + JoinedNames(venues.saidBy) + "）";
        // The rows stay unmarked in grouped_, so take still handles them singly with their own
        // doubles and venues. Doubles are compared first, and when they differ a difference in
        // venues is not mentioned.
        if (!conflict.empty()) {
            for (size_t i : askers)
                refuse(i, "合班未能设置：" + conflict);
            return;
        }
        group.members = std::move(members);
        // The text was made by to_string from an int, so stoi can read it back.
        group.doubles = doubles.values.empty() ? 0 : std::stoi(doubles.values.front());
        group.venue = venues.values.empty() ? std::string() : venues.values.front();
        // From here on the members live in the group, as the parameter has been moved from.
        for (const Key& member : group.members)
            if (const auto row = rowOf_.find(member); row != rowOf_.end())
                grouped_[row->second] = true;
        groups_.push_back(std::move(group));
    }

    // Members without a row all get rows_.size(), which sorts them behind every row; the stable
    // sort keeps them in linking order.
    size_t rowOrder(const Key& key) const
    {
        const auto row = rowOf_.find(key);
        return row == rowOf_.end() ? rows_.size() : row->second;
    }

    bool hasDoublesRule(const Key& key) const
    {
        return std::any_of(school_.rules.doubles.begin(), school_.rules.doubles.end(),
            [&](const DoublePeriods& rule) { return rule.allocation == key; });
    }

    // Through the checks every import makes; a refusal's place is the row's index.
    std::vector<std::string> take()
    {
        SchoolDescription description;
        // The place must remain a plain decimal number, because it is turned back into an index
        // once the refusals return.
        const auto where = [](size_t row) { return std::to_string(row); };
        for (const auto& [name, venue] : newVenues_)
            description.venues.push_back({ where(venue.firstRow), name,
                venue.capacity == 0 ? kNewVenueCapacity : venue.capacity, false });
        const auto allocation
            = [&](size_t row, const Key& key, int lessons, int doubles, const std::string& venue) {
                  AllocationEntry entry;
                  entry.where = where(row);
                  entry.teacher = key.teacher;
                  entry.className = key.schoolClass;
                  entry.subject = key.subject;
                  entry.lessons = lessons;
                  entry.doubles = doubles;
                  entry.venue = venue;
                  description.allocations.push_back(std::move(entry));
              };
        // Rows outside groups are passed on even with no doubles and no venue, as 0 and an empty
        // name.
        for (size_t i = 0; i < rows_.size(); ++i)
            if (!grouped_[i])
                allocation(i, keyOf(rows_[i]), rows_[i].lessons, doubles_[i].value_or(0), venue_[i]);
        for (const Group& group : groups_) {
            TogetherEntry together;
            together.where = where(group.row);
            together.venue = group.venue;
            for (const Key& member : group.members) {
                together.members.push_back({ member.teacher, member.schoolClass, member.subject, 0 });
                const bool ownRow = rowOf_.count(member) > 0;
                // A member's own row carries its entry; a member without one is entered on the
                // group's row, unless the school already has a doubles rule for it. The venue is
                // left empty because the group uses it once for all. The lessons of the group's
                // row serve every member, since link required equal counts.
                if (group.doubles > 0 && (ownRow || !hasDoublesRule(member)))
                    allocation(ownRow ? rowOf_.at(member) : group.row, member, rows_[group.row].lessons,
                        group.doubles, {});
            }
            description.together.push_back(std::move(together));
        }
        // Copied before applyRules changes the school; madeSince needs the old sizes.
        const SchoolRules before = school_.rules;
        std::vector<Refusal> refusals;
        // The flags are sized from the finished list of allocations, so this has to come after all
        // entries are added.
        applyRules(description, std::vector<bool>(description.allocations.size(), true), school_, refusals);
        for (const Refusal& refusal : refusals)
            refuse(std::stoul(refusal.where), refusal.reason);
        return madeSince(before);
    }

    // Takes whatever lies beyond the old size of each list as new, which relies on rules being
    // appended. With 3 doubles before and 5 after, indexes 3 and 4 are described. A rule altered
    // in place is not reported.
    std::vector<std::string> madeSince(const SchoolRules& before) const
    {
        std::vector<std::string> made;
        const SchoolRules& rules = school_.rules;
        const auto describe = [&](RuleKind kind, size_t from, size_t to) {
            for (size_t i = from; i < to; ++i)
                made.push_back(DescribeRule(rules, { kind, i }));
        };
        describe(RuleKind::Venue, before.venues.size(), rules.venues.size());
        describe(RuleKind::Together, before.together.size(), rules.together.size());
        describe(RuleKind::Doubles, before.doubles.size(), rules.doubles.size());
        describe(RuleKind::VenueUse, before.venueUses.size(), rules.venueUses.size());
        return made;
    }
};

} // namespace

// Changes school directly and appends to refused, keeping what the caller already has there.
std::vector<std::string> applyTaskRules(
    School& school, const std::vector<TaskAllocation>& applied, std::vector<RowRefusal>& refused)
{
    return TaskRules(school, applied, refused).apply();
}

} // namespace zorvex::exchange
