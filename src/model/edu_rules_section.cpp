/*
 * Converts a school's rules to a JSON section and back, checking them against the school on the
 * way in. write() builds one list per kind of rule and leaves out whatever is empty or at its
 * usual value, and the reading side takes a missing key to mean just that. read() runs a
 * SectionReader, whose small helpers check shape and range and throw Unread at the first fault,
 * which drops the whole section. A well-formed rule about a record the school lacks is no fault:
 * it is left out and counted. A key added on one side needs its counterpart on the other, or the
 * section reads as Newer.
 */
#include "model/edu_rules_section.h"

#include "model/entry_rules.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>

namespace zorvex::edu_rules {
namespace {

using Json = nlohmann::json;

// The most lessons one venue may hold at once: far beyond any real school,
// and small enough that nothing counts past an int.
constexpr int kMaxCapacity = 1000;

// Why a section could not be read; the first one met decides.
enum class Problem { Damaged, Newer };

// Thrown by the checks below and caught in read(). It does not derive from std::exception, so a
// handler for that type would not see it.
struct Unread {
    Problem problem;
};

// Lists the set cells in ascending order as [period, day], both counted from 1. With seven days,
// cell 9 gives 9 / 7 + 1 = 2 and 9 % 7 + 1 = 3, so [2,3]; cells() reads such pairs back.
Json cellsJson(CellMask cells)
{
    Json list = Json::array();
    for (int cell = 0; cell < kGridCells; ++cell)
        if ((cells & cellBit(cell)) != 0)
            list.push_back(Json::array({ cell / kMaxDays + 1, cell % kMaxDays + 1 }));
    return list;
}

void putAllocation(Json& entry, const AllocationName& allocation)
{
    entry["teacher"] = allocation.teacher;
    entry["class"] = allocation.schoolClass;
    entry["subject"] = allocation.subject;
    // Written only from the second like-named allocation on; allocation() reads a missing nth as
    // 0.
    if (allocation.nth > 0)
        entry["nth"] = allocation.nth;
}

// Only a rule switched off says so: a rule is on unless told.
Json withSwitch(Json entry, bool enabled)
{
    if (!enabled)
        entry["off"] = true;
    return entry;
}

// An empty list writes no key at all, which each() reads as no entries. Every Rule type passed
// here needs an enabled member, so the switch is written in one place.
template <typename Rule, typename Make>
void putList(Json& section, const char* key, const std::vector<Rule>& rules, Make make)
{
    if (rules.empty())
        return;
    Json list = Json::array();
    for (const Rule& rule : rules)
        list.push_back(withSwitch(make(rule), rule.enabled));
    section[key] = std::move(list);
}

// Reading: every check throws Unread, so that the first fault ends the section.
[[noreturn]] void damaged()
{
    throw Unread { Problem::Damaged };
}

// Checks an object's keys before its values are looked at, so an entry with both an unknown key
// and a bad value is reported as Newer. An entry read earlier can still have ended the section as
// Damaged.
const Json& object(const Json& value, std::initializer_list<std::string_view> keys)
{
    if (!value.is_object())
        damaged();
    for (const auto& [key, member] : value.items()) {
        bool known = false;
        for (std::string_view name : keys)
            known = known || key == name;
        // A key this program never writes is a later program's.
        if (!known)
            throw Unread { Problem::Newer };
    }
    return value;
}

// Null means the key is absent. A key that holds a JSON null is present and then fails the type
// check of whoever reads it. The pointer reaches into the section, which must outlive it.
const Json* optional(const Json& entry, const char* key)
{
    const auto found = entry.find(key);
    return found == entry.end() ? nullptr : &*found;
}

const Json& required(const Json& entry, const char* key)
{
    const Json* value = optional(entry, key);
    if (value == nullptr)
        damaged();
    return *value;
}

std::string name(const Json& value)
{
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        damaged();
    return value.get<std::string>();
}

// A number with a fraction part, even 3.0, is no integer to the JSON library and is refused. An
// unsigned value too large for int64_t turns negative in the conversion and fails the lower bound,
// which is 0 or 1 in every call here.
int number(const Json& value, int low, int high)
{
    if (!value.is_number_integer())
        damaged();
    const auto read = value.get<int64_t>();
    if (read < low || read > high)
        damaged();
    return static_cast<int>(read);
}

// A missing "off" and "off": false both mean enabled; withSwitch() writes the first form.
bool enabled(const Json& entry)
{
    const Json* off = optional(entry, "off");
    if (off == nullptr)
        return true;
    if (!off->is_boolean())
        damaged();
    return !off->get<bool>();
}

const Json& list(const Json& value)
{
    if (!value.is_array())
        damaged();
    return value;
}

// An empty array is refused, since the writer leaves the key out or holds names under it.
std::vector<std::string> names(const Json& value)
{
    std::vector<std::string> read;
    for (const Json& item : list(value))
        read.push_back(name(item));
    if (read.empty())
        damaged();
    return read;
}

// Builds the mask from [period, day] pairs counted from 1. A pair given twice sets the same bit
// and does no harm, but a list without a single cell is refused.
CellMask cells(const Json& value)
{
    CellMask mask = 0;
    for (const Json& cell : list(value)) {
        if (!cell.is_array() || cell.size() != 2)
            damaged();
        mask |= cellBit(cellIndex(number(cell[0], 1, kMaxPeriods), number(cell[1], 1, kMaxDays)));
    }
    if (mask == 0)
        damaged();
    return mask;
}

AllocationName allocation(const Json& entry)
{
    const Json* nth = optional(entry, "nth");
    return { name(required(entry, "teacher")), name(required(entry, "class")),
        name(required(entry, "subject")), nth == nullptr ? 0 : number(*nth, 0, 1000000) };
}

// What the school holds, to tell rules naming records that are gone.
class Records {
public:
    explicit Records(const School& school)
        : school_(school)
    {
        std::map<std::tuple<std::string, std::string, std::string>, int> seen;
        for (const auto& teacher : school.teacherList)
            for (const auto& item : teacher->courseItems) {
                // Like-named items are told apart by their place: the first gets nth 0, the next
                // nth 1. inItemOrder() counts the same way, and the two must stay in step, or
                // rules would attach to a different item than the one they were sorted by.
                const int nth = seen[{ item->teacherName, item->className, item->subjectName }]++;
                lessons_[{ item->teacherName, item->className, item->subjectName, nth }]
                    = item->LessonsPerWeek();
            }
    }

