// The 连堂, 合班 and 场地 columns of the teaching-task table: what a secretary
// types in each cell, a workbook made the way schools make it, and the rules
// the program refuses, each on its row with the reason.
#include "xlsx_builder.h"

#include "exchange/task_file.h"
#include "exchange/task_rule_cells.h"
#include "exchange/xlsx_reader.h"
#include "model/rule_references.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace zorvex;
using namespace zorvex::exchange;
using namespace zorvex::testing;

namespace {

SheetCell text(const char* value)
{
    SheetCell cell;
    setCellText(cell, CellKind::Text, value);
    return cell;
}

SheetCell number(double value)
{
    SheetCell cell;
    cell.kind = CellKind::Number;
    cell.number = value;
    cell.text = std::to_string(value);
    return cell;
}

TEST(TaskRuleCells, DoublesAsTyped)
{
    constexpr int kRefused = -1;
    const struct {
        SheetCell cell;
        int doubles;
    } cases[] = {
        { text("1"), 1 },
        { number(2), 2 },
        { text("２"), 2 },
        { text("2次"), 2 },
        { text("一次"), 1 },
        { text("两次"), 2 },
        { text("1 次"), 1 },
        { text("无"), 0 },
        { text("0"), 0 },
        { number(1.5), kRefused },
        { text("-1"), kRefused },
        { text("11"), kRefused },
        { text("第一节"), kRefused },
        { text("=B2/2"), kRefused },
    };
    for (const auto& c : cases) {
        const auto read = doublesCell(c.cell);
        EXPECT_EQ(std::holds_alternative<int>(read) ? std::get<int>(read) : kRefused, c.doubles)
            << c.cell.text;
    }
    EXPECT_NE(std::get<CellProblem>(doublesCell(text("很多"))).reason.find("如 1 或 2（此处为“很多”）"),
        std::string::npos);
}

TEST(TaskRuleCells, TogetherSplitAtWhatSecretariesTypeBetweenClasses)
{
    const std::vector<std::string> two { "初一(2)班", "初一(3)班" };
    const struct {
        const char* text;
        std::vector<std::string> classes;
    } cases[] = {
        { "初一(2)班、初一(3)班", two },
        { "初一(2)班，初一(3)班", two },
        { "初一(2)班, 初一(3)班", two },
        { "初一(2)班；初一(3)班", two },
        { "初一(2)班;初一(3)班", two },
        { "初一(2)班 初一(3)班", two },
        { "初一(2)班\u3000初一(3)班", two },
        { " 初一(2)班、、初一(3)班、初一(2)班 ", two },
        { "初一(2)班", { "初一(2)班" } },
    };
    for (const auto& c : cases) {
        const auto read = togetherCell(text(c.text));
        ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(read)) << c.text;
        EXPECT_EQ(std::get<std::vector<std::string>>(read), c.classes) << c.text;
    }
}

TEST(TaskRuleCells, VenueWithItsCapacityInBrackets)
{
    const std::optional<VenueText> refused;
    const struct {
        const char* text;
        std::optional<VenueText> venue;
    } cases[] = {
        { "操场", VenueText { "操场", std::nullopt } },
        { " 操场 ", VenueText { "操场", std::nullopt } },
        { "操场(3)", VenueText { "操场", 3 } },
        { "操场（3）", VenueText { "操场", 3 } },
        { "操场 (３)", VenueText { "操场", 3 } },
        { "操场(3）", VenueText { "操场", 3 } },
        { "操场（容量3）", VenueText { "操场", 3 } },
        { "操场(3个班)", VenueText { "操场", 3 } },
        { "实验室（东）", VenueText { "实验室（东）", std::nullopt } },
        { "操场(0)", refused },
        { "(3)", refused },
    };
    for (const auto& c : cases) {
        const auto read = venueCell(text(c.text));
        const std::optional<VenueText> got
            = std::holds_alternative<VenueText>(read) ? std::optional(std::get<VenueText>(read)) : refused;
        EXPECT_EQ(got, c.venue) << c.text;
    }
    EXPECT_EQ(venueText("操场", 3), "操场(3)");
    EXPECT_EQ(venueText("实验室", kNewVenueCapacity), "实验室");
}

std::string column(size_t index)
{
    return std::string(1, static_cast<char>('A' + index));
}

std::string row(int number, const std::vector<std::string>& texts)
{
    const std::string r = std::to_string(number);
    std::string xml = "<row r=\"" + r + "\">";
    for (size_t c = 0; c < texts.size(); ++c)
        if (!texts[c].empty())
            xml += textCell(column(c) + r, texts[c]);
    return xml + "</row>";
}

