#include "model/teacher_report.h"

#include "model/week_loads.h"

namespace zorvex {

std::string ShowTeacherReport(const School& school, const std::string& teacherName)
{
    const CCObTeacher* teacher = school.FindTeacherByName(teacherName);
    if (teacher == nullptr)
        return {};
    std::string report = teacher->ShowAllocationReport();
    const WeekLoads loads(school);
    const int lessons = loads.teacher(teacherName);
    if (report.empty() || lessons >= teacher->GetTotalLessons() || lessons == 0)
        return report;
    // The record's report sums its lines; its head is counted again here, its lines kept.
    const size_t lines = report.find("\n\n");
    const int percent = (lessons - loads.teacherUnplaced(teacherName)) * 100 / lessons;
    return "教师姓名：\t" + teacherName + "\n任课总数：\t" + std::to_string(lessons)
        + "（合班的课只计一次）\n已排情况：\t" + std::to_string(percent) + "％" + report.substr(lines);
}

} // namespace zorvex
