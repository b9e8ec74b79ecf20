#pragma once

#include "model/school.h"

#include <map>
#include <string>

// The 连堂, 合班 and 场地 cells of each allocation's row when the program
// writes the teaching tasks out, so that reading the rows back
// (task_rules.h) makes the same rules.
//
// Only what the columns can say is written: rules switched on, and of the
// groups those that are a 合班 (one subject, each member in a class of its
// own, each found again from the others' rows by its class). A group of
// several teachers in one class, or of different subjects, stays in the
// timetable file and the school JSON, not in the sheet.
namespace zorvex::exchange {

struct RuleCells {
    std::string doubles;
    std::string together;
    std::string venue;
};

class TaskRuleColumns {
public:
    explicit TaskRuleColumns(const School& school);

    // nth: which of the teacher's allocations of that class and subject (from 0).
    RuleCells cellsOf(const std::string& teacher, const CCourseItem& item, int nth) const;

private:
    const School& school_;
    // The classes taught together with each allocation, and the group's venue.
    std::map<AllocationName, RuleCells> grouped_;

    bool writable(const TaughtTogether& group) const;
    std::string venueWords(const std::string& venue) const;
};

} // namespace zorvex::exchange
