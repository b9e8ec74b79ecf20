#pragma once

#include "model/school.h"

#include <string>
#include <vector>

namespace zorvex {

// The lessons a teacher's or a class's week holds. Allocations of a group
// taught together (switched on) take the same cells, so the group counts once
// for each teacher and each class it involves, however many of its members
// are theirs: a 合班 of three classes is one lesson a period for its teacher.
class WeekLoads {
public:
    explicit WeekLoads(const School& school);

    // From now on counts item as having lessons a week: a change about to be made.
    void assume(const CCourseItem& item, int lessons);

    int teacher(const std::string& name) const;
    int schoolClass(const std::string& name) const;
    // Of those, the lessons not placed yet.
    int teacherUnplaced(const std::string& name) const;
    int classUnplaced(const std::string& name) const;

private:
    struct Entry {
        const CCourseItem* item;
        int lessons;
        // Entries taught together share one (the lowest index of them).
        size_t set;
    };
    template <typename Picks> int load(Picks picks, bool unplaced) const;

    std::vector<Entry> entries_;
};

} // namespace zorvex
