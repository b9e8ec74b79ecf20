// 查改课程's pick of a lesson: every cell of the week checked as a move or swap,
// with the school's rules, on the schools of bench/schools/rules and the real
// schools without rules, after one press of "自动编排". One iteration is one
// lesson's pick (the lessons taken in turn); the counters give the school's
// size, its rules and how many of them the scheduled timetable breaks.
#include "model/edu_io.h"
#include "scheduling/item_arrays.h"
#include "scheduling/move_warnings.h"
#include "scheduling/rule_keeper.h"
#include "scheduling/scheduler.h"

#include "school_files.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace zorvex;
namespace fs = std::filesystem;

namespace {

int ruleCount(const SchoolRules& rules)
{
    return static_cast<int>(rules.doubles.size() + rules.together.size() + rules.venues.size()
        + rules.venueUses.size() + rules.teacherLimits.size() + rules.meetings.size()
        + rules.subjectTimes.size());
}

void pickEveryLesson(benchmark::State& state, const std::string& bytes)
{
    EduReadResult read = readEdu(bytes);
    School& school = read.content.school;
    ItemArrays arrays = BuildItemArrays(school);
    Scheduler(school, arrays.runOrder).Run();
    std::vector<std::pair<CCourseItem*, Position>> lessons;
    for (const auto& teacher : school.teacherList)
        for (const auto& item : teacher->courseItems)
            for (const Position& slot : item->positions)
                if (!slot.isEmpty())
                    lessons.emplace_back(item.get(), slot);
    if (lessons.empty()) {
        state.SkipWithError("no lesson placed");
        return;
    }
    size_t next = 0;
    size_t fitting = 0;
    for (auto _ : state) {
        const auto& [item, slot] = lessons[next];
        const std::vector<FittingMove> moves = FittingMoves(school, Timetable::Class, *item, slot);
        fitting += moves.size();
        benchmark::DoNotOptimize(moves.data());
        next = (next + 1) % lessons.size();
    }
    state.counters["lessons"] = static_cast<double>(school.TotalLessons());
    state.counters["rules"] = ruleCount(school.rules);
    state.counters["rulesBroken"] = static_cast<double>(BrokenRules(school).size());
    state.counters["fittingPerPick"] = state.iterations() == 0
        ? 0
        : static_cast<double>(fitting) / static_cast<double>(state.iterations());
}

void registerFolder(const fs::path& folder, const std::string& prefix)
{
    for (const auto& [name, bytes] : bench::importedSchools(folder))
        benchmark::RegisterBenchmark((prefix + "/" + name).c_str(), [bytes = bytes](benchmark::State& state) {
            pickEveryLesson(state, bytes);
        })->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv)
{
    registerFolder(bench::schoolsFolder() / "rules", "BM_PickLesson/rules");
    registerFolder(bench::schoolsFolder() / "real", "BM_PickLesson/real");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
