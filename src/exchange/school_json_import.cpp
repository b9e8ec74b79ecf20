#include "exchange/school_json_import.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <ostream>

namespace zorvex::exchange {
namespace {

using nlohmann::json;

// Why the parser stopped early: the file went over a bound.
struct BoundExceeded {
    std::string problem;
};

json parseBounded(std::string_view text)
{
    std::string topKey;
    size_t values = 0;
    auto watch = [&](int depth, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::key && depth == 1)
            topKey = parsed.is_string() ? parsed.get<std::string>() : std::string();
        const std::string where = topKey.empty() ? std::string("文件") : "“" + topKey + "”";
        if (depth > kMaxSchoolJsonDepth)
            throw BoundExceeded { where + "嵌套太深（最多 " + std::to_string(kMaxSchoolJsonDepth) + " 层）" };
        const bool isValue = event == json::parse_event_t::value || event == json::parse_event_t::object_start
            || event == json::parse_event_t::array_start;
        if (isValue && ++values > kMaxSchoolJsonValues)
            throw BoundExceeded { where + "中的项太多（全文件最多 " + std::to_string(kMaxSchoolJsonValues)
                + " 个值）" };
        return true;
    };
    return json::parse(text, watch, false);
}

// "allocations[3]（张三 初一(1)班 语文）": where in the file, then what it names.
std::string place(const char* list, size_t index, const std::string& names = {})
{
    std::string where = std::string(list) + "[" + std::to_string(index) + "]";
    if (!names.empty())
        where += "（" + names + "）";
    return where;
}

std::optional<int> integer(const json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer())
        return std::nullopt;
    if (found->is_number_unsigned()) {
        const auto value = found->get<uint64_t>();
        return value > INT32_MAX ? std::nullopt : std::optional<int>(static_cast<int>(value));
    }
    const auto value = found->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::string> text(const json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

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

std::string slotWords(const std::optional<int>& period, const std::optional<int>& day)
{
    if (!period || !day)
        return {};
    return "周" + std::to_string(*day) + "第" + std::to_string(*period) + "节";
}

// The fields a lesson and a mark share: who meets where, and when.
struct SlotFields {
    std::optional<std::string> teacher;
    std::optional<std::string> grade;
    std::optional<std::string> subject;
    std::optional<int> period;
    std::optional<int> day;

    explicit SlotFields(const json& entry)
        : teacher(text(entry, "teacher"))
        , grade(text(entry, "class"))
        , subject(text(entry, "subject"))
        , period(integer(entry, "period"))
        , day(integer(entry, "day"))
    {
    }
    bool complete() const { return teacher && grade && subject && period && day; }
    // What the entry names, for its place in a refusal.
    std::string names() const
    {
        return joined({ &teacher, &grade, &subject }) + (period && day ? " " + slotWords(period, day) : "");
    }
};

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

class Reader {
public:
    explicit Reader(SchoolDescription& school)
        : school_(school)
    {
    }

    std::optional<std::string> calendar(const json& root)
    {
        const auto periods = integer(root, "periodsPerDay");
        const auto days = integer(root, "daysPerWeek");
        const auto morning = integer(root, "morningPeriods");
        if (!periods || *periods < 1 || *periods > 9)
            return "“periodsPerDay”应为 1 到 9 的整数";
        if (!days || *days < 1 || *days > 7)
            return "“daysPerWeek”应为 1 到 7 的整数";
        if (!morning || *morning < 0 || *morning > *periods)
            return "“morningPeriods”应为 0 到每天节数之间的整数";
        school_.calendar = Calendar { *periods, *days, *morning };
        return std::nullopt;
    }

    std::optional<TextEntry> schoolText(const json& root, const char* key)
    {
        const auto found = root.find(key);
        if (found == root.end() || found->is_null())
            return std::nullopt;
        if (!found->is_string()) {
            unreadable(key, "应为文字");
            return std::nullopt;
        }
        return TextEntry { key, found->get<std::string>() };
    }

    void names(const json& list, const char* key, std::vector<NameEntry>& entries)
    {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].is_string())
                entries.push_back({ place(key, i, list[i].get<std::string>()), list[i].get<std::string>() });
            else
                unreadable(place(key, i), "名称应为文字");
        }
    }

    void allocations(const json& list)
    {
        for (size_t i = 0; i < list.size(); ++i) {
            const json& entry = list[i];
            if (!entry.is_object()) {
                unreadable(place("allocations", i), "应为对象");
                continue;
            }
            const auto teacher = text(entry, "teacher");
            const auto grade = text(entry, "class");
            const auto subject = text(entry, "subject");
            const auto lessons = integer(entry, "lessons");
            const std::string where = place("allocations", i, joined({ &teacher, &grade, &subject }));
            if (!teacher || !grade || !subject || !lessons) {
                unreadable(where, "应有文字 teacher、class、subject 和整数 lessons");
                continue;
            }
            school_.allocations.push_back({ where, *teacher, *grade, *subject, *lessons });
        }
    }

    void lessons(const json& list)
    {
        for (size_t i = 0; i < list.size(); ++i) {
            const json& entry = list[i];
            if (!entry.is_object()) {
                unreadable(place("lessons", i), "应为对象");
                continue;
            }
            const SlotFields slot(entry);
            const auto kindWord = text(entry, "kind");
            const auto kind = kindWord ? lessonKind(*kindWord) : std::nullopt;
            const std::string where = place("lessons", i, slot.names());
            std::optional<int> number = 0;
            if (entry.contains("entry"))
                number = integer(entry, "entry");
            if (!slot.complete() || !kind || !number) {
                unreadable(where,
                    "应有文字 teacher、class、subject，整数 period、day（及可选的 entry），"
                    "kind 为 scheduled 或 assigned");
                continue;
            }
            school_.lessons.push_back({ where, *slot.teacher, *slot.grade, *slot.subject, *slot.period,
                *slot.day, *kind, *number });
        }
    }

    void marks(const json& list)
    {
        for (size_t i = 0; i < list.size(); ++i) {
            const json& entry = list[i];
            if (!entry.is_object()) {
                unreadable(place("marks", i), "应为对象");
                continue;
            }
            const SlotFields slot(entry);
            const auto kindWord = text(entry, "mark");
            const auto kind = kindWord ? markKind(*kindWord) : std::nullopt;
            const std::string where = place("marks", i, slot.names());
            if (!slot.complete() || !kind) {
                unreadable(where,
                    "应有 teacher、class、subject、period、day 和 mark（priority、forbidden、assigned、"
                    "cleared-forbid 或 cleared-assign）");
                continue;
            }
            school_.marks.push_back(
                { where, *slot.teacher, *slot.grade, *slot.subject, *slot.period, *slot.day, *kind });
        }
    }

    void cellTexts(const json& list)
    {
        for (size_t i = 0; i < list.size(); ++i) {
            const json& entry = list[i];
            if (!entry.is_object()) {
                unreadable(place("cellTexts", i), "应为对象");
                continue;
            }
            const auto grade = text(entry, "class");
            const auto period = integer(entry, "period");
            const auto day = integer(entry, "day");
            const auto words = text(entry, "text");
            const std::string where = place(
                "cellTexts", i, joined({ &grade }) + (period && day ? " " + slotWords(period, day) : ""));
            if (!grade || !period || !day || !words) {
                unreadable(where, "应有文字 class、text 和整数 period、day");
                continue;
            }
            school_.cellTexts.push_back({ where, *grade, *period, *day, *words });
        }
    }

