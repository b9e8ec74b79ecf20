// Tables as administrators fill them in spreadsheet programs: blanks nobody
// sees, headers spaced out or merged over two rows, names merged over rows, a
// hidden sheet in front,
// a cell the program turned into a date, and files that are no table at all
// (empty, a web page saved as .xls, a workbook with an opening password).
// Each is read as the user sees it, or refused saying what the file is.
#include "xlsx_builder.h"

#include "exchange/sheet_file.h"
#include "exchange/task_entries.h"
#include "exchange/task_import.h"
#include "exchange/xlsx_cells.h"
#include "exchange/xlsx_reader.h"
#include "model/school.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

using namespace zorvex;
using namespace zorvex::exchange;
using namespace zorvex::testing;

namespace {

std::string row(int number, const std::vector<std::string>& texts)
{
    const std::string r = std::to_string(number);
    std::string xml = "<row r=\"" + r + "\">";
    for (size_t column = 0; column < texts.size(); ++column)
        if (!texts[column].empty())
            xml += textCell(std::string(1, static_cast<char>('A' + column)) + r, texts[column]);
    return xml + "</row>";
}

TaskEntries entriesOf(const XlsxParts& parts, std::optional<std::string>* problem = nullptr)
{
    const SheetReadResult read = readXlsx(zipOf(parts), isTaskSheet);
    EXPECT_TRUE(read.ok) << read.error;
    TaskEntries entries;
    auto found = readTaskEntries(read.book, entries);
    if (problem != nullptr)
        *problem = found;
    else
        EXPECT_FALSE(found) << *found;
    return entries;
}

TEST(SheetHabits, BlanksAroundANameDoNotMakeAnotherTeacher)
{
    // A trailing space, a full-width space, a no-break space pasted from a web
    // page and a line break (Alt+Enter) around names of the rows above.
    const XlsxParts parts = oneSheetParts(row(1, { "教师", "班级", "科目", "周课时" })
        + row(2, { "张明", "初一(1)班", "语文", "6" }) + row(3, { "张明 ", "初一(2)班", "语文", "6" })
        + row(4, { "\u3000张明", "初一(3)班", " 语文\u00A0", "6" })
        + row(5, { "张明\n", "初一(1)班 ", "数学", "2" }) + row(6, { "   ", "", "", "" }));
    School school;
    const TaskImportResult result = applyTaskEntries(school, entriesOf(parts));
    EXPECT_TRUE(result.refused.empty());
    EXPECT_EQ(result.teachers, std::vector<std::string> { "张明" });
    EXPECT_EQ(result.classes, (std::vector<std::string> { "初一(1)班", "初一(2)班", "初一(3)班" }));
    EXPECT_EQ(result.subjects, (std::vector<std::string> { "语文", "数学" }));
    EXPECT_EQ(result.allocations.size(), 4u);
}

TEST(SheetHabits, HeadersSpacedOutBrokenOrMergedOverTwoRowsAreFound)
{
    struct Case {
        const char* what;
        std::string rows;
    };
    const Case cases[] = {
        { "other common words",
            row(1, { "任课老师", "班级", "科目名称", "每周课时数" })
                + row(2, { "张明", "一班", "语文", "6" }) },
        { "spaced out and broken over lines",
            row(1, { "教  师", "班　级", "科目", "周课时\n（节）" })
                + row(2, { "张明", "一班", "语文", "6" }) },
        // A title merged over the columns, 教师 and 班级 merged over two rows,
        // 课程安排 merged over 科目 and 周课时 in the row below.
        { "two rows under a title",
            row(1, { "初一年级教学任务安排表" }) + row(2, { "教师", "班级", "课程安排" })
                + row(3, { "", "", "科目", "周课时" }) + row(4, { "张明", "一班", "语文", "6" }) },
    };
    for (const Case& c : cases) {
        const TaskEntries entries = entriesOf(oneSheetParts(c.rows));
        EXPECT_TRUE(entries.refused.empty()) << c.what;
        ASSERT_EQ(entries.allocations.size(), 1u) << c.what;
        EXPECT_EQ(entries.allocations[0].subject, "语文") << c.what;
        EXPECT_EQ(entries.allocations[0].lessons, 6) << c.what;
        EXPECT_TRUE(entries.names.empty()) << c.what;
    }
}

TEST(SheetHabits, AMergedCellCountsInEveryRowItCovers)
{
    // 张明 and 语文 merged over his three classes; 李华's row pair merged whole but for the class.
    XlsxParts parts = oneSheetParts(row(1, { "教师", "班级", "科目", "周课时" })
        + row(2, { "张明", "初一(1)班", "语文", "6" }) + row(3, { "", "初一(2)班", "", "6" })
        + row(4, { "", "初一(3)班", "", "6" }) + row(5, { "李华", "初一(1)班", "数学", "5" })
        + row(6, { "", "初一(2)班", "", "" }));
    std::string& sheet = parts["xl/worksheets/sheet1.xml"];
    sheet.insert(sheet.rfind("</worksheet>"),
        R"(<mergeCells count="5"><mergeCell ref="A2:A4"/><mergeCell ref="C2:C4"/><mergeCell ref="A5:A6"/>)"
        R"(<mergeCell ref="C5:C6"/><mergeCell ref="D5:D6"/></mergeCells>)");
    const TaskEntries entries = entriesOf(parts);
    EXPECT_TRUE(entries.refused.empty());
    ASSERT_EQ(entries.allocations.size(), 5u);
    EXPECT_EQ(entries.allocations[2].teacher, "张明");
    EXPECT_EQ(entries.allocations[2].subject, "语文");
    EXPECT_EQ(entries.allocations[4].teacher, "李华");
    EXPECT_EQ(entries.allocations[4].lessons, 5);
    EXPECT_TRUE(entries.names.empty());
}

TEST(SheetHabits, AColumnTheHeaderLacksIsNamedAsSuch)
{
    const TaskEntries entries = entriesOf(oneSheetParts(
        row(1, { "授课人", "班级", "科目", "周课时" }) + row(2, { "张明", "一班", "语文", "6" })));
    ASSERT_EQ(entries.refused.size(), 1u);
    EXPECT_NE(
        entries.refused[0].reason.find("表头中没有“教师”列（列名可为 教师、教师姓名"), std::string::npos)
        << entries.refused[0].reason;
}

TEST(SheetHabits, AWorkbookWithPrefixedElementsIsRead)
{
    // As the OpenXML SDK writes it, behind many school systems' "导出 Excel".
    const char* main = R"(xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    const XlsxParts parts {
        { "xl/workbook.xml",
            std::string("<x:workbook ") + main
                + R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                  R"(<x:sheets><x:sheet name="教学任务" sheetId="1" r:id="rId1"/></x:sheets></x:workbook>)" },
        { "xl/_rels/workbook.xml.rels", kWorkbookRels },
        { "xl/sharedStrings.xml", std::string("<x:sst ") + main + "><x:si><x:t>张明</x:t></x:si></x:sst>" },
        { "xl/worksheets/sheet1.xml",
            std::string("<x:worksheet ") + main + "><x:sheetData>"
                + R"(<x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>教师</x:t></x:is></x:c>)"
                + R"(<x:c r="B1" t="inlineStr"><x:is><x:t>班级</x:t></x:is></x:c>)"
                + R"(<x:c r="C1" t="inlineStr"><x:is><x:t>科目</x:t></x:is></x:c>)"
                + R"(<x:c r="D1" t="inlineStr"><x:is><x:t>周课时</x:t></x:is></x:c></x:row>)"
                + R"(<x:row r="2"><x:c r="A2" t="s"><x:v>0</x:v></x:c>)"
                + R"(<x:c r="B2" t="inlineStr"><x:is><x:t>一班</x:t></x:is></x:c>)"
                + R"(<x:c r="C2" t="inlineStr"><x:is><x:t>语文</x:t></x:is></x:c>)"
                + R"(<x:c r="D2"><x:v>6</x:v></x:c></x:row>)" + "</x:sheetData></x:worksheet>" },
    };
    const TaskEntries entries = entriesOf(parts);
    ASSERT_EQ(entries.allocations.size(), 1u);
    EXPECT_EQ(entries.allocations[0].teacher, "张明");
    EXPECT_EQ(entries.allocations[0].lessons, 6);
}

