// Spreadsheets in and out: importing a 2,000-row teaching-task table (CSV and
// .xlsx, read, checked and applied to an empty school), and exporting a
// 60-class school's timetables (master, 60 classes, 150 teachers) as a
// workbook and as CSV files.
#include "exchange/task_file.h"
#include "exchange/timetable_export.h"
#include "model/document.h"
#include "model/entry_rules.h"
#include "placed_school.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace zorvex;
namespace fs = std::filesystem;

// Made on first use and shared by all benchmarks of the process. The process id keeps two runs at
// the same time out of each other's files, and main removes the folder at the end.
const fs::path& folder()
{
    static const fs::path path = [] {
        fs::path made = fs::temp_directory_path() / ("zorvex-bench-sheets-" + std::to_string(::getpid()));
        fs::create_directories(made);
        return made;
    }();
    return path;
}

// 2,000 allocations of two lessons: 150 classes of 14 subjects, 200 teachers.
CzorvexDoc taskSchool()
{
    CzorvexDoc doc;
    CzorvexDoc::Edit edit = doc.edit();
    School& school = edit.school();
    school.calendar = { 7, 5, 4 };
    for (int t = 0; t < 200; ++t)
        AddName(school, NameKind::Teacher, "教师" + std::to_string(t + 1));
    // Twenty classes to a grade number: c = 0 gives 高1(1)班 and c = 149 gives 高8(10)班, so no name
    // occurs twice.
    for (int c = 0; c < 150; ++c)
        AddName(school, NameKind::Class,
            "高" + std::to_string(c / 20 + 1) + "(" + std::to_string(c % 20 + 1) + ")班");
    for (int s = 0; s < 14; ++s)
        AddName(school, NameKind::Subject, "科目" + std::to_string(s + 1));
    // 150 classes of 14 subjects would make 2,100 rows, so both loops also stop at 2,000: the
    // first 142 classes get all 14 subjects (1,988 rows), the next one 12, and the last seven
    // none.
    int rows = 0;
    for (int c = 0; c < 150 && rows < 2000; ++c)
        for (int s = 0; s < 14 && rows < 2000; ++s, ++rows)
            AllocateCourse(school, school.teacherList[(c * 14 + s) % 200]->name, school.classList[c]->name,
                school.subjectList[s], 2);
    return doc;
}

// The table as WPS or Excel saves it: CSV, and the 教学任务 sheet of a workbook.
const std::pair<std::string, std::string>& taskFiles()
{
    // Google Benchmark may call a benchmark function several times while it settles the iteration
    // count; the static builds both files only once.
    static const std::pair<std::string, std::string> files = [] {
        CzorvexDoc doc = taskSchool();
        const fs::path csv = folder() / "tasks.csv";
        // The stream is flushed and closed when the lambda returns, before an import can open the
        // file.
        std::ofstream out(csv);
        out << "教师,班级,科目,周课时\n";
        for (const auto& teacher : doc.school().teacherList)
            for (const auto& item : teacher->courseItems)
                out << teacher->name << ',' << item->className << ',' << item->subjectName << ','
                    << item->LessonsPerWeek() << '\n';
        const fs::path xlsx = folder() / "tasks.xlsx";
        exchange::writeTimetableWorkbook(doc, xlsx.string());
        return std::pair { csv.string(), xlsx.string() };
    }();
    return files;
}

void importTable(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        // A new school for each iteration, because the import adds to the one it is given.
        // Building and freeing it are part of the time.
        School school;
        school.calendar = { 7, 5, 4 };
        exchange::TaskImportResult result;
        // A true value from importTaskFile means failure. The 2,000 must match the row limit in
        // taskSchool, or a complete import would be reported as an error.
        if (exchange::importTaskFile(path, school, result) || result.allocations.size() != 2000) {
            state.SkipWithError("the table did not import whole");
            break;
        }
        benchmark::DoNotOptimize(school);
    }
}

void BM_ImportTaskSheetCsv(benchmark::State& state)
{
    // The files are made while the argument is evaluated, before the timed loop starts.
    importTable(state, taskFiles().first);
}
BENCHMARK(BM_ImportTaskSheetCsv)->Unit(benchmark::kMillisecond);

void BM_ImportTaskSheetXlsx(benchmark::State& state)
{
    importTable(state, taskFiles().second);
}
BENCHMARK(BM_ImportTaskSheetXlsx)->Unit(benchmark::kMillisecond);

void BM_ExportWorkbook60Classes(benchmark::State& state)
{
    CzorvexDoc doc = bench::placedSchool(60); // 60 classes, 150 teachers
    state.counters["teachers"] = static_cast<double>(doc.school().teacherList.size());
    const std::string path = (folder() / "school.xlsx").string();
    // An empty return means success. Each iteration writes to the same path, so later ones meet
    // the output of the one before.
    for (auto _ : state)
        if (!exchange::writeTimetableWorkbook(doc, path).empty()) {
            state.SkipWithError("the workbook was not written");
            break;
        }
}
BENCHMARK(BM_ExportWorkbook60Classes)->Unit(benchmark::kMillisecond);

void BM_ExportCsv60Classes(benchmark::State& state)
{
    CzorvexDoc doc = bench::placedSchool(60); // 60 classes, 150 teachers
    const std::string path = (folder() / "csv").string();
    for (auto _ : state)
        if (!exchange::writeTimetableCsv(doc, path).empty()) {
            state.SkipWithError("the CSV files were not written");
            break;
        }
}
BENCHMARK(BM_ExportCsv60Classes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Has to come after the last run, as folder() does not create the directory a second time. If
    // no benchmark used it, this call makes it and removes it at once.
    fs::remove_all(folder());
    return 0;
}
