/*
 * Reads a school from JSON text and applies it to a document. readSchoolJson runs the parser over
 * SchoolEvents, which uses the depth and the current key to route values: settings go to top_,
 * list entries through fields_ into the description, rule parts into small trees in rules_. Its
 * finish, called after a complete parse, checks settings and arrays, gathers refusals and has
 * readRules translate the trees. A bad file gives a problem text and no school; a bad entry gives
 * a Refusal while reading goes on. importSchoolJson reports either to the error stream.
 */
#include "exchange/school_json_import.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <ostream>

namespace zorvex::exchange {
namespace {

using nlohmann::json;

// "allocations[3]（张三 初一(1)班 语文）": where in the file, then what it names.
std::string place(std::string_view list, size_t index, std::string_view names = {})
{
    // The reserved size is exact: two bytes for the square brackets, and six for the full-width
    // ones, which take three bytes each in UTF-8. For "lessons", index 12 and ten bytes of names
    // that is 7 + 2 + 2 + 10 + 6 = 27.
    const std::string number = std::to_string(index);
    std::string where;
    where.reserve(list.size() + number.size() + 2 + (names.empty() ? 0 : names.size() + 6));
    where.append(list).append("[").append(number).append("]");
    if (!names.empty())
        where.append("（").append(names).append("）");
    return where;
}

// Missing parts are skipped together with their space, so a refusal can still name what was
// readable: without a teacher it reads "初一(1)班 语文". Pointers are passed to avoid copying the
// texts.
std::string joined(std::initializer_list<const std::optional<std::string>*> parts)
{
    std::string names;
    for (const auto* part : parts) {
        if (!*part)
            continue;
        if (!names.empty())
            names += ' ';
        names += **part;
    }
    return names;
}

// Appends " 周2第3节" when both numbers were read.
void appendSlotWords(std::string& names, const std::optional<int>& period, const std::optional<int>& day)
{
    // Half a slot would mislead, so with one number missing nothing is added.
    if (!period || !day)
        return;
    names.append(" 周")
        .append(std::to_string(*day))
        .append("第")
        .append(std::to_string(*period))
        .append("节");
}

// The words are matched exactly, capitals included. No match gives nullopt, and the whole mark is
// then refused as unreadable.
std::optional<MarkKind> markKind(const std::string& word)
{
    if (word == "priority")
        return MarkKind::Priority;
    if (word == "forbidden")
        return MarkKind::Forbidden;
    if (word == "assigned")
        return MarkKind::Assigned;
    if (word == "cleared-forbid")
        return MarkKind::ClearedForbid;
    if (word == "cleared-assign")
        return MarkKind::ClearedAssign;
    return std::nullopt;
}

std::optional<LessonKind> lessonKind(const std::string& word)
{
    if (word == "scheduled")
        return LessonKind::Scheduled;
    if (word == "assigned")
        return LessonKind::Assigned;
    return std::nullopt;
}

// What the file last gave under one key (of a repeated key the last counts,
// as in any JSON object). Arrays and objects count as Other: no field takes one.
struct Value {
    // Absent and Null are kept apart because a key given as null was still given, which matters to
    // present().
    enum class Kind : uint8_t { Absent, Null, Text, Other };
    Kind kind = Kind::Absent;
    // Set for an integer within int's range only.
    std::optional<int> integer;
    std::string text;
    // Set for true and false only.
    std::optional<bool> flag {};

