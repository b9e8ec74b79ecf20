// The production scheduler against the literal one, on many generated schools
// with random marks and pre-placed lessons: the same files, the same orders.
#include "literal_scheduler.h"
#include "support/school_invariants.h"

#include "model/edu_io.h"
#include "scheduling/item_arrays.h"
#include "scheduling/scheduler.h"
#include "support/condition_generator.h"
#include "support/school_generator.h"

#include <gtest/gtest.h>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

struct Case {
    GeneratorOptions school;
    ConditionOptions conditions;
};

// Must give the same school each time for the same case, since the test builds its two copies by
// calling it twice.
School makeSchool(const Case& c)
{
    School school = generateSchool(c.school);
    addRandomConditions(school, c.conditions);
    return school;
}

// The two schools own separate items, so their orders can only be compared by what the items say,
// not by pointer.
std::vector<std::string> names(const std::vector<CCourseItem*>& items)
{
    std::vector<std::string> out;
    for (const CCourseItem* item : items)
        out.push_back(item->teacherName + "/" + item->className + "/" + item->subjectName);
    return out;
}

// Writes both schools with the same fixed name and year, so any difference in the bytes comes from
// the timetable data.
std::string bytes(const School& school)
{
    const EduWriteResult written = writeEdu(school, "学校", "2026");
    EXPECT_TRUE(written.ok) << written.message;
    return written.bytes;
}

std::vector<Case> cases()
{
    // Periods, days and morning periods. The last calendar has all seven periods in the morning
    // and so no afternoon.
    const std::vector<Calendar> calendars
        = { { 6, 5, 3 }, { 7, 5, 4 }, { 8, 6, 4 }, { 5, 5, 3 }, { 9, 7, 5 }, { 7, 6, 7 } };
    std::vector<Case> all;
    // The options come from the seed by remainders, so a failing seed can be rebuilt exactly. Seed
    // 1 takes the second calendar, 7 by 5, with 3 classes and 35 - 3 = 32 lessons per class.
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        Case c;
        const Calendar& calendar = calendars[seed % calendars.size()];
        c.school.seed = seed;
        c.school.classes = 2 + static_cast<int>(seed % 14);
        c.school.periodsPerDay = calendar.periodsPerDay;
        c.school.daysPerWeek = calendar.daysPerWeek;
        c.school.morningPeriods = calendar.morningPeriods;
        // From roomy weeks to full ones, where the repairs have work to do.
        c.school.lessonsPerClass = calendar.weeklyCapacity() - static_cast<int>(seed % 4) * 3;
        c.school.teachersPerClass = 1.5 + (seed % 5) * 0.5;
        c.conditions.seed = seed * 7919;
        // A third of the seeds run with all condition amounts at zero and another third with
        // raised ones; seeds with remainder 2 keep the defaults. Both replacements overwrite the
        // whole struct, including the seed set above.
        if (seed % 3 == 0)
            c.conditions = ConditionOptions { seed, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 };
        if (seed % 3 == 1)
            c.conditions = ConditionOptions { seed, 1.0, 2.0, 1.0, 0.5, 0.5, 0.5 };
        all.push_back(c);
    }
    return all;
}

} // namespace

TEST(SchedulerEquivalence, MatchesTheLiteralPassesOnGeneratedSchools)
{
    int repairedLessons = 0;
    int schoolsLeftShort = 0;
    for (const Case& c : cases()) {
        SCOPED_TRACE("seed " + std::to_string(c.school.seed));
        School reference = makeSchool(c);
        School fast = makeSchool(c);
        // Stops here if the twins differ at the start, as nothing compared later would mean
        // anything.
        ASSERT_EQ(bytes(reference), bytes(fast));
        // Taken before the run, so conditionFaults can compare the finished timetable with the
        // original cells.
        const auto before = snapshotCells(fast);

        ItemArrays referenceArrays = LiteralBuildItemArrays(reference);
        ItemArrays fastArrays = BuildItemArrays(fast);
        ASSERT_EQ(names(referenceArrays.rowItems), names(fastArrays.rowItems));

        // The literal run is split into its steps so that the unplaced lessons can be counted just
        // before the repairs. Together the steps must match one Run() of the production scheduler.
        LiteralScheduler literal(reference, referenceArrays.runOrder);
        literal.ArrangeMarkedSlots();
        literal.PlaceAllSlots();
        const int shortBeforeRepairs = reference.UnplacedLessons();
        literal.RunRepairs();
        repairedLessons += shortBeforeRepairs - reference.UnplacedLessons();
        schoolsLeftShort += reference.UnplacedLessons() > 0 ? 1 : 0;

        Scheduler scheduler(fast, fastArrays.runOrder);
        ASSERT_TRUE(scheduler.Run());
        EXPECT_EQ(bytes(reference), bytes(fast));
        // The run order has to agree as well as the file, because the second run below starts from
        // the order this one leaves.
        EXPECT_EQ(names(referenceArrays.runOrder), names(fastArrays.runOrder));
        const std::string fastLog = scheduler.takeFailureLog();
        EXPECT_EQ(literal.failureLog, fastLog);
        EXPECT_EQ(fastLog, "");
        EXPECT_EQ(bookkeepingFaults(fast), std::vector<std::string> {});
        EXPECT_EQ(conditionFaults(fast, before), std::vector<std::string> {});

        // A second press and the hidden repairs work on what is left, in the order the first run left.
        literal.Run();
        ASSERT_TRUE(scheduler.Run());
        literal.RunRepairs();
        scheduler.RunRepairs();
        EXPECT_EQ(bytes(reference), bytes(fast));
        EXPECT_EQ(names(referenceArrays.runOrder), names(fastArrays.runOrder));
        EXPECT_EQ(bookkeepingFaults(fast), std::vector<std::string> {});
        EXPECT_EQ(conditionFaults(fast, before), std::vector<std::string> {});
    }
    // The comparison is only worth something if the repairs had work to do.
    EXPECT_GT(repairedLessons, 0);
    // Some schools must end with lessons unplaced, or the second run would never have anything
    // left to work on.
    EXPECT_GT(schoolsLeftShort, 0);
}

// Covers the starting order alone, on schools of 2 to 21 classes without added conditions, so a
// fault in the sorting shows up apart from any placement.
TEST(SchedulerEquivalence, ItemArraysFollowTheSelectionRule)
{
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        GeneratorOptions options;
        options.seed = seed;
        options.classes = 1 + static_cast<int>(seed);
        School reference = generateSchool(options);
        School fast = generateSchool(options);
        EXPECT_EQ(names(LiteralBuildItemArrays(reference).runOrder), names(BuildItemArrays(fast).runOrder));
    }
}