private:
    SchoolDescription& school_;

    void unreadable(const std::string& where, const std::string& reason)
    {
        school_.unreadable.push_back({ where, reason });
    }
};

} // namespace

SchoolJsonRead readSchoolJson(std::string_view text)
{
    SchoolJsonRead result;
    if (text.size() > kMaxSchoolJsonBytes) {
        result.problem = "文件太大（最多 " + std::to_string(kMaxSchoolJsonBytes >> 20) + " MB）";
        return result;
    }
    json root;
    try {
        root = parseBounded(text);
    } catch (const BoundExceeded& bound) {
        result.problem = bound.problem;
        return result;
    }
    if (root.is_discarded()) {
        result.problem = "不是有效的 JSON 文件";
        return result;
    }
    if (!root.is_object()) {
        result.problem = "不是学校数据（应为 JSON 对象）";
        return result;
    }
    SchoolDescription school;
    Reader reader(school);
    if (auto problem = reader.calendar(root)) {
        result.problem = *problem;
        return result;
    }
    for (const char* key : { "teachers", "classes", "subjects", "allocations" }) {
        if (!root.contains(key) || !root[key].is_array()) {
            result.problem = std::string("缺少数组“") + key + "”";
            return result;
        }
    }
    for (const char* key : { "lessons", "marks", "cellTexts" }) {
        if (root.contains(key) && !root[key].is_array()) {
            result.problem = std::string("“") + key + "”应为数组";
            return result;
        }
    }
    school.schoolName = reader.schoolText(root, "schoolName");
    school.schoolYear = reader.schoolText(root, "schoolYear");
    reader.names(root["teachers"], "teachers", school.teachers);
    reader.names(root["classes"], "classes", school.classes);
    reader.names(root["subjects"], "subjects", school.subjects);
    reader.allocations(root["allocations"]);
    if (root.contains("lessons"))
        reader.lessons(root["lessons"]);
    if (root.contains("marks"))
        reader.marks(root["marks"]);
    if (root.contains("cellTexts"))
        reader.cellTexts(root["cellTexts"]);
    result.school = std::move(school);
    return result;
}

ImportStatus importSchoolJson(
    std::string_view text, const std::string& sourceName, CzorvexDoc& doc, std::ostream& err, ApplyMode mode)
{
    const SchoolJsonRead read = readSchoolJson(text);
    if (!read.school) {
        err << sourceName << "：" << read.problem << '\n';
        return ImportStatus::Unreadable;
    }
    const ApplyReport report = applySchoolDescription(*read.school, doc, mode);
    for (const Refusal& refusal : report.refusals)
        err << sourceName << "：" << refusal.where << "：" << refusal.reason << '\n';
    return report.refusals.empty() ? ImportStatus::Imported : ImportStatus::Refused;
}

} // namespace zorvex::exchange