    // True for null as well. An allocation with "doubles": null is therefore refused, whereas
    // member() treats a null in a rule entry as if the key were missing.
    bool present() const { return kind != Kind::Absent; }
};

// The keys of the top object that mean something.
enum class Part : uint8_t {
    // The order carries meaning. takeTop tells settings from lists by comparing with Teachers,
    // takeElement finds the plain name lists by comparing with Subjects, and isRulePart takes a
    // range. A new part must go into the right group, with its key at the same place in kPartKeys.
    Other,
    PeriodsPerDay,
    DaysPerWeek,
    MorningPeriods,
    SchoolName,
    SchoolYear,
    Teachers,
    Classes,
    Subjects,
    Allocations,
    Lessons,
    Marks,
    CellTexts,
    // The rules kept beside the lists: read whole (they nest deeper than an
    // entry of a list), then translated once the text is parsed.
    Together,
    Venues,
    TeacherLimits,
    Meetings,
    SubjectTimes,
    ClassHoles,
    Count
};

// Indexed by Part. One word too many does not compile, but one too few does, and leaves the last
// part with an empty key.
constexpr std::array<std::string_view, static_cast<size_t>(Part::Count)> kPartKeys
    = { "", "periodsPerDay", "daysPerWeek", "morningPeriods", "schoolName", "schoolYear", "teachers",
          "classes", "subjects", "allocations", "lessons", "marks", "cellTexts", "together", "venues",
          "teacherLimits", "meetings", "subjectTimes", "classHoles" };

// Together and SubjectTimes have to stay the first and last of the rule parts for this range to
// hold.
constexpr bool isRulePart(Part part)
{
    return part >= Part::Together && part <= Part::SubjectTimes;
}

// The keys of an entry in a list; each list reads only its own.
enum class Field : uint8_t {
    // Slot 0 takes the values of unknown keys. It is written like the others but not read, so an
    // unknown key in an entry is ignored.
    Other,
    Teacher,
    Class,
    Subject,
    Lessons,
    Period,
    Day,
    Kind,
    Mark,
    Entry,
    Text,
    Doubles,
    DoublesOff,
    Venue,
    VenueOff,
    Count
};

constexpr std::array<std::string_view, static_cast<size_t>(Field::Count)> kFieldKeys
    = { "", "teacher", "class", "subject", "lessons", "period", "day", "kind", "mark", "entry", "text",
          "doubles", "doublesOff", "venue", "venueOff" };

template <typename Key, size_t N>
Key keyOf(std::string_view word, const std::array<std::string_view, N>& keys)
{
    // Starts at 1 because place 0 belongs to Other and holds no real key; a word that is not found
    // answers Other as well.
    for (size_t i = 1; i < N; ++i)
        if (word == keys[i])
            return static_cast<Key>(i);
    return Key::Other;
}

std::string keyName(Part part)
{
    return std::string(kPartKeys[static_cast<size_t>(part)]);
}

// One list of the top object as read so far.
struct ListPart {
    bool present = false;
    // Kept apart from present, since a list that was given but is no array is an error even where
    // the list may be missing.
    bool isArray = false;
    // Elements seen: the index of the next one.
    size_t count = 0;
    std::vector<Refusal> unreadable;
};

// Reading the rule parts, each entry on its own: a field of the wrong type
// makes the entry unreadable, never the file.
struct BadEntry { };

// The pointer refers into entry and holds no longer than it does. Answering nullptr for both
// missing and null lets the optional readers test a single case.
const json* member(const json& entry, const char* key)
{
    const auto found = entry.find(key);
    return found == entry.end() || found->is_null() ? nullptr : &*found;
}

// Accepts nullptr, so a required text is read as textOf(member(entry, key)), and a missing key
// fails just like a wrong type.
std::string textOf(const json* value)
{
    if (value == nullptr || !value->is_string())
        throw BadEntry {};
    return value->get<std::string>();
}

// A missing text reads as empty, but a number or a list in its place still makes the entry
// unreadable.
std::string optionalText(const json& entry, const char* key)
{
    const json* value = member(entry, key);
    return value == nullptr ? std::string() : textOf(value);
}

int integerOf(const json* value)
{
    // A number written as 2.0 is a float to the parser and is refused, even though its value is
    // whole.
    if (value == nullptr || !value->is_number_integer())
        throw BadEntry {};
    const auto number = value->get<int64_t>();
    if (number < INT32_MIN || number > INT32_MAX)
        throw BadEntry {};
    return static_cast<int>(number);
}

// A missing or null switch means the rule is on. A word such as "yes" is refused rather than read
// as either state.
bool switchedOff(const json& entry)
{
    const json* off = member(entry, "off");
    if (off != nullptr && !off->is_boolean())
        throw BadEntry {};
    return off != nullptr && off->get<bool>();
}

std::vector<std::string> textList(const json* value)
{
    if (value == nullptr || !value->is_array())
        throw BadEntry {};
    std::vector<std::string> texts;
    for (const json& item : *value)
        texts.push_back(textOf(&item));
    return texts;
}

// Each cell must be an array of exactly two integers, period first and day second: [2, 3] is the
// second period of day 3. One bad cell refuses the whole entry.
CellList cellList(const json* value)
{
    if (value == nullptr || !value->is_array())
        throw BadEntry {};
    CellList cells;
    for (const json& cell : *value) {
        if (!cell.is_array() || cell.size() != 2)
            throw BadEntry {};
        cells.emplace_back(integerOf(&cell[0]), integerOf(&cell[1]));
    }
    return cells;
}

// Reads every entry of one rule part; an entry that cannot be read is told
// with its place and the shape it should have.
template <typename Read>
void eachRule(
    const json& part, std::string_view key, const char* shape, std::vector<Refusal>& unreadable, Read read)
{
    // A part the file did not give is a null value here and has nothing to read. finish has
    // already turned away a part that was given as anything but an array.
    if (!part.is_array())
        return;
    for (size_t i = 0; i < part.size(); ++i) {
        // Only BadEntry is caught, so running out of memory, for one, still passes through. The
        // read functions must add to the school as their last step, since nothing is rolled back
        // when they throw halfway.
        try {
            if (!part[i].is_object())
                throw BadEntry {};
            read(part[i], i);
        } catch (const BadEntry&) {
            unreadable.push_back({ place(key, i), shape });
        }
    }
}

AllocationNameEntry allocationName(const json& entry)
{
    // nth may be left out and then means the first allocation of that name.
    const json* nth = member(entry, "nth");
    return { textOf(member(entry, "teacher")), textOf(member(entry, "class")),
        textOf(member(entry, "subject")), nth == nullptr ? 0 : integerOf(nth) };
}

void readRules(SchoolDescription& school, const std::array<json, static_cast<size_t>(Part::Count)>& parts,
    std::vector<Refusal>& unreadable)
{
    // Answers by reference, so the trees are not copied for each part.
    const auto part = [&](Part which) -> const json& { return parts[static_cast<size_t>(which)]; };
    eachRule(part(Part::Venues), "venues", "应有文字 name 和整数 capacity", unreadable,
        [&](const json& entry, size_t i) {
            std::string name = textOf(member(entry, "name"));
            const int capacity = integerOf(member(entry, "capacity"));
            // A braced list is evaluated from left to right: place reads the name before it is
            // moved, and a bad switch throws before anything is added.
            school.venues.push_back(
                { place("venues", i, name), std::move(name), capacity, switchedOff(entry) });
        });
    eachRule(part(Part::Together), "together",
        "应有 members（每项有文字 teacher、class、subject），可选文字 venue", unreadable,
        [&](const json& entry, size_t i) {
            const json* members = member(entry, "members");
            if (members == nullptr || !members->is_array())
                throw BadEntry {};
            TogetherEntry group;
            std::string names;
            for (const json& item : *members) {
                if (!item.is_object())
                    throw BadEntry {};
                group.members.push_back(allocationName(item));
                // Collects the members for the entry's place, as in "together[0]（张三 初一(1)班 语文；李四
                // 初一(2)班 语文）". One unreadable member throws and refuses the whole group, so no
                // group goes on with part of its members.
                names += (names.empty() ? "" : "；") + group.members.back().teacher + " "
                    + group.members.back().className + " " + group.members.back().subject;
            }
            group.venue = optionalText(entry, "venue");
            group.off = switchedOff(entry);
            group.where = place("together", i, names);
            school.together.push_back(std::move(group));
        });
    eachRule(part(Part::TeacherLimits), "teacherLimits", "应有文字 teacher 和整数 maxPerDay 或 maxInARow",
        unreadable, [&](const json& entry, size_t i) {
            TeacherLimitEntry limit;
            limit.teacher = textOf(member(entry, "teacher"));
            const json* perDay = member(entry, "maxPerDay");
            const json* inARow = member(entry, "maxInARow");
            limit.maxPerDay = perDay == nullptr ? 0 : integerOf(perDay);
            limit.maxInARow = inARow == nullptr ? 0 : integerOf(inARow);
            limit.off = switchedOff(entry);
            limit.where = place("teacherLimits", i, limit.teacher);
            school.teacherLimits.push_back(std::move(limit));
        });
    eachRule(part(Part::Meetings), "meetings",
        "应有文字 subject，或文字 group 和 teachers（文字列表），以及 cells（[节次, 星期] 列表）", unreadable,
        [&](const json& entry, size_t i) {
            MeetingEntry meeting;
            meeting.subject = optionalText(entry, "subject");
            meeting.group = optionalText(entry, "group");
            // Teachers may be missing here, and nothing demands a subject or a group either; that
            // is left to the check made when the rule is applied. Cells are required at this
            // point.
            if (member(entry, "teachers") != nullptr)
                meeting.teachers = textList(member(entry, "teachers"));
            meeting.cells = cellList(member(entry, "cells"));
            meeting.off = switchedOff(entry);
            meeting.where = place("meetings", i, meeting.subject.empty() ? meeting.group : meeting.subject);
            school.meetings.push_back(std::move(meeting));
        });
    eachRule(part(Part::SubjectTimes), "subjectTimes",
        "应有文字 subject、可选的 classes（文字列表），以及 morning 为 true 或 keptOut（[节次, 星期] 列表）",
        unreadable, [&](const json& entry, size_t i) {
            SubjectTimeEntry time;
            time.subject = textOf(member(entry, "subject"));
            if (member(entry, "classes") != nullptr)
                time.classes = textList(member(entry, "classes"));
            // Both morning and keptOut are read if both are given. RuleApplier::subjectTime turns
            // away an entry with both or neither; an empty keptOut counts as not given there.
            if (const json* morning = member(entry, "morning")) {
                if (!morning->is_boolean())
                    throw BadEntry {};
                time.morning = morning->get<bool>();
            }
            if (member(entry, "keptOut") != nullptr)
                time.keptOut = cellList(member(entry, "keptOut"));
            time.off = switchedOff(entry);
            time.where = place("subjectTimes", i, time.subject);
            school.subjectTimes.push_back(std::move(time));
        });
}

// Reads the school from the parser's events, without building the whole
// document first. The bounds see what a parse into a document would: the
// depth of an event is the number of arrays and objects around it (for an
// array or object, around its start), and every value, array and object
// counts once.
class SchoolEvents {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    // Keeps a reference and fills the description while the parser runs, so school must outlive
    // this object, and its contents mean nothing until finish has succeeded.
    explicit SchoolEvents(SchoolDescription& school)
        : school_(school)
    {
    }