    // The allocation's lessons a week, or 0 when the school has no such allocation.
    int lessons(const AllocationName& name) const
    {
        // An allocation that exists with no lessons gives 0 as well, so callers treat it like one
        // that is gone.
        const auto found = lessons_.find(name);
        return found == lessons_.end() ? 0 : found->second;
    }
    bool teacher(const std::string& name) const { return school_.FindTeacherByName(name) != nullptr; }
    bool schoolClass(const std::string& name) const { return school_.FindClassByName(name) != nullptr; }
    bool subject(const std::string& name) const { return school_.HasSubject(name); }

private:
    // Held by reference, so the school must outlive this object.
    const School& school_;
    std::map<AllocationName, int> lessons_;
};

// Collects the rules straight into the caller's result while it reads. After a throw that result
// is half filled, and read() discards it.
class SectionReader {
public:
    SectionReader(const School& school, Read& result)
        : records_(school)
        , result_(result)
    {
    }

    // The kinds are read in the order of these calls, whatever their order in the JSON. A missing
    // classHoles leaves the value SchoolRules starts with.
    void section(const Json& value)
    {
        const Json& section = object(value,
            { "doubles", "together", "venues", "venueUses", "teacherLimits", "meetings", "subjectTimes",
                "classHoles" });
        SchoolRules& rules = result_.rules;
        // Venues first: the uses and the groups name them.
        each(section, "venues", [&](const Json& entry) { venue(entry); });
        each(section, "doubles", [&](const Json& entry) { keep(doubles(entry), rules.doubles); });
        each(section, "together", [&](const Json& entry) { keep(together(entry), rules.together); });
        each(section, "venueUses", [&](const Json& entry) { keep(venueUse(entry), rules.venueUses); });
        each(section, "teacherLimits",
            [&](const Json& entry) { keep(teacherLimit(entry), rules.teacherLimits); });
        each(section, "meetings", [&](const Json& entry) { keep(meeting(entry), rules.meetings); });
        each(section, "subjectTimes",
            [&](const Json& entry) { keep(subjectTime(entry), rules.subjectTimes); });
        if (const Json* holes = optional(section, "classHoles")) {
            if (!holes->is_boolean())
                damaged();
            rules.classHoles = holes->get<bool>();
        }
    }

private:
    Records records_;
    Read& result_;
    // Names of the venues read so far, switched off ones included, so a rule may still name a
    // venue that is off.
    std::set<std::string> venueNames_;

