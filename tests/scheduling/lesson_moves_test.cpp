// Moving and swapping lessons by hand, at model level: what fits, what blocks
// it in the school's own words, the kinds kept, and undo.
#include "model/edu_io.h"
#include "scheduling/arrangement_session.h"
#include "scheduling/lesson_moves.h"
#include "scheduling/move_warnings.h"
#include "scheduling/week_cells.h"
#include "support/condition_generator.h"
#include "support/school_generator.h"
#include "support/school_invariants.h"
#include "support/tiny_school.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// 初一(1)班: 张三 语文 at (1,1) and (2,1), 李四 数学 at (1,2).
// 初一(2)班: 王五 英语 at (1,1), 李四 数学 at (3,1), forbidden for 李四 at (1,1).
// 张三 语文 is forbidden at (4,4).
struct MoveFixture : TinySchool {
    CCourseItem& chinese;
    CCourseItem& maths1;
    CCourseItem& maths2;
    CCourseItem& english2;

    MoveFixture()
        : TinySchool({ 6, 5, 3 }, { "张三", "李四", "王五" }, { "初一(1)班", "初一(2)班" })
        , chinese(allocate("张三", "初一(1)班", "语文", 3))
        , maths1(allocate("李四", "初一(1)班", "数学", 3))
        , maths2(allocate("李四", "初一(2)班", "数学", 2))
        , english2(allocate("王五", "初一(2)班", "英语", 2))
    {
        school.RelinkCourseItems();
        place(chinese, 1, 1);
        place(chinese, 2, 1);
        place(maths1, 1, 2);
        place(maths2, 3, 1);
        place(english2, 1, 1);
        chinese.SetSlotState(4, 4, SLOT_FORBIDDEN);
        maths2.SetSlotState(1, 1, SLOT_FORBIDDEN);
    }
    // Throws because the constructor calls it, where the fatal ASSERT macros cannot be used. A
    // refused lesson would leave the cases running on another timetable than the one described
    // above.
    void place(CCourseItem& item, int period, int day)
    {
        std::string log;
        if (!item.TryPlaceLesson(period, day, log))
            throw std::runtime_error("fixture placement refused");
    }
    // The school as written to an edu file; comparing two such strings shows whether a check
    // changed something that the format stores.
    std::string bytes() const { return writeEdu(school, "学校", "2024").bytes; }
};

// One move that must be refused. owner is a class name or a teacher name, depending on timetable,
// and positions are period first: { 1, 2 } is 星期二第一节.
struct Refusal {
    const char* name;
    Timetable timetable;
    const char* owner;
    Position from;
    Position to;
    const char* reason;
};

} // namespace

namespace {

// Applies a checked move; its lines, which the checks leave none of.
std::string appliedLines(const LessonMove& move)
{
    std::string log;
    ApplyMove(move, log);
    return log;
}

} // namespace

// A check must refuse without changing the school, so the written bytes are compared before and
// after.
TEST(LessonMoves, RefusalsSayWhatBlocksTheMove)
{
    // In the partner case 王五's lesson at (1,1) would swap with 李四's at (3,1), which would then
    // land on the cell forbidden to 李四. Period 7 is beyond the six of the calendar but still gets
    // the worded slot name, while period 10 gets the one in digits, 周1第10节.
    const Refusal cases[] = {
        { "teacher elsewhere", Timetable::Class, "初一(1)班", { 1, 2 }, { 3, 1 }, "李四此时在初一(2)班上课" },
        { "class occupied", Timetable::Teacher, "李四", { 1, 2 }, { 1, 1 }, "初一(1)班此时已有张三的语文课" },
        { "forbidden cell", Timetable::Class, "初一(1)班", { 1, 1 }, { 4, 4 }, "此节禁止安排张三的语文课" },
        { "partner forbidden", Timetable::Class, "初一(2)班", { 1, 1 }, { 3, 1 },
            "星期一第一节禁止安排李四的数学课" },
        { "same course both cells", Timetable::Class, "初一(1)班", { 1, 1 }, { 2, 1 },
            "星期一第二节也是张三的语文课，交换不改变课表" },
        { "beyond the calendar", Timetable::Class, "初一(1)班", { 1, 1 }, { 7, 1 },
            "星期一第七节不在课表范围内" },
        { "beyond the grid", Timetable::Class, "初一(1)班", { 1, 1 }, { 10, 1 }, "周1第10节不在课表范围内" },
        { "from a day off", Timetable::Teacher, "张三", { 1, 6 }, { 1, 1 }, "星期六第一节不在课表范围内" },
        { "nothing at from", Timetable::Class, "初一(1)班", { 5, 5 }, { 1, 1 },
            "初一(1)班星期五第五节没有课" },
        { "teacher free at from", Timetable::Teacher, "王五", { 2, 2 }, { 1, 1 }, "王五星期二第二节没有课" },
        { "onto itself", Timetable::Class, "初一(1)班", { 1, 1 }, { 1, 1 }, "张三的语文课已在星期一第一节" },
    };
    for (const Refusal& c : cases) {
        MoveFixture f;
        const std::string before = f.bytes();
        const MoveCheck check = c.timetable == Timetable::Class
            ? CheckClassMove(f.school, c.owner, c.from, c.to)
            : CheckTeacherMove(f.school, f.teacher(c.owner), c.from, c.to);
        EXPECT_FALSE(check.ok()) << c.name;
        EXPECT_EQ(check.refusal, c.reason) << c.name;
        EXPECT_EQ(f.bytes(), before) << c.name;
    }
}