    // Why the parse stopped early: the file went over a bound.
    std::optional<std::string> bound;

    // The handlers for single values offer the value to the rule tree first and then to the bounds
    // and the lists. Answering false stops the parser.
    bool null()
    {
        capture(json(nullptr), false);
        return scalar(Value { Value::Kind::Null, std::nullopt, {} });
    }
    bool boolean(bool flag)
    {
        capture(json(flag), false);
        return scalar(Value { Value::Kind::Other, std::nullopt, {}, flag });
    }
    bool number_integer(number_integer_t number)
    {
        capture(json(number), false);
        // The parser sends numbers with a minus sign here and the rest to number_unsigned. One
        // that does not fit an int stays present without an integer, so its field is refused
        // instead of being cut down to another value.
        const bool fits = number >= INT32_MIN && number <= INT32_MAX;
        return scalar(Value {
            Value::Kind::Other, fits ? std::optional<int>(static_cast<int>(number)) : std::nullopt, {} });
    }
    bool number_unsigned(number_unsigned_t number)
    {
        capture(json(number), false);
        const bool fits = number <= INT32_MAX;
        return scalar(Value {
            Value::Kind::Other, fits ? std::optional<int>(static_cast<int>(number)) : std::nullopt, {} });
    }
    bool number_float(number_float_t number, const string_t& /*digits*/)
    {
        capture(json(number), false);
        return scalar(Value { Value::Kind::Other, std::nullopt, {} });
    }
    bool string(string_t& text)
    {
        // The copy for the rule tree has to be made before text is moved away in the next step.
        capture(json(text), false);
        return scalar(Value { Value::Kind::Text, std::nullopt, std::move(text) });
    }
    // JSON text has no binary values; the parser's interface asks for the handler all the same.
    bool binary(binary_t& /*bytes*/) { return scalar(Value { Value::Kind::Other, std::nullopt, {} }); }

