// "补排" and "均衡优化": small schools worked out by hand, and generated
// schools with random marks checked for what the steps must never do.
#include "support/school_invariants.h"

#include "model/document.h"
#include "model/edu_io.h"
#include "scheduling/balancing.h"
#include "scheduling/completion.h"
#include "scheduling/item_arrays.h"
#include "scheduling/scheduler.h"
#include "support/condition_generator.h"
#include "support/school_generator.h"
#include "support/scratch_folder.h"
#include "support/tiny_school.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// Places one lesson and then overwrites its slot value, so a caller can turn it into another kind
// of placed lesson. Arguments run period first, then day, both from 1. A failed ASSERT_TRUE leaves
// just this helper: the value is not written, the failure is recorded and the calling test goes
// on. Being a void function, it can also assert on behalf of the fixture constructors, where
// ASSERT_ macros do not compile.
void place(CCourseItem& item, int period, int day, int32_t value = SLOT_PLACED)
{
    std::string log;
    ASSERT_TRUE(item.TryPlaceLesson(period, day, log)) << item.subjectName << " at " << period << "," << day;
    item.SetSlotState(period, day, value);
}

// Collects the item's lessons as one bit per cell, in the same form as priorityCells(), so the two
// masks can be intersected and counted with std::popcount.
CellMask placedCells(const CCourseItem& item)
{
    CellMask mask = 0;
    for (int cell = 0; cell < kGridCells; ++cell)
        if (isPlacedValue(item.slots[cell]))
            mask |= cellBit(cell);
    return mask;
}

// One day, two periods: 张三's 语文 in 一班 has no free slot — 李四 holds the
// class at period 1, 张三 teaches 二班 at period 2 — until one of them moves.
struct BlockedLesson : TinySchool {
    // These refer to items held by the TinySchool base, which is built before them. 语文 in 一班 is
    // the one lesson left unplaced.
    CCourseItem& chinese;
    CCourseItem& maths;
    CCourseItem& other;
    BlockedLesson()
        : TinySchool({ .periodsPerDay = 2, .daysPerWeek = 1, .morningPeriods = 1 }, { "张三", "李四" },
            { "一班", "二班" })
        , chinese(allocate("张三", "一班", "语文", 1))
        , maths(allocate("李四", "一班", "数学", 1))
        , other(allocate("张三", "二班", "语文", 1))
    {
        place(maths, 1, 1);
        place(other, 2, 1);
    }
};

} // namespace

// Two single moves solve this. 数学 can go to period 2, freeing 一班 at period 1, or 张三's lesson in 二班
// can go to period 1, freeing 张三 at period 2. The test accepts either and checks only the counts
// and the state of the records.
TEST(Completion, MovesAPlacedLessonOutOfTheWay)
{
    BlockedLesson fixture;
    // Taken before the run, because conditionFaults compares the finished school with this state.
    const auto before = snapshotCells(fixture.school);
    const CompletionResult result = CompleteTimetable(fixture.school);
    EXPECT_EQ(result.unplacedBefore, 1);
    EXPECT_EQ(result.unplacedAfter, 0);
    EXPECT_TRUE(result.changed);
    EXPECT_TRUE(result.failures.empty());
    EXPECT_EQ(result.failureLog, "");
    EXPECT_EQ(bookkeepingFaults(fixture.school), std::vector<std::string> {});
    EXPECT_EQ(conditionFaults(fixture.school, before), std::vector<std::string> {});
}

TEST(Completion, SaysWhichMarksLeaveNoSlot)
{
    BlockedLesson fixture;
    // 李四's lesson is assigned and 张三's lesson in 二班 may only be at period 2.
    fixture.maths.SetSlotState(1, 1, SLOT_ASSIGNED);
    // This closes the second way out: the lesson in 二班 sits at period 2 and now cannot go to
    // period 1. With 李四's lesson assigned at period 1, neither blocker can move.
    fixture.other.SetSlotState(1, 1, SLOT_FORBIDDEN);
    // The snapshot must follow the two marks above, so that they count among the conditions the
    // run has to respect.
    const auto before = snapshotCells(fixture.school);
    const CompletionResult result = CompleteTimetable(fixture.school);
    EXPECT_EQ(result.unplacedAfter, 1);
    EXPECT_FALSE(result.changed);
    ASSERT_EQ(result.failures.size(), 1u);
    const std::string& line = result.failures[0];
    // rfind with position 0 can match only at the very start, so this is a test for a prefix.
    EXPECT_EQ(line.rfind("张三老师在一班的语文课还有1节无法安排：", 0), 0u) << line;
    EXPECT_NE(line.find("1个一班已有直接指定的课"), std::string::npos) << line;
    // Each failure line carries its own line ending, so with a single failure the whole log equals
    // that line.
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
    EXPECT_EQ(result.failureLog, line);
    EXPECT_EQ(conditionFaults(fixture.school, before), std::vector<std::string> {});
}