TEST(LessonMoves, MoveToAFreeCellGoesThroughThePlacementOperations)
{
    MoveFixture f;
    const MoveCheck check = CheckClassMove(f.school, "初一(1)班", { 1, 1 }, { 3, 3 });
    // Fatal, because the lines below dereference check.move.
    ASSERT_TRUE(check.ok()) << check.refusal;
    EXPECT_FALSE(check.move->isSwap());
    EXPECT_FALSE(check.move->movesAssignedLesson());
    EXPECT_EQ(DescribeMove(*check.move), "张三的语文课从星期一第一节移到星期三第三节");

    EXPECT_EQ(appliedLines(*check.move), "");
    EXPECT_EQ(f.chinese.GetSlotState(3, 3), SLOT_PLACED);
    EXPECT_EQ(f.chinese.GetSlotState(1, 1), SLOT_FREE);
    EXPECT_TRUE(f.teacher("张三").IsBusy(3, 3));
    EXPECT_FALSE(f.grade("初一(1)班").IsBusy(1, 1));
    // Two of the three lessons are placed before and after the move, so 1 stays unplaced.
    EXPECT_EQ(f.chinese.unplaced, 1);
    EXPECT_TRUE(bookkeepingFaults(f.school).empty());
}

TEST(LessonMoves, DroppingOnTheOwnersLessonSwapsTheTwo)
{
    // In the class's week the partner is the class's lesson; in the teacher's
    // week it is the teacher's lesson in another class.
    MoveFixture f;
    // Both lessons belong to 初一(1)班, so the swap fits when each teacher is free at the other's
    // slot.
    MoveCheck check = CheckClassMove(f.school, "初一(1)班", { 1, 1 }, { 1, 2 });
    ASSERT_TRUE(check.ok()) << check.refusal;
    ASSERT_TRUE(check.move->isSwap());
    EXPECT_EQ(DescribeMove(*check.move), "张三的语文课（星期一第一节）与李四的数学课（星期二第一节）互换");
    EXPECT_EQ(appliedLines(*check.move), "");
    EXPECT_EQ(f.chinese.GetSlotState(1, 2), SLOT_PLACED);
    EXPECT_EQ(f.maths1.GetSlotState(1, 1), SLOT_PLACED);
    EXPECT_TRUE(bookkeepingFaults(f.school).empty());

    // Now 李四's (1,1) lesson cannot change places with his (3,1) one: 初一(2)班 has 王五 at (1,1).
    check = CheckTeacherMove(f.school, f.teacher("李四"), { 1, 1 }, { 3, 1 });
    EXPECT_EQ(check.refusal, "初一(2)班星期一第一节已有王五的英语课");

    // A new school, since the swap above has changed f. The swap of 李四's two lessons fits here
    // because 初一(1)班 is free at (3,1) and 初一(2)班 at (1,2).
    MoveFixture g;
    check = CheckTeacherMove(g.school, g.teacher("李四"), { 1, 2 }, { 3, 1 });
    ASSERT_TRUE(check.ok()) << check.refusal;
    ASSERT_TRUE(check.move->isSwap());
    EXPECT_EQ(check.move->partner->item, &g.maths2);
    EXPECT_EQ(appliedLines(*check.move), "");
    EXPECT_EQ(g.maths1.GetSlotState(3, 1), SLOT_PLACED);
    EXPECT_EQ(g.maths2.GetSlotState(1, 2), SLOT_PLACED);
    EXPECT_TRUE(bookkeepingFaults(g.school).empty());
}

