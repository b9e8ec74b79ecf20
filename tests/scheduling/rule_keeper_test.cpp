// Moves and placements by hand keep the school's rules: what each kind of rule
// refuses, in the words the school uses, what it lets through, and the rules a
// whole timetable breaks.
#include "model/edu_io.h"
#include "scheduling/lesson_moves.h"
#include "scheduling/mark_selection.h"
#include "scheduling/rule_keeper.h"
#include "support/tiny_school.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// Sets one bit per cell, so a cell named twice counts once and an empty list gives an empty mask.
CellMask cells(std::initializer_list<Position> slots)
{
    CellMask mask = 0;
    for (Position slot : slots)
        mask |= cellBit(cellIndex(slot.period, slot.day));
    return mask;
}

// Eight periods, four of them in the morning, five days. Every rule is kept:
//  李明 数学 初一(1)班 at (1,1) (2,1) (3,1) (5,1) (1,3) (3,5), 初一(2)班 at (2,2) (3,2) (4,2);
//    at most 4 a day and 3 in a row; 数学组 meets on Wednesday, periods 5 to 7.
//  王芳 体育 初一(1)班 and 初一(2)班 taught together on 操场 at (6,2) (6,3).
//  张三 体育 初一(3)班 on 操场 at (6,2) (7,4); 语文 初一(2)班 at (1,4) (2,4) (5,5), one double.
//  赵六 体育 初一(4)班 on 操场 at (7,2) (7,4), one lesson unplaced.
//  操场 holds 2 (the group counts once); 体育 never in period 8; 初一(1)班 数学 not on Friday 1-2.
struct RulesFixture : TinySchool {
    CCourseItem& maths1;
    CCourseItem& maths2;
    CCourseItem& sport1;
    CCourseItem& sport2;
    CCourseItem& sport3;
    CCourseItem& sport4;
    CCourseItem& chinese2;

    RulesFixture()
        : TinySchool({ 8, 5, 4 }, { "李明", "王芳", "张三", "赵六" },
            { "初一(1)班", "初一(2)班", "初一(3)班", "初一(4)班" })
        , maths1(allocate("李明", "初一(1)班", "数学", 6))
        , maths2(allocate("李明", "初一(2)班", "数学", 3))
        , sport1(allocate("王芳", "初一(1)班", "体育", 2))
        , sport2(allocate("王芳", "初一(2)班", "体育", 2))
        , sport3(allocate("张三", "初一(3)班", "体育", 2))
        , sport4(allocate("赵六", "初一(4)班", "体育", 3))
        , chinese2(allocate("张三", "初一(2)班", "语文", 3))
    {
        school.RelinkCourseItems();
        // Monday sits exactly on both of 李明's limits: four lessons in the day, and periods 1 to 3
        // in a row. The lesson in period 5 starts a new run, because lunch follows period 4.
        place(maths1, { { 1, 1 }, { 2, 1 }, { 3, 1 }, { 5, 1 }, { 1, 3 }, { 3, 5 } });
        place(maths2, { { 2, 2 }, { 3, 2 }, { 4, 2 } });
        place(sport1, { { 6, 2 }, { 6, 3 } });
        place(sport2, { { 6, 2 }, { 6, 3 } });
        // Fills 操场 at (6,2): the group counts as one there and this class as the second. At (7,4)
        // it shares the field with 初一(4)班, which fills that cell too.
        place(sport3, { { 6, 2 }, { 7, 4 } });
        // Places two of the three lessons, so the third is still free for the tests that place or
        // assign one.
        place(sport4, { { 7, 2 }, { 7, 4 } });
        place(chinese2, { { 1, 4 }, { 2, 4 }, { 5, 5 } });

        // The timetable above must satisfy every rule added here. The tests expect BrokenRules to
        // be empty for an untouched fixture, so a new lesson or rule has to keep the two in step.
        SchoolRules& rules = school.rules;
        rules.together.push_back(
            { { { "王芳", "初一(1)班", "体育", 0 }, { "王芳", "初一(2)班", "体育", 0 } }, "操场", true });
        rules.venues.push_back({ "操场", 2, true });
        rules.venueUses.push_back({ { "张三", "初一(3)班", "体育", 0 }, "操场", true });
        rules.venueUses.push_back({ { "赵六", "初一(4)班", "体育", 0 }, "操场", true });
        rules.doubles.push_back({ { "张三", "初一(2)班", "语文", 0 }, 1, true });
        rules.teacherLimits.push_back({ "李明", 4, 3, true });
        rules.meetings.push_back({ "数学", "", {}, cells({ { 5, 3 }, { 6, 3 }, { 7, 3 } }), true });
        CellMask lastPeriod = 0;
        for (int day = 1; day <= 5; ++day)
            lastPeriod |= cells({ { 8, day } });
        // An empty class list covers all classes. The 数学 rule below names one class, so 初一(2)班 may
        // still have 数学 early on Friday.
        rules.subjectTimes.push_back({ "体育", {}, SubjectTimeKind::KeepOut, lastPeriod, true });
        rules.subjectTimes.push_back(
            { "数学", { "初一(1)班" }, SubjectTimeKind::KeepOut, cells({ { 1, 5 }, { 2, 5 } }), true });
    }