TEST(Completion, ExplainsAClassWithMoreLessonsThanTheWeek)
{
    // The allocation screen refuses this; a file written elsewhere may hold it.
    TinySchool tiny(
        { .periodsPerDay = 2, .daysPerWeek = 1, .morningPeriods = 1 }, { "张三", "李四" }, { "一班" });
    // 语文 twice and 数学 once make 3 lessons for 一班, while 2 periods on 1 day give 2 slots. Two
    // lessons can be placed and one must stay over, whatever is moved.
    tiny.allocate("张三", "一班", "语文", 2);
    // 数学 is added through the teacher and linked by hand, in that order, instead of through
    // allocate() as 语文 is above.
    tiny.teacher("李四").AddCourseItem("一班", "数学", 1);
    tiny.teacher("李四").LinkCourseItems(tiny.school);
    const auto before = snapshotCells(tiny.school);
    const CompletionResult result = CompleteTimetable(tiny.school);
    EXPECT_EQ(result.unplacedAfter, 1);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_NE(result.failures[0].find("一班每周共3节课，多于每周的2个节次"), std::string::npos)
        << result.failures[0];
    EXPECT_EQ(bookkeepingFaults(tiny.school), std::vector<std::string> {});
    EXPECT_EQ(conditionFaults(tiny.school, before), std::vector<std::string> {});
}

TEST(Completion, ProgressRunsFromZeroToItsTotal)
{
    BlockedLesson fixture;
    std::vector<std::pair<int, int>> calls;
    CompleteTimetable(fixture.school, [&](int done, int total) { calls.emplace_back(done, total); });
    // Guards front() and back() below against an empty list, and asks for a start and an end
    // report as separate calls.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front().first, 0);
    // Only the last call is held to its total. The loop below lets the done count stand still
    // between calls, but not fall.
    EXPECT_EQ(calls.back().first, calls.back().second);
    for (size_t n = 1; n < calls.size(); ++n)
        EXPECT_LE(calls[n - 1].first, calls[n].first);
}

TEST(Completion, SaysWhetherSomethingMoved)
{
    BlockedLesson fixture;
    EXPECT_TRUE(CompleteTimetable(fixture.school).changed);
    // The first run placed the last lesson, so the second has nothing to do. Balancing has nothing
    // to gain either: each class has each subject once, and a day of two periods leaves no room
    // for a teacher's gap.
    EXPECT_FALSE(CompleteTimetable(fixture.school).changed);
    EXPECT_FALSE(BalanceTimetable(fixture.school).changed);
}

namespace {

// Two periods on three days; 数学 twice on Monday and 语文 twice on Wednesday.
struct CrowdedDays : TinySchool {
    CCourseItem& maths;
    CCourseItem& chinese;
    // Only allocates. Placing is left to placeAll(), so that a test can set priority marks first
    // and have the lessons land on top of them.
    CrowdedDays()
        : TinySchool(
            { .periodsPerDay = 2, .daysPerWeek = 3, .morningPeriods = 1 }, { "张三", "李四" }, { "一班" })
        , maths(allocate("张三", "一班", "数学", 3))
        , chinese(allocate("李四", "一班", "语文", 3))
    {
    }
    // Fills all six slots of the class: 数学 twice on day 1, one of each subject on day 2, 语文 twice
    // on day 3. That is one repeat per subject, two in all, and with no slot free a lesson can
    // change day only by trading places with another.
    void placeAll()
    {
        place(maths, 1, 1);
        place(maths, 2, 1);
        place(maths, 1, 2);
        place(chinese, 2, 2);
        place(chinese, 1, 3);
        place(chinese, 2, 3);
    }
};

} // namespace

