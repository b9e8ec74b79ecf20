/*
 * Turns the lessons left unplaced into Chinese sentences, one for each course item concerned.
 * ExplainUnplacedLessons counts the lessons per item; explain then gathers reasons from
 * weeklyLoad, which compares demand with the size of the week, and from countSlots, which sorts
 * the week's cells by what stands in the way. The board is only read, and its current holders
 * decide the counts, so it should be passed as the search left it.
 */
#include "scheduling/unplaced_explanation.h"

#include "model/school_class.h"
#include "model/teacher.h"

namespace zorvex {
namespace {

// A negative holder other than kBlocked is not fixed, and the test for holder >= 0 must come first
// because the number is used to look up a lesson.
bool fixedHolder(const LessonBoard& board, int holder)
{
    return holder == LessonBoard::kBlocked || (holder >= 0 && !board.lesson(holder).movable);
}

// Each cell of the week is counted in exactly one field, so the five add up to the number of
// cells.
struct SlotCounts {
    int forbidden = 0;
    int classFixed = 0;
    int teacherFixed = 0;
    int ownLessons = 0;
    int open = 0;
};

// The order of the tests decides where a cell with several obstacles goes: one that is forbidden
// and also fixed for the class counts as forbidden only. The item's own lessons are tested before
// fixed ones, so a directly assigned lesson of this item counts as its own. What remains open is
// either empty or held by lessons that can move.
SlotCounts countSlots(const LessonBoard& board, int itemIndex)
{
    const LessonBoard::Item& item = board.items()[itemIndex];
    SlotCounts counts;
    for (int cell : board.cells()) {
        const int classHolder = board.classHolder(item.classIndex, cell);
        if ((item.forbidden & cellBit(cell)) != 0)
            ++counts.forbidden;
        else if (classHolder >= 0 && board.lesson(classHolder).item == itemIndex)
            ++counts.ownLessons;
        else if (fixedHolder(board, classHolder))
            ++counts.classFixed;
        else if (fixedHolder(board, board.teacherHolder(item.teacherIndex, cell)))
            ++counts.teacherFixed;
        else
            ++counts.open;
    }
    return counts;
}

// Lessons a class (or a teacher) must have in the week, fixed cells included.
int weeklyLoad(const LessonBoard& board, int classIndex, int teacherIndex)
{
    // Callers pass -1 for the side they are not asking about, which switches off its half of the
    // test.
    int load = 0;
    for (const LessonBoard::Lesson& lesson : board.lessons()) {
        const LessonBoard::Item& item = board.items()[lesson.item];
        if ((classIndex >= 0 && item.classIndex == classIndex)
            || (teacherIndex >= 0 && item.teacherIndex == teacherIndex))
            ++load;
    }
    // A kBlocked holder names no lesson, so these cells are added on top of the listed lessons.
    for (int cell : board.cells()) {
        const int holder
            = classIndex >= 0 ? board.classHolder(classIndex, cell) : board.teacherHolder(teacherIndex, cell);
        if (holder == LessonBoard::kBlocked)
            ++load;
    }
    return load;
}

std::string explain(const LessonBoard& board, int itemIndex, int count, int searchSteps)
{
    const LessonBoard::Item& item = board.items()[itemIndex];
    const CCourseItem& course = *item.item;
    const int week = static_cast<int>(board.cells().size());
    std::vector<std::string> reasons;
    // A load equal to the week still fits, so only more counts as a reason: 36 lessons against 35
    // slots cannot all be placed, whatever is moved.
    const int classLoad = weeklyLoad(board, item.classIndex, -1);
    if (classLoad > week)
        reasons.push_back(course.className + "每周共" + std::to_string(classLoad) + "节课，多于每周的"
            + std::to_string(week) + "个节次");
    const int teacherLoad = weeklyLoad(board, -1, item.teacherIndex);
    if (teacherLoad > week)
        reasons.push_back(course.teacherName + "老师每周共" + std::to_string(teacherLoad) + "节课，多于每周的"
            + std::to_string(week) + "个节次");
    const SlotCounts slots = countSlots(board, itemIndex);
    // The counts that follow complete this phrase, and "其余" means what they leave over, so the
    // open slots must come last.
    reasons.push_back("本周" + std::to_string(week) + "个节次中");
    if (slots.forbidden > 0)
        reasons.push_back(std::to_string(slots.forbidden) + "个被禁止");
    if (slots.classFixed > 0)
        reasons.push_back(std::to_string(slots.classFixed) + "个" + course.className + "已有直接指定的课");
    if (slots.teacherFixed > 0)
        reasons.push_back(
            std::to_string(slots.teacherFixed) + "个" + course.teacherName + "老师已有直接指定的课");
    if (slots.ownLessons > 0)
        reasons.push_back(std::to_string(slots.ownLessons) + "个已排了本课");
    // With no open slot, the last branch is used even when the search took steps.
    if (searchSteps > 0 && slots.open > 0)
        reasons.push_back("其余" + std::to_string(slots.open) + "个都已排满，调动"
            + std::to_string(searchSteps) + "次后仍腾不出空位");
    else if (slots.open > 0)
        reasons.push_back("其余" + std::to_string(slots.open) + "个都已排满，腾不出空位");
    else
        reasons.emplace_back("没有可用的节次");

    std::string line = course.teacherName + "老师在" + course.className + "的" + course.subjectName + "课还有"
        + std::to_string(count) + "节无法安排：";
    // With 35 slots, 3 of them forbidden, 32 open and no search steps, the parts join as
    // "本周35个节次中3个被禁止，其余32个都已排满，腾不出空位".
    for (size_t n = 0; n < reasons.size(); ++n) {
        line += reasons[n];
        // "本周…节次中" runs straight into the first count.
        if (n + 1 < reasons.size() && reasons[n].rfind("本周", 0) != 0)
            line += "，";
    }
    return line + "。\r\n";
}

} // namespace

std::vector<std::string> ExplainUnplacedLessons(
    const LessonBoard& board, const std::vector<int>& unplacedLessons, int searchSteps)
{
    // Indexed like board.items(), so the lines follow the order of the items, not that of the
    // unplaced lessons.
    std::vector<int> perItem(board.items().size(), 0);
    for (int lesson : unplacedLessons)
        ++perItem[board.lesson(lesson).item];
    std::vector<std::string> lines;
    for (size_t i = 0; i < perItem.size(); ++i)
        if (perItem[i] > 0)
            lines.push_back(explain(board, static_cast<int>(i), perItem[i], searchSteps));
    return lines;
}

} // namespace zorvex
