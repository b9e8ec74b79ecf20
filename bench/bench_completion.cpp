// "补排" then "均衡优化" after one press of "自动编排", on every school of the
// benchmark set (marks included for the constrained ones) and on
// generated schools. The time is that of both steps together; the counters
// give the timetable before and after them: placed share, same-day repeats
// against their floor, teacher gaps, the share of marks kept, and each
// step's own time. The schools are looked for in $ZORVEX_BENCH_SCHOOLS, else
// in bench/schools.
#include "exchange/school_json_import.h"
#include "model/edu_io.h"
#include "scheduling/balancing.h"
#include "scheduling/completion.h"
#include "scheduling/item_arrays.h"
#include "scheduling/scheduler.h"
#include "support/school_generator.h"

#include "school_files.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace zorvex;
namespace fs = std::filesystem;

using bench::schoolsFolder;

namespace {

CellMask placedCells(const CCourseItem& item)
{
    CellMask mask = 0;
    for (int cell = 0; cell < kGridCells; ++cell)
        if (isPlacedValue(item.slots[cell]))
            mask |= cellBit(cell);
    return mask;
}

// Forbidden cells still forbidden, assigned lessons still in place, and each
// item with as many lessons on its priority cells as before: the share of
// those marks that held before the steps and still hold.
struct MarkCheck {
    std::vector<SlotGrid<int32_t>> cells;
    std::vector<int> priorityHeld;
    int marks = 0;

    explicit MarkCheck(const School& school)
    {
        for (const auto& teacher : school.teacherList) {
            for (const auto& item : teacher->courseItems) {
                cells.push_back(item->slots);
                priorityHeld.push_back(std::popcount(item->priorityCells() & placedCells(*item)));
                marks += priorityHeld.back();
                for (int32_t value : item->slots)
                    marks += value == SLOT_FORBIDDEN || value == SLOT_ASSIGNED ? 1 : 0;
            }
        }
    }

    double keptShare(const School& school) const
    {
        int lost = 0;
        size_t index = 0;
        for (const auto& teacher : school.teacherList) {
            for (const auto& item : teacher->courseItems) {
                const int held = std::popcount(item->priorityCells() & placedCells(*item));
                lost += std::max(0, priorityHeld[index] - held);
                for (int cell = 0; cell < kGridCells; ++cell) {
                    const int32_t was = cells[index][cell];
                    if ((was == SLOT_FORBIDDEN || was == SLOT_ASSIGNED) && item->slots[cell] != was)
                        ++lost;
                }
                ++index;
            }
        }
        return marks == 0 ? 1.0 : double(marks - lost) / marks;
    }
};

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void completeAndBalance(benchmark::State& state, const std::string& bytes)
{
    TimetableQuality before;
    TimetableQuality after;
    double kept = 1.0;
    int markedFloor = 0;
    double completeMs = 0;
    double balanceMs = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EduReadResult read = readEdu(bytes);
        School& school = read.content.school;
        ItemArrays arrays = BuildItemArrays(school);
        Scheduler(school, arrays.runOrder).Run();
        before = MeasureTimetable(school);
        const MarkCheck check(school);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        CompleteTimetable(school);
        const double completed = millisecondsSince(start);
        // A figure for the report, not part of either step.
        state.PauseTiming();
        markedFloor = RepeatFloorUnderMarks(school);
        state.ResumeTiming();
        const auto balanceStart = std::chrono::steady_clock::now();
        BalanceTimetable(school);
        const double balanced = millisecondsSince(balanceStart);

        state.PauseTiming();
        completeMs += completed;
        balanceMs += balanced;
        ++runs;
        after = MeasureTimetable(school);
        kept = check.keptShare(school);
        state.ResumeTiming();
    }
    state.counters["lessons"] = before.lessons;
    state.counters["placedBefore"] = before.placedShare();
    state.counters["placedAfter"] = after.placedShare();
    state.counters["repeatsBefore"] = before.sameDayRepeats;
    state.counters["repeatsAfter"] = after.sameDayRepeats;
    state.counters["floor"] = after.repeatFloor;
    state.counters["markedFloor"] = markedFloor;
    state.counters["gapsBefore"] = before.teacherGaps;
    state.counters["gapsAfter"] = after.teacherGaps;
    state.counters["marksKept"] = kept;
    state.counters["completeMs"] = runs == 0 ? 0 : completeMs / runs;
    state.counters["balanceMs"] = runs == 0 ? 0 : balanceMs / runs;
}

void registerSchool(const std::string& name, const std::string& bytes)
{
    benchmark::RegisterBenchmark(name.c_str(), [bytes](benchmark::State& state) {
        completeAndBalance(state, bytes);
    })->Unit(benchmark::kMillisecond);
}

void registerFolder(const fs::path& folder, const std::string& prefix)
{
    for (const auto& [name, bytes] : bench::importedSchools(folder))
        registerSchool(prefix + "/" + name, bytes);
}

} // namespace

int main(int argc, char** argv)
{
    registerFolder(schoolsFolder() / "real", "BM_CompleteBalance/real");
    registerFolder(schoolsFolder() / "constrained", "BM_CompleteBalance/constrained");
    for (int classes : { 10, 30, 60 }) {
        const School school
            = zorvex::testing::generateSchool({ .classes = classes, .teachersPerClass = 2.5, .seed = 11 });
        registerSchool("BM_CompleteBalance/generated/" + std::to_string(classes) + "classes",
            writeEdu(school, "", "").bytes);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