std::vector<std::string> describedRules(const School& school)
{
    std::vector<std::string> lines;
    const SchoolRules& rules = school.rules;
    for (const auto& [kind, count] : { std::pair { RuleKind::Venue, rules.venues.size() },
             std::pair { RuleKind::Together, rules.together.size() },
             std::pair { RuleKind::Doubles, rules.doubles.size() },
             std::pair { RuleKind::VenueUse, rules.venueUses.size() } })
        for (size_t i = 0; i < count; ++i)
            lines.push_back(DescribeRule(rules, { kind, i }));
    return lines;
}

// A 年级 column merged over its classes, the teacher merged over their rows,
// 合班 written with 、 on one row and ， on its partner's, 连堂 left blank on
// the rows that have none and on a 合班 partner, a venue's capacity written once.
TEST(TaskRules, AWorkbookAsASecretaryMakesItGivesItsRules)
{
    XlsxParts parts = oneSheetParts(row(1, { "初一年级教学任务" })
        + row(2, { "年级", "教师", "班级", "科目", "周课时", "连堂", "合班", "场地" })
        + row(3, { "初一", "张明", "初一(1)班", "语文", "6", "1" })
        + row(4, { "", "", "初一(2)班", "语文", "6" })
        + row(5, { "", "赵强", "初一(1)班", "体育", "3", "", "初一(2)班、初一(3)班", "操场（2）" })
        + row(6, { "", "", "初一(2)班", "体育", "3", "", "初一(1)班，初一(3)班", "操场" })
        + row(7, { "", "", "初一(3)班", "体育", "3" })
        + row(8, { "", "王芳", "初一(1)班", "实验", "2", "1", "初一(1)班、初一(2)班", "实验室" })
        + row(9, { "", "", "初一(2)班", "实验", "2", "", "初一(1)班、初一(2)班" }));
    std::string& sheet = parts["xl/worksheets/sheet1.xml"];
    sheet.insert(sheet.rfind("</worksheet>"),
        R"(<mergeCells count="5"><mergeCell ref="A1:H1"/><mergeCell ref="A3:A9"/><mergeCell ref="B3:B4"/>)"
        R"(<mergeCell ref="B5:B7"/><mergeCell ref="B8:B9"/></mergeCells>)");
    const ScratchFolder folder;
    School school;
    TaskImportResult result;
    ASSERT_FALSE(importTaskFile(folder.put("教学任务.xlsx", zipOf(parts)), school, result));
    EXPECT_TRUE(result.refused.empty()) << refusalLine(result.refused.front());
    EXPECT_EQ(result.allocations.size(), 7u);
    const std::vector<std::string> expected {
        "场地：操场，同一节最多容纳 2 节课",
        "场地：实验室，同一节最多容纳 1 节课",
        "合班：体育（初一(1)班、初一(2)班、初一(3)班），赵强任教，在操场上课",
        "合班：实验（初一(1)班、初一(2)班），王芳任教，在实验室上课",
        "连堂：初一(1)班语文（张明）每周 1 次连堂",
        "连堂：初一(1)班实验（王芳）每周 1 次连堂",
        "连堂：初一(2)班实验（王芳）每周 1 次连堂",
    };
    EXPECT_EQ(describedRules(school), expected);
    EXPECT_EQ(result.rules, expected);
    ASSERT_EQ(school.rules.doubles.size(), 3u);
    EXPECT_EQ(school.rules.doubles[0].allocation, (AllocationName { "张明", "初一(1)班", "语文", 0 }));
    EXPECT_TRUE(school.rules.venueUses.empty()); // a group uses its venue once, not each member
}

std::map<size_t, std::string> refusedRows(const TaskImportResult& result)
{
    std::map<size_t, std::string> rows;
    for (const RowRefusal& refusal : result.refused)
        rows[refusal.place.row] += refusal.reason;
    return rows;
}