    template <typename Visit> void each(const Json& section, const char* key, Visit visit)
    {
        if (const Json* entries = optional(section, key))
            for (const Json& entry : list(*entries))
                visit(entry);
    }

    // An empty optional stands for a rule about a record the school no longer has; it is counted
    // here, so the readers that return one need not count it themselves.
    template <typename Rule> void keep(std::optional<Rule> rule, std::vector<Rule>& rules)
    {
        if (rule)
            rules.push_back(std::move(*rule));
        else
            ++result_.leftOut;
    }

    // Goes around keep() because a venue names no school record and so is never left out, only
    // accepted or refused.
    void venue(const Json& value)
    {
        const Json& entry = object(value, { "name", "capacity", "off" });
        Venue venue { name(required(entry, "name")), number(required(entry, "capacity"), 1, kMaxCapacity),
            enabled(entry) };
        // Two venues of one name would make every use of it ambiguous.
        if (!venueNames_.insert(venue.name).second)
            damaged();
        result_.rules.venues.push_back(std::move(venue));
    }

    bool knownVenue(const std::string& venue) const { return venueNames_.contains(venue); }

    std::optional<DoublePeriods> doubles(const Json& value)
    {
        const Json& entry = object(value, { "teacher", "class", "subject", "nth", "count", "off" });
        DoublePeriods rule { allocation(entry), number(required(entry, "count"), 1, kMaxLessonsPerWeek / 2),
            enabled(entry) };
        // Two periods a double: more doubles than that no longer fit the allocation.
        if (rule.count * 2 > records_.lessons(rule.allocation))
            return std::nullopt;
        return rule;
    }

    std::optional<TaughtTogether> together(const Json& value)
    {
        const Json& entry = object(value, { "members", "venue", "off" });
        TaughtTogether group;
        for (const Json& member : list(required(entry, "members"))) {
            AllocationName name = allocation(object(member, { "teacher", "class", "subject", "nth" }));
            // A member that is gone is dropped here. Three members with one gone still make a
            // group of two; two with one gone leave nothing to hold together.
            if (records_.lessons(name) > 0)
                group.members.push_back(std::move(name));
        }
        if (const Json* venue = optional(entry, "venue")) {
            group.venue = name(*venue);
            // Venues are defined in this same section, so an unknown one is a fault in the section
            // itself and not a sign of a changed school. It is checked even for a group that would
            // be left out.
            if (!knownVenue(group.venue))
                damaged();
        }
        group.enabled = enabled(entry);
        if (group.members.size() < 2)
            return std::nullopt;
        return group;
    }

    std::optional<VenueUse> venueUse(const Json& value)
    {
        const Json& entry = object(value, { "teacher", "class", "subject", "nth", "venue", "off" });
        VenueUse use { allocation(entry), name(required(entry, "venue")), enabled(entry) };
        if (!knownVenue(use.venue))
            damaged();
        // Tested after the venue, so a use of an undefined venue is Damaged even when its
        // allocation is gone.
        if (records_.lessons(use.allocation) == 0)
            return std::nullopt;
        return use;
    }