    bool start_object(size_t /*size*/)
    {
        // capture must come before open. For a rule part's own array, open puts that array on
        // captured_; capturing afterwards would add an empty array or object to the part as its
        // own first element. The same holds for start_array.
        capture(json::object(), true);
        return open(true);
    }
    bool start_array(size_t /*size*/)
    {
        capture(json::array(), true);
        return open(false);
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(string_t& word)
    {
        // Depth 1 is inside the root object, depth 3 inside an entry of a list: root, list, entry.
        // Keys at other depths choose no part or field, so a "teacher" nested deeper in an entry
        // is not taken for the entry's own.
        if (depth_ == 1) {
            topKey_ = word;
            part_ = keyOf<Part>(word, kPartKeys);
        } else if (depth_ == 3 && inEntry_) {
            field_ = keyOf<Field>(word, kFieldKeys);
        }
        // One remembered key is enough, because the event right after a key is its value, and
        // capture uses the key before a nested one can replace it.
        if (!captured_.empty())
            capturedKey_ = word;
        return withinBounds(false);
    }

    bool parse_error(
        size_t /*position*/, const std::string& /*token*/, const nlohmann::detail::exception& /*error*/)
    {
        // Leaves bound empty, by which readSchoolJson tells broken JSON from a file that is too
        // deep or too long.
        return false;
    }

    // After a complete parse: why the text is no school, or nothing when the
    // description is filled in.
    std::optional<std::string> finish()
    {
        if (!rootIsObject_)
            return "不是学校数据（应为 JSON 对象）";
        const auto periods = top(Part::PeriodsPerDay).integer;
        const auto days = top(Part::DaysPerWeek).integer;
        const auto morning = top(Part::MorningPeriods).integer;
        // A missing key, a null, a text and 5.0 all have no integer and so get the same answer as
        // a number out of range. The range of the morning needs a valid period count, so it is
        // tested last.
        if (!periods || *periods < 1 || *periods > 9)
            return "“periodsPerDay”应为 1 到 9 的整数";
        if (!days || *days < 1 || *days > 7)
            return "“daysPerWeek”应为 1 到 7 的整数";
        if (!morning || *morning < 0 || *morning > *periods)
            return "“morningPeriods”应为 0 到每天节数之间的整数";
        school_.calendar = Calendar { *periods, *days, *morning };
        for (Part part : { Part::Teachers, Part::Classes, Part::Subjects, Part::Allocations }) {
            // These four lists are required: a missing one and one that is no array get the same
            // words.
            if (!list(part).isArray)
                return std::string("缺少数组“") + keyName(part) + "”";
        }
        for (Part part : { Part::Lessons, Part::Marks, Part::CellTexts }) {
            if (list(part).present && !list(part).isArray)
                return std::string("“") + keyName(part) + "”应为数组";
        }
        for (Part part :
            { Part::Together, Part::Venues, Part::TeacherLimits, Part::Meetings, Part::SubjectTimes }) {
            // top() tells whether the part was given, rulePart what it held. A part given as null
            // counts as given and is refused here.
            if (top(part).present() && !rulePart(part).is_array())
                return std::string("“") + keyName(part) + "”应为数组";
        }
        // Unreadable entries are told in the order of the description: the
        // school's texts, then the lists.
        std::vector<Refusal> unreadable;
        school_.schoolName = schoolText(Part::SchoolName, unreadable);
        school_.schoolYear = schoolText(Part::SchoolYear, unreadable);
        // Going through lists_ by index gives the order of Part, whatever order the keys had in
        // the file. Within a list the refusals keep the order of its elements.
        for (ListPart& part : lists_)
            for (Refusal& refusal : part.unreadable)
                unreadable.push_back(std::move(refusal));
        readRules(school_, rules_, unreadable);
        // Anything but true or false, null included, becomes a refusal and leaves the description
        // without the rule; the rest of the file still counts.
        if (const Value& holes = top(Part::ClassHoles); holes.present()) {
            if (holes.flag)
                school_.classHoles = *holes.flag;
            else
                unreadable.push_back({ keyName(Part::ClassHoles), "应为 true 或 false" });
        }
        school_.unreadable = std::move(unreadable);
        return std::nullopt;
    }

private:
    enum class Opened : uint8_t { Nothing, Object, Array };

    SchoolDescription& school_;
    // Arrays and objects open around the next event.
    int depth_ = 0;
    // Runs over the whole file and is not reset from one part to the next.
    size_t values_ = 0;
    bool rootIsObject_ = false;
    std::string topKey_;
    Part part_ = Part::Other;
    std::array<Value, static_cast<size_t>(Part::Count)> top_ {};
    // Indexed by Part, in the order of the description; only the lists are used.
    std::array<ListPart, static_cast<size_t>(Part::Count)> lists_ {};
    // The entry object being read in one of the lists of entries.
    bool inEntry_ = false;
    // Kept from the start of the entry, because its place is put together only when the object
    // ends.
    size_t entryIndex_ = 0;
    Field field_ = Field::Other;
    std::array<Value, static_cast<size_t>(Field::Count)> fields_ {};
    // The rule parts as read, and the containers open inside the one being read.
    std::array<json, static_cast<size_t>(Part::Count)> rules_ {};
    // The last one is the parent of the next value. Empty means that no rule part is being read.
    // The pointers lead into rules_, an array member that does not move.
    std::vector<json*> captured_;
    std::string capturedKey_;

    json& rulePart(Part part) { return rules_[static_cast<size_t>(part)]; }

    // Builds the rule part being read from its events. Only the containers on
    // the way to the event are held, so a sibling added never moves them.
    void capture(json value, bool opens)
    {
        // Outside a rule part nothing is built, which keeps the long lists from being held a
        // second time as a tree.
        if (captured_.empty())
            return;
        json& parent = *captured_.back();
        json* placed = nullptr;
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            placed = &parent.back();
        } else {
            // A key repeated in a rule entry overwrites its earlier value, like repeated keys
            // elsewhere in the file.
            placed = &(parent[capturedKey_] = std::move(value));
        }
        // A container goes on the stack to receive what follows, until close takes it off.
        if (opens)
            captured_.push_back(placed);
    }