// Three lessons of each subject fit three days, one of each per day, so the floor is 0 and the
// balanced timetable has to reach it.
TEST(Balancing, SpreadsEachSubjectOverTheWeek)
{
    CrowdedDays fixture;
    fixture.placeAll();
    const BalanceResult result = BalanceTimetable(fixture.school);
    EXPECT_EQ(result.before.sameDayRepeats, 2);
    EXPECT_EQ(result.after.sameDayRepeats, 0);
    EXPECT_EQ(result.after.repeatFloor, 0);
    EXPECT_EQ(result.after.placed, 6);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(bookkeepingFaults(fixture.school), std::vector<std::string> {});
}

TEST(Balancing, LessonsOnPriorityCellsStayOnThem)
{
    CrowdedDays fixture;
    fixture.maths.SetSlotState(1, 1, SLOT_PRIORITY);
    fixture.maths.SetSlotState(2, 1, SLOT_PRIORITY);
    fixture.placeAll();
    // Measured before balancing, to show that the floor follows from the marks and does not depend
    // on what BalanceTimetable does.
    const int floor = RepeatFloorUnderMarks(fixture.school);
    const BalanceResult result = BalanceTimetable(fixture.school);
    // Both priority cells are on Monday, so one 数学 repeat has to stay, and
    // 语文 gets three of the four other cells, on two days: the floor counts
    // both, as Monday has no room left.
    EXPECT_EQ(floor, 2);
    EXPECT_EQ(result.after.sameDayRepeats, 2);
    EXPECT_EQ(fixture.maths.GetSlotState(1, 1, true), kPlacedCode);
    EXPECT_EQ(fixture.maths.GetSlotState(2, 1, true), kPlacedCode);
    EXPECT_EQ(bookkeepingFaults(fixture.school), std::vector<std::string> {});
}

// A lesson forbidden in every slot never lands on a day, so it adds no
// repeat to the floor the reports compare the timetable with.
TEST(Balancing, FloorLeavesOutALessonNoSlotCanTake)
{
    TinySchool tiny(
        { .periodsPerDay = 3, .daysPerWeek = 1, .morningPeriods = 1 }, { "张三", "李四" }, { "一班" });
    tiny.allocate("张三", "一班", "语文", 2);
    CCourseItem& blocked = tiny.allocate("李四", "一班", "数学", 1);
    for (int period = 1; period <= 3; ++period)
        blocked.SetSlotState(period, 1, SLOT_FORBIDDEN);
    tiny.school.RelinkCourseItems();
    // The 1 comes from 语文 alone: two lessons on the only day make one repeat.
    EXPECT_EQ(RepeatFloorUnderMarks(tiny.school), 1);
}

TEST(Balancing, AVacatedPriorityCellGetsItsMarkBack)
{
    CrowdedDays fixture;
    // Marks belong to the course item, not to the class. placeAll() puts a 语文 lesson at (2,3), yet
    // the mark of 数学 there stays open.
    fixture.maths.SetSlotState(1, 2, SLOT_PRIORITY);
    fixture.maths.SetSlotState(2, 3, SLOT_PRIORITY);
    fixture.placeAll(); // 数学 sits on (1,2), one of its two priority cells
    BalanceTimetable(fixture.school);
    const CellMask priority = cellBit(cellIndex(1, 2)) | cellBit(cellIndex(2, 3));
    // One priority cell was held before balancing and one must be held after. Which of the two is
    // left open, as the lesson may move from one to the other.
    EXPECT_EQ(std::popcount(placedCells(fixture.maths) & priority), 1);
    for (const auto& [p, d] : { std::pair(1, 2), std::pair(2, 3) }) {
        // Looks at the cell that holds no 数学 lesson now. If the lesson left it during balancing,
        // the mark it covered must be readable again.
        if (fixture.maths.GetSlotState(p, d, true) != kPlacedCode) {
            EXPECT_EQ(fixture.maths.GetSlotState(p, d), SLOT_PRIORITY);
        }
    }
}