    // Placed as they stand, whoever else is busy: a group's teacher is in
    // both its classes at once.
    static void place(CCourseItem& item, std::initializer_list<Position> slots)
    {
        // Reports by throwing, because the constructor calls this and gtest's ASSERT macros cannot
        // be used there. The exception carries the item's own refusal words.
        std::string log;
        for (Position slot : slots)
            if (!item.PlaceLesson(slot.period, slot.day, log))
                throw std::runtime_error("fixture placement refused: " + log);
    }

    MoveCheck moveInClass(const char* className, Position from, Position to) const
    {
        return CheckClassMove(school, className, from, to);
    }

    // Leaves the venueUses entries enabled. With their venue switched off they are expected to
    // count for nothing, and hasRules() must still be false.
    void switchEverythingOff()
    {
        SchoolRules& rules = school.rules;
        for (auto& rule : rules.together)
            rule.enabled = false;
        for (auto& rule : rules.venues)
            rule.enabled = false;
        for (auto& rule : rules.doubles)
            rule.enabled = false;
        for (auto& rule : rules.teacherLimits)
            rule.enabled = false;
        for (auto& rule : rules.meetings)
            rule.enabled = false;
        for (auto& rule : rules.subjectTimes)
            rule.enabled = false;
    }
};

// Moves a lesson past every check, as a timetable made before its rules may have it.
void move(CCourseItem& item, Position from, Position to)
{
    // Cancels before placing, so the item gives up one lesson and takes the same one back. Only
    // this item moves, which is how a test can split a group.
    std::string log;
    item.CancelLesson(from.period, from.day, log);
    item.PlaceLesson(to.period, to.day, log);
}

// A class and a cell are enough to name the lesson to move. The refusal is compared word for word,
// and the name only labels a failure.
struct MoveCase {
    const char* name;
    const char* className;
    Position from;
    Position to;
    // Empty when the rules let the move through.
    const char* refusal;
};

// Several cases sit right at a limit. Moving 李明's (2,2) to (6,1) makes five lessons on Monday, one
// over four. Moving (5,1) to (4,1) joins periods 1 to 4 into a run of four, one over three. Moving
// (1,3) to (5,2) passes: Tuesday then has periods 2 to 5, four lessons, but lunch cuts the run at
// three. In the same way 语文 at (4,5) and (5,5) is no double, while (2,4) and (3,4) is one.
const MoveCase kMoves[] = {
    { "venue full", "初一(4)班", { 7, 2 }, { 6, 2 }, "操场本节已有 2 个班" },
    { "venue with room", "初一(4)班", { 7, 2 }, { 5, 2 }, "" },
    { "group moves whole", "初一(1)班", { 6, 2 }, { 7, 3 }, "" },
    { "group where one class is busy", "初一(1)班", { 6, 2 }, { 2, 2 }, "初一(2)班此时已有李明的数学课" },
    { "group onto a lesson", "初一(1)班", { 6, 2 }, { 1, 1 },
        "体育（初一(1)班、初一(2)班合班）只能整体移到各班都空着的节次" },
    { "group member swapped away", "初一(1)班", { 1, 1 }, { 6, 2 },
        "体育（初一(1)班、初一(2)班合班）只能整体移动" },
    { "group into a full venue", "初一(2)班", { 6, 3 }, { 7, 4 }, "操场本节已有 2 个班" },
    { "double split", "初一(2)班", { 2, 4 }, { 3, 5 }, "初一(2)班语文每周要有 1 次连堂" },
    { "double across lunch", "初一(2)班", { 1, 4 }, { 4, 5 }, "初一(2)班语文每周要有 1 次连堂" },
    { "double moves along its morning", "初一(2)班", { 1, 4 }, { 3, 4 }, "" },
    { "subject group meets", "初一(1)班", { 1, 3 }, { 5, 3 }, "周三第5至7节是数学组教研活动" },
    { "subject kept out of a period", "初一(4)班", { 7, 4 }, { 8, 4 }, "体育不排在第8节" },
    { "subject kept out of a class's cells", "初一(1)班", { 1, 3 }, { 1, 5 }, "数学不排在周五第1至2节" },
    { "other class free of that keep-out", "初一(2)班", { 2, 2 }, { 1, 5 }, "" },
    { "most a day", "初一(2)班", { 2, 2 }, { 6, 1 }, "李明每天最多 4 节" },
    { "most in a row", "初一(1)班", { 5, 1 }, { 4, 1 }, "李明最多连上 3 节" },
    { "lunch ends the run", "初一(1)班", { 1, 3 }, { 5, 2 }, "" },
};

} // namespace

