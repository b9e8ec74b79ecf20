// The automatic scheduler, one press of "自动编排" on a freshly opened
// arrangement dialog: every school of the benchmark set (imported from
// its JSON, marks included for the constrained ones) and generated schools of
// 10 to 120 classes. Besides the time, each row reports the placement rate.
// The schools are looked for in $ZORVEX_BENCH_SCHOOLS, else in bench/schools.
#include "exchange/school_json_import.h"
#include "model/edu_io.h"
#include "scheduling/item_arrays.h"
#include "scheduling/scheduler.h"
#include "support/school_generator.h"

#include "school_files.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace zorvex;
namespace fs = std::filesystem;

using bench::schoolsFolder;

namespace {

std::string generatedBytes(int classes)
{
    const School school
        = zorvex::testing::generateSchool({ .classes = classes, .teachersPerClass = 2.5, .seed = 11 });
    return writeEdu(school, "", "").bytes;
}

void scheduleFile(benchmark::State& state, const std::string& bytes)
{
    int lessons = 0;
    int unplaced = 0;
    int items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EduReadResult read = readEdu(bytes);
        School& school = read.content.school;
        state.ResumeTiming();
        ItemArrays arrays = BuildItemArrays(school);
        Scheduler(school, arrays.runOrder).Run();
        benchmark::DoNotOptimize(arrays.runOrder.data());
        state.PauseTiming();
        lessons = school.TotalLessons();
        unplaced = school.UnplacedLessons();
        items = arrays.size();
        state.ResumeTiming();
    }
    state.counters["items"] = items;
    state.counters["lessons"] = lessons;
    state.counters["unplaced"] = unplaced;
    state.counters["placementRate"] = lessons == 0 ? 1.0 : double(lessons - unplaced) / lessons;
}

void registerFolder(const fs::path& folder, const std::string& prefix)
{
    for (const auto& [name, bytes] : bench::importedSchools(folder))
        benchmark::RegisterBenchmark((prefix + "/" + name).c_str(), [bytes](benchmark::State& state) {
            scheduleFile(state, bytes);
        })->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv)
{
    registerFolder(schoolsFolder() / "real", "BM_Schedule/real");
    registerFolder(schoolsFolder() / "constrained", "BM_Schedule/constrained");
    for (int classes : { 10, 30, 60, 120 }) {
        const std::string bytes = generatedBytes(classes);
        benchmark::RegisterBenchmark(("BM_Schedule/generated/" + std::to_string(classes) + "classes").c_str(),
            [bytes](benchmark::State& state) { scheduleFile(state, bytes); })
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