    std::optional<TeacherLimit> teacherLimit(const Json& value)
    {
        const Json& entry = object(value, { "teacher", "maxPerDay", "maxInARow", "off" });
        const Json* perDay = optional(entry, "maxPerDay");
        const Json* inARow = optional(entry, "maxInARow");
        // Zero stands for no limit. A written limit must be at least 1, as the writer leaves zeros
        // out, so an entry with neither key says nothing and is refused.
        TeacherLimit limit { name(required(entry, "teacher")), perDay ? number(*perDay, 1, kMaxPeriods) : 0,
            inARow ? number(*inARow, 1, kMaxPeriods) : 0, enabled(entry) };
        if (limit.maxPerDay == 0 && limit.maxInARow == 0)
            damaged();
        if (!records_.teacher(limit.teacher))
            return std::nullopt;
        return limit;
    }

    std::optional<SubjectMeeting> meeting(const Json& value)
    {
        const Json& entry = object(value, { "subject", "group", "teachers", "cells", "off" });
        SubjectMeeting meeting;
        meeting.cells = cells(required(entry, "cells"));
        meeting.enabled = enabled(entry);
        const Json* subject = optional(entry, "subject");
        const Json* group = optional(entry, "group");
        // A subject's meeting, or a named group's: never both, never neither.
        if ((subject == nullptr) == (group == nullptr))
            damaged();
        // A subject's meeting takes no list of teachers, so having one beside the subject is a
        // fault. A group's meeting must have the list.
        if (subject != nullptr) {
            if (optional(entry, "teachers") != nullptr)
                damaged();
            meeting.subject = name(*subject);
            return records_.subject(meeting.subject) ? std::optional(meeting) : std::nullopt;
        }
        meeting.groupName = name(*group);
        for (std::string& teacher : names(required(entry, "teachers")))
            if (records_.teacher(teacher))
                meeting.teachers.push_back(std::move(teacher));
        // The group goes on with the teachers that are still there, and is left out only when none
        // remains.
        return meeting.teachers.empty() ? std::nullopt : std::optional(meeting);
    }

    std::optional<SubjectTime> subjectTime(const Json& value)
    {
        const Json& entry = object(value, { "subject", "classes", "morning", "keptOut", "off" });
        SubjectTime time;
        time.subject = name(required(entry, "subject"));
        time.enabled = enabled(entry);
        const Json* morning = optional(entry, "morning");
        const Json* keptOut = optional(entry, "keptOut");
        if ((morning == nullptr) == (keptOut == nullptr))
            damaged();
        if (morning != nullptr) {
            // Only true is accepted: the writer puts the key in for the morning kind and uses
            // keptOut for the other, so false has no meaning.
            if (!morning->is_boolean() || !morning->get<bool>())
                damaged();
            time.kind = SubjectTimeKind::PreferMorning;
        } else {
            time.kind = SubjectTimeKind::KeepOut;
            time.cells = cells(*keptOut);
        }
        bool classGone = false;
        if (const Json* classes = optional(entry, "classes")) {
            for (std::string& schoolClass : names(*classes)) {
                if (records_.schoolClass(schoolClass))
                    time.classes.push_back(std::move(schoolClass));
                else
                    classGone = true;
            }
            // With none of its classes left it must not widen to every class.
            if (time.classes.empty())
                return std::nullopt;
        }
        if (!records_.subject(time.subject))
            return std::nullopt;
        // A rule kept for fewer classes counts once as left out: with two classes and one gone it
        // stays for the other and adds 1. This comes after the subject test because keep() already
        // counts a rule that is dropped whole.
        if (classGone)
            ++result_.leftOut;
        return time;
    }
};

} // namespace

// An allocation's own rules in the file's order of course items, however
// they were entered, so that one school always writes the same bytes (an
// import applies them in its file's order, a reopened school in this one).
template <typename Rule> std::vector<Rule> inItemOrder(const School& school, const std::vector<Rule>& rules)
{
    std::map<AllocationName, size_t> order;
    std::map<std::tuple<std::string, std::string, std::string>, int> seen;
    for (const auto& teacher : school.teacherList)
        for (const auto& item : teacher->courseItems) {
            const int nth = seen[{ item->teacherName, item->className, item->subjectName }]++;
            // The size is taken before the insertion, so the first item gets place 0, the second
            // 1, and so on. The keys cannot collide, because nth differs between like-named items.
            order.emplace(
                AllocationName { item->teacherName, item->className, item->subjectName, nth }, order.size());
        }
    std::vector<Rule> sorted = rules;
    // Rules for an allocation the school lacks share the place past the last item and so go to the
    // end. The stable sort keeps the entered order among rules of equal place.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Rule& a, const Rule& b) {
        const auto place = [&](const Rule& rule) {
            const auto found = order.find(rule.allocation);
            return found == order.end() ? order.size() : found->second;
        };
        return place(a) < place(b);
    });
    return sorted;
}

