// Export then import: the teaching tasks written into the workbook and into
// the CSV files read back to the same names, allocations and marks, for the
// sample school and every benchmark school.
#include "exchange/school_json_import.h"
#include "exchange/task_file.h"
#include "exchange/timetable_export.h"
#include "model/allocation_changes.h"
#include "model/document.h"
#include "model/slot_grid.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using namespace zorvex;

namespace {

// Everything the teaching tasks carry, in registry order.
std::string tasksOf(const School& school)
{
    std::ostringstream out;
    for (const auto& grade : school.classList)
        out << "class " << grade->name << '\n';
    for (const auto& subject : school.subjectList)
        out << "subject " << subject << '\n';
    for (const auto& teacher : school.teacherList) {
        out << "teacher " << teacher->name << '\n';
        for (const auto& item : teacher->courseItems) {
            out << "  " << item->className << ' ' << item->subjectName << ' ' << item->LessonsPerWeek()
                << ':';
            for (int period = 1; period <= school.calendar.periodsPerDay; ++period)
                for (int day = 1; day <= school.calendar.daysPerWeek; ++day) {
                    const int32_t state = item->GetSlotState(period, day);
                    if (state == SLOT_PRIORITY || state == SLOT_FORBIDDEN || state == SLOT_ASSIGNED)
                        out << ' ' << period << ',' << day << '=' << std::hex << state << std::dec;
                }
            out << '\n';
        }
    }
    return out.str();
}

std::vector<fs::path> schools()
{
    std::vector<fs::path> paths { fs::path(ZORVEX_SOURCE_DIR) / "examples/sample-school.edu" };
    for (const char* folder : { "bench/schools/real", "bench/schools/constrained" })
        for (const auto& entry : fs::directory_iterator(fs::path(ZORVEX_SOURCE_DIR) / folder))
            if (entry.path().extension() == ".json")
                paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool load(const fs::path& path, CzorvexDoc& doc)
{
    if (path.extension() == ".edu")
        return doc.openFile(path.string()).ok();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::ostringstream refused;
    return exchange::importSchoolJson(
               text.str(), path.string(), doc, refused, exchange::ApplyMode::KeepAccepted)
        != exchange::ImportStatus::Unreadable;
}

TEST(ExportRoundTrip, TasksComeBackFromTheWorkbookAndTheCsvFiles)
{
    const zorvex::testing::ScratchFolder scratch;
    const auto paths = schools();
    ASSERT_EQ(paths.size(), 21u);
    for (const fs::path& path : paths) {
        CzorvexDoc doc;
        ASSERT_TRUE(load(path, doc)) << path;
        if (doc.school().classList.empty())
            continue;
        const std::string expected = tasksOf(doc.school());
        // A folder per school, so one school's files never stand in for another's.
        const fs::path folder = scratch.folder() / path.stem();
        ASSERT_EQ(exchange::writeTimetableCsv(doc, folder.string()), "") << path;
        ASSERT_EQ(exchange::writeTimetableWorkbook(doc, (folder / "school.xlsx").string()), "") << path;
        for (const fs::path& written : { folder / "教学任务.csv", folder / "school.xlsx" }) {
            School school;
            school.calendar = doc.school().calendar;
            exchange::TaskImportResult result;
            const auto problem = exchange::importTaskFile(written.string(), school, result);
            ASSERT_FALSE(problem) << *problem;
            EXPECT_TRUE(result.refused.empty())
                << path << ' ' << written.filename() << ": " << exchange::refusalLine(result.refused.front());
            EXPECT_EQ(tasksOf(school), expected) << path << ' ' << written.filename();
        }
    }
}

using Members = std::vector<std::string>;

std::string allocationText(const AllocationName& name)
{
    return name.teacher + "/" + name.schoolClass + "/" + name.subject + "/" + std::to_string(name.nth);
}

// The rules as comparable text: each 连堂, venue use and group (members sorted, then its venue).
struct RuleTexts {
    std::set<std::string> doubles, venueUses, venues;
    std::set<Members> groups;
};

RuleTexts ruleTexts(const SchoolRules& rules)
{
    RuleTexts texts;
    for (const DoublePeriods& rule : rules.doubles)
        texts.doubles.insert(allocationText(rule.allocation) + " " + std::to_string(rule.count));
    for (const VenueUse& use : rules.venueUses)
        texts.venueUses.insert(allocationText(use.allocation) + " " + use.venue);
    for (const Venue& venue : rules.venues)
        texts.venues.insert(venue.name + " " + std::to_string(venue.capacity));
    for (const TaughtTogether& group : rules.together) {
        Members members;
        for (const AllocationName& member : group.members)
            members.push_back(allocationText(member));
        std::sort(members.begin(), members.end());
        members.push_back("@" + group.venue);
        texts.groups.insert(members);
    }
    return texts;
}

template <typename T> bool includes(const std::set<T>& all, const std::set<T>& part)
{
    return std::includes(all.begin(), all.end(), part.begin(), part.end());
}

// Whether the 合班 column can say every group: members of one subject, each in
// a class of its own.
bool columnsSayEveryGroup(const SchoolRules& rules)
{
    for (const TaughtTogether& group : rules.together) {
        std::set<std::string> classes;
        for (const AllocationName& member : group.members)
            if (member.subject != group.members.front().subject || !classes.insert(member.schoolClass).second)
                return false;
    }
    return true;
}

// The rules the 连堂, 合班 and 场地 columns can say come back from the
// workbook and the CSV file: every 连堂 and venue use, the venues with their
// capacities, and the groups that are a 合班. The others (several teachers in
// one class) stay behind, but nothing comes back that was not there; without
// them a class may hold more lessons than its week, and those rows are refused
// for that reason alone (and the 合班 and marks that name them with them).
TEST(ExportRoundTrip, RulesComeBackThroughTheTaskColumns)
{
    const zorvex::testing::ScratchFolder scratch;
    size_t groupsBack = 0;
    size_t groups = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ZORVEX_SOURCE_DIR) / "bench/schools/rules")) {
        if (entry.path().extension() != ".json")
            continue;
        CzorvexDoc doc;
        ASSERT_TRUE(load(entry.path(), doc)) << entry.path();
        const RuleTexts expected = ruleTexts(doc.school().rules);
        groups += expected.groups.size();
        const fs::path folder = scratch.folder() / entry.path().stem();
        ASSERT_EQ(exchange::writeTimetableCsv(doc, folder.string()), "");
        ASSERT_EQ(exchange::writeTimetableWorkbook(doc, (folder / "school.xlsx").string()), "");
        for (const fs::path& written : { folder / "教学任务.csv", folder / "school.xlsx" }) {
            const std::string what = entry.path().stem().string() + " " + written.filename().string();
            School school;
            school.calendar = doc.school().calendar;
            exchange::TaskImportResult result;
            ASSERT_FALSE(exchange::importTaskFile(written.string(), school, result)) << what;
            const RuleTexts back = ruleTexts(school.rules);
            if (columnsSayEveryGroup(doc.school().rules)) {
                EXPECT_TRUE(result.refused.empty())
                    << what << ": " << exchange::refusalLine(result.refused.front());
                EXPECT_EQ(back.doubles, expected.doubles) << what;
                EXPECT_EQ(back.venueUses, expected.venueUses) << what;
            } else {
                // A row over the week, and what named its allocation: a 合班 or a mark.
                for (const exchange::RowRefusal& refusal : result.refused) {
                    const std::string line = exchange::refusalLine(refusal);
                    const bool overTheWeek = line.find("超过最高限额") != std::string::npos
                        || line.find("每周安排课程不能大于") != std::string::npos;
                    const bool namedIt = line.find("合班未能设置") != std::string::npos
                        || line.find("没有这一教学任务") != std::string::npos;
                    EXPECT_TRUE(overTheWeek || namedIt) << what << ": " << line;
                }
                EXPECT_TRUE(includes(expected.doubles, back.doubles)) << what;
                EXPECT_TRUE(includes(expected.venueUses, back.venueUses)) << what;
            }
            EXPECT_TRUE(includes(expected.venues, back.venues)) << what;
            EXPECT_TRUE(includes(expected.groups, back.groups)) << what;
            groupsBack += written.extension() == ".csv" ? back.groups.size() : 0;
        }
    }
    std::cout << groupsBack << " of " << groups << " groups came back as 合班\n";
    EXPECT_GT(groupsBack, groups / 2);
}