TEST(PriorityCells, ALessonKeepsTheMarkItCoversUntilItLeaves)
{
    CrowdedDays fixture;
    fixture.maths.SetSlotState(1, 1, SLOT_PRIORITY);
    fixture.maths.SetSlotState(1, 3, SLOT_PRIORITY);
    EXPECT_EQ(fixture.maths.priorityCells(), cellBit(cellIndex(1, 1)) | cellBit(cellIndex(1, 3)));
    place(fixture.maths, 1, 1);
    place(fixture.maths, 1, 2);
    // Only the lesson at (1,1) covers a mark; (1,2) had none, so it does not enter the mask.
    // priorityCells() below still reports both marks, the covered one and the open one at (1,3).
    EXPECT_EQ(fixture.maths.priorityUnderLessons, cellBit(cellIndex(1, 1)));
    EXPECT_EQ(fixture.maths.priorityCells(), cellBit(cellIndex(1, 1)) | cellBit(cellIndex(1, 3)));
    std::string log;
    // Taken away, the lesson takes the mark with it, and a lesson placed there
    // later is an ordinary one.
    ASSERT_TRUE(fixture.maths.CancelLesson(1, 1, log));
    EXPECT_EQ(fixture.maths.priorityCells(), cellBit(cellIndex(1, 3)));
    place(fixture.maths, 1, 1);
    EXPECT_EQ(fixture.maths.priorityCells(), cellBit(cellIndex(1, 3)));
}

namespace {

// What undo, redo and reopening do to a school: every record is made anew
// from the bytes a save writes.
void throughItsBytes(CzorvexDoc& doc, bool reopen, const ScratchFolder& scratch)
{
    // Both ways replace the document's school, so pointers to its teachers or items taken before
    // this call must not be used after it.
    if (reopen) {
        const std::string path = scratch.path("学校.edu");
        ASSERT_TRUE(doc.saveFile(path).ok());
        ASSERT_TRUE(doc.openFile(path).ok());
    } else {
        const std::optional<std::string> bytes = doc.snapshot();
        ASSERT_TRUE(bytes.has_value());
        ASSERT_TRUE(doc.edit().restore(*bytes));
    }
}

} // namespace

// 自动编排 puts 数学 on both its priority cells, both on Monday; after an undo
// and redo, or a save and reopening, 补排 and 均衡优化 still leave them there
// rather than spreading 数学 over the week.
TEST(PriorityCells, OutliveUndoAndReopening)
{
    for (const bool reopen : { false, true }) {
        SCOPED_TRACE(reopen ? "save and reopen" : "undo and redo");
        ScratchFolder scratch;
        // placeAll() is not called here: the lessons start unplaced, and the Scheduler itself has
        // to put 数学 on the marks.
        CrowdedDays fixture;
        fixture.maths.SetSlotState(1, 1, SLOT_PRIORITY);
        fixture.maths.SetSlotState(2, 1, SLOT_PRIORITY);
        CzorvexDoc doc;
        // The fixture's school is moved from, so from here on the test reaches the records through
        // the document.
        doc.edit().replaceSchool(std::move(fixture.school));
        {
            // The Edit lives in its own block, so it is gone before the document is read, saved or
            // captured.
            CzorvexDoc::Edit edit = doc.edit();
            ItemArrays arrays = BuildItemArrays(edit.school());
            Scheduler(edit.school(), arrays.runOrder).Run();
        }
        const CCourseItem* maths = doc.school().FindTeacherByName("张三")->courseItems[0].get();
        // Without both marks covered at this point, the checks after the round trip would prove
        // nothing.
        ASSERT_EQ(maths->priorityUnderLessons, cellBit(cellIndex(1, 1)) | cellBit(cellIndex(2, 1)));

        throughItsBytes(doc, reopen, scratch);
        {
            CzorvexDoc::Edit edit = doc.edit();
            CompleteTimetable(edit.school());
            BalanceTimetable(edit.school());
        }

        // Looked up again because the records were made anew; the earlier pointer belongs to the
        // replaced school.
        maths = doc.school().FindTeacherByName("张三")->courseItems[0].get();
        EXPECT_EQ(maths->GetSlotState(1, 1, true), kPlacedCode);
        EXPECT_EQ(maths->GetSlotState(2, 1, true), kPlacedCode);
        EXPECT_EQ(bookkeepingFaults(doc.school()), std::vector<std::string> {});
    }
}

