/*
 * Builds a working copy of the timetable, keeps its tables in step while lessons move, and writes
 * the outcome back. The constructor turns linked course items into lesson records and marks who
 * holds each class and teacher cell. Exchange and restore then change lesson cells, holders, day
 * counts and teacher periods together. The course items themselves change only in commit, which
 * cancels and places through their own operations. Lessons keep their index for the board's whole
 * life, which is what lets a snapshot be a plain list of cells.
 */
#include "scheduling/lesson_board.h"

#include "scheduling/repeat_floor.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <string>
#include <utility>

namespace zorvex {

LessonBoard::LessonBoard(School& school)
    : school_(school)
    , calendar_(school.calendar)
    , classHolders_(school.classList.size() * kGridCells, kFree)
    , teacherHolders_(school.teacherList.size() * kGridCells, kFree)
    , teacherDayPeriods_(school.teacherList.size() * kMaxDays, 0)
{
    // Periods run in the outer loop, so cells_ is in ascending cell order, the same order in which
    // addItem later takes the bits of a mask.
    for (int p = 1; p <= calendar_.periodsPerDay; ++p)
        for (int d = 1; d <= calendar_.daysPerWeek; ++d)
            cells_.push_back(cellIndex(p, d));
    for (int cell : cells_)
        calendarCells_ |= cellBit(cell);
    const auto itemCount = static_cast<size_t>(school.CourseItemCount());
    items_.reserve(itemCount);
    startValues_.reserve(itemCount);
    // A negative total would turn into a huge size_t, hence the max with 0.
    const auto lessonCount = static_cast<size_t>(std::max(0, school.TotalLessons()));
    lessons_.reserve(lessonCount);
    rows_.reserve(lessonCount);

    // Lookups only: the items are visited in the school's own order below.
    // 均衡优化 builds a board each time, so plain sorted lists, no maps.
    std::vector<std::pair<const CCObGrade*, int>> classIndexes;
    for (size_t c = 0; c < school.classList.size(); ++c)
        classIndexes.emplace_back(school.classList[c].get(), static_cast<int>(c));
    // std::less gives a total order even for pointers to unrelated objects, which a plain < does
    // not promise. The binary search below must compare the same way.
    std::stable_sort(classIndexes.begin(), classIndexes.end(),
        [](const auto& a, const auto& b) { return std::less<const CCObGrade*>()(a.first, b.first); });
    // Each class's subjects (a few) with their group.
    std::vector<std::vector<std::pair<const std::string*, int>>> classGroups(school.classList.size());

    for (size_t t = 0; t < school.teacherList.size(); ++t) {
        for (const auto& item : school.teacherList[t]->courseItems) {
            const auto found = std::lower_bound(classIndexes.begin(), classIndexes.end(), item->schoolClass,
                [](const auto& entry, const CCObGrade* schoolClass) {
                    return std::less<const CCObGrade*>()(entry.first, schoolClass);
                });
            // lower_bound only finds the first entry not less than the class, so equality is
            // checked too. An item linked to another teacher, to no class or to a class outside
            // classList is skipped; cells it keeps busy are blocked at the end.
            if (item->teacher != school.teacherList[t].get() || found == classIndexes.end()
                || found->first != item->schoolClass)
                continue;
            auto& subjects = classGroups[found->second];
            const auto known = std::find_if(subjects.begin(), subjects.end(),
                [&](const auto& subject) { return *subject.first == item->subjectName; });
            // A new number is given at the first sight of a subject in a class, so two items of
            // one class and subject share a group even when their teachers differ.
            const int group = known != subjects.end() ? known->second : groupCount_++;
            if (known == subjects.end())
                subjects.emplace_back(&item->subjectName, group);
            addItem(*item, found->second, static_cast<int>(t), group, item->priorityCells());
        }
    }
    // The day counts can only be sized once all groups are numbered. The holders were already set
    // by addItem; place writes them again and adds the group's day count and the teacher's busy
    // period.
    groupDays_.assign(static_cast<size_t>(groupCount_) * kMaxDays, 0);
    for (size_t l = 0; l < lessons_.size(); ++l)
        if (lessons_[l].cell != kUnplaced)
            place(static_cast<int>(l), lessons_[l].cell);
    // Needs the lessons of all items in the holder tables first, otherwise a cell held by a later
    // item would look unexplained.
    blockUnexplainedBusyCells();
}

// Adds the item, one lesson per occupied calendar cell and one per unplaced lesson. It sets the
// class and teacher holders at once, because the clash check for the following lessons and items
// reads them.
void LessonBoard::addItem(CCourseItem& item, int classIndex, int teacherIndex, int group, CellMask priority)
{
    Item entry { &item, classIndex, teacherIndex, group, 0, priority & calendarCells_ };
    // One look at each cell; the lessons follow in the order of the cells.
    CellMask placed = 0;
    for (int cell : cells_) {
        const int32_t value = item.slots[cell];
        if (value < SLOT_FORBIDDEN) // free, a priority mark: most cells
            continue;
        if (value == SLOT_FORBIDDEN)
            entry.forbidden |= cellBit(cell);
        else if (isPlacedValue(value))
            placed |= cellBit(cell);
    }
    const int itemIndex = static_cast<int>(items_.size());
    items_.push_back(entry);
    startValues_.push_back(item.slots);

    const CellMask open = calendarCells_ & ~entry.forbidden;
    // Takes the lowest set bit and then clears it: with bits 2 and 5 set, the loop handles cell 2,
    // then cell 5, then stops.
    for (; placed != 0; placed &= placed - 1) {
        const int cell = std::countr_zero(placed);
        // Only SLOT_PLACED makes a lesson movable. Any other placed value keeps just its own cell
        // as allowed.
        Lesson lesson { itemIndex, cell, cell, item.slots[cell] == SLOT_PLACED, cellBit(cell) };
        // Two lessons in one cell of a class or a teacher cannot be told
        // apart from a broken file; such a lesson stays exactly where it is.
        const bool clash
            = classHolder(classIndex, cell) != kFree || teacherHolder(teacherIndex, cell) != kFree;
        if (clash)
            lesson.movable = false;
        else if (lesson.movable)
            lesson.allowed = (entry.priority & cellBit(cell)) != 0 ? entry.priority : open;
        if (clash)
            lesson.cell = lesson.startCell = kUnplaced; // its busy flags block the cell instead
        else
            classHolders_[classIndex * kGridCells + cell] = teacherHolders_[teacherIndex * kGridCells + cell]
                = static_cast<int>(lessons_.size());
        lessons_.push_back(lesson);
    }
    // An unplaced lesson may go to any open cell, not just a priority cell, and has no start cell
    // for commit to clear.
    for (int n = 0; n < item.GetUnplacedCount(); ++n)
        lessons_.push_back(Lesson { itemIndex, kUnplaced, kUnplaced, true, open });
    // resize fills only the new entries, so this gives the lessons just added their rows and
    // leaves those of earlier items alone. rows_ and lessons_ must stay the same length.
    rows_.resize(lessons_.size(),
        Rows {
            classIndex * kGridCells, teacherIndex * kGridCells, group * kMaxDays, teacherIndex * kMaxDays });
}

// Finds cells whose busy flag is set though no lesson of the board holds them. For a teacher the
// period also counts as busy in the day's gaps: a lesson in period 1 and a blocked period 3 give
// the bits 101, one gap.
void LessonBoard::blockUnexplainedBusyCells()
{
    for (size_t c = 0; c < school_.classList.size(); ++c)
        for (int cell : cells_)
            if (school_.classList[c]->busy[cell] != 0 && classHolders_[c * kGridCells + cell] == kFree)
                classHolders_[c * kGridCells + cell] = kBlocked;
    for (size_t t = 0; t < school_.teacherList.size(); ++t)
        for (int cell : cells_)
            if (school_.teacherList[t]->busy[cell] != 0 && teacherHolders_[t * kGridCells + cell] == kFree) {
                teacherHolders_[t * kGridCells + cell] = kBlocked;
                setTeacherBusy(static_cast<int>(t), cell, true);
            }
}

// Expects every lesson of here to be at from and every lesson of there at to, and checks neither
// this nor whether the cells they reach are free. Within one class or teacher at most one lesson
// may arrive in each cell.
void LessonBoard::exchange(std::span<const int> here, std::span<const int> there, int from, int to)
{
    const int fromDay = dayOf(from) - 1;
    const int toDay = dayOf(to) - 1;
    const auto fromBit = static_cast<uint16_t>(1u << (periodOf(from) - 1));
    const auto toBit = static_cast<uint16_t>(1u << (periodOf(to) - 1));
    // Local copies of the tables: the compiler need not read them again
    // after each store.
    Lesson* const lessons = lessons_.data();
    // Each lesson's row offsets are ready made, so a table position is one addition.
    const Rows* const rows = rows_.data();
    int* const classHolders = classHolders_.data();
    int* const teacherHolders = teacherHolders_.data();
    int* const groupDays = groupDays_.data();
    uint16_t* const teacherDays = teacherDayPeriods_.data();
    const auto leave = [&](int lesson, int cell, int day, uint16_t bit) {
        const Rows& row = rows[lesson];
        classHolders[row.classRow + cell] = kFree;
        teacherHolders[row.teacherRow + cell] = kFree;
        teacherDays[row.teacherDayRow + day] &= static_cast<uint16_t>(~bit);
        --groupDays[row.groupRow + day];
    };
    const auto arrive = [&](int lesson, int cell, int day, uint16_t bit) {
        const Rows& row = rows[lesson];
        lessons[lesson].cell = cell;
        classHolders[row.classRow + cell] = lesson;
        teacherHolders[row.teacherRow + cell] = lesson;
        teacherDays[row.teacherDayRow + day] |= bit;
        ++groupDays[row.groupRow + day];
    };
    // Both groups leave before either arrives. If a lesson arrived first, a later leave for the
    // same class or teacher would wipe its holder entry and busy bit.
    for (int lesson : here)
        leave(lesson, from, fromDay, fromBit);
    for (int lesson : there)
        leave(lesson, to, toDay, toBit);
    for (int lesson : here)
        arrive(lesson, to, toDay, toBit);
    for (int lesson : there)
        arrive(lesson, from, fromDay, fromBit);
}

// Three lessons of the group on one day are two repeats; none or one gives 0, never -1.
int LessonBoard::repeatsOnDay(int group, int day) const
{
    const int count = groupOnDay(group, day);
    return count > 1 ? count - 1 : 0;
}

// A lesson that clashed in addItem also has no cell, but it is not movable and is left out, since
// no search could place it.
int LessonBoard::unplacedCount() const
{
    int count = 0;
    for (const Lesson& lesson : lessons_)
        if (lesson.cell == kUnplaced && lesson.movable)
            ++count;
    return count;
}

namespace {

// The most days a class's subject can be spread over: a lesson per day at
// most, each lesson on one of its own days.
int mostDistinctDays(const std::vector<unsigned>& lessonDays)
{
    // Days count from 1, so the array has one entry more and entry 0 stays unused; -1 is a day
    // nobody holds. Each lesson starts with an empty set of tried days. Lessons allowed on days
    // {1}, {1} and {1, 2} reach 2 distinct days.
    std::array<int, kMaxDays + 1> dayHolder;
    dayHolder.fill(-1);
    int days = 0;
    for (size_t lesson = 0; lesson < lessonDays.size(); ++lesson) {
        unsigned tried = 0;
        if (matchDay(static_cast<int>(lesson), lessonDays, dayHolder, tried))
            ++days;
    }
    return days;
}

} // namespace

int LessonBoard::repeatFloorUnderMarks() const
{
    std::vector<std::vector<unsigned>> groupLessonDays(static_cast<size_t>(groupCount_));
    std::vector<int> groupClass(static_cast<size_t>(groupCount_), 0);
    for (const Lesson& lesson : lessons_) {
        if (lesson.cell == kUnplaced && !lesson.movable)
            continue;
        // Bit d stands for day d. A fixed lesson has just the day it is on; a movable one has each
        // day with at least one allowed cell, whether it is placed or not.
        unsigned days = 0;
        if (!lesson.movable)
            days = 1u << dayOf(lesson.cell);
        else
            for (int cell : cells_)
                if ((lesson.allowed & cellBit(cell)) != 0)
                    days |= 1u << dayOf(cell);
        // A lesson no day can take is never placed, so it repeats nothing.
        if (days == 0)
            continue;
        const Item& item = items_[lesson.item];
        groupLessonDays[item.group].push_back(days);
        groupClass[item.group] = item.classIndex;
    }
    // Each subject on its own, and each class as a whole, whose days hold
    // no more lessons than it has free periods; both are floors, so the
    // higher one counts.
    std::vector<int> bySubject(school_.classList.size(), 0);
    std::vector<std::vector<FloorLesson>> classLessons(school_.classList.size());
    std::vector<std::map<int, int>> localGroups(school_.classList.size());
    for (int group = 0; group < groupCount_; ++group) {
        const std::vector<unsigned>& lessonDays = groupLessonDays[group];
        const int c = groupClass[group];
        // Lessons beyond the number of distinct days must repeat: five lessons that may only use
        // days 1 to 3 add 2. A group without lessons adds 0, so its default class index does no
        // harm.
        bySubject[c] += static_cast<int>(lessonDays.size()) - mostDistinctDays(lessonDays);
        // Renumbers the class's groups from 0 in order of appearance; the size is read before the
        // insertion, so the first one gets 0.
        const int local
            = localGroups[c].emplace(group, static_cast<int>(localGroups[c].size())).first->second;
        for (unsigned days : lessonDays)
            classLessons[c].push_back({ local, days });
    }
    int floor = 0;
    for (size_t c = 0; c < classLessons.size(); ++c) {
        // Counts each day's cells that are not blocked. Cells held by fixed lessons stay in the
        // count, because those lessons are in classLessons as well.
        std::array<int, kMaxDays + 1> room {};
        for (int cell : cells_)
            if (classHolders_[c * kGridCells + cell] != kBlocked)
                ++room[dayOf(cell)];
        // The two floors cover the same repeats, so adding them would count some twice. Classes
        // can be summed, as a group belongs to one class.
        floor += std::max(bySubject[c], FewestClassRepeats(classLessons[c], room));
    }
    return floor;
}

std::vector<int> LessonBoard::snapshot() const
{
    std::vector<int> places;
    places.reserve(lessons_.size());
    for (const Lesson& lesson : lessons_)
        places.push_back(lesson.cell);
    return places;
}

// Same content as snapshot, but reuses the caller's vector, so repeated calls need no new
// allocation once it is large enough.
void LessonBoard::snapshotInto(std::vector<int>& places) const
{
    places.resize(lessons_.size());
    for (size_t l = 0; l < lessons_.size(); ++l)
        places[l] = lessons_[l].cell;
}

// Expects a list taken from this board, one cell per lesson. Lessons that may not move are skipped
// in both passes.
void LessonBoard::restore(const std::vector<int>& places)
{
    // All lessons are lifted before any is placed; otherwise a later lift could free a cell that a
    // restored lesson had just taken. Unplaced ones are skipped because lift would use -1 as a
    // cell.
    for (size_t l = 0; l < lessons_.size(); ++l)
        if (lessons_[l].movable && lessons_[l].cell != kUnplaced)
            lift(static_cast<int>(l));
    for (size_t l = 0; l < lessons_.size(); ++l)
        if (lessons_[l].movable && places[l] != kUnplaced)
            place(static_cast<int>(l), places[l]);
}

bool LessonBoard::commit(std::string& failureLog)
{
    bool changed = false;
    // Clears all left cells before any arrival, so two lessons that trade places do not find each
    // other's cell still taken.
    for (Lesson& lesson : lessons_) {
        if (!lesson.movable || lesson.cell == lesson.startCell || lesson.startCell == kUnplaced)
            continue;
        const Item& item = items_[lesson.item];
        const int p = periodOf(lesson.startCell);
        const int d = dayOf(lesson.startCell);
        item.item->CancelLesson(p, d, failureLog);
        // A start value that is itself a lesson cannot tell which mark lay beneath it, so the
        // item's priority cells decide in that case.
        const int32_t was = startValues_[lesson.item][lesson.startCell];
        // A priority mark under a lesson comes back when the lesson leaves.
        if (!isPlacedValue(was))
            item.item->SetSlotState(p, d, was);
        else if ((item.priority & cellBit(lesson.startCell)) != 0)
            item.item->SetSlotState(p, d, SLOT_PRIORITY);
        changed = true;
    }
    for (Lesson& lesson : lessons_) {
        // Also takes in lessons that were unplaced at the start, which the first pass skipped.
        if (!lesson.movable || lesson.cell == lesson.startCell)
            continue;
        changed = true;
        if (lesson.cell == kUnplaced)
            continue;
        // The board only ever holds places these checks accept; a refusal
        // would leave the lesson unplaced, never the bookkeeping broken.
        if (!items_[lesson.item].item->TryPlaceLesson(periodOf(lesson.cell), dayOf(lesson.cell), failureLog))
            lesson.cell = kUnplaced;
    }
    // The current state becomes the new starting point, cells and slot values alike, so a second
    // commit without moves in between changes nothing and answers false.
    for (Lesson& lesson : lessons_)
        lesson.startCell = lesson.cell;
    for (size_t i = 0; i < items_.size(); ++i)
        startValues_[i] = items_[i].item->slots;
    return changed;
}

} // namespace zorvex