TEST(RuleKeeper, MovesKeepEveryKindOfRule)
{
    for (const MoveCase& c : kMoves) {
        // A new fixture per case keeps the cases independent of each other.
        RulesFixture f;
        // The written file serves as a fingerprint of the whole school: equal bytes afterwards
        // show that checking a move changes nothing.
        const std::string before = writeEdu(f.school, "学校", "2024").bytes;
        const MoveCheck check = f.moveInClass(c.className, c.from, c.to);
        EXPECT_EQ(check.refusal, c.refusal) << c.name;
        EXPECT_EQ(check.ok(), std::string(c.refusal).empty()) << c.name;
        EXPECT_EQ(writeEdu(f.school, "学校", "2024").bytes, before) << c.name;
    }
}

// Runs the same moves as above and expects them all to pass, which proves that each refusal in the
// table comes from a rule and not from a busy class or teacher. With the group off, for example,
// 初一(1)班 can take its 体育 to (2,2) alone, although 初一(2)班 is busy then.
TEST(RuleKeeper, RulesSwitchedOffRefuseNothing)
{
    for (const MoveCase& c : kMoves) {
        RulesFixture f;
        f.switchEverythingOff();
        EXPECT_FALSE(RuleKeeper(f.school).hasRules());
        EXPECT_TRUE(f.moveInClass(c.className, c.from, c.to).ok()) << c.name;
    }
}

// Starts the move from the teacher's timetable and the way back from the second class's, so the
// whole group must follow whichever view names the lesson.
TEST(RuleKeeper, AGroupMovesWholeInAllItsClasses)
{
    RulesFixture f;
    const std::string before = writeEdu(f.school, "学校", "2024").bytes;
    const MoveCheck check = CheckTeacherMove(f.school, f.teacher("王芳"), { 6, 2 }, { 7, 3 });
    ASSERT_TRUE(check.ok()) << check.refusal;
    EXPECT_EQ(
        DescribeMove(*check.move), "王芳的体育课（初一(1)班、初一(2)班）从星期二第六节移到星期三第七节");
    std::string log;
    ApplyMove(*check.move, log);
    EXPECT_EQ(log, "");
    // The check finds one move, but both items must have changed cells; the teacher's and the
    // class's busy marks are tested separately below.
    for (const CCourseItem* member : { &f.sport1, &f.sport2 }) {
        EXPECT_EQ(member->GetSlotState(7, 3), SLOT_PLACED);
        EXPECT_EQ(member->GetSlotState(6, 2), SLOT_FREE);
    }
    EXPECT_TRUE(f.teacher("王芳").IsBusy(7, 3));
    EXPECT_FALSE(f.teacher("王芳").IsBusy(6, 2));
    EXPECT_TRUE(f.grade("初一(2)班").IsBusy(7, 3));
    EXPECT_TRUE(BrokenRules(f.school).empty());

    // And back again: the file is as it was.
    const MoveCheck back = CheckClassMove(f.school, "初一(2)班", { 7, 3 }, { 6, 2 });
    ASSERT_TRUE(back.ok()) << back.refusal;
    ApplyMove(*back.move, log);
    EXPECT_EQ(writeEdu(f.school, "学校", "2024").bytes, before);
}

TEST(RuleKeeper, FittingCellsLeaveOutTheCellsARuleRefuses)
{
    RulesFixture f;
    // 赵六 and 初一(4)班 have lessons only at (7,2) and (7,4), so just the rules can keep the cells
    // tested below out of the list.
    const std::vector<Position> fitting = FittingCells(f.school, Timetable::Class, f.sport4, { 7, 2 });
    const auto fits
        = [&](Position slot) { return std::find(fitting.begin(), fitting.end(), slot) != fitting.end(); };
    EXPECT_TRUE(fits({ 5, 2 }));
    EXPECT_FALSE(fits({ 6, 2 })); // 操场 full
    EXPECT_FALSE(fits({ 8, 1 })); // 体育 kept out of period 8
}

TEST(RuleKeeper, PlacingALessonKeepsTheRules)
{
    RulesFixture f;
    const RuleKeeper keeper(f.school);
    // The empty middle value is the cell a lesson would leave. Here there is none, since this is
    // the unplaced third lesson being put into a slot. No value back means no rule objects.
    const auto placing = [&](Position slot) { return keeper.breach({ { &f.sport4, {}, slot } }); };
    EXPECT_EQ(placing({ 6, 2 }), "操场本节已有 2 个班");
    EXPECT_EQ(placing({ 8, 3 }), "体育不排在第8节");
    EXPECT_EQ(placing({ 1, 1 }), std::nullopt);
}

