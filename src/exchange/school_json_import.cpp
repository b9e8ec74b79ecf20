#include "exchange/school_json_import.h"

#include "model/entry_rules.h"
#include "scheduling/condition_marks.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <ostream>

namespace zorvex::exchange {
namespace {

using nlohmann::json;

std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return text;
}

class JsonImport {
public:
    JsonImport(const std::string& sourceName, std::ostream& err)
        : source_(sourceName)
        , err_(err)
    {
    }

    // Answers the structural problem, or nullopt when the school was built.
    std::optional<std::string> build(const json& root, CzorvexDoc& doc)
    {
        if (!root.is_object())
            return "不是学校数据（应为 JSON 对象）";
        School school;
        if (auto problem = readCalendar(root, school.calendar))
            return problem;
        for (const char* key : { "teachers", "classes", "subjects", "allocations" })
            if (!root.contains(key) || !root[key].is_array())
                return std::string("缺少数组“") + key + "”";
        if (root.contains("marks") && !root["marks"].is_array())
            return "“marks”应为数组";
        std::string schoolName = optionalText(root, "schoolName", kSchoolNameByteLimit);
        std::string schoolYear = optionalText(root, "schoolYear", kSchoolYearByteLimit);
        addNames(school, root["teachers"], NameKind::Teacher, "教师");
        addNames(school, root["classes"], NameKind::Class, "班级");
        addNames(school, root["subjects"], NameKind::Subject, "课程");
        for (const json& allocation : root["allocations"])
            allocate(school, allocation);
        if (root.contains("marks"))
            applyMarks(school, root["marks"]);
        school.RelinkCourseItems();
        doc.OnNewDocument();
        doc.school = std::move(school);
        doc.schoolName = std::move(schoolName);
        doc.schoolYear = std::move(schoolYear);
        doc.setModified(true);
        return std::nullopt;
    }

private:
    const std::string& source_;
    std::ostream& err_;

    void report(const std::string& what, const std::string& message)
    {
        err_ << source_ << "：" << what << "：" << oneLine(message) << '\n';
    }

    static std::optional<int> integer(const json& object, const char* key)
    {
        if (!object.contains(key) || !object[key].is_number_integer())
            return std::nullopt;
        const auto value = object[key].get<int64_t>();
        if (value < INT32_MIN || value > INT32_MAX)
            return std::nullopt;
        return static_cast<int>(value);
    }

    static std::optional<std::string> text(const json& object, const char* key)
    {
        if (!object.contains(key) || !object[key].is_string())
            return std::nullopt;
        return object[key].get<std::string>();
    }

    std::optional<std::string> readCalendar(const json& root, Calendar& calendar)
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
        calendar = Calendar { *periods, *days, *morning };
        return std::nullopt;
    }

    std::string optionalText(const json& root, const char* key, int byteLimit)
    {
        if (!root.contains(key) || root[key].is_null())
            return {};
        auto value = text(root, key);
        if (!value) {
            report(key, "应为文字");
            return {};
        }
        if (auto refusal = CheckGbkText(*value, byteLimit)) {
            report(key, refusal->text);
            return {};
        }
        return *value;
    }

    void addNames(School& school, const json& names, NameKind kind, const char* word)
    {
        for (const json& entry : names) {
            if (!entry.is_string()) {
                report(word, "名称应为文字：" + entry.dump());
                continue;
            }
            const std::string name = entry.get<std::string>();
            auto refusal = CheckGbkText(name, kNameByteLimit);
            if (!refusal)
                refusal = AddName(school, kind, name);
            if (refusal)
                report(std::string(word) + "“" + name + "”", refusal->text);
        }
    }

    void allocate(School& school, const json& allocation)
    {
        const auto teacher = text(allocation, "teacher");
        const auto grade = text(allocation, "class");
        const auto subject = text(allocation, "subject");
        const auto lessons = integer(allocation, "lessons");
        const std::string what = "分配 " + allocation.dump();
        if (!teacher || !grade || !subject || !lessons) {
            report(what, "应有 teacher、class、subject 和 lessons");
            return;
        }
        // The allocation screen offers only registered names and 1..20 lessons.
        if (!school.FindTeacherByName(*teacher))
            return report(what, "未选择教师姓名");
        if (!school.FindClassByName(*grade))
            return report(what, "未选班级名称");
        if (!school.HasSubject(*subject))
            return report(what, "未选择课程名称");
        if (*lessons < 1 || *lessons > kMaxLessonsPerWeek)
            return report(what, "每周节数应为 1 到 20");
        if (auto refusal = AllocateCourse(school, *teacher, *grade, *subject, *lessons))
            report(what, refusal->text);
    }

    static CCourseItem* findItem(
        School& school, const std::string& teacher, const std::string& grade, const std::string& subject)
    {
        CCObTeacher* record = school.FindTeacherByName(teacher);
        if (record == nullptr)
            return nullptr;
        for (auto& item : record->courseItems)
            if (item->className == grade && item->subjectName == subject)
                return item.get();
        return nullptr;
    }

    static std::optional<int> markCode(const std::string& mark)
    {
        if (mark == "priority")
            return kPriorityMarkCode;
        if (mark == "forbidden")
            return kForbiddenMarkCode;
        if (mark == "assigned")
            return kAssignMarkCode;
        return std::nullopt;
    }

    void applyMarks(School& school, const json& marks)
    {
        school.RelinkCourseItems();
        // The workspace lists every course item whose class exists; the
        // assign mark looks at that row count.
        int listedRows = 0;
        for (const auto& teacher : school.teacherList)
            for (const auto& item : teacher->courseItems)
                if (school.FindClassByName(item->className))
                    ++listedRows;
        for (const json& mark : marks) {
            const std::string what = "标记 " + mark.dump();
            const auto teacher = text(mark, "teacher");
            const auto grade = text(mark, "class");
            const auto subject = text(mark, "subject");
            const auto period = integer(mark, "period");
            const auto day = integer(mark, "day");
            const auto kind = text(mark, "mark");
            const auto code = kind ? markCode(*kind) : std::nullopt;
            if (!teacher || !grade || !subject || !period || !day || !code) {
                report(what,
                    "应有 teacher、class、subject、period、day 和 mark（priority、forbidden 或 assigned）");
                continue;
            }
            CCourseItem* item = findItem(school, *teacher, *grade, *subject);
            if (item == nullptr || item->schoolClass == nullptr) {
                report(what, "没有这一课程分配");
                continue;
            }
            if (!school.calendar.contains(*period, *day)) {
                report(what, "节次不在作息时间之内");
                continue;
            }
            ApplyMark(school, *item, *code, *period, *day, listedRows);
            if (!school.failureLog.empty()) {
                report(what, school.failureLog);
                school.failureLog.clear();
            }
        }
    }
};

} // namespace

bool importSchoolJson(
    std::string_view text, const std::string& sourceName, CzorvexDoc& doc, std::ostream& err)
{
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        err << sourceName << "：不是有效的 JSON 文件\n";
        return false;
    }
    if (auto problem = JsonImport(sourceName, err).build(root, doc)) {
        err << sourceName << "：" << *problem << '\n';
        return false;
    }
    return true;
}

} // namespace zorvex::exchange
