#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvex::layout {

// The grade a class's name says it belongs to, or empty when the name says
// none. The name is read from its end: a closing "班" is dropped, then the
// class's own number, which is what tells classes of one grade apart:
// digits (初一1班, 高二３班), a number in brackets (初一(1)班, 初一（２）班,
// 一年级(三)班), Chinese numerals straight after 年级 or 级 (三年级二班), or
// one Latin letter after something other than a letter (高一A班, 6B, 10 c).
// What stands before the number, less a separator ("-", "_", ".", "·", a
// space, an unclosed bracket), is the grade: 初一, 高二, 三年级, 2023级. A name without such a
// number (实验班, 一班, 高一) or with nothing before it (3班, (2)班) gives none.
std::string gradeOfClassName(std::string_view name);

// Classes of one grade, by their places in the class list.
struct ClassGroup {
    std::string grade; // empty for the classes whose names give no grade
    std::vector<int> classes;
    bool operator==(const ClassGroup&) const = default;
};

// The classes grade by grade: the grades in the order their first class comes
// in the list, each grade's classes in list order, then one group of the
// classes whose names give no grade. When no name gives a grade, all the
// classes are one group, the whole school; no classes, no group.
std::vector<ClassGroup> gradeGroups(const std::vector<std::string>& classNames);

} // namespace zorvex::layout
