// Reading and writing timetable files: a 60-class school with about 2,000
// lessons, a file of 20,000 teachers whose class records need the long tag,
// and the largest school with rules, whose rules go in the extension block.
#include "model/edu_io.h"
#include "school_files.h"
#include "support/school_generator.h"

#include <benchmark/benchmark.h>

using namespace zorvex;

namespace {

// Each item takes the first cells that accept it, scanning day by day within period 1, then period
// 2 and so on, so several lessons of one item go to different days before a later period is tried.
// An item that finds too few cells keeps its remainder in unplaced. The fixed seed gives the read
// and write benchmarks the same school.
School placedSchool(int classes)
{
    School school
        = zorvex::testing::generateSchool({ .classes = classes, .teachersPerClass = 2.5, .seed = 7 });
    std::string log;
    for (auto& teacher : school.teacherList)
        for (auto& item : teacher->courseItems)
            for (int p = 1; p <= school.calendar.periodsPerDay && item->unplaced > 0; ++p)
                for (int d = 1; d <= school.calendar.daysPerWeek && item->unplaced > 0; ++d)
                    item->TryPlaceLesson(p, d, log);
    // Every cell of every class gets the same text, whether or not a lesson was placed there, so
    // the amount of cell text depends only on the class count and the calendar.
    for (auto& grade : school.classList)
        for (int p = 1; p <= school.calendar.periodsPerDay; ++p)
            for (int d = 1; d <= school.calendar.daysPerWeek; ++d)
                grade->cellText(p, d) = "语文◇张伟";
    return school;
}

// All the items belong to the first class and none is placed, so the file grows with the teacher
// count alone.
School manyTeachers(int teachers)
{
    School school;
    school.classList.push_back(std::make_unique<CCObGrade>("一班"));
    school.classList.push_back(std::make_unique<CCObGrade>("二班"));
    for (int t = 0; t < teachers; ++t) {
        school.teacherList.push_back(std::make_unique<CCObTeacher>("教师" + std::to_string(t)));
        school.teacherList.back()->AddCourseItem("一班", "语文", 2);
    }
    // Runs once, after both lists are complete, rather than after each added item.
    school.RelinkCourseItems();
    return school;
}

void reportSize(benchmark::State& state, const School& school, const std::string& bytes)
{
    state.counters["lessons"] = school.TotalLessons();
    state.counters["teachers"] = static_cast<double>(school.teacherList.size());
    state.counters["fileBytes"] = static_cast<double>(bytes.size());
}

void BM_Write60Classes(benchmark::State& state)
{
    const School school = placedSchool(60);
    std::string bytes;
    for (auto _ : state) {
        // The string outlives the loop so that reportSize can give the size of the last write;
        // releasing the previous result therefore falls inside the timing.
        bytes = writeEdu(school, "澄川市第一中学", "2026-2027学年度").bytes;
        benchmark::DoNotOptimize(bytes);
    }
    reportSize(state, school, bytes);
}

void BM_Read60Classes(benchmark::State& state)
{
    const School school = placedSchool(60);
    const std::string bytes = writeEdu(school, "澄川市第一中学", "2026-2027学年度").bytes;
    for (auto _ : state) {
        // The result is destroyed at the end of each iteration, so the time covers freeing the
        // school as well as reading it.
        EduReadResult result = readEdu(bytes);
        benchmark::DoNotOptimize(result);
    }
    reportSize(state, school, bytes);
}

void BM_Write20000Teachers(benchmark::State& state)
{
    const School school = manyTeachers(20000);
    std::string bytes;
    for (auto _ : state) {
        bytes = writeEdu(school, "", "").bytes;
        benchmark::DoNotOptimize(bytes);
    }
    reportSize(state, school, bytes);
}

void BM_Read20000Teachers(benchmark::State& state)
{
    const School school = manyTeachers(20000);
    // Written once before the loop, leaving only readEdu in the timing.
    const std::string bytes = writeEdu(school, "", "").bytes;
    for (auto _ : state) {
        EduReadResult result = readEdu(bytes);
        benchmark::DoNotOptimize(result);
    }
    reportSize(state, school, bytes);
}

// hu-bethlen-0809-rules: 1,553 periods with doubles, groups and venues.
std::string largestRulesSchool()
{
    return zorvex::bench::importedBytes(
        zorvex::bench::schoolsFolder() / "rules" / "hu-bethlen-0809-rules.json");
}

void BM_WriteRulesSchool(benchmark::State& state)
{
    // Import and first read stay outside the timing. This object must live to the end of the
    // function, since the writes and the counters below refer to its school.
    EduReadResult read = readEdu(largestRulesSchool());
    std::string bytes;
    for (auto _ : state) {
        bytes = writeEdu(read.content.school, read.content.schoolName, read.content.schoolYear).bytes;
        benchmark::DoNotOptimize(bytes);
    }
    const SchoolRules& rules = read.content.school.rules;
    reportSize(state, read.content.school, bytes);
    // Adds up four of the rule lists. ruleCount in bench_moves.cpp also counts venues, meetings
    // and subject times, so the two "rules" figures can differ for the same school.
    state.counters["rules"] = static_cast<double>(
        rules.doubles.size() + rules.together.size() + rules.venueUses.size() + rules.teacherLimits.size());
}

void BM_ReadRulesSchool(benchmark::State& state)
{
    const std::string bytes = largestRulesSchool();
    for (auto _ : state) {
        EduReadResult result = readEdu(bytes);
        benchmark::DoNotOptimize(result);
    }
    // Each result of the loop is gone by now, so the file is read once more, untimed, for the
    // counters.
    reportSize(state, readEdu(bytes).content.school, bytes);
}

} // namespace

BENCHMARK(BM_Write60Classes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read60Classes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write20000Teachers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read20000Teachers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRulesSchool)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRulesSchool)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
