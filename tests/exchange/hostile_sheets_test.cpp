// Damaged and hostile spreadsheets: each is refused as a whole with a clear
// reason, or its rows are refused one by one; none crashes the reader or
// makes it allocate beyond its bounds.
#include "xlsx_builder.h"

#include "exchange/csv_reader.h"
#include "exchange/task_entries.h"
#include "exchange/xlsx_reader.h"

#include <gtest/gtest.h>

using namespace zorvex::exchange;
using namespace zorvex::testing;

namespace {

// Row 1 of each sheet built from these parts. taskRow fills columns A to C under it and leaves D,
// the weekly lessons, to its caller.
const std::string kHeader = "<row r=\"1\">" + textCell("A1", "教师") + textCell("B1", "班级")
    + textCell("C1", "科目") + textCell("D1", "周课时") + "</row>";

// Teacher, class and subject are good in every such row, so a refusal can only come from the row
// number or from lessonsCell. The caller writes the cell's own reference, such as D2 for row 2; an
// empty string leaves the row without a D cell.
std::string taskRow(int row, const std::string& lessonsCell)
{
    const std::string r = std::to_string(row);
    return "<row r=\"" + r + "\">" + textCell("A" + r, "张老师") + textCell("B" + r, "一班")
        + textCell("C" + r, "语文") + lessonsCell + "</row>";
}

SheetReadResult readParts(const XlsxParts& parts)
{
    return readXlsx(zipOf(parts), isTaskSheet);
}

// The reasons the rows of a readable workbook were refused with.
std::vector<std::string> refusedRows(const XlsxParts& parts)
{
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns one.
    const SheetReadResult read = readParts(parts);
    EXPECT_TRUE(read.ok) << read.error;
    TaskEntries entries;
    // A value returned here would mean the sheet as a whole was turned down. Single bad rows do
    // not cause that; they are gathered in entries.refused, in the order the test below indexes
    // them.
    EXPECT_FALSE(readTaskEntries(read.book, entries));
    std::vector<std::string> reasons;
    for (const RowRefusal& refusal : entries.refused)
        reasons.push_back(refusal.reason);
    return reasons;
}

TEST(HostileSheets, DamagedWorkbooksAreRefusedWithAReason)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    XlsxParts brokenXml = oneSheetParts(kHeader);
    // The row is left open, so the archive itself is sound and only the XML inside it is broken.
    brokenXml["xl/worksheets/sheet1.xml"] = "<worksheet><sheetData><row>";
    XlsxParts noDirectory = oneSheetParts(kHeader);
    noDirectory.erase("xl/workbook.xml");
    // A sheet that unpacks beyond the budget: 40 MB of spaces in a small archive.
    XlsxParts bomb = oneSheetParts(kHeader);
    bomb["xl/worksheets/sheet1.xml"] = std::string(40u << 20, ' ');
    std::string truncated = zipOf(oneSheetParts(kHeader));
    // A zip keeps its central directory at the end, so half the bytes still begin like an archive
    // but have lost the list of its entries.
    truncated.resize(truncated.size() / 2);
    // Each reason is a fragment to be found in the error, not the whole message. The last case
    // holds just two row elements: the second calls itself row 1000000, so the row limit has to
    // act on the stated number and not on how many rows are present.
    const Case cases[] = {
        { "not a zip", "PK\x03\x04garbage", "压缩包损坏" },
        { "truncated zip", truncated, "压缩包损坏" },
        { "broken XML", zipOf(brokenXml), "损坏" },
        { "no workbook part", zipOf(noDirectory), "缺少工作表目录" },
        { "zip bomb", zipOf(bomb), "解压后的数据过大" },
        { "a million rows", zipOf(oneSheetParts(kHeader + taskRow(1000000, ""))), "行数超过" },
    };
    for (const Case& c : cases) {
        const SheetReadResult read = readXlsx(c.bytes, isTaskSheet);
        EXPECT_FALSE(read.ok) << c.what;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
    }
}