TEST(RuleKeeper, ARuleAlreadyBrokenMayBeMendedButNotBrokenFurther)
{
    RulesFixture f;
    // Monday's four lessons break a limit of three a day.
    f.school.rules.teacherLimits[0].maxPerDay = 3;
    // Tuesday would go from three lessons to four, a new breach, so the move is refused even
    // though Monday is already over the limit.
    EXPECT_EQ(f.moveInClass("初一(1)班", { 1, 3 }, { 5, 2 }).refusal, "李明每天最多 3 节");
    // Monday drops from four lessons to three, which mends the breach. The next move stays within
    // Monday and leaves it at four, no worse than before, so it passes too. Each call only checks,
    // so all three start from the same timetable.
    EXPECT_TRUE(f.moveInClass("初一(1)班", { 5, 1 }, { 6, 4 }).ok());
    EXPECT_TRUE(f.moveInClass("初一(1)班", { 5, 1 }, { 6, 1 }).ok());
}

TEST(RuleKeeper, AWholeTimetableNamesEachRuleItBreaks)
{
    // The rule is given by its kind and its index in that kind's list, so reordering the fixture's
    // rules would change the expected values.
    struct Case {
        const char* name;
        void (*breakIt)(RulesFixture&);
        RuleRef rule;
    };
    const Case cases[] = {
        { "venue",
            [](RulesFixture& f) {
                // Makes a third user of 操场 at (6,2), beside the group and 初一(3)班.
                move(f.sport4, { 7, 2 }, { 6, 2 });
            },
            { RuleKind::Venue, 0 } },
        { "group",
            [](RulesFixture& f) {
                // Moves one class of the group and leaves the other at (6,3).
                move(f.sport1, { 6, 3 }, { 7, 3 });
            },
            { RuleKind::Together, 0 } },
        { "double",
            [](RulesFixture& f) {
                // Leaves 语文 at (1,4), (3,5) and (5,5), with no two periods next to each other.
                move(f.chinese2, { 2, 4 }, { 3, 5 });
            },
            { RuleKind::Doubles, 0 } },
        { "limit",
            [](RulesFixture& f) {
                // Keeps Monday at four lessons, within the daily limit, but puts them in a row, so
                // only the run limit breaks.
                move(f.maths1, { 5, 1 }, { 4, 1 });
            },
            { RuleKind::TeacherLimit, 0 } },
        { "meeting",
            [](RulesFixture& f) {
                move(f.maths1, { 1, 3 }, { 6, 3 });
            },
            { RuleKind::Meeting, 0 } },
        { "keep-out",
            [](RulesFixture& f) {
                move(f.sport3, { 7, 4 }, { 8, 4 });
            },
            { RuleKind::SubjectTime, 0 } },
    };
    // A clean start matters: whatever the loop finds must then come from breakIt alone.
    EXPECT_TRUE(BrokenRules(RulesFixture().school).empty());
    for (const Case& c : cases) {
        RulesFixture f;
        c.breakIt(f);
        const std::vector<BrokenRule> broken = BrokenRules(f.school);
        // Exactly one breach is required, so a case that also upset a second rule would fail. It
        // is an ASSERT because the next lines read the first entry.
        ASSERT_EQ(broken.size(), 1U) << c.name;
        EXPECT_EQ(broken[0].rule, c.rule) << c.name;
        EXPECT_EQ(broken[0].words, DescribeRule(f.school.rules, c.rule)) << c.name;
    }
}

TEST(RuleKeeper, TheSlotTreeAssignsOnlyWhereTheRulesAllow)
{
    RulesFixture f;
    const RuleKeeper keeper(f.school);
    CCourseItem* const selected[] = { &f.sport4 };
    std::string log;
    // A refusal must leave the cell free and log the rule's words after the ordinary ban message.
    EXPECT_FALSE(ApplyMarkToSelection(selected, kAssignMarkCode, 6, 2, 7, log, &keeper).leafState);
    EXPECT_EQ(log, " 赵六老师初一(4)班班的体育课禁止安排在周2第6节，操场本节已有 2 个班\r\n");
    EXPECT_EQ(f.sport4.GetSlotState(6, 2), SLOT_FREE);

    // Emptied so that the next check sees only what the second call writes.
    log.clear();
    EXPECT_EQ(ApplyMarkToSelection(selected, kAssignMarkCode, 5, 2, 7, log, &keeper).leafState, SLOT_PLACED);
    EXPECT_EQ(log, "");
    // The returned leaf state is SLOT_PLACED, but the item itself holds SLOT_ASSIGNED, so the two
    // values are not interchangeable.
    EXPECT_EQ(f.sport4.GetSlotState(5, 2), SLOT_ASSIGNED);
}
