/*
 * Turns a workbook into teaching-task entries: allocations, marks, plain names and refused rows.
 * readTaskEntries picks the sheets, findHeader maps sheet columns to fields by their header texts,
 * and RowReader goes through the rows below and adds what they hold to the shared TaskEntries. The
 * header has to come first, because cells are looked up through its column map. isTaskSheet
 * chooses from the list of sheets alone by closely related rules, so a change to one choice must
 * be weighed against the other.
 */
#include "exchange/task_entries.h"

#include "exchange/task_cells.h"

#include <algorithm>
#include <array>

namespace zorvex::exchange {
namespace {

// Indexes Header::columns and kHeaderTexts, so its order must match that table. Teacher, Class and
// Subject must stay 0 to 2, because loops run over them and index names, kColumnWords and kinds.
enum Column {
    Teacher,
    Class,
    Subject,
    Lessons,
    Day,
    Period,
    Condition,
    Doubles,
    Together,
    Venue,
    ColumnCount
};

constexpr size_t kNoColumn = static_cast<size_t>(-1);
// The header must be within the first rows; above it may stand a title.
constexpr size_t kHeaderSearchRows = 20;

// One list per Column, in the enum's order, with texts as headerKey leaves them: no blanks, no
// bracketed notes. The first text of each list is the name missingColumn shows.
const std::array<std::vector<std::string_view>, ColumnCount> kHeaderTexts = { {
    { "教师", "教师姓名", "任课教师", "任课老师", "授课教师", "老师" },
    { "班级", "班级名称", "班别" },
    { "科目", "课程", "学科", "课程名称", "科目名称" },
    { "周课时", "每周节数", "周节数", "每周课时", "周课时数", "每周课时数", "课时" },
    { "星期" },
    { "节次" },
    { "条件" },
    { "连堂", "连堂次数", "每周连堂", "连堂数" },
    { "合班", "合班班级", "同时上课", "同时上课班级", "合班上课" },
    { "场地", "上课场地", "上课地点", "场馆" },
} };

struct Header {
    size_t row = 0; // index into the sheet's rows
    size_t firstDataRow = 0;
    // Must be filled with kNoColumn before the first readHeaderRow, since has() and usesColumn()
    // read it.
    std::array<size_t, ColumnCount> columns;

    bool has(Column column) const { return columns[column] != kNoColumn; }
    bool hasMarks() const { return has(Day) && has(Period) && has(Condition); }
    // Keeps one sheet column from serving two fields when the second header row is read.
    bool usesColumn(size_t column) const
    {
        return std::find(columns.begin(), columns.end(), column) != columns.end();
    }
};

// The header columns a row names; a column already known keeps its place.
int readHeaderRow(const std::vector<SheetCell>& cells, Header& header)
{
    int found = 0;
    for (size_t column = 0; column < cells.size(); ++column) {
        const std::string key = headerKey(cells[column].text);
        for (int c = 0; c < ColumnCount; ++c)
            for (std::string_view text : kHeaderTexts[c])
                if (key == text && !header.has(Column(c)) && !header.usesColumn(column)) {
                    // The first match wins: a second "教师" column further right is ignored, and the
                    // lower header row only adds fields the upper one left open.
                    header.columns[c] = column;
                    ++found;
                }
    }
    return found;
}

std::optional<Header> findHeader(const Sheet& sheet)
{
    for (size_t row = 0; row < sheet.rows.size() && row < kHeaderSearchRows; ++row) {
        Header header;
        header.row = row;
        header.firstDataRow = row + 1;
        header.columns.fill(kNoColumn);
        // Two known headers, one of them teacher, class or subject, are needed, so a title in a
        // single cell does not pass. Each row starts with a fresh Header, so columns found in a
        // rejected row do not carry over.
        if (readHeaderRow(sheet.rows[row], header) < 2
            || !(header.has(Teacher) || header.has(Class) || header.has(Subject)))
            continue;
        // A header of two rows with merged cells ("教师" over both rows,
        // "课程安排" over "科目" and "周课时") names the rest in the row below.
        if (row + 1 < sheet.rows.size() && readHeaderRow(sheet.rows[row + 1], header) > 0)
            header.firstDataRow = row + 2;
        // With 教师 and 班级 in the upper row and 科目 and 周课时 in the lower, the upper finds 2 and the
        // lower adds 2, so data begins two rows below the upper one.
        return header;
    }
    return std::nullopt;
}

std::string missingColumn(Column column)
{
    std::string texts;
    for (std::string_view text : kHeaderTexts[column])
        texts += (texts.empty() ? "" : "、") + std::string(text);
    return "表头中没有“" + std::string(kHeaderTexts[column].front()) + "”列（列名可为 " + texts + "）";
}

class RowReader {
public:
    RowReader(const Sheet& sheet, const Header& header, TaskEntries& entries)
        : sheet_(sheet)
        , header_(header)
        , entries_(entries)
    {
    }

