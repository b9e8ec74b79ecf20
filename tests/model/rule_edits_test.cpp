// A rule added, edited, switched and deleted as the rules screen does it.
#include "model/rule_edits.h"

#include <gtest/gtest.h>

using namespace zorvex;

namespace {

const AllocationName kMath1 { "张三", "初一(1)班", "数学", 0 };
const AllocationName kMath2 { "张三", "初一(2)班", "数学", 0 };

// The second venue is named by the first use and by the group, the first venue by the second use.
// An edit of one venue can thus be checked for what it must change and what it must leave alone.
SchoolRules rulesWithAVenue()
{
    SchoolRules rules;
    rules.venues = { { "操场", 2, true }, { "实验室", 1, true } };
    rules.venueUses = { { kMath1, "实验室", true }, { kMath2, "操场", true } };
    rules.together = { { { kMath1, kMath2 }, "实验室", true } };
    return rules;
}

TEST(RuleEdits, AddingAppendsToItsKindAndSaysWhere)
{
    SchoolRules rules = rulesWithAVenue();
    const RuleRef added = AddRule(rules, TeacherLimit { "张三", 4, 0, true });
    // Positions count from 0 within one kind: the first teacher limit gets 0, and a third venue
    // gets 2.
    EXPECT_EQ(added, (RuleRef { RuleKind::TeacherLimit, 0 }));
    EXPECT_EQ(AddRule(rules, Venue { "体育馆", 1, true }), (RuleRef { RuleKind::Venue, 2 }));
    EXPECT_EQ(RuleCount(rules, RuleKind::Venue), 3u);
    EXPECT_EQ(std::get<TeacherLimit>(RuleAt(rules, added)).maxPerDay, 4);
}

TEST(RuleEdits, RenamingAVenueTakesItsUsesAndGroupsAlong)
{
    SchoolRules rules = rulesWithAVenue();
    // Uses and groups refer to a venue by its name, so a rename that left them alone would leave
    // them naming a venue that is gone.
    ReplaceRule(rules, { RuleKind::Venue, 1 }, Venue { "化学实验室", 2, true });
    EXPECT_EQ(rules.venues[1].name, "化学实验室");
    EXPECT_EQ(rules.venues[1].capacity, 2);
    EXPECT_EQ(rules.venueUses[0].venue, "化学实验室");
    EXPECT_EQ(rules.venueUses[1].venue, "操场");
    EXPECT_EQ(rules.together[0].venue, "化学实验室");
}

TEST(RuleEdits, ReplacingKeepsTheRulesPlaceAndRefusesAnotherKind)
{
    SchoolRules rules = rulesWithAVenue();
    ReplaceRule(rules, { RuleKind::VenueUse, 0 }, VenueUse { kMath1, "操场", false });
    EXPECT_EQ(rules.venueUses[0].venue, "操场");
    EXPECT_FALSE(rules.venueUses[0].enabled);
    // The position is valid here; it is the kind of the new rule that does not match the
    // reference.
    EXPECT_THROW(
        ReplaceRule(rules, { RuleKind::VenueUse, 0 }, Venue { "x", 1, true }), std::invalid_argument);
}

TEST(RuleEdits, DeletingAVenueDeletesItsUsesAndFreesItsGroups)
{
    SchoolRules rules = rulesWithAVenue();
    // A use means nothing without its venue and is erased, while a group still holds its lessons
    // together and only loses the venue name.
    DeleteRule(rules, { RuleKind::Venue, 1 });
    ASSERT_EQ(rules.venues.size(), 1u);
    EXPECT_EQ(rules.venues[0].name, "操场");
    ASSERT_EQ(rules.venueUses.size(), 1u);
    EXPECT_EQ(rules.venueUses[0].allocation, kMath2);
    ASSERT_EQ(rules.together.size(), 1u);
    EXPECT_EQ(rules.together[0].venue, "");
}

TEST(RuleEdits, DeletingAndSwitchingTouchOnlyThatRule)
{
    SchoolRules rules = rulesWithAVenue();
    SetRuleEnabled(rules, { RuleKind::VenueUse, 1 }, false);
    EXPECT_TRUE(RuleEnabled(rules, { RuleKind::VenueUse, 0 }));
    EXPECT_FALSE(RuleEnabled(rules, { RuleKind::VenueUse, 1 }));
    // Deleting shifts the later rules down: the use at position 1 is now at 0, so a RuleRef taken
    // earlier may name another rule.
    DeleteRule(rules, { RuleKind::VenueUse, 0 });
    ASSERT_EQ(rules.venueUses.size(), 1u);
    EXPECT_EQ(rules.venueUses[0].allocation, kMath2);
    EXPECT_EQ(rules.venues.size(), 2u);
    EXPECT_THROW(DeleteRule(rules, { RuleKind::VenueUse, 5 }), std::out_of_range);
}

} // namespace
