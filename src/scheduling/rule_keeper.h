#pragma once

#include "model/rule_references.h"
#include "model/school.h"

#include <optional>
#include <string>
#include <vector>

namespace zorvex {

// One lesson of an item changing its cell: from empty when the lesson is newly
// placed, to empty when it is taken away.
struct LessonChange {
    const CCourseItem* item = nullptr;
    Position from;
    Position to;
};

// A rule the timetable breaks, named as the rules screen names it.
struct BrokenRule {
    RuleRef rule;
    std::string words;
};

// Keeps the school's enabled rules (model/school_rules.h) when lessons are
// placed or moved by hand. Built once for a school whose records stay put
// while it is used; it resolves the rules' names to records up front, so that a
// check looks only at the lessons the change touches, never at the whole week.
//
// A change is refused when it breaks a rule the timetable keeps, or breaks a
// broken one further: a timetable made before its rules were entered may
// break them already, and a move that mends it, or leaves it as it was, must
// still be possible. Wishes (a subject preferred in the morning) and the
// class-holes rule, which a move is warned of rather than refused for, are
// not kept here.
class RuleKeeper {
public:
    explicit RuleKeeper(const School& school);

    const School& school() const { return school_; }
    // Whether any enabled rule could refuse a change.
    bool hasRules() const { return hasRules_; }

    // The first rule the changes would break, in the school's words
    // ("操场本节已有 3 个班", "李明每天最多 4 节"); nothing when they keep them.
    // changes.front().to is the cell the user chose ("本节").
    std::optional<std::string> breach(const std::vector<LessonChange>& changes) const;

    // The other members of the enabled group taught together that item is in,
    // when every member has its lesson at slot: the lessons that move with it.
    std::vector<CCourseItem*> movesWith(const CCourseItem& item, Position slot) const;
    // "体育（初一(1)班、初一(2)班合班）", for the refusals that name a group.
    std::string groupName(const CCourseItem& item) const;

    struct Group {
        size_t rule = 0;
        std::vector<const CCourseItem*> members;
    };
    struct Doubles {
        size_t rule = 0;
        const CCourseItem* item = nullptr;
        int count = 0;
    };
    // What counts once toward a venue: one allocation, or a group.
    struct VenueUnit {
        std::vector<const CCourseItem*> items;
    };
    struct VenueRule {
        size_t rule = 0;
        std::string name;
        int capacity = 0;
        std::vector<VenueUnit> units;
    };
    struct Limit {
        size_t rule = 0;
        const CCObTeacher* teacher = nullptr;
        int maxPerDay = 0;
        int maxInARow = 0;
    };

private:
    friend std::vector<BrokenRule> BrokenRules(const School& school);

    const School& school_;
    bool hasRules_ = false;
    std::vector<Group> groups_;
    std::vector<Doubles> doubles_;
    std::vector<VenueRule> venues_;
    std::vector<Limit> limits_;
};

// Every enabled rule the school's timetable breaks, once each, in the order of
// the rules' lists.
std::vector<BrokenRule> BrokenRules(const School& school);

} // namespace zorvex