TEST(HostileSheets, CellsThatAreNotDataAreRefusedRowByRow)
{
    // A cell's s attribute is an index into cellXfs, counted from 0: s="0" is the general format,
    // s="1" the built-in date format 14, and s="2" the custom format 164, which can be known as a
    // date only from its format code.
    const std::string styles
        = R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
        <numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy&quot;年&quot;m&quot;月&quot;"/></numFmts>
        <cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/></cellXfs></styleSheet>)";
    // Rows 2 to 7 each carry one bad lessons cell and row 8 a good one, so reasons[i] belongs to
    // row i + 2. Row 2 is refused although its formula has a stored result of 5, and row 5 points
    // at shared string 99, which does not exist. Row 8 has a style too, but a plain one, and must
    // pass.
    XlsxParts parts = oneSheetParts(kHeader + taskRow(2, R"(<c r="D2"><f>2+3</f><v>5</v></c>)")
        + taskRow(3, numberCell("D3", "45000", R"( s="1")"))
        + taskRow(4, numberCell("D4", "45000", R"( s="2")")) + taskRow(5, R"(<c r="D5" t="s"><v>99</v></c>)")
        + taskRow(6, R"(<c r="D6" t="e"><v>#DIV/0!</v></c>)")
        + taskRow(7, textCell("D7", std::string(3u << 20, '9')))
        + taskRow(8, numberCell("D8", "4", R"( s="0")")));
    parts["xl/styles.xml"] = styles;
    const auto reasons = refusedRows(parts);
    // ASSERT, since the lines below index up to reasons[5].
    ASSERT_EQ(reasons.size(), 6u);
    EXPECT_NE(reasons[0].find("公式"), std::string::npos) << reasons[0];
    EXPECT_NE(reasons[1].find("日期"), std::string::npos) << reasons[1];
    EXPECT_NE(reasons[2].find("日期"), std::string::npos) << reasons[2];
    EXPECT_NE(reasons[3].find("错误值"), std::string::npos) << reasons[3];
    EXPECT_NE(reasons[4].find("错误值"), std::string::npos) << reasons[4];
    EXPECT_NE(reasons[5].find("每周节数"), std::string::npos);
    EXPECT_LT(reasons[5].size(), 1000u); // the cell was cut, not carried whole
}

TEST(HostileSheets, FarColumnsAndSharedStringsAreRead)
{
    // The second string is split into two runs that must be joined to 一班, while the phonetic text
    // in rPh must stay out of the name.
    const std::string shared = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
        <si><t>张老师</t></si><si><r><t>一</t></r><r><t>班</t></r><rPh><t>yi</t></rPh></si></sst>)";
    // XFD is the last column a workbook can have: 24 * 676 + 6 * 26 + 4 = 16384. A row padded out
    // to that cell would be huge, yet the row must still be read and not refused.
    XlsxParts parts
        = oneSheetParts(kHeader + R"(<row r="2"><c r="A2" t="s"><v>0</v></c><c r="B2" t="s"><v>1</v></c>)"
                + textCell("C2", "语文") + numberCell("D2", "5") + numberCell("XFD2", "1") + "</row>",
            shared);
    const SheetReadResult read = readParts(parts);
    ASSERT_TRUE(read.ok) << read.error;
    TaskEntries entries;
    ASSERT_FALSE(readTaskEntries(read.book, entries));
    ASSERT_EQ(entries.allocations.size(), 1u);
    EXPECT_EQ(entries.allocations[0].className, "一班");
    EXPECT_EQ(entries.allocations[0].lessons, 5);
    EXPECT_LE(read.book.sheets[0].rows[1].size(), kMaxColumns);
}

TEST(HostileSheets, CsvBoundsHold)
{
    // One cell of 8 MiB. Unlike too many rows, it does not fail the file: the text is shortened
    // and the cell marked as cut.
    const std::string longCell = "教师,班级,科目,周课时\n" + std::string(8u << 20, 'x') + ",一班,语文,5\n";
    const SheetReadResult read = readCsv(longCell, "t");
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.book.sheets[0].rows[1][0].cut);
    EXPECT_LE(read.book.sheets[0].rows[1][0].text.size(), kMaxCellBytes);

    std::string manyRows = "教师,班级,科目,周课时\n";
    // The loop runs kMaxRows + 1 times, so the text is over the limit whether or not the heading
    // line is counted.
    for (size_t i = 0; i <= kMaxRows; ++i)
        manyRows += "a\n";
    EXPECT_FALSE(readCsv(manyRows, "t").ok);
    // C0 AF is an overlong form that UTF-8 forbids, and 81 is a GBK lead byte followed by a line
    // break, which cannot be its second byte.
    EXPECT_FALSE(readCsv("\xC0\xAF,\x81\n", "t").ok); // neither UTF-8 nor GBK
    TaskEntries entries;
    // The CSV itself reads well, but none of its headings is one of the task columns, so the
    // refusal comes from readTaskEntries and covers the whole sheet.
    EXPECT_TRUE(readTaskEntries(readCsv("名字,年龄\n张三,30\n", "t").book, entries));
}

} // namespace