    void read()
    {
        for (size_t row = header_.firstDataRow; row < sheet_.rows.size(); ++row)
            readRow(row);
    }

private:
    const Sheet& sheet_;
    const Header& header_;
    TaskEntries& entries_;

    const SheetCell& cell(size_t row, Column column) const
    {
        // Rows may be shorter than the header, and a column the header lacks has the index
        // kNoColumn, past any row's end. Both give this one empty cell, whose reference stays
        // valid because it is static.
        static const SheetCell empty;
        const auto& cells = sheet_.rows[row];
        const size_t at = header_.columns[column];
        return at < cells.size() ? cells[at] : empty;
    }

    bool filled(size_t row, Column column) const
    {
        return header_.has(column) && cell(row, column).kind != CellKind::Empty;
    }

    // Filled with more than blanks, which a rule cell may keep after its text was deleted.
    bool written(size_t row, Column column) const
    {
        return filled(row, column) && !trimmedText(cell(row, column).text).empty();
    }

    void refuse(const SheetPlace& place, std::string reason)
    {
        entries_.refused.push_back({ place, std::move(reason) });
    }

    // Decides from the filled cells what the row is. Lessons make it an allocation; a day, period
    // or condition makes it a mark; it can be both. With neither, its names are only listed. A
    // refusal ends the row at once, so a row gets one reason at most.
    void readRow(size_t row)
    {
        // The rows count from 0 here and from 1 in the spreadsheet: rows[4] is reported as row 5.
        const SheetPlace place { sheet_.name, row + 1 };
        std::array<std::string, 3> names;
        static constexpr const char* kColumnWords[] = { "教师", "班级", "科目" };
        for (int c = Teacher; c <= Subject; ++c) {
            if (!filled(row, Column(c)))
                continue;
            auto name = nameCell(cell(row, Column(c)));
            if (auto* problem = std::get_if<CellProblem>(&name))
                return refuse(place, kColumnWords[c] + problem->reason);
            names[c] = std::get<std::string>(name);
        }
        const bool allocates = filled(row, Lessons);
        // One of the three cells is enough to make the row a mark; readMark then refuses it if
        // another is blank.
        const bool marks
            = header_.hasMarks() && (filled(row, Day) || filled(row, Period) || filled(row, Condition));
        // Tested with written, not filled, so a rule cell holding just spaces does not get the row
        // refused.
        const bool rules = written(row, Doubles) || written(row, Together) || written(row, Venue);
        if (rules && !allocates)
            return refuse(place, "连堂、合班、场地应写在填了周课时的教学任务行中");
        if (!allocates && !marks) {
            // All three names in a table with a lessons column mean an allocation without its
            // count. Without that column, or with fewer names, the row is a plain list of names.
            if (!names[Teacher].empty() && !names[Class].empty() && !names[Subject].empty()
                && header_.has(Lessons))
                return refuse(place, "未填每周节数");
            addNames(place, names);
            return;
        }
        if (allocates) {
            // An allocation needs all three names, a mark alone just one. A row that is both is
            // held to the stricter rule.
            if (auto missing = missingName(names))
                return refuse(place, *missing);
        } else if (names[Teacher].empty() && names[Class].empty() && names[Subject].empty()) {
            // A blank name marks every one of its kind; all three blank would mark the whole school.
            return refuse(place, "排课条件至少要填教师、班级、科目中的一项");
        }
        // A row is taken whole or not at all: every cell is read before any entry is kept.
        std::optional<TaskAllocation> allocation;
        if (allocates) {
            auto lessons = lessonsCell(cell(row, Lessons));
            if (auto* problem = std::get_if<CellProblem>(&lessons))
                return refuse(place, problem->reason);
            allocation = TaskAllocation { place, names[Teacher], names[Class], names[Subject],
                std::get<int>(lessons), {}, {}, {} };
            if (auto problem = readRules(row, *allocation))
                return refuse(place, *problem);
        }
        std::optional<TaskMark> mark;
        if (marks) {
            auto read = readMark(row, place, names);
            if (auto* problem = std::get_if<CellProblem>(&read))
                return refuse(place, problem->reason);
            mark = std::get<TaskMark>(read);
        }
        if (allocation)
            entries_.allocations.push_back(std::move(*allocation));
        if (mark)
            entries_.marks.push_back(std::move(*mark));
    }

    std::optional<std::string> missingName(const std::array<std::string, 3>& names) const
    {
        // A column the header lacks is missing from every row: say so, not
        // that each row left its cell empty.
        for (int c = Teacher; c <= Subject; ++c)
            if (!header_.has(Column(c)))
                return missingColumn(Column(c));
        // The allocation screen's own words for a choice not made.
        if (names[Teacher].empty())
            return "未选择教师姓名";
        if (names[Class].empty())
            return "未选班级名称";
        if (names[Subject].empty())
            return "未选择课程名称";
        return std::nullopt;
    }

