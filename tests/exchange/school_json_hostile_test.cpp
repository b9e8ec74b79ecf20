// Damaged and hostile school JSON: each is refused with a line naming the
// entry (or, for a text that is no school, the file), and the document is
// left as it was.
#include "exchange/school_json_import.h"
#include "model/edu_io.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace zorvex;

namespace {

// A one-teacher school whose lists the cases fill in.
std::string school(const std::string& lists)
{
    // lists is pasted in raw after the allocations, so it must start with a comma and leave the
    // closing brace to this function. The cases lean on these numbers: with 6 periods and 5 days,
    // period 7 and day 8 fall outside the week, and with 2 weekly lessons a third lesson or an
    // entry 3 is one too many.
    return R"({"periodsPerDay": 6, "daysPerWeek": 5, "morningPeriods": 3,
        "teachers": ["张三"], "classes": ["一班"], "subjects": ["语文"],
        "allocations": [{"teacher": "张三", "class": "一班", "subject": "语文", "lessons": 2}])"
        + lists + "}";
}

std::string repeated(const std::string& part, size_t times)
{
    std::string text;
    // Reserving the full length first lets the largest case, 4,000,000 copies of two bytes, be
    // built without the string growing again and again.
    text.reserve(part.size() * times);
    for (size_t i = 0; i < times; ++i)
        text += part;
    return text;
}

// The names match the one allocation in school(), so what is wrong with an entry lies in fields.
// The same opening serves lessons and marks, which differ in giving a kind or a mark. fields must
// not be empty, since a comma already stands before it.
std::string lesson(const std::string& fields)
{
    return R"({"teacher": "张三", "class": "一班", "subject": "语文", )" + fields + "}";
}

} // namespace

