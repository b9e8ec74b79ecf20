#include "view/layout/class_grades.h"

#include <gtest/gtest.h>

namespace zorvex::layout {
namespace {

struct NamedGrade {
    const char* name;
    const char* grade;
};

class GradeOfClassName : public ::testing::TestWithParam<NamedGrade> { };

TEST_P(GradeOfClassName, ReadsTheGradeBeforeTheClassNumber)
{
    EXPECT_EQ(gradeOfClassName(GetParam().name), GetParam().grade) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Names, GradeOfClassName,
    ::testing::Values(
        // The number in brackets, half- or full-width, with or without 班.
        NamedGrade { "初一(1)班", "初一" }, NamedGrade { "初一（12）班", "初一" },
        NamedGrade { "初二(３)", "初二" }, NamedGrade { "一年级(三)班", "一年级" },
        // Digits straight after the grade, half- or full-width.
        NamedGrade { "高二3班", "高二" }, NamedGrade { "高三12班", "高三" },
        NamedGrade { "初一１班", "初一" }, NamedGrade { "高2023级3班", "高2023级" },
        NamedGrade { "2024级1班", "2024级" }, NamedGrade { "七年级10", "七年级" },
        // Chinese numerals only after 级, where the grade's own cannot run into them.
        NamedGrade { "三年级二班", "三年级" }, NamedGrade { "初一二班", "" },
        // One letter after a grade that does not end in a letter.
        NamedGrade { "高一A班", "高一" }, NamedGrade { "6B", "6" }, NamedGrade { "10 c", "10" },
        NamedGrade { "IXA", "" }, NamedGrade { "Math", "" },
        // A separator between grade and number is no part of the grade.
        NamedGrade { "高一-3", "高一" }, NamedGrade { "初一(1", "初一" }, NamedGrade { "高一 (3)班", "高一" },
        NamedGrade { "A_2", "A" },
        // No number, or nothing before it: no grade.
        NamedGrade { "实验班", "" }, NamedGrade { "一班", "" }, NamedGrade { "高一", "" },
        NamedGrade { "3班", "" }, NamedGrade { "(2)班", "" }, NamedGrade { "初一()班", "" },
        NamedGrade { "", "" }, NamedGrade { "班", "" },
        // Bytes that are not UTF-8 end the reading, never the program.
        NamedGrade { "\xff\xfe"
                     "1班",
            "\xff\xfe" }));

TEST(GradeGroups, GradesInOrderOfTheirFirstClassThenTheUngraded)
{
    const std::vector<std::string> names
        = { "初二(1)班", "初一(1)班", "实验班", "初二(2)班", "初一(2)班", "一班", "初三1班" };
    const std::vector<ClassGroup> expected = {
        { "初二", { 0, 3 } },
        { "初一", { 1, 4 } },
        { "初三", { 6 } },
        { "", { 2, 5 } },
    };
    EXPECT_EQ(gradeGroups(names), expected);
}

TEST(GradeGroups, NamesWithoutGradesAreTheWholeSchoolAndNoClassesNoGroup)
{
    EXPECT_EQ(gradeGroups({ "一班", "二班", "三班" }), (std::vector<ClassGroup> { { "", { 0, 1, 2 } } }));
    EXPECT_TRUE(gradeGroups({}).empty());
}

} // namespace
} // namespace zorvex::layout
