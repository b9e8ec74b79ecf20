#pragma once

#include "model/school.h"

#include <map>
#include <string>
#include <vector>

namespace zorvex::layout {

// What the school's switched-on 连堂 and 合班 rules make of the lessons as they
// are placed, for the pages to draw. The scheduler does not yet place a
// double or a group as one unit, so the pages show what the placed lessons
// are, never what the rules ask for:
// - a double is two consecutive periods of one half-day (the calendar's
//   morning is the boundary) both holding a lesson of an allocation with
//   doubles, at most its count of pairs a week, taken day by day from the
//   first period; an allocation of a group without a count of its own has the
//   group's largest, as members share their doubles;
// - a lesson is taught together when another member of its group has a
//   lesson in the same cell.
// Only the lessons within the calendar count. The school is read, never kept.
class LessonMarks {
public:
    explicit LessonMarks(const School& school);

    // No switched-on rule names a course item: the pages are as without rules.
    bool empty() const { return doubleStarts_.empty() && groups_.empty(); }

    // Whether the item's lesson at (period, day) starts a double whose second
    // period is period + 1.
    bool startsDouble(const CCourseItem& item, int period, int day) const;

    // The group the item's lesson at (period, day) is taught in together
    // (a number to compare, from 0), or -1 when it is taught alone.
    int groupAt(const CCourseItem& item, int period, int day) const;

    // The classes of the lessons taught together with the item's lesson at
    // (period, day), the item's own class first and each name once; empty
    // when it is taught alone.
    std::vector<std::string> classesTogether(const CCourseItem& item, int period, int day) const;

private:
    struct Group {
        std::vector<const CCourseItem*> members;
    };
    // The cell bits of the lessons each member has within the calendar.
    CellMask placed(const CCourseItem& item) const;
    int groupOf(const CCourseItem& item) const;

    int periods_ = 0;
    int days_ = 0;
    int morning_ = 0;
    std::map<const CCourseItem*, CellMask> placed_;
    std::map<const CCourseItem*, CellMask> doubleStarts_;
    std::map<const CCourseItem*, int> groupOf_;
    std::vector<Group> groups_;
};

// How the pages write a lesson taught together. A teacher's or a class's
// cell keeps its text and adds a line with the other classes, "体育◇王芳"
// over "合 初一(2)班、初二(1)班": on one line a cell's text would be squeezed
// past reading. The master's small cell adds only the mark, "体育" over
// "(合)".
std::string togetherText(const std::string& text, const std::vector<std::string>& otherClasses);
std::string masterTogetherText(const std::string& text);

} // namespace zorvex::layout