    Value& top(Part part) { return top_[static_cast<size_t>(part)]; }
    ListPart& list(Part part) { return lists_[static_cast<size_t>(part)]; }
    const Value& field(Field key) const { return fields_[static_cast<size_t>(key)]; }
    // An entry's fields are read once, when it ends: its texts move out.
    std::optional<std::string> text(Field key)
    {
        Value& read = fields_[static_cast<size_t>(key)];
        // The kind stays Text after the move, so asking for the same field twice would answer a
        // moved-out text instead of nullopt.
        return read.kind == Value::Kind::Text ? std::optional<std::string>(std::move(read.text))
                                              : std::nullopt;
    }
    const std::optional<int>& integer(Field key) const { return field(key).integer; }

    bool withinBounds(bool isValue)
    {
        // In {"marks":[{"day":2}]} the root is at depth 0, the list at 1, the entry at 2 and the
        // number at 3. The count is raised only for values that are not too deep; keys and closing
        // brackets do not count. The message names the top key being read, or the file before
        // there is one.
        const bool tooDeep = depth_ > kMaxSchoolJsonDepth;
        if (!tooDeep && (!isValue || ++values_ <= kMaxSchoolJsonValues))
            return true;
        const std::string where = topKey_.empty() ? std::string("文件") : "“" + topKey_ + "”";
        bound = tooDeep
            ? where + "嵌套太深（最多 " + std::to_string(kMaxSchoolJsonDepth) + " 层）"
            : where + "中的项太多（全文件最多 " + std::to_string(kMaxSchoolJsonValues) + " 个值）";
        return false;
    }