// Only doubles and venue uses are put in item order; the other lists keep the order in which the
// school holds them. The order of the calls does not show in the output, since nlohmann::json
// keeps object keys sorted.
Json write(const School& school)
{
    const SchoolRules& rules = school.rules;
    if (rules.isDefault())
        return nullptr;
    Json section = Json::object();
    putList(section, "venues", rules.venues, [](const Venue& venue) {
        return Json { { "name", venue.name }, { "capacity", venue.capacity } };
    });
    putList(section, "doubles", inItemOrder(school, rules.doubles), [](const DoublePeriods& rule) {
        Json entry { { "count", rule.count } };
        putAllocation(entry, rule.allocation);
        return entry;
    });
    putList(section, "together", rules.together, [](const TaughtTogether& group) {
        Json members = Json::array();
        for (const AllocationName& member : group.members) {
            Json entry = Json::object();
            putAllocation(entry, member);
            members.push_back(std::move(entry));
        }
        Json entry { { "members", std::move(members) } };
        if (!group.venue.empty())
            entry["venue"] = group.venue;
        return entry;
    });
    putList(section, "venueUses", inItemOrder(school, rules.venueUses), [](const VenueUse& use) {
        Json entry { { "venue", use.venue } };
        putAllocation(entry, use.allocation);
        return entry;
    });
    putList(section, "teacherLimits", rules.teacherLimits, [](const TeacherLimit& limit) {
        Json entry { { "teacher", limit.teacher } };
        if (limit.maxPerDay > 0)
            entry["maxPerDay"] = limit.maxPerDay;
        if (limit.maxInARow > 0)
            entry["maxInARow"] = limit.maxInARow;
        return entry;
    });
    putList(section, "meetings", rules.meetings, [](const SubjectMeeting& meeting) {
        Json entry { { "cells", cellsJson(meeting.cells) } };
        // An empty subject marks a named group's meeting. Just one of the two forms is written, as
        // meeting() refuses an entry with both or neither.
        if (meeting.subject.empty()) {
            entry["group"] = meeting.groupName;
            entry["teachers"] = meeting.teachers;
        } else {
            entry["subject"] = meeting.subject;
        }
        return entry;
    });
    putList(section, "subjectTimes", rules.subjectTimes, [](const SubjectTime& time) {
        Json entry { { "subject", time.subject } };
        // No key stands for every class; an empty array would be refused by names() on reading.
        if (!time.classes.empty())
            entry["classes"] = time.classes;
        if (time.kind == SubjectTimeKind::PreferMorning)
            entry["morning"] = true;
        else
            entry["keptOut"] = cellsJson(time.cells);
        return entry;
    });
    if (!rules.classHoles)
        section["classHoles"] = false;
    return section;
}

Read read(const Json& section, const School& school)
{
    Read result;
    try {
        SectionReader(school, result).section(section);
    } catch (const Unread& unread) {
        // Returns a fresh result, so rules and counts gathered before the fault do not reach the
        // caller.
        return { unread.problem == Problem::Newer ? EduRulesStatus::Newer : EduRulesStatus::Damaged, {}, 0 };
    }
    result.status = EduRulesStatus::Read;
    return result;
}

} // namespace zorvex::edu_rules