TEST(TaskRules, ARefusedRuleNamesItsRowAndKeepsTheAllocation)
{
    const ScratchFolder folder;
    const std::string sheet = folder.put("rules.csv",
        "教师,班级,科目,周课时,连堂,合班,场地\n"
        "赵强,初一(1)班,体育,3,,初一(2)班,\n" // 2: 初一(2)班 has 2 体育 a week
        "钱伟,初一(2)班,体育,2,,,\n"
        "赵强,初一(3)班,音乐,1,,初一(1)班,\n" // 4: 初一(1)班 has no 音乐
        "赵强,初一(4)班,体育,3,,初三(9)班,\n" // 5: no such class
        "孙丽,初一(5)班,英语,5,3,,\n" // 6: three doubles in five lessons
        "孙丽,初一(6)班,英语,5,,,操场(3)\n"
        "李华,初一(6)班,数学,5,,,操场(2)\n" // 8: another capacity for 操场
        "李华,初一(7)班,数学,5,1,初一(8)班,\n" // 9 and 10: one group, two numbers of doubles
        "李华,初一(8)班,数学,5,2,,\n"
        "李华,,,,1,,\n" // 11: a rule on a row that allocates nothing
        "周红,初一(5)班,美术,2,,初一(6)班,\n" // 12: two teachers teach 美术 in 初一(6)班
        "吴刚,初一(6)班,美术,2,,,\n"
        "郑洁,初一(6)班,美术,2,,,\n"
        "冯敏,初一(9)班,书法,1,,,一个名字特别特别长的场地\n" // 15
        "冯敏,初一(9)班,体育,2,,初一(10)班,操场\n" // 16 and 17: one group, two venues
        "冯敏,初一(10)班,体育,2,,,体育馆\n");
    School school;
    TaskImportResult result;
    ASSERT_FALSE(importTaskFile(sheet, school, result));
    const std::map<size_t, std::string> expected {
        { 2, "合班未能设置：初一(2)班的体育每周 2 节，本行每周 3 节，合班上课的节数应相同" },
        { 4, "合班未能设置：初一(1)班没有音乐课" },
        { 5, "合班未能设置：没有名为“初三(9)班”的班级" },
        { 6, "连堂次数应为 0 到 2（每周 5 节）" },
        { 8, "场地“操场”在第 7 行写的容量为 3（此处为 2）" },
        { 9, "合班未能设置：各班的连堂次数不同（初一(7)班 1 次、初一(8)班 2 次）" },
        { 11, "连堂、合班、场地应写在填了周课时的教学任务行中" },
        { 12, "合班未能设置：初一(6)班的美术有 吴刚、郑洁 几位教师任教，不能确定与哪一位合班" },
        { 15, "场地“一个名字特别特别长的场地”太长：最多14个字节（7个汉字）" },
        { 16, "合班未能设置：各班的场地不同（初一(9)班 操场、初一(10)班 体育馆）" },
    };
    EXPECT_EQ(refusedRows(result), expected);
    // Every row that allocates kept its allocation; only row 11 is gone.
    EXPECT_EQ(result.allocations.size(), 15u);
    EXPECT_TRUE(school.rules.together.empty());
    // The rules no one refused stand: 操场 as row 7 wrote it, each row's own venue and doubles.
    ASSERT_EQ(school.rules.venues.size(), 2u);
    EXPECT_EQ(school.rules.venues[0].capacity, 3);
    EXPECT_EQ(school.rules.venues[1].capacity, kNewVenueCapacity);
    ASSERT_EQ(school.rules.venueUses.size(), 3u);
    EXPECT_EQ(school.rules.venueUses[0].allocation.teacher, "孙丽");
    EXPECT_EQ(school.rules.venueUses[2].venue, "体育馆");
    ASSERT_EQ(school.rules.doubles.size(), 2u);
    EXPECT_EQ(school.rules.doubles[1].count, 2);
}

// A 合班 naming a class taught earlier: the school's own allocation joins the
// group, its 连堂 counts, and one already in a group is not taken into another.
TEST(TaskRules, ATogetherRowCanNameAnAllocationTheSchoolAlreadyHas)
{
    const ScratchFolder folder;
    School school;
    TaskImportResult first;
    ASSERT_FALSE(importTaskFile(folder.put("first.csv",
                                    "教师,班级,科目,周课时,连堂,合班\n"
                                    "王芳,初二(1)班,实验,2,1,\n"
                                    "王芳,初二(3)班,实验,2,,初二(4)班\n"
                                    "王芳,初二(4)班,实验,2,,\n"),
        school, first));
    ASSERT_TRUE(first.refused.empty()) << refusalLine(first.refused.front());
    TaskImportResult second;
    ASSERT_FALSE(importTaskFile(folder.put("second.csv",
                                    "教师,班级,科目,周课时,连堂,合班\n"
                                    "王芳,初二(2)班,实验,2,,初二(1)班\n"
                                    "王芳,初二(5)班,实验,2,,初二(4)班\n"),
        school, second));
    EXPECT_EQ(refusedRows(second),
        (std::map<size_t, std::string> {
            { 3, "合班未能设置：初二(4)班的实验已在另一个合班或同时上课的组中" } }));
    ASSERT_EQ(school.rules.together.size(), 2u);
    EXPECT_EQ(DescribeRule(school.rules, { RuleKind::Together, 1 }),
        "合班：实验（初二(2)班、初二(1)班），王芳任教");
    EXPECT_EQ(second.rules,
        (std::vector<std::string> {
            "合班：实验（初二(2)班、初二(1)班），王芳任教", "连堂：初二(2)班实验（王芳）每周 1 次连堂" }));
}

} // namespace
