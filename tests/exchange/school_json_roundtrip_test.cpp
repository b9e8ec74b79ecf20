/*
 * Takes whole schools through the school JSON and back, checking both directions. A document is
 * dumped to JSON, the JSON is imported into an empty document, and the .edu bytes of that import
 * must equal the bytes of the original. Those bytes are then read back and dumped again, which
 * must give the first text. The tests differ in where their documents come from: .edu files, a
 * generator, or benchmark JSON that is scheduled first.
 */
#include "exchange/school_json_dump.h"
#include "exchange/school_json_import.h"
#include "model/edu_io.h"
#include "scheduling/arrangement_session.h"
#include "scheduling/balancing.h"
#include "scheduling/completion.h"
#include "support/condition_generator.h"
#include "support/school_generator.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace zorvex;

namespace {

const fs::path kSource = ZORVEX_SOURCE_DIR;

// Writes the document in memory. A failed write is recorded without ending the test, and whatever
// bytes came back are still returned.
std::string bytesOf(const CzorvexDoc& doc)
{
    const EduWriteResult written = writeEdu(doc.school(), doc.schoolName(), doc.schoolYear());
    EXPECT_TRUE(written.ok) << written.message;
    return written.bytes;
}

// Imports a dump into a new document, expecting no refusal.
std::string importedBytes(const std::string& json, const std::string& name)
{
    CzorvexDoc doc;
    std::ostringstream refusals;
    // AllOrNothing, because a dump of an accepted school should contain nothing to refuse; the
    // refusal text is printed if it does.
    const auto status
        = exchange::importSchoolJson(json, name, doc, refusals, exchange::ApplyMode::AllOrNothing);
    EXPECT_EQ(status, exchange::ImportStatus::Imported) << refusals.str();
    return bytesOf(doc);
}

// The schema test collects every dump through this folder.
void keepDump(const std::string& json, const std::string& name)
{
    // With the variable unset nothing is written. The folder has to exist already, since the
    // stream does not create it, and two dumps of the same name overwrite each other.
    if (const char* folder = std::getenv("ZORVEX_SCHOOL_JSON_DUMPS"))
        std::ofstream(fs::path(folder) / (name + ".json"), std::ios::binary) << json;
}

// The bytes without the extension block: which lessons cover a priority mark
// is remembered for the scheduling steps, and the school JSON does not carry it.
std::string archiveOf(const CzorvexDoc& doc)
{
    // Writing and reading back gives a separate school, so the marks can be cleared while the
    // caller's document stays as it was.
    EduReadResult read = readEdu(bytesOf(doc));
    for (const auto& teacher : read.content.school.teacherList)
        for (const auto& item : teacher->courseItems)
            item->priorityUnderLessons = 0;
    return writeEdu(read.content.school, read.content.schoolName, read.content.schoolYear).bytes;
}

// The ASSERT inside returns from this helper alone, so a caller's loop still goes on to its next
// school.
void expectRoundTrip(const CzorvexDoc& doc, const std::string& name)
{
    SCOPED_TRACE(name);
    const std::string json = exchange::schoolJsonText(doc);
    keepDump(json, name);
    const std::string bytes = importedBytes(json, name);
    EXPECT_EQ(bytes, archiveOf(doc)) << "dump then import gives the bytes the program writes";

    // The second dump starts from the bytes rather than from the imported document, so reading the
    // .edu format is covered too.
    EduReadResult read = readEdu(bytes);
    ASSERT_EQ(read.status, EduReadStatus::Ok) << read.detail;
    CzorvexDoc again;
    again.edit().replaceSchool(std::move(read.content.school));
    again.edit().schoolName() = read.content.schoolName;
    again.edit().schoolYear() = read.content.schoolYear;
    EXPECT_EQ(exchange::schoolJsonText(again), json) << "import then dump gives the same text";
}

// As the window leaves a school after 自动编排, 补排 and 均衡优化, the school
// read from a file whose cell texts are filled in one form.
void scheduleFully(CzorvexDoc& doc, bool withTeachers)
{
    CzorvexDoc::Edit edit = doc.edit();
    School& school = edit.school();
    std::string log;
    ArrangementSession(school).Run(school, log);
    CompleteTimetable(school);
    BalanceTimetable(school);
    // Taken after the last scheduling step, so that the texts match the final lessons.
    const auto texts
        = classCellTexts(school, withTeachers ? CellTextForm::SubjectsAndTeachers : CellTextForm::Subjects);
    // Pairs texts with classes by index: texts[i] belongs to classList[i].
    for (size_t i = 0; i < texts.size(); ++i)
        school.classList[i]->cellTexts = texts[i];
    settleCellTexts(school);
}

// Searches subfolders too; the extension includes its dot. Directory order is unspecified, so the
// sort keeps runs alike. A missing folder throws.
std::vector<fs::path> filesIn(const fs::path& folder, const std::string& extension)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == extension)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

