#pragma once

#include "model/document.h"
#include "model/entry_rules.h"

#include <optional>
#include <string>
#include <vector>

// The rules of the school summary: what it offers, what it refuses, and what
// taking a new calendar does to the lessons already placed.
namespace zorvex {

inline constexpr int kFewestDaysOffered = 5;
inline constexpr int kMostDaysOffered = 7;
inline constexpr int kFewestPeriodsOffered = 6;
inline constexpr int kMostPeriodsOffered = 9;

// Shown while the document has no name or no year of its own.
inline constexpr const char* kDefaultSchoolName = "澄川市XXXX小学";
inline constexpr const char* kDefaultSchoolYear = "2008-2009学年度";

// Refuses a calendar the summary cannot show (fewer than 6 periods or 5 days,
// or more than the grid holds); the caption is left to the application title.
std::optional<EntryMessage> CheckOfferedCalendar(int periodsPerDay, int daysPerWeek);

// Refuses more morning periods than the day currently has.
std::optional<EntryMessage> CheckMorningPeriods(int morningPeriods, int currentPeriodsPerDay);

// "1节" .. "<periods>节", the choices of morning periods.
std::vector<std::string> MorningPeriodChoices(int periodsPerDay);

// Cancels every placed lesson that lies outside periodsPerDay x daysPerWeek,
// freeing the teachers' and classes' slots; condition marks out there stay.
// Answers how many lessons were cancelled.
int CancelLessonsOutside(School& school, int periodsPerDay, int daysPerWeek);

// What the summary hands back on OK.
struct SchoolSummaryValues {
    std::string schoolName;
    std::string schoolYear;
    Calendar calendar;
};

// Takes the values into the edited document; answers whether anything differed.
bool TakeSchoolSummary(CzorvexDoc::Edit& edit, const SchoolSummaryValues& values);

} // namespace zorvex