// A name from another school's file that begins like a formula must not
// become one when the CSV is opened in a spreadsheet program, yet comes back
// as it was.
TEST(ExportRoundTrip, CsvNamesThatBeginLikeFormulasStayText)
{
    const zorvex::testing::ScratchFolder scratch;
    CzorvexDoc doc;
    ASSERT_TRUE(load(fs::path(ZORVEX_SOURCE_DIR) / "examples/sample-school.edu", doc));
    const struct {
        NameKind kind;
        std::string name;
    } renames[] = {
        { NameKind::Teacher, "=1+2" },
        { NameKind::Teacher, "@SUM(A1)" },
        { NameKind::Class, "+1班" },
        { NameKind::Subject, "-体育" },
    };
    for (size_t i = 0; i < std::size(renames); ++i)
        ASSERT_FALSE(RenameEntry(doc.edit().school(), renames[i].kind, i % 2, renames[i].name));
    const std::string expected = tasksOf(doc.school());
    const fs::path folder = scratch.folder() / "csv";
    ASSERT_EQ(exchange::writeTimetableCsv(doc, folder.string()), "");

    const std::regex formulaStart(R"re((^|,)"?[=+\-@])re");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line))
            EXPECT_FALSE(std::regex_search(line, formulaStart)) << entry.path().filename() << ": " << line;
        ++files;
    }
    EXPECT_GT(files, 2);

    School school;
    school.calendar = doc.school().calendar;
    exchange::TaskImportResult result;
    ASSERT_FALSE(exchange::importTaskFile((folder / "教学任务.csv").string(), school, result));
    EXPECT_TRUE(result.refused.empty());
    EXPECT_EQ(tasksOf(school), expected);
}

TEST(ExportRoundTrip, AFailedExportSaysWhyInChinese)
{
    const zorvex::testing::ScratchFolder scratch;
    CzorvexDoc doc;
    ASSERT_TRUE(load(fs::path(ZORVEX_SOURCE_DIR) / "examples/sample-school.edu", doc));
    const std::string file = scratch.put("课表", "not a folder");
    struct Case {
        std::string error;
        const char* reason;
    };
    const Case cases[] = {
        { exchange::writeTimetableCsv(doc, file + "/csv"), "路径中有一段不是文件夹" },
        { exchange::writeTimetableWorkbook(doc, scratch.path("没有的文件夹/课表.xlsx")),
            "文件或文件夹不存在" },
    };
    for (const Case& c : cases) {
        EXPECT_NE(c.error.find(c.reason), std::string::npos) << c.error;
        // The C library's and libxlsxwriter's texts are English.
        EXPECT_EQ(c.error.find("directory"), std::string::npos) << c.error;
    }
}

} // namespace
