// The undo stack on a large school: a 60-class school (and a 200-class one,
// whose steps reach the byte bound first) taken through 150 distinct
// changes on the window's change path (the time is that of all 150, two
// writes of the school each). Reported: the bytes of school the
// steps hold, the heap the process grew by while they were held, which step
// is the oldest left, and whether undoing every step left gives back the
// school as it was after the oldest dropped change.
#include "framework/school_changes.h"
#include "model/allocation_changes.h"
#include "model/cell_texts.h"
#include "placed_school.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

namespace {

using namespace zorvex;

constexpr int kChanges = 150;
constexpr double kMegabyte = 1024.0 * 1024.0;

// Every byte the allocator has handed out, small blocks and mapped ones.
double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// A scheduled school as the window keeps it: every class's cell texts are
// filled (as subject◇teacher) and written with the school.
CzorvexDoc paintedSchool(int classes)
{
    CzorvexDoc doc = bench::placedSchool(classes);
    {
        CzorvexDoc::Edit edit = doc.edit();
        School& school = edit.school();
        const auto texts = classCellTexts(school, CellTextForm::SubjectsAndTeachers);
        for (size_t i = 0; i < texts.size(); ++i)
            school.classList[i]->cellTexts = texts[i];
        settleCellTexts(school);
    }
    return doc;
}

// Change number `change`: a teacher renamed in the name list, a step the
// user would take and one that gives the school bytes it has not had before.
void renameTeacher(CzorvexDoc& doc, int change)
{
    const size_t index = static_cast<size_t>(change) % doc.school().teacherList.size();
    RenameEntry(doc.edit().school(), NameKind::Teacher, index, "教师" + std::to_string(change));
}

QString stepName(int change)
{
    return QString::number(change);
}

void BM_UndoStack150Changes(benchmark::State& state)
{
    CzorvexDoc doc = paintedSchool(static_cast<int>(state.range(0)));
    const double fileBytes = static_cast<double>(doc.snapshot()->size());
    int change = 0;
    double heapGrowth = 0;
    double held = 0;
    int steps = 0;
    for (auto _ : state) {
        const double heapBefore = heapInUse();
        SchoolChanges changes(doc);
        for (int i = 0; i < kChanges; ++i, ++change)
            changes.apply(stepName(change), [&](CzorvexDoc::Edit&) { renameTeacher(doc, change); });
        state.PauseTiming();
        heapGrowth = heapInUse() - heapBefore;
        held = static_cast<double>(changes.heldBytes());
        steps = changes.stack().count();
        state.ResumeTiming();
    }
    state.counters["fileBytes"] = fileBytes;
    state.counters["steps"] = steps;
    state.counters["heldMB"] = held / kMegabyte;
    state.counters["heapGrowthMB"] = heapGrowth / kMegabyte;
}

// Outside the timing: the bounds hold, the oldest steps went first, and
// undoing all that is left gives back the school after the oldest dropped
// change exactly.
void BM_UndoStackBoundsHold(benchmark::State& state)
{
    CzorvexDoc doc = paintedSchool(static_cast<int>(state.range(0)));
    std::vector<std::string> after { *doc.snapshot() };
    SchoolChanges changes(doc);
    for (int change = 0; change < kChanges; ++change) {
        changes.apply(stepName(change), [&](CzorvexDoc::Edit&) { renameTeacher(doc, change); });
        after.push_back(*doc.snapshot());
    }
    const int steps = changes.stack().count();
    const int oldest = changes.stack().command(0)->text().toInt();
    const bool bounded
        = steps <= SchoolChanges::kStepLimit && changes.heldBytes() <= SchoolChanges::kByteLimit;
    const bool oldestFirst = oldest == kChanges - steps;
    while (changes.canUndo())
        changes.undo();
    const bool exact = *doc.snapshot() == after[static_cast<size_t>(oldest)];
    for (auto _ : state)
        benchmark::DoNotOptimize(exact);
    if (!bounded || !oldestFirst || !exact)
        state.SkipWithError("the undo stack is over its bounds or dropped other than its oldest steps");
    state.counters["steps"] = steps;
    state.counters["oldestKept"] = oldest;
    state.counters["undoneExactly"] = exact;
}

} // namespace

BENCHMARK(BM_UndoStack150Changes)->Arg(60)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoStackBoundsHold)->Arg(60)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
