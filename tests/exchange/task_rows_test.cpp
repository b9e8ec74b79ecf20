// Rows of a teaching-task table the entry, allocation and marking rules
// refuse: each is listed with its sheet, row and the screen's reason, and
// changes nothing; the other rows are applied.
#include "exchange/csv_reader.h"
#include "exchange/task_cells.h"
#include "exchange/task_file.h"
#include "model/document.h"
#include "model/edu_io.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <map>

using namespace zorvex;
using namespace zorvex::exchange;

namespace {

std::string fixture(const std::string& name)
{
    return std::string(ZORVEX_SOURCE_DIR) + "/tests/data/sheets/" + name;
}

TEST(TaskRows, EveryRefusedRowIsNamedWithItsReason)
{
    School school;
    TaskImportResult result;
    ASSERT_FALSE(importTaskFile(fixture("refused.csv"), school, result));
    // Keys are row numbers as a spreadsheet shows them, with the header as row 1. Values are
    // fragments to be found in the reason, not its full text.
    const std::map<size_t, std::string> expected = {
        { 3, "课已经分配" },
        { 4, "每周节数应为 1 到 20" },
        { 5, "每周节数应为 1 到 20" },
        { 6, "每周节数应为 1 到 20" },
        { 7, "太长：最多14个字节" },
        { 8, "未选择教师姓名" },
        { 9, "未填每周节数" },
        { 10, "星期应为" },
        { 11, "节次应为" },
        { 12, "条件应为" },
        { 14, "排课条件未能设置：" },
        { 15, "不在作息时间之内" },
        { 16, "没有这一教学任务" },
        { 18, "班级的课程总数安排不能大于30节" },
    };
    // Keyed by row, so two refusals of one row would count once and the later reason would stay.
    std::map<size_t, std::string> refused;
    for (const RowRefusal& refusal : result.refused) {
        // A CSV has no sheet names; the file's name without its extension stands in.
        EXPECT_EQ(refusal.place.sheet, "refused");
        refused[refusal.place.row] = refusal.reason;
    }
    // With equal sizes and each expected row found below, no unexpected row can be refused. A
    // missing row reads as an empty reason and fails the search.
    ASSERT_EQ(refused.size(), expected.size());
    for (const auto& [row, reason] : expected)
        EXPECT_NE(refused[row].find(reason), std::string::npos) << "row " << row << ": " << refused[row];
    EXPECT_EQ(refusalLine(result.refused.back()).find('\n'), std::string::npos);

    // Rows 2, 13 (with its mark), 14's allocation and 17 were applied; no refused row left a trace
    // (李 and 钱 came only in refused rows).
    EXPECT_EQ(school.CourseItemCount(), 4);
    EXPECT_EQ(school.teacherList.size(), 3u);
    EXPECT_EQ(school.classList.size(), 2u);
    EXPECT_EQ(school.subjectList, (std::vector<std::string> { "语文", "美术", "英语" }));
    // Twelve Chinese characters take 24 bytes at two bytes each, over the limit of 14, so the
    // teacher must not have been entered.
    EXPECT_EQ(school.FindTeacherByName("一个名字特别特别长的老师"), nullptr);
}

TEST(TaskRows, ImportIntoAnExistingSchoolReusesItsNames)
{
    School school;
    TaskImportResult first;
    ASSERT_FALSE(importTaskFile(fixture("tasks.csv"), school, first));
    // The second import goes into a copy, which leaves the first school untouched for the size
    // comparison at the end.
    School copy = copySchool(school);
    TaskImportResult second;
    ASSERT_FALSE(importTaskFile(fixture("tasks.csv"), copy, second));
    EXPECT_TRUE(second.teachers.empty());
    EXPECT_TRUE(second.classes.empty());
    EXPECT_TRUE(second.allocations.empty());
    // The same allocations again are duplicates the allocation screen refuses.
    EXPECT_EQ(second.refused.size(), first.allocations.size());
    EXPECT_EQ(writeEdu(copy, {}, {}).bytes.size(), writeEdu(school, {}, {}).bytes.size());
}

TEST(TaskCells, ValuesAsSpreadsheetsHoldThem)
{
    auto text = [](const char* value) {
        SheetCell cell;
        setCellText(cell, CellKind::Text, value);
        return cell;
    };
    auto number = [](double value) {
        SheetCell cell;
        cell.kind = CellKind::Number;
        cell.number = value;
        return cell;
    };
    // Each cell goes through all three readers, since the same content can be good in one column
    // and refused in another: 第二节 is a period but neither a day nor a number of lessons. Valid
    // values start at 1, which leaves 0 free to mean refused.
    struct Case {
        SheetCell cell;
        int day, period, lessons; // 0: refused
    };
    const Case cases[] = {
        { text("星期三"), 3, 0, 0 },
        { text("周日"), 7, 0, 0 },
        { text("３"), 3, 3, 3 },
        { text(" 5 "), 5, 5, 5 },
        { text("第二节"), 0, 2, 0 },
        { text("第2节"), 0, 2, 0 },
        { number(4), 4, 4, 4 },
        { number(4.5), 0, 0, 0 },
        { text("=A1"), 0, 0, 0 },
    };
    // A reader returns either an int or a CellProblem; the problem is turned into 0 to match the
    // table.
    for (const Case& c : cases) {
        auto day = dayCell(c.cell);
        auto period = periodCell(c.cell);
        auto lessons = lessonsCell(c.cell);
        EXPECT_EQ(std::holds_alternative<int>(day) ? std::get<int>(day) : 0, c.day) << c.cell.text;
        EXPECT_EQ(std::holds_alternative<int>(period) ? std::get<int>(period) : 0, c.period) << c.cell.text;
        EXPECT_EQ(std::holds_alternative<int>(lessons) ? std::get<int>(lessons) : 0, c.lessons)
            << c.cell.text;
    }
    // The value 5 would do as a plain number. The cell is refused for its kind, and the reason
    // must say that it is a formula.
    SheetCell formula = number(5);
    formula.kind = CellKind::Formula;
    EXPECT_NE(std::get<CellProblem>(lessonsCell(formula)).reason.find("公式"), std::string::npos);
    // 45000 is the spreadsheet serial number of 2023-03-15. A cell the spreadsheet turned into a
    // date is refused even as a name, where other text would pass.
    SheetCell date = number(45000);
    date.kind = CellKind::Date;
    setCellText(date, CellKind::Date, "2023-03-15");
    EXPECT_NE(std::get<CellProblem>(lessonsCell(date)).reason.find("日期"), std::string::npos);
    EXPECT_NE(std::get<CellProblem>(nameCell(date)).reason.find("日期"), std::string::npos);
}

// One row of the 排课条件 sheet for many cells: lists and ranges of days and
// periods, words for the whole week, day or half day, and a blank name for
// every teacher, class or subject.
TEST(TaskCells, DaysAndPeriodsInListsAndRanges)
{
    const auto text = [](const char* value) {
        SheetCell cell;
        setCellText(cell, CellKind::Text, value);
        return cell;
    };
    struct Case {
        const char* text;
        CellSpan days;
        CellSpan periods;
    };
    // An empty list marked Listed cannot be mistaken for a real result: a list that was read holds
    // at least one number, and the whole-week or half-day words carry another SpanWhole.
    const CellSpan refused { {}, SpanWhole::Listed };
    // Bare numbers suit both readers, while 星期 or 节 ties a cell to one of them. Lists come back
    // sorted and without repeats, so "5,3,3" gives 3 and 5. A space separates entries and makes no
    // range: "第一节 第八节" is 1 and 8, not 1 to 8. A range that runs backwards or lacks its end is
    // refused.
    const Case cases[] = {
        { "1-5", { { 1, 2, 3, 4, 5 } }, { { 1, 2, 3, 4, 5 } } },
        { "星期一至星期五", { { 1, 2, 3, 4, 5 } }, refused },
        { "周一、周三，周五", { { 1, 3, 5 } }, refused },
        { "5,3,3", { { 3, 5 } }, { { 3, 5 } } },
        { "第1～4节", refused, { { 1, 2, 3, 4 } } },
        { "第一节 第八节", refused, { { 1, 8 } } },
        { "每天", { {}, SpanWhole::Every }, refused },
        { "上午", refused, { {}, SpanWhole::Morning } },
        { "下午", refused, { {}, SpanWhole::Afternoon } },
        { "全天", refused, { {}, SpanWhole::Every } },
        { "5-1", refused, refused },
        { "星期八", refused, refused },
        { "1-", refused, refused },
    };
    const auto spanOf = [&refused](const CellValue<CellSpan>& value) {
        return std::holds_alternative<CellSpan>(value) ? std::get<CellSpan>(value) : refused;
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spanOf(daysCell(text(c.text))), c.days) << c.text;
        EXPECT_EQ(spanOf(periodsCell(text(c.text))), c.periods) << c.text;
    }
    // The reason for a backwards range must show the form that would be accepted.
    EXPECT_NE(std::get<CellProblem>(daysCell(text("5-1"))).reason.find("“1-5”"), std::string::npos);
    // Neighbouring days are written as a range again: 1, 2, 3 and 5 become 星期一至星期三 and a single
    // 星期五.
    EXPECT_EQ(daysText(std::get<CellSpan>(daysCell(text("1-3、5")))), "星期一至星期三、星期五");
    EXPECT_EQ(periodsText(std::get<CellSpan>(periodsCell(text("2")))), "第二节");
}

