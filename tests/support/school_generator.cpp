/*
 * Builds a school from the options: names are entered first, then each class gets random courses
 * until its weekly lessons are used up or the attempts run out. Courses refer to teachers, classes
 * and subjects by name, so the lists have to be filled before the allocation loop. One seeded
 * generator supplies the draws, while the names are computed from their index.
 */
#include "support/school_generator.h"

#include "model/entry_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>

namespace zorvex::testing {
namespace {

constexpr std::array<const char*, 12> kSubjects
    = { "语文", "数学", "英语", "物理", "化学", "生物", "历史", "地理", "政治", "音乐", "美术", "体育" };
constexpr std::array<const char*, 16> kSurnames
    = { "张", "王", "李", "赵", "刘", "陈", "杨", "黄", "周", "吴", "徐", "孙", "马", "朱", "胡", "郭" };
constexpr std::array<const char*, 16> kGiven
    = { "伟", "芳", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛", "明", "超" };
constexpr std::array<const char*, 6> kGrades = { "初一", "初二", "初三", "高一", "高二", "高三" };

std::string teacherName(int index)
{
    // Unique for any index: surname, given name, then a number once the pairs run out.
    std::string name = std::string(kSurnames[index % kSurnames.size()])
        + kGiven[(index / kSurnames.size()) % kGiven.size()];
    // There are 16 x 16 = 256 pairs, so index 256 repeats the pair of index 0 with 1 appended.
    const int round = index / static_cast<int>(kSurnames.size() * kGiven.size());
    if (round > 0)
        name += std::to_string(round);
    return name;
}

// Index 7 gives 初二(2)班: 7 % 6 = 1 picks the grade and 7 / 6 + 1 = 2 the number.
std::string className(int index)
{
    return std::string(kGrades[index % kGrades.size()]) + "(" + std::to_string(index / kGrades.size() + 1)
        + ")班";
}

} // namespace

School generateSchool(const GeneratorOptions& options)
{
    School school;
    school.calendar = Calendar { options.periodsPerDay, options.daysPerWeek, options.morningPeriods };
    // At least one teacher, since pick() divides by this count.
    const int teacherCount
        = std::max(1, static_cast<int>(std::lround(options.classes * options.teachersPerClass)));
    for (int t = 0; t < teacherCount; ++t)
        AddName(school, NameKind::Teacher, teacherName(t));
    for (int c = 0; c < options.classes; ++c)
        AddName(school, NameKind::Class, className(c));
    for (const char* subject : kSubjects)
        AddName(school, NameKind::Subject, subject);

    std::mt19937 random(options.seed);
    auto pick = [&random](int bound) { return static_cast<int>(random() % static_cast<uint32_t>(bound)); };
    const int capacity = school.calendar.weeklyCapacity();
    const int perClass = std::min(options.lessonsPerClass, capacity);
    for (int c = 0; c < options.classes; ++c) {
        const std::string grade = school.classList[c]->name;
        int left = perClass;
        // A refused allocation costs an attempt but no lessons, so the limit of 200 ends the loop
        // even when a class cannot be filled.
        for (int attempt = 0; left > 0 && attempt < 200; ++attempt) {
            const int lessons = std::min(left, 1 + pick(6));
            const std::string subject = kSubjects[pick(static_cast<int>(kSubjects.size()))];
            const std::string teacher = school.teacherList[pick(teacherCount)]->name;
            if (!AllocateCourse(school, teacher, grade, subject, lessons))
                left -= lessons;
        }
    }
    return school;
}

} // namespace zorvex::testing