    void addNames(const SheetPlace& place, const std::array<std::string, 3>& names)
    {
        static constexpr NameKind kinds[] = { NameKind::Teacher, NameKind::Class, NameKind::Subject };
        // Each name becomes an entry of its own: a teacher and a class add two, an empty row none.
        for (int c = Teacher; c <= Subject; ++c)
            if (!names[c].empty())
                entries_.names.push_back({ place, kinds[c], names[c] });
    }

    // The 连堂, 合班 and 场地 cells of an allocation row; the first problem.
    std::optional<std::string> readRules(size_t row, TaskAllocation& allocation) const
    {
        // Blank rule cells are passed over. On a problem the half-filled allocation is lost, as
        // readRow returns before storing it.
        if (written(row, Doubles)) {
            auto doubles = doublesCell(cell(row, Doubles));
            if (auto* problem = std::get_if<CellProblem>(&doubles))
                return problem->reason;
            allocation.doubles = std::get<int>(doubles);
        }
        if (written(row, Together)) {
            auto together = togetherCell(cell(row, Together));
            if (auto* problem = std::get_if<CellProblem>(&together))
                return problem->reason;
            allocation.together = std::get<std::vector<std::string>>(together);
        }
        if (written(row, Venue)) {
            auto venue = venueCell(cell(row, Venue));
            if (auto* problem = std::get_if<CellProblem>(&venue))
                return problem->reason;
            if (!std::get<VenueText>(venue).name.empty())
                allocation.venue = std::get<VenueText>(venue);
        }
        return std::nullopt;
    }

    std::variant<TaskMark, CellProblem> readMark(
        size_t row, const SheetPlace& place, const std::array<std::string, 3>& names) const
    {
        // All three cells are parsed, then the first problem is reported in the order day, period,
        // condition.
        auto days = daysCell(cell(row, Day));
        auto periods = periodsCell(cell(row, Period));
        auto code = conditionCell(cell(row, Condition));
        for (auto* problem : { std::get_if<CellProblem>(&days), std::get_if<CellProblem>(&periods),
                 std::get_if<CellProblem>(&code) })
            if (problem)
                return *problem;
        // Periods go in before days; both are CellSpan, so the compiler would not notice a swap.
        return TaskMark { place, names[Teacher], names[Class], names[Subject], std::get<CellSpan>(periods),
            std::get<CellSpan>(days), std::get<int>(code) };
    }
};

const Sheet* sheetNamed(const SheetBook& book, std::string_view name)
{
    for (const Sheet& sheet : book.sheets)
        if (sheet.name == name)
            return &sheet;
    return nullptr;
}

} // namespace

bool isTaskSheet(size_t index, const std::vector<ListedSheet>& sheets)
{
    const std::string& name = sheets.at(index).name;
    if (name == kTaskSheetName || name == kMarkSheetName)
        return true;
    const auto named = [](const char* wanted) {
        return [wanted](const ListedSheet& sheet) { return sheet.name == wanted; };
    };
    if (std::any_of(sheets.begin(), sheets.end(), named(kTaskSheetName)))
        return false;
    // The first sheet the user sees: a hidden one before it holds lists or workings.
    const auto shown
        = std::find_if(sheets.begin(), sheets.end(), [](const ListedSheet& sheet) { return !sheet.hidden; });
    // With a hidden sheet at 0, shown ones at 1 and 2 and none bearing the task sheet's name, 1 is
    // chosen. If every sheet is hidden, none is chosen here.
    return shown != sheets.end() && static_cast<size_t>(shown - sheets.begin()) == index;
}

// No value means success; otherwise the text is for the user. Refused rows are not a failure: they
// go to entries.refused with their place and reason.
std::optional<std::string> readTaskEntries(const SheetBook& book, TaskEntries& entries)
{
    if (book.sheets.empty())
        return "工作簿中没有工作表";
    const Sheet* marks = sheetNamed(book, kMarkSheetName);
    const Sheet* tasks = sheetNamed(book, kTaskSheetName);
    // Without a sheet of the task name, the first one other than the mark sheet is taken; once
    // tasks is set, the rest are passed over.
    for (const Sheet& sheet : book.sheets)
        if (tasks == nullptr && &sheet != marks)
            tasks = &sheet;
    if (tasks == nullptr)
        tasks = marks;
    bool found = false;
    for (const Sheet* sheet : { tasks, marks }) {
        if (sheet == nullptr || (sheet == marks && marks == tasks))
            continue;
        if (const auto header = findHeader(*sheet)) {
            RowReader(*sheet, *header, entries).read();
            found = true;
        }
    }
    // One sheet with a header is enough. tasks cannot be null here, because the book holds at
    // least one sheet.
    if (!found)
        return "找不到表头：工作表“" + tasks->name + "”的前 " + std::to_string(kHeaderSearchRows)
            + " 行中没有“教师”“班级”“科目”“周课时”等列名。教学任务应填在第一张工作表或名为“教学任务”的工作表"
              "中";
    return std::nullopt;
}

} // namespace zorvex::exchange