TEST(TaskRows, OneMarkRowCoversEveryItemAndCellItNames)
{
    zorvex::testing::ScratchFolder folder;
    // The header is row 1, the four allocations are rows 2 to 5 and the mark rows are 6 to 10,
    // which are the numbers the refusals below use.
    const std::string sheet = folder.put("marks.csv",
        "教师,班级,科目,周课时,星期,节次,条件\n"
        "张老师,初一(1)班,语文,5,,,\n"
        "张老师,初一(2)班,语文,5,,,\n"
        "李老师,初一(1)班,体育,2,,,\n"
        "李老师,初一(2)班,体育,2,,,\n"
        ",,体育,,每天,上午,禁止\n" // every 体育 item, mornings: 2 items x 5 days x 3 periods
        "张老师,,,,1-2,6,禁止\n" // both of 张老师's items: 2 x 2 x 1
        ",,,,1,1,禁止\n" // no name at all: refused, never the whole school
        ",初一(1)班,,,星期一,第1-7节,禁止\n" // period 7 is not in the week
        ",初一(1)班,,,星期二,第一节,指定\n" // both items of the class: the second finds it taken
    );
    School school;
    TaskImportResult result;
    ASSERT_FALSE(importTaskFile(sheet, school, result));
    // Counted over the whole default week of 5 days and 6 periods, so a forbidden cell set by a
    // refused row would show up too.
    int forbidden = 0;
    for (const auto& teacher : school.teacherList)
        for (const auto& item : teacher->courseItems)
            for (int day = 1; day <= 5; ++day)
                for (int period = 1; period <= 6; ++period)
                    forbidden += item->GetSlotState(period, day) == SLOT_FORBIDDEN;
    // Row 6 gives 2 x 5 x 3 = 30 and row 7 gives 2 x 2 x 1 = 4, with no overlap because 张老师
    // teaches no 体育. Row 9 adds nothing: its one bad period refuses the row whole, including
    // periods 1 to 6.
    EXPECT_EQ(forbidden, 30 + 4);
    // Row 10 is both here and among the refused rows: the cell it could set stays set and is
    // counted, and the other is reported.
    ASSERT_EQ(result.marks.size(), 3u);
    EXPECT_EQ(result.marks[0].cells, 30);
    EXPECT_EQ(result.marks[1].cells, 4);
    EXPECT_EQ(result.marks[2].cells, 1);
    std::map<size_t, std::string> refused;
    for (const RowRefusal& refusal : result.refused)
        refused[refusal.place.row] = refusal.reason;
    ASSERT_EQ(refused.size(), 3u);
    EXPECT_NE(refused[8].find("至少要填教师、班级、科目中的一项"), std::string::npos);
    EXPECT_NE(refused[9].find("不在作息时间之内"), std::string::npos);
    EXPECT_NE(refused[10].find("排课条件有 1 处未能设置（其余 1 处已设置），第一处："), std::string::npos)
        << refused[10];
}