TEST(LessonMoves, AssignedLessonsAskAndStayAssigned)
{
    MoveFixture f;
    // Changes the kind of a lesson already placed at (2,1), so the lesson count stays right.
    f.chinese.SetSlotState(2, 1, SLOT_ASSIGNED);
    const MoveCheck check = CheckClassMove(f.school, "初一(1)班", { 2, 1 }, { 1, 2 });
    ASSERT_TRUE(check.ok()) << check.refusal;
    EXPECT_TRUE(check.move->movesAssignedLesson());
    // Names the assigned lesson alone, though 李四's scheduled lesson moves too.
    EXPECT_EQ(check.move->assignedLessonNames(), "张三的语文课");

    EXPECT_EQ(appliedLines(*check.move), "");
    // Each lesson takes its own kind along: 张三's stays assigned at (1,2), 李四's stays scheduled at
    // (2,1).
    EXPECT_EQ(f.chinese.GetSlotState(1, 2), SLOT_ASSIGNED);
    EXPECT_EQ(f.maths1.GetSlotState(2, 1), SLOT_PLACED);
    EXPECT_TRUE(bookkeepingFaults(f.school).empty());
}

TEST(LessonMoves, FittingCellsLeaveOutEveryBlockedCell)
{
    MoveFixture f;
    const std::vector<Position> cells = FittingCells(f.school, Timetable::Class, f.chinese, { 1, 1 });
    // 30 cells of the calendar, less the lesson's own, its sibling at (2,1)
    // and the forbidden (4,4); the swap with 李四 at (1,2) fits.
    EXPECT_EQ(cells.size(), 27u);
    const auto has = [&](Position s) { return std::find(cells.begin(), cells.end(), s) != cells.end(); };
    EXPECT_TRUE(has({ 1, 2 }));
    EXPECT_FALSE(has({ 2, 1 }));
    EXPECT_FALSE(has({ 4, 4 }));

    // 李四 in his own week: not where 初一(1)班 has 张三.
    const std::vector<Position> teacherCells = FittingCells(f.school, Timetable::Teacher, f.maths1, { 1, 2 });
    EXPECT_FALSE(std::count(teacherCells.begin(), teacherCells.end(), Position { 1, 1 }));
    // (3,1) holds 李四's own lesson in 初一(2)班, so in his week it is a swap that fits.
    EXPECT_TRUE(std::count(teacherCells.begin(), teacherCells.end(), Position { 3, 1 }));
}

// Moves the rules allow that make a class's week worse: a subject again on a
// day, or a free period between its lessons, each said in the class's words.
// 语文 gets its third lesson first where the case places it.
struct WarningCase {
    const char* name;
    Timetable timetable;
    // Empty when the case leaves 语文 at its two fixture lessons.
    Position third;
    Position from;
    Position to;
    // An empty string means that the move is expected to give no warning.
    const char* warning;
};

class MoveWarnings : public ::testing::TestWithParam<WarningCase> { };

TEST_P(MoveWarnings, SayWhatTheMoveMakesWorse)
{
    const WarningCase& c = GetParam();
    MoveFixture f;
    if (!c.third.isEmpty())
        f.place(f.chinese, c.third.period, c.third.day);
    const MoveCheck check = c.timetable == Timetable::Class
        ? CheckClassMove(f.school, "初一(1)班", c.from, c.to)
        : CheckTeacherMove(f.school, f.teacher("李四"), c.from, c.to);
    ASSERT_TRUE(check.ok()) << check.refusal;
    EXPECT_EQ(MoveWarning(f.school, *check.move), c.warning);
}