TEST(SchoolJsonHostile, RefusedNamingTheEntryAndNothingChanged)
{
    using exchange::ImportStatus;
    struct Case {
        const char* name;
        std::string text;
        // Unreadable goes with a fault in the text or its overall shape, Refused with a fault in a
        // single entry or value of a school that could be read.
        ImportStatus status;
        // The whole of what the import writes, line break included, so a second complaint or a
        // changed wording fails the case.
        const char* line;
    };
    // The label in brackets holds only the parts that could be read: a period given as text or as
    // 1e300 drops the slot, and a teacher given as an object drops the teacher. The index is that
    // of the first entry at fault, so of two lessons in one slot it is lessons[1], and of three
    // lessons for a weekly count of 2 it is lessons[2]. The huge array holds 4,000,000 zeros and
    // one more, which is over the limit before any other value is counted. The bytes B0 A1 form a
    // GBK character but are not valid UTF-8.
    const Case cases[] = {
        { "not JSON", "{\"teachers\": [", ImportStatus::Unreadable, "in.json：不是有效的 JSON 文件\n" },
        { "not UTF-8", school(",\"schoolName\": \"\xB0\xA1\""), ImportStatus::Unreadable,
            "in.json：不是有效的 JSON 文件\n" },
        { "a list of a school", "[]", ImportStatus::Unreadable, "in.json：不是学校数据（应为 JSON 对象）\n" },
        { "calendar as text", R"({"periodsPerDay": "6"})", ImportStatus::Unreadable,
            "in.json：“periodsPerDay”应为 1 到 9 的整数\n" },
        { "lessons as an object", school(R"(, "lessons": {})"), ImportStatus::Unreadable,
            "in.json：“lessons”应为数组\n" },
        { "deep nesting", school(", \"notes\": " + repeated("[", 100000) + repeated("]", 100000)),
            ImportStatus::Unreadable, "in.json：“notes”嵌套太深（最多 8 层）\n" },
        { "a huge array", school(", \"marks\": [" + repeated("0,", 4'000'000) + "0]"),
            ImportStatus::Unreadable, "in.json：“marks”中的项太多（全文件最多 4000000 个值）\n" },
        { "a name as a number", R"({"periodsPerDay": 6, "daysPerWeek": 5, "morningPeriods": 3,
            "teachers": [7], "classes": [], "subjects": [], "allocations": []})",
            ImportStatus::Refused, "in.json：teachers[0]：名称应为文字\n" },
        { "a name GBK cannot hold", R"({"periodsPerDay": 6, "daysPerWeek": 5, "morningPeriods": 3,
            "teachers": ["张三😀"], "classes": [], "subjects": [], "allocations": []})",
            ImportStatus::Refused, "in.json：teachers[0]（张三😀）：“😀”无法保存在课表文件中，请换用其他字\n" },
        { "a count as text",
            school(R"(, "lessons": [)" + lesson(R"("period": "1", "day": 1, "kind": "scheduled")") + "]"),
            ImportStatus::Refused,
            "in.json：lessons[0]（张三 一班 语文）：应有文字 teacher、class、subject，整数 "
            "period、day（及可选的 "
            "entry），kind 为 scheduled 或 assigned\n" },
        { "a count beyond any integer",
            school(R"(, "lessons": [)" + lesson(R"("period": 1e300, "day": 1, "kind": "scheduled")") + "]"),
            ImportStatus::Refused,
            "in.json：lessons[0]（张三 一班 语文）：应有文字 teacher、class、subject，整数 "
            "period、day（及可选的 "
            "entry），kind 为 scheduled 或 assigned\n" },
        { "a lesson after the last period",
            school(R"(, "lessons": [)" + lesson(R"("period": 7, "day": 1, "kind": "scheduled")") + "]"),
            ImportStatus::Refused, "in.json：lessons[0]（张三 一班 语文 周1第7节）：节次不在作息时间之内\n" },
        { "a lesson on an eighth day",
            school(R"(, "lessons": [)" + lesson(R"("period": 1, "day": 8, "kind": "assigned")") + "]"),
            ImportStatus::Refused, "in.json：lessons[0]（张三 一班 语文 周8第1节）：节次不在作息时间之内\n" },
        { "two lessons in one slot",
            school(R"(, "lessons": [)" + lesson(R"("period": 1, "day": 1, "kind": "scheduled")") + ","
                + lesson(R"("period": 1, "day": 1, "kind": "scheduled")") + "]"),
            ImportStatus::Refused,
            "in.json：lessons[1]（张三 一班 语文 周1第1节）：这一节已经安排了这门课\n" },
        { "more lessons than the week has",
            school(R"(, "lessons": [)" + lesson(R"("period": 1, "day": 1, "kind": "scheduled")") + ","
                + lesson(R"("period": 2, "day": 1, "kind": "scheduled")") + ","
                + lesson(R"("period": 3, "day": 1, "kind": "scheduled")") + "]"),
            ImportStatus::Refused,
            "in.json：lessons[2]（张三 一班 语文 周1第3节）：张三老师的 一班 语文 "
            "已经安排完毕！不能再指定。\n" },
        { "an entry beyond the weekly count",
            school(R"(, "lessons": [)" + lesson(R"("period": 1, "day": 1, "kind": "scheduled", "entry": 3)")
                + "]"),
            ImportStatus::Refused, "in.json：lessons[0]（张三 一班 语文 周1第1节）：每周只有 2 节\n" },
        { "an unknown mark",
            school(R"(, "marks": [)" + lesson(R"("period": 1, "day": 1, "mark": "maybe")") + "]"),
            ImportStatus::Refused,
            "in.json：marks[0]（张三 一班 语文 周1第1节）：应有 teacher、class、subject、period、day 和 "
            "mark（priority、forbidden、assigned、cleared-forbid 或 cleared-assign）\n" },
        { "a cell text of another class",
            school(R"(, "cellTexts": [{"class": "二班", "period": 1, "day": 1, "text": "语文"}])"),
            ImportStatus::Refused, "in.json：cellTexts[0]（二班 周1第1节）：没有这个班级\n" },
        { "a school name as a number", school(R"(, "schoolName": 12)"), ImportStatus::Refused,
            "in.json：schoolName：应为文字\n" },
        // A key given twice counts as the last one given.
        { "a school name given again as a number", school(R"(, "schoolName": "一中", "schoolName": 12)"),
            ImportStatus::Refused, "in.json：schoolName：应为文字\n" },
        // Eight levels hold an empty object; a key inside it is the ninth.
        { "a key one level too deep", school(R"(, "notes": [[[[[[[{"a": 1}]]]]]]])"),
            ImportStatus::Unreadable, "in.json：“notes”嵌套太深（最多 8 层）\n" },
        { "a teacher given as an object",
            school(R"(, "lessons": [{"teacher": {"name": "张三"}, "class": "一班", "subject": "语文", )"
                   R"("period": 1, "day": 1, "kind": "scheduled"}])"),
            ImportStatus::Refused,
            "in.json：lessons[0]（一班 语文 周1第1节）：应有文字 teacher、class、subject，整数 "
            "period、day（及可选的 "
            "entry），kind 为 scheduled 或 assigned\n" },
        { "a mark given as a list", school(R"(, "marks": [["张三"]])"), ImportStatus::Refused,
            "in.json：marks[0]：应为对象\n" },
    };
    for (const Case& c : cases) {
        // Names the case in each failure below, as the expectations do not print it themselves.
        SCOPED_TRACE(c.name);
        // A new document for each case, so nothing taken over by one import can hide or cause a
        // failure in the next.
        CzorvexDoc doc;
        // The document is compared through its saved form, so a change counts if it alters the
        // bytes writeEdu produces from the school, its name and its year.
        const std::string before = writeEdu(doc.school(), doc.schoolName(), doc.schoolYear()).bytes;
        std::ostringstream err;
        // AllOrNothing is what the unchanged document rests on. In the case with three lessons,
        // the first two are good and only the third is refused, yet neither of the good ones may
        // remain.
        EXPECT_EQ(exchange::importSchoolJson(c.text, "in.json", doc, err, exchange::ApplyMode::AllOrNothing),
            c.status);
        EXPECT_EQ(err.str(), c.line);
        // Checked for every status, since a refusal found late, after good entries were already
        // gone through, must leave as little behind as a text that could not be parsed.
        EXPECT_EQ(writeEdu(doc.school(), doc.schoolName(), doc.schoolYear()).bytes, before);
    }
}