TEST(CsvReader, TellsTheEncodingByDecoding)
{
    const std::string utf8 = "教师,班级\n";
    EXPECT_EQ(decodeCsvText(utf8), utf8);
    EXPECT_EQ(decodeCsvText("\xEF\xBB\xBF" + utf8), utf8);
    // These bytes are not valid UTF-8, so the text is read as GBK and comes back as UTF-8.
    EXPECT_EQ(decodeCsvText("\xBD\xCC\xCA\xA6,\xB0\xE0\xBC\xB6\n"), utf8); // the same in GBK
    // The first pair is a complete GBK character; the text fails at 0x81, as a space cannot be a
    // trail byte. Neither encoding fits, so there is no result.
    EXPECT_FALSE(decodeCsvText("\xB0\xE0\x81\x20")); // a GBK lead byte without its trail
    // FF FE is the UTF-16 byte order mark, which gets an error naming that encoding.
    EXPECT_NE(readCsv("\xFF\xFE\x41\x00", "t").error.find("UTF-16"), std::string::npos);
    // Inside quotes a comma and a line break belong to the field, and a doubled quote stands for
    // one. The blank line stays as an empty row, which keeps later row numbers in step with the
    // file, and the last row needs no line end.
    const SheetReadResult quoted = readCsv("a,\"b,\"\"c\"\"\nd\"\r\n\r\ne", "t");
    ASSERT_TRUE(quoted.ok);
    ASSERT_EQ(quoted.book.sheets[0].rows.size(), 3u);
    EXPECT_EQ(quoted.book.sheets[0].rows[0][1].text, "b,\"c\"\nd");
    EXPECT_TRUE(quoted.book.sheets[0].rows[1].empty());
    // The length is given because a string built from the bare literal would stop at the zero
    // byte, the very thing the reader must refuse.
    EXPECT_FALSE(readCsv(std::string("a\0b", 3), "t").ok);
}

} // namespace