XlsxParts twoSheets(const std::string& firstAttributes, const std::string& firstRows,
    const std::string& secondName, const std::string& secondRows)
{
    auto sheetXml = [](const std::string& rows) {
        return R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
            + rows + "</sheetData></worksheet>";
    };
    return {
        { "xl/workbook.xml",
            R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>
<sheet name="名单" sheetId="1" r:id="rId1" )"
                + firstAttributes + R"(/><sheet name=")" + secondName
                + R"(" sheetId="2" r:id="rId2"/></sheets></workbook>)" },
        { "xl/_rels/workbook.xml.rels",
            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="worksheet" Target="worksheets/sheet2.xml"/></Relationships>)" },
        { "xl/worksheets/sheet1.xml", sheetXml(firstRows) },
        { "xl/worksheets/sheet2.xml", sheetXml(secondRows) },
    };
}

TEST(SheetHabits, TheTableIsTheFirstSheetTheUserSees)
{
    const std::string lists = row(1, { "条件" }) + row(2, { "优先" });
    const std::string tasks
        = row(1, { "教师", "班级", "科目", "周课时" }) + row(2, { "张明", "一班", "语文", "6" });
    const TaskEntries entries = entriesOf(twoSheets(R"(state="hidden")", lists, "任务", tasks));
    ASSERT_EQ(entries.allocations.size(), 1u);
    EXPECT_EQ(entries.allocations[0].place.sheet, "任务");

    // A shown cover sheet in front: the message names the sheet looked at and where the table belongs.
    std::optional<std::string> problem;
    entriesOf(twoSheets("", row(1, { "某某中学教学任务" }), "Sheet2", tasks), &problem);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("找不到表头：工作表“名单”"), std::string::npos) << *problem;
    EXPECT_NE(problem->find("名为“教学任务”的工作表"), std::string::npos) << *problem;
}