TEST(TimetableQuality, CountsRepeatsFloorAndGapsByClassAndSubject)
{
    TinySchool tiny(
        { .periodsPerDay = 4, .daysPerWeek = 2, .morningPeriods = 2 }, { "张三", "李四" }, { "一班" });
    CCourseItem& first = tiny.allocate("张三", "一班", "数学", 2);
    CCourseItem& second = tiny.allocate("李四", "一班", "数学", 2);
    place(first, 1, 1);
    place(first, 4, 1); // 张三 waits two periods on day 1
    place(second, 2, 1);
    const TimetableQuality quality = MeasureTimetable(tiny.school);
    // Counts allocated lessons, 2 + 2, whether placed or not. Three of the four are placed, which
    // gives the share of 0.75 below.
    EXPECT_EQ(quality.lessons, 4);
    EXPECT_EQ(quality.placed, 3);
    EXPECT_EQ(quality.sameDayRepeats, 2); // two teachers, one subject: three 数学 on day 1
    // Only placed lessons count towards this floor: three 数学 over two days force one repeat,
    // whereas all four would force two.
    EXPECT_EQ(quality.repeatFloor, 1);
    EXPECT_EQ(quality.crowdedClassDays, 1);
    // 张三 teaches periods 1 and 4 and waits through 2 and 3. 李四 has a single lesson and so no gap.
    EXPECT_EQ(quality.teacherGaps, 2);
    EXPECT_DOUBLE_EQ(quality.placedShare(), 0.75);
}

namespace {

// One school and the marks laid over it. Each half has its own seed.
struct GeneratedCase {
    GeneratorOptions school;
    ConditionOptions conditions;
};

class StepsOnGeneratedSchools : public ::testing::TestWithParam<GeneratedCase> {
protected:
    // The school after one press of "自动编排", and what the user had marked.
    School scheduled() const
    {
        // Everything is generated from the parameters on each call, so two calls start from equal
        // input and share no state.
        School school = generateSchool(GetParam().school);
        addRandomConditions(school, GetParam().conditions);
        ItemArrays arrays = BuildItemArrays(school);
        Scheduler(school, arrays.runOrder).Run();
        return school;
    }
};

// Gives, for each course item, how many of its lessons stand on priority cells. The entries follow
// teacher and item order, so two results can be compared index by index only while the steps leave
// that order alone.
std::vector<int> priorityHeld(const School& school)
{
    std::vector<int> held;
    for (const auto& teacher : school.teacherList)
        for (const auto& item : teacher->courseItems)
            held.push_back(std::popcount(item->priorityCells() & placedCells(*item)));
    return held;
}

} // namespace

TEST_P(StepsOnGeneratedSchools, KeepInvariantsAndMarksAndNeverGetWorse)
{
    School school = scheduled();
    // Taken after scheduling and before both steps, so the single comparison at the end covers
    // completion and balancing together.
    const auto cells = snapshotCells(school);
    const std::vector<int> heldBefore = priorityHeld(school);
    const TimetableQuality start = MeasureTimetable(school);

    const CompletionResult completed = CompleteTimetable(school);
    EXPECT_LE(completed.unplacedAfter, completed.unplacedBefore);
    // Failures are reported exactly when a lesson is left over: none without a reason, and no
    // reason without a lesson.
    EXPECT_EQ(completed.failures.empty(), completed.unplacedAfter == 0);
    // Measured after completion, which can still place lessons, and before balancing, whose result
    // is then held against it.
    const int floor = RepeatFloorUnderMarks(school);
    const BalanceResult balanced = BalanceTimetable(school);

    EXPECT_EQ(bookkeepingFaults(school), std::vector<std::string> {});
    EXPECT_EQ(conditionFaults(school, cells), std::vector<std::string> {});
    const std::vector<int> heldAfter = priorityHeld(school);
    // Checked item by item, since a total would hide one item losing a priority cell while another
    // gains one.
    for (size_t n = 0; n < heldBefore.size(); ++n)
        EXPECT_GE(heldAfter[n], heldBefore[n]) << "course item " << n;
    EXPECT_GE(balanced.after.placed, start.placed);
    EXPECT_EQ(balanced.after.placed, balanced.before.placed);
    EXPECT_LE(balanced.after.sameDayRepeats, balanced.before.sameDayRepeats);
    // Repeats outrank gaps. Teachers may wait longer when repeats went down, but with equal
    // repeats the gaps must not grow.
    if (balanced.after.sameDayRepeats == balanced.before.sameDayRepeats) {
        EXPECT_LE(balanced.after.teacherGaps, balanced.before.teacherGaps);
    }
    EXPECT_GE(balanced.after.sameDayRepeats, floor);
    // Marks can only raise the floor. With both 数学 marks on Monday, as in CrowdedDays above, the
    // plain floor is 0 and the floor under marks is 2.
    EXPECT_GE(floor, balanced.after.repeatFloor);
}