    bool scalar(Value read)
    {
        if (!withinBounds(true))
            return false;
        take(std::move(read), Opened::Nothing);
        return true;
    }

    bool open(bool isObject)
    {
        if (!withinBounds(true))
            return false;
        // The root is no value of any part, so only its kind is noted. A root that is a plain
        // value or an array leaves this false, and finish refuses it.
        if (depth_ == 0)
            rootIsObject_ = isObject;
        else
            take(Value { Value::Kind::Other, std::nullopt, {} }, isObject ? Opened::Object : Opened::Array);
        ++depth_;
        return true;
    }

    bool close()
    {
        // Every container opened within a rule part, and the part's own array, was put on the
        // stack once, so one step back for each closing bracket keeps the two in balance.
        if (!captured_.empty())
            captured_.pop_back();
        --depth_;
        // Depth 2 after the step back means the entry object itself has ended, not something
        // nested in it. inEntry_ is false for rule parts and unknown keys, which pass this depth
        // as well.
        if (depth_ == 2 && inEntry_) {
            inEntry_ = false;
            finishEntry();
        }
        return withinBounds(false);
    }

    // A value at depth_: a scalar, or an array or object just opened.
    void take(Value&& read, Opened opened)
    {
        if (!rootIsObject_)
            return;
        // Depth picks the receiver: 1 is the value of a top key, 2 an element of a list, 3 a field
        // of an entry. Deeper values are dropped, but the container holding them was already noted
        // as Other when it opened, so the field is known to have the wrong type.
        if (depth_ == 1)
            takeTop(std::move(read), opened);
        else if (depth_ == 2 && part_ >= Part::Teachers && list(part_).isArray)
            takeElement(std::move(read), opened);
        else if (depth_ == 3 && inEntry_)
            fields_[static_cast<size_t>(field_)] = std::move(read);
    }

    void takeTop(Value&& read, Opened opened)
    {
        // Unknown keys have part Other, which sorts before Teachers. They land in a slot that is
        // not read and so do no harm.
        if (part_ < Part::Teachers || part_ == Part::ClassHoles) {
            top(part_) = std::move(read);
            return;
        }
        if (isRulePart(part_)) {
            // A part given again replaces the first.
            top(part_) = Value { Value::Kind::Other, std::nullopt, {} };
            // Anything but an array leaves a null value here, which finish recognises by the part
            // being present without being an array. Nothing goes on the stack then, so the
            // contents are not built.
            rulePart(part_) = opened == Opened::Array ? json::array() : json();
            if (opened == Opened::Array)
                captured_.push_back(&rulePart(part_));
            return;
        }
        // A list given again replaces the first.
        list(part_) = ListPart { true, opened == Opened::Array, 0, {} };
        // Entries of the earlier list are already in the description and have to be cleared too;
        // the fresh ListPart has only dropped its count and refusals.
        switch (part_) {
        case Part::Teachers:
            school_.teachers.clear();
            break;
        case Part::Classes:
            school_.classes.clear();
            break;
        case Part::Subjects:
            school_.subjects.clear();
            break;
        case Part::Allocations:
            school_.allocations.clear();
            break;
        case Part::Lessons:
            school_.lessons.clear();
            break;
        case Part::Marks:
            school_.marks.clear();
            break;
        case Part::CellTexts:
            school_.cellTexts.clear();
            break;
        default:
            break;
        }
    }