// A free period counts when lessons stand on both sides of it. On Monday 初一(1)班 has periods 1 and
// 2: moving 数学 from Tuesday to period 4 leaves period 3 free, and to period 5 leaves 3 and 4. With
// 语文 also at (3,3), moving one to (5,3) gives Wednesday two of them with period 4 free between.
INSTANTIATE_TEST_SUITE_P(Moves, MoveWarnings,
    ::testing::Values(WarningCase { "to_a_day_without_it", Timetable::Class, {}, { 2, 1 }, { 2, 2 }, "" },
        // Two 语文 on Monday before and after: no worse.
        WarningCase { "within_its_day", Timetable::Class, {}, { 1, 1 }, { 3, 1 }, "" },
        WarningCase { "second_on_a_day", Timetable::Class, { 3, 3 }, { 1, 1 }, { 2, 3 },
            "初一(1)班星期三将有2节语文课" },
        WarningCase { "leaves_a_hole", Timetable::Class, {}, { 1, 2 }, { 4, 1 },
            "初一(1)班星期一第三节将空着，前后都有课" },
        WarningCase { "holes_and_a_repeat", Timetable::Class, { 3, 3 }, { 1, 1 }, { 5, 3 },
            "初一(1)班星期三将有2节语文课；初一(1)班星期三第四节将空着，前后都有课" },
        WarningCase { "hole_on_the_day_it_leaves", Timetable::Class, { 3, 1 }, { 2, 1 }, { 2, 2 },
            "初一(1)班星期一第二节将空着，前后都有课" },
        // 李四's swap across his two classes: each class's lesson lands
        // after its day's other lessons.
        WarningCase { "swap_in_the_teachers_week", Timetable::Teacher, {}, { 1, 2 }, { 3, 1 }, "" },
        WarningCase { "swap_that_splits_a_day", Timetable::Teacher, {}, { 1, 2 }, { 5, 1 },
            "初一(1)班星期一第三节、第四节将空着，前后都有课" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LessonMoves, FittingMovesAreTheFittingCellsWithTheirWarnings)
{
    MoveFixture f;
    const std::vector<FittingMove> moves = FittingMoves(f.school, Timetable::Class, f.chinese, { 1, 1 });
    std::vector<Position> slots;
    for (const FittingMove& move : moves)
        slots.push_back(move.slot);
    EXPECT_EQ(slots, FittingCells(f.school, Timetable::Class, f.chinese, { 1, 1 }));
    const auto at = [&](Position slot) {
        // The result of find_if is dereferenced directly, so at() may be asked just for slots that
        // are in moves.
        return *std::find_if(
            moves.begin(), moves.end(), [&](const FittingMove& m) { return m.slot == slot; });
    };
    EXPECT_TRUE(at({ 1, 2 }).swap);
    EXPECT_EQ(at({ 1, 2 }).warning, "");
    EXPECT_FALSE(at({ 3, 3 }).swap);
    EXPECT_EQ(at({ 3, 3 }).warning, "");
    // Tuesday has 李四's lesson in period 1, so a lesson in period 5 leaves 2, 3 and 4 free between
    // them.
    EXPECT_EQ(at({ 5, 2 }).warning, "初一(1)班星期二第二节、第三节、第四节将空着，前后都有课");
}

TEST(LessonMoves, WeekCellsShowLessonsKindsAndForbiddenCells)
{
    MoveFixture f;
    f.chinese.SetSlotState(2, 1, SLOT_ASSIGNED);
    const std::vector<WeekCell> week = ClassWeek(f.school, "初一(1)班");
    ASSERT_EQ(week.size(), 30u);
    // The week is stored period by period with five days in each row: (2,1) is index 1 * 5 + 0 =
    // 5.
    const auto at = [&](int period, int day) { return week[(period - 1) * 5 + (day - 1)]; };
    EXPECT_EQ(at(1, 1).kind, WeekCell::Kind::Placed);
    EXPECT_EQ(at(1, 1).subject, "语文");
    EXPECT_EQ(at(1, 1).counterpart, "张三");
    EXPECT_EQ(at(2, 1).kind, WeekCell::Kind::Assigned);
    EXPECT_EQ(at(4, 4).kind, WeekCell::Kind::Forbidden);
    // The forbid mark belongs to a course item, not to the class, so the cell lists the lessons it
    // is closed to.
    EXPECT_EQ(at(4, 4).forbiddenLessons, std::vector<std::string> { "张三的语文课" });
    EXPECT_EQ(at(3, 3).kind, WeekCell::Kind::Empty);

    const std::vector<WeekCell> lisi = TeacherWeek(f.school, f.teacher("李四"));
    // Index 10 is (3,1). The counterpart is a class in a teacher's week and a teacher in a class's
    // week.
    EXPECT_EQ(lisi[(3 - 1) * 5].counterpart, "初一(2)班");
    EXPECT_EQ(lisi[0].kind, WeekCell::Kind::Forbidden);
}

// Random moves and swaps on scheduled schools with marks: the bookkeeping
// holds after every move and no forbidden or assigned cell is lost.
TEST(LessonMoves, RandomMovesKeepTheInvariants)
{
    // Fixed seeds feed the generators and the moves, so that a failing run can be repeated.
    for (uint32_t seed : { 1u, 2u, 3u }) {
        School school = generateSchool({ .classes = 6, .periodsPerDay = 7, .daysPerWeek = 5, .seed = seed });
        addRandomConditions(school, { .seed = seed });
        school.RelinkCourseItems();
        std::string runLines;
        ArrangementSession(school).Run(school, runLines);
        // Counts over the whole slot array of every item, so cells outside the calendar are
        // included.
        const auto countCells = [&](int32_t value) {
            int n = 0;
            for (const auto& teacher : school.teacherList)
                for (const auto& item : teacher->courseItems)
                    n += static_cast<int>(std::count(item->slots.begin(), item->slots.end(), value));
            return n;
        };
        const int forbidden = countCells(SLOT_FORBIDDEN);
        const int assigned = countCells(SLOT_ASSIGNED);
        const int unplaced = school.UnplacedLessons();

        std::mt19937 random(seed);
        const auto pick = [&](int n) { return static_cast<int>(random() % n); };
        const Calendar& calendar = school.calendar;
        int applied = 0;
        int swaps = 0;
        std::string log;
        for (int attempt = 0; attempt < 2000; ++attempt) {
            // Braces evaluate the two draws from left to right, period before day, which keeps the
            // sequence the same for a given seed.
            const Position from { 1 + pick(calendar.periodsPerDay), 1 + pick(calendar.daysPerWeek) };
            const Position to { 1 + pick(calendar.periodsPerDay), 1 + pick(calendar.daysPerWeek) };
            const MoveCheck check = pick(2) == 0
                ? CheckClassMove(
                    school, school.classList[pick(static_cast<int>(school.classList.size()))]->name, from, to)
                : CheckTeacherMove(
                    school, *school.teacherList[pick(static_cast<int>(school.teacherList.size()))], from, to);
            if (!check.ok()) {
                // Refusals are expected from random pairs, but one without a reason is a failure.
                ASSERT_FALSE(check.refusal.empty());
                continue;
            }
            // Read before ApplyMove, because afterwards the lesson has left this cell.
            const int32_t kind = check.move->lesson.item->GetSlotState(from.period, from.day);
            ApplyMove(*check.move, log);
            ++applied;
            swaps += check.move->isSwap();
            ASSERT_EQ(check.move->lesson.item->GetSlotState(to.period, to.day), kind);
            // Checked after each move so that the first one to break the books is reported.
            // faults.front() is evaluated only when the assertion fails, so an empty list is not
            // read.
            const std::vector<std::string> faults = bookkeepingFaults(school);
            ASSERT_TRUE(faults.empty()) << "seed " << seed << " move " << applied << ": " << faults.front();
        }
        // Guards against a test that passes because nearly every pair was refused.
        EXPECT_GT(applied, 100) << "seed " << seed;
        EXPECT_GT(swaps, 10) << "seed " << seed;
        // Moves may relocate lessons and their kinds but must not create or lose forbid marks,
        // assigned lessons or unplaced ones.
        EXPECT_EQ(countCells(SLOT_FORBIDDEN), forbidden);
        EXPECT_EQ(countCells(SLOT_ASSIGNED), assigned);
        EXPECT_EQ(school.UnplacedLessons(), unplaced);
        // One log is shared by the 2000 attempts of a seed, so a line left by a single move would
        // show here.
        EXPECT_TRUE(log.empty()) << log;
    }
}