TEST(SchoolJsonRoundTrip, TheSampleSchoolAndTheFixtures)
{
    std::vector<fs::path> files = filesIn(kSource / "tests" / "data", ".edu");
    files.insert(files.begin(), kSource / "examples" / "sample-school.edu");
    for (const fs::path& file : files) {
        CzorvexDoc doc;
        ASSERT_TRUE(doc.openFile(file.string()).ok()) << file;
        const std::string name = file.filename().string();
        // Two corners the program never writes and the screens never make:
        if (name == "back-reference.edu") {
            // one class entered twice, which the class list refuses;
            std::ostringstream refusals;
            CzorvexDoc imported;
            EXPECT_EQ(exchange::importSchoolJson(exchange::schoolJsonText(doc), name, imported, refusals,
                          exchange::ApplyMode::AllOrNothing),
                exchange::ImportStatus::Refused);
            // Places count from zero, so classes[1] is the second entry of the class.
            EXPECT_EQ(refusals.str(), name + "：classes[1]（C1）：“C1”已存在,不能重复输入\n");
            continue;
        }
        if (name == "non-canonical.edu") {
            // a teacher busy where no lesson is, which the busy flags worked
            // out from the lessons drop.
            ASSERT_TRUE(doc.school().teacherList[0]->IsBusy(1, 1));
            // Cleared before the expected bytes are taken; otherwise they would hold a flag that
            // the import does not bring back. The assertion above makes sure the fixture still has
            // it.
            doc.school().teacherList[0]->busy.at(1, 1) = 0;
        }
        expectRoundTrip(doc, name);
    }
}

TEST(SchoolJsonRoundTrip, GeneratedSchoolsWithMarksAndLessons)
{
    struct Case {
        const char* name;
        zorvex::testing::GeneratorOptions school;
        zorvex::testing::ConditionOptions conditions;
        bool scheduled;
    };
    // The short week offers 5 × 4 = 20 periods and asks for 18 lessons per class, which leaves
    // little room.
    const Case cases[] = {
        { "marks and hand-placed lessons", { .classes = 6, .seed = 3 }, { .seed = 3 }, false },
        { "marks, then scheduled", { .classes = 8, .seed = 5 }, { .seed = 5 }, true },
        { "short week, many marks outside it",
            { .classes = 4,
                .periodsPerDay = 5,
                .daysPerWeek = 4,
                .morningPeriods = 2,
                .lessonsPerClass = 18,
                .seed = 7 },
            { .seed = 7, .unmarkedMarks = 0.5, .outsideCalendarMarks = 0.8 }, true },
        { "full nine by seven week", { .classes = 5, .periodsPerDay = 9, .daysPerWeek = 7, .seed = 9 },
            { .seed = 9, .assignedMarks = 1.0 }, true },
    };
    for (const Case& c : cases) {
        CzorvexDoc doc;
        doc.edit().replaceSchool(zorvex::testing::generateSchool(c.school));
        doc.edit().schoolName() = "澄川市实验中学";
        doc.edit().schoolYear() = "2026学年";
        // Marks go in after replaceSchool, which would discard them, and before scheduling, so
        // that the scheduler meets them.
        zorvex::testing::addRandomConditions(doc.edit().school(), c.conditions);
        if (c.scheduled)
            scheduleFully(doc, c.school.seed % 2 == 1);
        expectRoundTrip(doc, c.name);
    }
}

TEST(SchoolJsonRoundTrip, BenchmarkSchoolsScheduledWithCompletionAndBalancing)
{
    // The schools with rules have a round trip of their own (school_json_rules_test.cpp).
    std::vector<fs::path> files = filesIn(kSource / "bench" / "schools" / "real", ".json");
    const std::vector<fs::path> constrained = filesIn(kSource / "bench" / "schools" / "constrained", ".json");
    files.insert(files.end(), constrained.begin(), constrained.end());
    // Fixes the total over both folders, so a school added or lost fails here; change the number
    // along with the files.
    ASSERT_EQ(files.size(), 20u);
    for (const fs::path& file : files) {
        CzorvexDoc doc;
        std::ostringstream refusals;
        // Refused entries are tolerated here. The round trip is measured from what the document
        // accepted, not from the benchmark file's text.
        ASSERT_NE(exchange::importSchoolJson(zorvex::testing::fileBytes(file.string()), file.string(), doc,
                      refusals, exchange::ApplyMode::KeepAccepted),
            exchange::ImportStatus::Unreadable);
        scheduleFully(doc, true);
        expectRoundTrip(doc, file.filename().string());
    }
}
