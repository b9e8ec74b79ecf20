/*
 * Imports the rows of a task sheet into an existing timetable, or into a new document when none is
 * named, and saves the result. The week is settled first, because the rows are then measured
 * against it. Rows are applied in memory and refusals listed afterwards, so stopping before the
 * save is what keeps a partial import off the disk.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"

#include "exchange/task_file.h"
#include "exchange/task_week.h"
#include "model/school_summary.h"

#include <optional>
#include <ostream>
#include <string>

namespace zorvex::cli {
namespace {

constexpr int kExitUsage = 2;

// The week the options ask for, or why it cannot be taken: only the weeks
// the school summary offers, and never a smaller one than the timetable's,
// which would take back placed lessons.
std::optional<std::string> takeChosenWeek(const ImportSheetRequest& request, School& school)
{
    Calendar& week = school.calendar;
    // Zero stands for an option that was not given and keeps the timetable's own figure: a week of
    // 7 periods by 5 days with only --days 6 becomes 7 by 6.
    const int periods = request.periodsPerDay != 0 ? request.periodsPerDay : week.periodsPerDay;
    const int days = request.daysPerWeek != 0 ? request.daysPerWeek : week.daysPerWeek;
    if (CheckOfferedCalendar(periods, days))
        return "--periods 应为 " + std::to_string(kFewestPeriodsOffered) + " 到 "
            + std::to_string(kMostPeriodsOffered) + "（每天节数），--days 应为 "
            + std::to_string(kFewestDaysOffered) + " 到 " + std::to_string(kMostDaysOffered) + "（每周天数）";
    // Growth in one direction does not make up for loss in the other: going from 8 by 6 to 9 by 5
    // is refused for its days.
    if (periods < week.periodsPerDay || days < week.daysPerWeek)
        return request.intoPath + " 现在是" + exchange::weekText(week.periodsPerDay, week.daysPerWeek)
            + "，--periods 和 --days 只能加大作息时间，不能减小";
    // The calendar is written only after both checks, so a refused week leaves the school as it
    // was.
    week.periodsPerDay = periods;
    week.daysPerWeek = days;
    return std::nullopt;
}

// "--periods 8 --days 6": the options that give the week needed.
std::string weekOptions(const exchange::WeekShortfall& shortfall)
{
    std::string options;
    // Only a figure that differs is named: from 7 by 5 to a needed 8 by 5 gives just "--periods
    // 8". The space is added only when both options appear.
    if (shortfall.periodsPerDay != shortfall.current.periodsPerDay)
        options += "--periods " + std::to_string(shortfall.periodsPerDay);
    if (shortfall.daysPerWeek != shortfall.current.daysPerWeek)
        options
            += (options.empty() ? "" : " ") + std::string("--days ") + std::to_string(shortfall.daysPerWeek);
    return options;
}

} // namespace

int runImportSheet(const ImportSheetRequest& request, std::ostream& out, std::ostream& err)
{
    CzorvexDoc doc;
    if (!request.intoPath.empty() && !openTimetable(doc, request.intoPath, err))
        return kExitFailure;
    CzorvexDoc::Edit edit = doc.edit();
    School& school = edit.school();
    if (auto problem = takeChosenWeek(request, school)) {
        err << *problem << '\n';
        return kExitUsage;
    }
    exchange::TaskEntries entries;
    if (auto problem = exchange::readTaskFile(request.sheetPath, entries)) {
        err << *problem << '\n';
        return kExitFailure;
    }
    // Said before the rows it refuses, which all follow from it.
    if (const auto shortfall = exchange::findWeekShortfall(school, entries)) {
        err << request.sheetPath << "：" << exchange::shortfallText(*shortfall) << '\n';
        // A shortfall does not end the import. The hint is given only when the needed week is
        // reachable, and the rows are still applied below so that each refused one is listed.
        if (shortfall->reachable)
            err << "加 " << weekOptions(*shortfall) << " 重新导入，即可按此作息时间导入这些行\n";
    }
    const exchange::TaskImportResult result = exchange::applyTaskEntries(school, entries);
    for (const auto& refusal : result.refused)
        err << request.sheetPath << "：" << exchange::refusalLine(refusal) << '\n';
    // With --allow-refused the accepted rows are saved and the command answers kExitOk, the
    // refused count being added to the closing line.
    if (!result.refused.empty() && !request.allowRefused) {
        err << "有 " << result.refused.size() << " 行未能导入，没有写出 " << request.outputPath
            << "（加 --allow-refused 可只导入其余各行）\n";
        return kExitRefused;
    }
    if (!saveTimetable(doc, request.outputPath, err))
        return kExitFailure;
    out << "imported " << result.teachers.size() << " teachers, " << result.classes.size() << " classes, "
        << result.subjects.size() << " subjects, " << result.allocations.size() << " allocations, "
        << result.marks.size() << " marks, " << result.rules.size() << " rules into " << request.outputPath;
    if (!result.refused.empty())
        out << " (" << result.refused.size() << " rows refused)";
    out << '\n';
    return kExitOk;
}

} // namespace zorvex::cli
