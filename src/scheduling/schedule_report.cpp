#include "scheduling/schedule_report.h"

#include "scheduling/lesson_board.h"
#include "scheduling/unplaced_explanation.h"

namespace zorvex {

ScheduleReport ReportSchedule(School& school)
{
    ScheduleReport report;
    report.total = school.TotalLessons();
    report.placed = report.total - school.UnplacedLessons();
    if (report.complete())
        return report;
    // The board only reads the school until something is committed.
    const LessonBoard board(school);
    std::vector<int> unplaced;
    for (size_t i = 0; i < board.lessons().size(); ++i)
        if (board.lessons()[i].cell == LessonBoard::kUnplaced)
            unplaced.push_back(static_cast<int>(i));
    report.unplacedLines = ExplainUnplacedLessons(board, unplaced, 0);
    return report;
}

std::string PlacedCountText(int placed, int total)
{
    return "已排 " + std::to_string(placed) + " / " + std::to_string(total) + " 节";
}

std::string PlacedCountText(const School& school)
{
    const int total = school.TotalLessons();
    return PlacedCountText(total - school.UnplacedLessons(), total);
}

std::string UnplacedReportText(const ScheduleReport& report)
{
    std::string text = PlacedCountText(report.placed, report.total) + "，还有 "
        + std::to_string(report.total - report.placed) + " 节没有排上：\r\n";
    for (const std::string& line : report.unplacedLines)
        text += line;
    return text + "可按“补排”调动已排的课，为这些课腾出位置；或修改排课条件标记后重新“自动编排”。\r\n";
}

} // namespace zorvex