TEST_P(StepsOnGeneratedSchools, GiveTheSameBytesEveryRun)
{
    // The first run's bytes are the reference for the second. Comparing the saved form covers
    // every record the file holds, not just the quality figures.
    std::string first;
    for (int run = 0; run < 2; ++run) {
        School school = scheduled();
        CompleteTimetable(school);
        BalanceTimetable(school);
        const std::string bytes = writeEdu(school, "", "").bytes;
        if (run == 0)
            first = bytes;
        else
            EXPECT_EQ(bytes, first);
    }
}

// Options not named keep their defaults. Two of these cases leave a class no spare slot: 5 periods
// on 6 days with 30 lessons, and 8 periods on 5 days with 40.
INSTANTIATE_TEST_SUITE_P(Schools, StepsOnGeneratedSchools,
    ::testing::Values(GeneratedCase { { .classes = 6, .seed = 1 }, { .seed = 1 } },
        GeneratedCase { { .classes = 12, .seed = 2 }, { .seed = 2, .forbiddenMarks = 2.0 } },
        GeneratedCase { { .classes = 8, .periodsPerDay = 6, .lessonsPerClass = 30, .seed = 3 },
            { .seed = 3, .priorityMarks = 3.0, .assignedMarks = 0.5 } },
        GeneratedCase { { .classes = 10,
                            .periodsPerDay = 5,
                            .daysPerWeek = 6,
                            .lessonsPerClass = 30,
                            .teachersPerClass = 1.5,
                            .seed = 4 },
            { .seed = 4, .forbiddenMarks = 1.0, .preplacedLessons = 1.0 } },
        GeneratedCase { { .classes = 15, .seed = 5 },
            { .seed = 5,
                .priorityMarks = 1.0,
                .forbiddenMarks = 4.0,
                .assignedMarks = 1.0,
                .outsideCalendarMarks = 1.0 } },
        GeneratedCase {
            { .classes = 20, .periodsPerDay = 8, .daysPerWeek = 5, .lessonsPerClass = 40, .seed = 6 },
            { .seed = 6, .forbiddenMarks = 3.0 } }));

namespace {

// Smaller schools over every shape of week the calendar allows, with marks
// that leave some of them too tight to place everything.
std::vector<GeneratedCase> sweepOfSchools()
{
    std::vector<GeneratedCase> cases;
    // Sixteen seeds, 10 to 25. Periods cycle with 6 and days with 5, so no pair of the two comes
    // up twice in this range.
    for (uint32_t seed = 10; seed < 26; ++seed) {
        // Gives 4 to 9 periods and, below, 3 to 7 days. Seed 10 makes 8 periods on 3 days, 4 of
        // them in the morning, for 3 classes with 8 * 3 - 1 = 23 lessons each.
        const int periods = 4 + static_cast<int>(seed % 6);
        const int days = 3 + static_cast<int>(seed % 5);
        // Classes get 0 to 2 spare slots. Seed 12 leaves none: 4 periods on 5 days and 20 lessons.
        // Forbidden marks grow with the same remainder as days and classes, so the larger schools
        // also carry the denser marks.
        cases.push_back({ { .classes = 3 + static_cast<int>(seed % 5),
                              .periodsPerDay = periods,
                              .daysPerWeek = days,
                              .morningPeriods = periods / 2,
                              .lessonsPerClass = periods * days - static_cast<int>(seed % 3),
                              .seed = seed },
            { .seed = seed,
                .priorityMarks = 0.5 * (seed % 4),
                .forbiddenMarks = 0.7 * (seed % 5),
                .assignedMarks = 0.2 * (seed % 3),
                .preplacedLessons = 0.3 * (seed % 4) } });
    }
    return cases;
}

} // namespace

// A second instantiation of the same suite needs a prefix of its own. Both tests above run on each
// of the sixteen schools.
INSTANTIATE_TEST_SUITE_P(EveryWeek, StepsOnGeneratedSchools, ::testing::ValuesIn(sweepOfSchools()));
