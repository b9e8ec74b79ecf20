/*
 * Manages a teacher's course items and computes its totals, sort key and report by scanning them.
 * AddCourseItem records names and the unplaced count but sets no links; LinkCourseItems follows
 * each addition, as it links only the last item to its class. Removal resets an item before
 * destroying it.
 */
#include "model/teacher.h"

#include "model/school.h"

#include <set>

namespace zorvex {

std::unique_ptr<CCObTeacher> CCObTeacher::Clone() const
{
    auto copy = std::make_unique<CCObTeacher>(name);
    copy->busy = busy;
    for (const auto& item : courseItems) {
        auto itemCopy = std::make_unique<CCourseItem>(*item);
        // The copied item still points at the original teacher until this line.
        itemCopy->teacher = copy.get();
        copy->courseItems.push_back(std::move(itemCopy));
    }
    return copy;
}

int CCObTeacher::GetTotalLessons() const
{
    int total = 0;
    for (const auto& item : courseItems)
        total += item->LessonsPerWeek();
    return total;
}

int CCObTeacher::GetSchedulingLoad() const
{
    int load = 0;
    for (size_t i = 0; i < courseItems.size(); ++i) {
        load += courseItems[i]->unplaced;
        // A class is counted at its last item only. Items of classes A, B, A with 2, 0 and 3
        // unplaced lessons give 5 + 2 = 7.
        bool classSeenLater = false;
        for (size_t j = i + 1; j < courseItems.size() && !classSeenLater; ++j)
            classSeenLater = courseItems[j]->className == courseItems[i]->className;
        if (!classSeenLater)
            ++load;
    }
    return load;
}

// The first match in allocation order wins; null means no item has a lesson in that cell.
CCourseItem* CCObTeacher::FindPlacedItem(int period, int day) const
{
    for (const auto& item : courseItems)
        if (item->GetSlotState(period, day, true) == kPlacedCode)
            return item.get();
    return nullptr;
}

bool CCObTeacher::AddCourseItem(
    const std::string& className, const std::string& subjectName, int lessonsPerWeek)
{
    auto item = std::make_unique<CCourseItem>();
    item->teacherName = name;
    item->className = className;
    item->subjectName = subjectName;
    // One position per weekly lesson. lessonsPerWeek must not be negative, as the cast would make
    // it a huge size.
    item->positions.assign(static_cast<size_t>(lessonsPerWeek), Position {});
    item->SetUnplacedCount(lessonsPerWeek);
    courseItems.push_back(std::move(item));
    return true;
}

void CCObTeacher::LinkCourseItems(const School& school)
{
    // back() below needs at least one item.
    if (courseItems.empty())
        return;
    for (auto& item : courseItems)
        item->teacher = this;
    CCourseItem& last = *courseItems.back();
    if (CCObGrade* schoolClass = school.FindClassByName(last.className))
        last.schoolClass = schoolClass;
}

bool CCObTeacher::RemoveCourseItem(
    School& school, const std::string& className, const std::string& subjectName)
{
    // Backwards, so that an erase leaves the indexes still to be visited unchanged.
    for (size_t i = courseItems.size(); i-- > 0;) {
        CCourseItem& item = *courseItems[i];
        if (item.className == className && item.subjectName == subjectName) {
            // Only cells holding a lesson are cancelled, which never refuses.
            std::string noLines;
            item.ResetItem(school.calendar, noLines);
            courseItems.erase(courseItems.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return true;
}

std::string CCObTeacher::ShowAllocationReport() const
{
    std::string list = "其中包括：";
    int total = 0;
    int open = 0;
    for (const auto& item : courseItems) {
        list += item->className + "  " + item->subjectName + "  " + std::to_string(item->LessonsPerWeek())
            + "节，未排 " + std::to_string(item->unplaced) + " 节\n          ";
        total += item->LessonsPerWeek();
        open += item->unplaced;
    }
    // Keeps the division below from dividing by zero, and drops the report for a teacher without
    // lessons.
    if (total == 0)
        return {};
    // Rounds down: 12 lessons with 1 open give 1100 / 12 = 91, so 100 appears only when nothing is
    // open.
    const int percent = (total - open) * 100 / total;
    return "教师姓名：\t" + name + "\n任课总数：\t" + std::to_string(total) + "\n已排情况：\t"
        + std::to_string(percent) + "％\n\n" + list;
}

} // namespace zorvex