    void takeElement(Value&& read, Opened opened)
    {
        ListPart& part = list(part_);
        // Counts unreadable elements as well, so the index in a place is the element's real
        // position in the file, from 0.
        const size_t index = part.count++;
        const std::string_view key = kPartKeys[static_cast<size_t>(part_)];
        if (part_ <= Part::Subjects) {
            if (read.kind != Value::Kind::Text) {
                part.unreadable.push_back({ place(key, index), "名称应为文字" });
                return;
            }
            auto& names = part_ == Part::Teachers ? school_.teachers
                : part_ == Part::Classes          ? school_.classes
                                                  : school_.subjects;
            // The place has to be made before the name moves out of read.
            std::string where = place(key, index, read.text);
            names.push_back({ std::move(where), std::move(read.text) });
            return;
        }
        if (opened != Opened::Object) {
            part.unreadable.push_back({ place(key, index), "应为对象" });
            return;
        }
        inEntry_ = true;
        entryIndex_ = index;
        field_ = Field::Other;
        // Without this reset a field missing from this entry would keep the value of the entry
        // before it.
        fields_ = {};
    }

    void unreadable(std::string where, const char* reason)
    {
        // Kept with the list until finish, so a list given again takes its old refusals with it.
        list(part_).unreadable.push_back({ std::move(where), reason });
    }

    // The fields a lesson and a mark share: who meets where, and when; for
    // the entry's place in a refusal.
    std::string slotNames(const std::optional<std::string>& teacher, const std::optional<std::string>& grade,
        const std::optional<std::string>& subject) const
    {
        const auto& period = integer(Field::Period);
        const auto& day = integer(Field::Day);
        std::string names = joined({ &teacher, &grade, &subject });
        appendSlotWords(names, period, day);
        return names;
    }

    // Runs when an entry's object closes, since its fields can come in any order and are judged
    // together.
    void finishEntry()
    {
        switch (part_) {
        case Part::Allocations:
            allocation();
            break;
        case Part::Lessons:
            lesson();
            break;
        case Part::Marks:
            mark();
            break;
        case Part::CellTexts:
            cellText();
            break;
        default:
            break;
        }
    }

    void allocation()
    {
        auto teacher = text(Field::Teacher);
        auto grade = text(Field::Class);
        auto subject = text(Field::Subject);
        const auto& lessons = integer(Field::Lessons);
        // The place is built while the names are still there; they move into the entry below. It
        // uses whatever could be read, so a refusal for a missing subject still shows teacher and
        // class.
        std::string where = place("allocations", entryIndex_, joined({ &teacher, &grade, &subject }));
        if (!teacher || !grade || !subject || !lessons) {
            unreadable(std::move(where), "应有文字 teacher、class、subject 和整数 lessons");
            return;
        }
        // A missing count is 0, meaning no rule. One that was given without a usable integer stays
        // nullopt and refuses the entry. Ranges are not looked at here: CheckDoubles judges the
        // count later.
        const std::optional<int> doubles = field(Field::Doubles).present() ? integer(Field::Doubles) : 0;
        const Value& venueValue = field(Field::Venue);
        const Value& doublesOff = field(Field::DoublesOff);
        const Value& venueOff = field(Field::VenueOff);
        // A bad rule field refuses the whole allocation, not just its rule. The switches are
        // refused when given without being true or false.
        if (!doubles || (venueValue.present() && venueValue.kind != Value::Kind::Text)
            || (doublesOff.present() && !doublesOff.flag) || (venueOff.present() && !venueOff.flag)) {
            unreadable(std::move(where),
                "doubles 应为整数，venue 应为文字，doublesOff、venueOff 应为 true 或 false");
            return;
        }
        AllocationEntry entry { std::move(where), std::move(*teacher), std::move(*grade), std::move(*subject),
            *lessons };
        entry.doubles = *doubles;
        entry.doublesOff = doublesOff.flag.value_or(false);
        // An empty venue stands for none given, and RuleApplier then adds no venue rule.
        entry.venue = text(Field::Venue).value_or("");
        entry.venueOff = venueOff.flag.value_or(false);
        school_.allocations.push_back(std::move(entry));
    }

