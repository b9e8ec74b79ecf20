#pragma once

#include "model/school.h"

namespace zorvex {

// The figures by which a timetable is judged beyond "is everything placed":
// how often a class has the same subject twice or more on one day, against
// what the week makes unavoidable, and how many idle periods teachers sit
// between lessons. Only cells within the calendar count.
struct TimetableQuality {
    int lessons = 0;
    int placed = 0;
    // For each class, subject and day, the placed lessons beyond the first.
    int sameDayRepeats = 0;
    // For each class and subject, the placed lessons beyond one a day of the
    // week: no timetable of these lessons can have fewer repeats.
    int repeatFloor = 0;
    // Days of a class on which one subject has three lessons or more, each
    // class-day once: the repeats a timetable reader notices first.
    int crowdedClassDays = 0;
    // For each teacher and day, free periods between the first and the last lesson.
    int teacherGaps = 0;

    double placedShare() const { return lessons == 0 ? 1.0 : static_cast<double>(placed) / lessons; }
    bool operator==(const TimetableQuality&) const = default;
};

// Course items count with their class by name, so two teachers of one subject
// in one class count together, as the class's timetable shows them.
TimetableQuality MeasureTimetable(const School& school);

} // namespace zorvex
