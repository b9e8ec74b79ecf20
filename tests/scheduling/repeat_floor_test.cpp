/*
 * Checks FewestClassRepeats, the lowest number of same-day repeats one class can get away with,
 * against small weeks whose answers can be worked out by hand. Each lesson carries a subject
 * number and a bit mask of the days it may take, and a separate array says how many lessons each
 * day has room for. One loop runs the whole table, and a failure prints the case's own words.
 */
#include "scheduling/repeat_floor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zorvex::FewestClassRepeats;
using zorvex::FloorLesson;

namespace {

// Day d is bit d, so bit 0 stays unused: days 1 and 2 give binary 110.
constexpr unsigned days(std::initializer_list<int> list)
{
    unsigned bits = 0;
    for (int day : list)
        bits |= 1u << day;
    return bits;
}

// Index 0 stays zero because days count from 1, and a day left off the list has no room.
std::array<int, zorvex::kMaxDays + 1> room(std::initializer_list<int> perDay)
{
    std::array<int, zorvex::kMaxDays + 1> rooms {};
    int day = 1;
    for (int periods : perDay)
        rooms[day++] = periods;
    return rooms;
}

} // namespace

TEST(RepeatFloor, FewestRepeatsOfAClassUnderItsDaysAndItsPeriods)
{
    struct Case {
        std::string what;
        std::vector<FloorLesson> lessons;
        std::array<int, zorvex::kMaxDays + 1> room;
        int repeats;
    };
    const unsigned twoDays = days({ 1, 2 });
    const std::vector<Case> cases = {
        { "nothing", {}, room({ 5, 5 }), 0 },
        { "three lessons on two days", { { 0, twoDays }, { 0, twoDays }, { 0, twoDays } }, room({ 5, 5 }),
            1 },
        { "two subjects spread over two days",
            { { 0, twoDays }, { 0, twoDays }, { 1, twoDays }, { 1, twoDays } }, room({ 2, 2 }), 0 },
        // Day 2 holds one lesson, so day 1 holds three of two subjects.
        { "a full day forces a repeat", { { 0, twoDays }, { 0, twoDays }, { 1, twoDays }, { 1, twoDays } },
            room({ 3, 1 }), 1 },
        { "each lesson on its own day", { { 0, days({ 1 }) }, { 0, days({ 2 }) }, { 0, days({ 3 }) } },
            room({ 1, 1, 1 }), 0 },
        { "marks tie a subject to one day",
            { { 0, days({ 3 }) }, { 0, days({ 3 }) }, { 1, days({ 1, 2, 3 }) } }, room({ 5, 5, 5 }), 1 },
        { "lessons no day can take are left out", { { 0, twoDays }, { 0, twoDays } }, room({ 0, 0 }), 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FewestClassRepeats(c.lessons, c.room), c.repeats) << c.what;
}
