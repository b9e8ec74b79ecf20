/*
 * Measures a school's timetable and turns the figures into the text shown after a scheduling step.
 * ReportSchedule and ReportCompletion both start from measured() and differ in where the lines on
 * missing lessons come from: a board built here, or the completion's own result. The text
 * functions then work from the finished report or balance result, apart from the PlacedCountText
 * that takes a school. Both quality texts walk kFigures, so they show the same figures in the same
 * order.
 */
#include "scheduling/schedule_report.h"

#include "scheduling/lesson_board.h"
#include "scheduling/unplaced_explanation.h"

namespace zorvex {
namespace {

constexpr const char* kLineEnd = "\r\n";

struct Figure {
    const char* label;
    const char* unit;
    // Names a field rather than holding a number, so one row can read any TimetableQuality, such
    // as the before and the after of a balancing.
    int TimetableQuality::*value;
};
constexpr Figure kFigures[] = {
    { "同一天重复的课", "节", &TimetableQuality::sameDayRepeats },
    { "一天三节及以上同一科目的班级日", "个", &TimetableQuality::crowdedClassDays },
    { "教师两节课之间的空节", "节", &TimetableQuality::teacherGaps },
};

// Said after the repeats, so the figure reads against what can be reached.
// The floor counts the lessons still out as placed, so while some are out
// it may lie above the repeats; it then says nothing.
std::string floorNote(int repeats, int floor)
{
    // With a floor of 3, 5 repeats get the note and 2 do not; a floor of 0 has nothing to say.
    return floor > 0 && floor <= repeats ? "（按现有排课条件至少 " + std::to_string(floor) + " 节无法避免）"
                                         : std::string();
}

std::string qualityText(const TimetableQuality& quality, int floor)
{
    std::string text = std::string("课表质量：") + kLineEnd;
    for (const Figure& figure : kFigures) {
        text += std::string("    ") + figure.label + "：" + std::to_string(quality.*figure.value) + " "
            + figure.unit;
        // Repeats are the one figure with a known floor, so the row is recognised by its field.
        if (figure.value == &TimetableQuality::sameDayRepeats)
            text += floorNote(quality.sameDayRepeats, floor);
        text += kLineEnd;
    }
    return text;
}

ScheduleReport measured(School& school)
{
    ScheduleReport report;
    report.total = school.TotalLessons();
    report.placed = report.total - school.UnplacedLessons();
    report.quality = MeasureTimetable(school);
    report.repeatFloor = RepeatFloorUnderMarks(school);
    return report;
}

} // namespace

ScheduleReport ReportSchedule(School& school)
{
    ScheduleReport report = measured(school);
    // With every lesson placed there is nothing to explain, so no board is built and unplacedLines
    // stays empty.
    if (report.complete())
        return report;
    // The board only reads the school until something is committed.
    const LessonBoard board(school);
    // Collects positions in board.lessons(), which is how the explanation is told which lessons
    // are meant.
    std::vector<int> unplaced;
    for (size_t i = 0; i < board.lessons().size(); ++i)
        if (board.lessons()[i].cell == LessonBoard::kUnplaced)
            unplaced.push_back(static_cast<int>(i));
    report.unplacedLines = ExplainUnplacedLessons(board, unplaced, 0);
    return report;
}

ScheduleReport ReportCompletion(School& school, const CompletionResult& result)
{
    ScheduleReport report = measured(school);
    report.unplacedLines = result.failures;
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

std::string UnplacedReportText(const ScheduleReport& report, ScheduleStep step)
{
    std::string text = PlacedCountText(report.placed, report.total) + "，还有 "
        + std::to_string(report.total - report.placed) + " 节没有排上：" + kLineEnd;
    // Lines are joined as they stand, so each has to bring its own line end.
    for (const std::string& line : report.unplacedLines)
        text += line;
    // After a run the next step is "补排"; after "补排" itself, the advice is to loosen marks or
    // assigned lessons first.
    if (step == ScheduleStep::Run)
        return text + "可按“补排”调动已排的课，为这些课腾出位置；或修改排课条件标记后重新“自动编排”。"
            + kLineEnd;
    return text + "可先减少这些课的禁止标记或直接指定的课，再按“补排”。" + kLineEnd;
}

std::string StepReportText(const ScheduleReport& report, ScheduleStep step)
{
    std::string text = report.complete()
        ? PlacedCountText(report.placed, report.total) + "，全部排上。" + kLineEnd
        : UnplacedReportText(report, step);
    // An empty timetable has no quality to judge, so the text ends with the count and the reasons.
    if (report.placed == 0)
        return text;
    text += kLineEnd + qualityText(report.quality, report.repeatFloor);
    if (report.balancingWouldHelp())
        text += std::string(report.complete() ? "建议" : "排上其余的课后，建议")
            + "按“均衡优化”减少同一天重复的课，让各班同一科目分散到一周各天。" + kLineEnd;
    return text;
}

std::string BalanceReportText(const BalanceResult& result, int floor)
{
    std::string text = result.changed ? std::string("均衡优化已调整课表，优化前 → 优化后：")
                                      : std::string("均衡优化没有找到更好的安排，课表没有改动：");
    text += kLineEnd;
    for (const Figure& figure : kFigures) {
        const int before = result.before.*figure.value;
        const int after = result.after.*figure.value;
        text += std::string("    ") + figure.label + "：" + std::to_string(before);
        // Without a change the two values would only repeat each other, so one is shown.
        if (result.changed)
            text += " → " + std::to_string(after);
        text += std::string(" ") + figure.unit;
        // With a floor of 3, 3 repeats afterwards are called the fewest possible, while 5 get the
        // note that 3 cannot be avoided.
        if (figure.value == &TimetableQuality::sameDayRepeats)
            text += after <= floor ? std::string("（已是现有排课条件下最少）") : floorNote(after, floor);
        text += kLineEnd;
    }
    return text;
}

} // namespace zorvex