TEST(SheetHabits, ACellTurnedIntoADateSaysWhichColumnAndWhatDate)
{
    // Excel turns a class typed as 7-1 into the 1st of July.
    const std::string styles
        = R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
        <numFmts count="1"><numFmt numFmtId="164" formatCode="m-d"/></numFmts>
        <cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="164"/></cellXfs></styleSheet>)";
    XlsxParts parts = oneSheetParts(row(1, { "教师", "班级", "科目", "周课时" }) + "<row r=\"2\">"
        + textCell("A2", "张明") + numberCell("B2", "46204", R"( s="1")") + textCell("C2", "语文")
        + textCell("D2", "6") + "</row>");
    parts["xl/styles.xml"] = styles;
    const TaskEntries entries = entriesOf(parts);
    ASSERT_EQ(entries.refused.size(), 1u);
    EXPECT_NE(entries.refused[0].reason.find("班级单元格是日期（2026-07-01）"), std::string::npos)
        << entries.refused[0].reason;

    struct Case {
        double serial;
        bool from1904;
        const char* text;
    };
    const Case cases[] = {
        { 1, false, "1900-01-01" },
        { 60, false, "1900-02-29" }, // the leap day 1900 never had, as spreadsheets count
        { 61, false, "1900-03-01" },
        { 45000.5, false, "2023-03-15 12:00" },
        { 0.3125, false, "07:30" },
        { 0, true, "1904-01-01" },
        { 43538, true, "2023-03-15" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(dateText(c.serial, c.from1904), c.text) << c.serial;
}

TEST(SheetHabits, FilesThatAreNoTableSayWhatTheyAre)
{
    const ScratchFolder scratch;
    const std::string sheets = std::string(ZORVEX_SOURCE_DIR) + "/tests/data/sheets/";
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        { scratch.put("空.csv", ""), "文件是空的" },
        { scratch.put("空.xlsx", ""), "文件是空的" },
        // What many school systems hand out as "导出 Excel".
        { scratch.put("导出.xls",
              "\xEF\xBB\xBF<html><head><meta charset=\"utf-8\"></head><body><table><tr><td>教师</td>"
              "<td>班级</td><td>科目</td><td>周课时</td></tr></table></body></html>"),
            "网页（HTML）" },
        { sheets + "locked.xls", "工作簿设有打开密码" },
        { sheets + "locked.xlsx", "工作簿设有打开密码" },
    };
    for (const Case& c : cases) {
        const SheetReadResult read = readSpreadsheet(c.path, isTaskSheet);
        EXPECT_FALSE(read.ok) << c.path;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
    // A title in angle brackets is still a CSV table.
    EXPECT_TRUE(
        readSpreadsheet(scratch.put("标题.csv", "<2026 学年>教学任务\n教师,班级,科目,周课时\n"), isTaskSheet)
            .ok);
}

} // namespace