    void lesson()
    {
        auto teacher = text(Field::Teacher);
        auto grade = text(Field::Class);
        auto subject = text(Field::Subject);
        const auto& period = integer(Field::Period);
        const auto& day = integer(Field::Day);
        const auto kindWord = text(Field::Kind);
        // A missing word and an unknown one both end as nullopt and are refused alike; there is no
        // default kind.
        const auto kind = kindWord ? lessonKind(*kindWord) : std::nullopt;
        std::string where = place("lessons", entryIndex_, slotNames(teacher, grade, subject));
        // Without "entry" the number is 0, which takes the first of the allocation's lessons not
        // yet placed.
        const std::optional<int> number = field(Field::Entry).present() ? integer(Field::Entry) : 0;
        if (!teacher || !grade || !subject || !period || !day || !kind || !number) {
            unreadable(std::move(where),
                "应有文字 teacher、class、subject，整数 period、day（及可选的 entry），"
                "kind 为 scheduled 或 assigned");
            return;
        }
        school_.lessons.push_back({ std::move(where), std::move(*teacher), std::move(*grade),
            std::move(*subject), *period, *day, *kind, *number });
    }

    void mark()
    {
        auto teacher = text(Field::Teacher);
        auto grade = text(Field::Class);
        auto subject = text(Field::Subject);
        const auto& period = integer(Field::Period);
        const auto& day = integer(Field::Day);
        // The word is under "mark" here, while a lesson has its own under "kind".
        const auto kindWord = text(Field::Mark);
        const auto kind = kindWord ? markKind(*kindWord) : std::nullopt;
        std::string where = place("marks", entryIndex_, slotNames(teacher, grade, subject));
        if (!teacher || !grade || !subject || !period || !day || !kind) {
            unreadable(std::move(where),
                "应有 teacher、class、subject、period、day 和 mark（priority、forbidden、assigned、"
                "cleared-forbid 或 cleared-assign）");
            return;
        }
        school_.marks.push_back({ std::move(where), std::move(*teacher), std::move(*grade),
            std::move(*subject), *period, *day, *kind });
    }

    void cellText()
    {
        auto grade = text(Field::Class);
        const auto& period = integer(Field::Period);
        const auto& day = integer(Field::Day);
        auto words = text(Field::Text);
        std::string names = joined({ &grade });
        appendSlotWords(names, period, day);
        std::string where = place("cellTexts", entryIndex_, names);
        // An empty text passes, since only a missing text or one of another type lacks a value.
        if (!grade || !period || !day || !words) {
            unreadable(std::move(where), "应有文字 class、text 和整数 period、day");
            return;
        }
        school_.cellTexts.push_back(
            { std::move(where), std::move(*grade), *period, *day, std::move(*words) });
    }

    std::optional<TextEntry> schoolText(Part part, std::vector<Refusal>& unreadable) const
    {
        const Value& read = top_[static_cast<size_t>(part)];
        // Null counts as not given for these two texts, so no refusal follows and the description
        // leaves them unset.
        if (!read.present() || read.kind == Value::Kind::Null)
            return std::nullopt;
        if (read.kind != Value::Kind::Text) {
            unreadable.push_back({ keyName(part), "应为文字" });
            return std::nullopt;
        }
        // The text is copied, not moved, as this method is const. The key itself serves as the
        // place.
        return TextEntry { keyName(part), read.text };
    }
};

} // namespace

SchoolJsonRead readSchoolJson(std::string_view text)
{
    SchoolJsonRead result;
    // Tested before parsing, so an oversized text costs no more than this comparison. Shifting by
    // 20 turns bytes into whole megabytes for the message.
    if (text.size() > kMaxSchoolJsonBytes) {
        result.problem = "文件太大（最多 " + std::to_string(kMaxSchoolJsonBytes >> 20) + " MB）";
        return result;
    }
    SchoolDescription school;
    SchoolEvents events(school);
    // False comes from a handler that hit a bound, which left its words in bound, or from text
    // that is not JSON.
    if (!json::sax_parse(text, &events)) {
        result.problem = events.bound ? *events.bound : "不是有效的 JSON 文件";
        return result;
    }
    if (auto problem = events.finish()) {
        result.problem = *problem;
        return result;
    }
    // The school is handed over only here, so a caller who finds result.school set has one that
    // passed finish. Its unreadable entries travel along in school.unreadable.
    result.school = std::move(school);
    return result;
}

ImportStatus importSchoolJson(
    std::string_view text, const std::string& sourceName, CzorvexDoc& doc, std::ostream& err, ApplyMode mode)
{
    const SchoolJsonRead read = readSchoolJson(text);
    // Returns before anything is applied, so a file that cannot be read leaves doc untouched.
    if (!read.school) {
        err << sourceName << "：" << read.problem << '\n';
        return ImportStatus::Unreadable;
    }
    const ApplyReport report = applySchoolDescription(*read.school, doc, mode);
    for (const Refusal& refusal : report.refusals)
        err << sourceName << "：" << refusal.where << "：" << refusal.reason << '\n';
    // A single refusal is enough for Refused, and each refusal has its own line on err by then.
    return report.refusals.empty() ? ImportStatus::Imported : ImportStatus::Refused;
}

} // namespace zorvex::exchange
