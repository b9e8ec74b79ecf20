/*
 * Applies one mark code to one cell of a course item and answers with the outcome for the caller
 * to show. A priority or forbid mark overwrites the cell, after cancelling a lesson that sits
 * there. An assignment fixes or removes the item's own lesson if it has one, and otherwise must
 * pass the class check, the teacher check and PlaceLesson in turn.
 */
#include "scheduling/condition_marks.h"

#include "model/school_class.h"
#include "model/teacher.h"
#include "scheduling/shared_cells.h"

namespace zorvex {

std::string MarkRefusalLine(const CCourseItem& item, int period, int day, const std::string& reason)
{
    return " " + item.teacherName + "老师" + item.className + "班的" + item.subjectName + "课禁止安排在周"
        + std::to_string(day) + "第" + std::to_string(period) + "节，" + reason + "\r\n";
}

MarkOutcome ApplyMark(CCourseItem& item, int code, int period, int day, int courseListRows,
    std::string& failureLog, const School* school)
{
    const Position slot { period, day };
    const auto cancel = [&] {
        return school != nullptr ? CancelSharedLesson(*school, item, slot, failureLog)
                                 : item.CancelLesson(period, day, failureLog);
    };
    const int current = item.GetSlotState(period, day, true);
    if (code != kAssignMarkCode) {
        // A priority or forbid mark on a lesson takes the lesson away first.
        if (current == kPlacedCode)
            cancel();
        item.SetSlotState(period, day, code << 12);
        return MarkOutcome::Marked;
    }
    if (current == kPlacedCode) {
        // With more than one row, cancel() is not even called and the lesson becomes fixed; the
        // same happens when cancel() answers false.
        if (courseListRows == 1 && cancel())
            return MarkOutcome::Removed;
        item.SetSlotState(period, day, SLOT_ASSIGNED);
        return MarkOutcome::Fixed;
    }
    // The class is asked before the teacher, so when both are busy only the class line is
    // appended.
    if (item.schoolClass != nullptr && item.schoolClass->IsBusy(period, day)
        && (school == nullptr || !ClassHeldByPartners(*school, item, slot))) {
        failureLog += MarkRefusalLine(item, period, day, "该班有课");
        return MarkOutcome::Refused;
    }
    if (item.teacher != nullptr && item.teacher->IsBusy(period, day)
        && (school == nullptr || !TeacherHeldByPartners(*school, item, slot))) {
        failureLog += MarkRefusalLine(item, period, day, "该教师忙");
        return MarkOutcome::Refused;
    }
    if (!item.PlaceLesson(period, day, failureLog))
        return MarkOutcome::Refused;
    // Written only after PlaceLesson has accepted the lesson, so a refused one never shows as
    // assigned.
    item.SetSlotState(period, day, SLOT_ASSIGNED);
    return MarkOutcome::Assigned;
}

} // namespace zorvex
