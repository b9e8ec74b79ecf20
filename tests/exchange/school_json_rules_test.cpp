// The school's rules in the school JSON: the benchmark schools with rules
// import as written there, save, reopen and dump with every rule; refused
// rules are named by their place.
#include "exchange/school_json_dump.h"
#include "exchange/school_json_import.h"
#include "model/edu_io.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;
using namespace zorvex;
using nlohmann::json;

namespace {

// The benchmark schools with rules; another folder of the same format can be
// named through ZORVEX_RULES_SCHOOLS.
fs::path rulesSchools()
{
    if (const char* folder = std::getenv("ZORVEX_RULES_SCHOOLS"))
        return folder;
    return fs::path(ZORVEX_SOURCE_DIR) / "bench" / "schools" / "rules";
}

std::vector<fs::path> schoolFiles()
{
    std::vector<fs::path> files;
    if (fs::is_directory(rulesSchools()))
        for (const auto& entry : fs::directory_iterator(rulesSchools()))
            if (entry.path().extension() == ".json")
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string textOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// The entries of a key that a refusal names, "together[3]（…）：…" for together[3].
size_t refusedIn(const std::string& refusals, const std::string& key)
{
    size_t count = 0;
    for (size_t at = refusals.find("：" + key + "["); at != std::string::npos;
         at = refusals.find("：" + key + "[", at + 1))
        ++count;
    return count;
}

size_t sizeOf(const json& school, const char* key)
{
    return school.contains(key) ? school[key].size() : 0;
}

size_t withDoubles(const json& allocations)
{
    return static_cast<size_t>(std::count_if(allocations.begin(), allocations.end(),
        [](const json& allocation) { return allocation.value("doubles", 0) > 0; }));
}

} // namespace

class RulesSchools : public ::testing::TestWithParam<fs::path> { };

// Allocations the allocation screen refuses (more than 20 lessons, a week
// over-full) are skipped as ever, and take with them the rules that name
// them; every other rule comes back from the .edu file as it went in.
TEST_P(RulesSchools, ImportSaveReopenAndDumpWithEveryRule)
{
    const fs::path& file = GetParam();
    const json source = json::parse(textOf(file));
    CzorvexDoc doc;
    std::ostringstream refusals;
    exchange::importSchoolJson(
        textOf(file), file.filename().string(), doc, refusals, exchange::ApplyMode::KeepAccepted);
    const std::string refused = refusals.str();
    // Only what the screens refuse: allocations, and the groups and marks naming one of them.
    EXPECT_EQ(refusedIn(refused, "venues") + refusedIn(refused, "teacherLimits"), 0u) << refused;

    const json dumped = json::parse(exchange::schoolJsonText(doc));
    EXPECT_EQ(sizeOf(dumped, "venues"), sizeOf(source, "venues"));
    EXPECT_EQ(sizeOf(dumped, "teacherLimits"), sizeOf(source, "teacherLimits"));
    EXPECT_EQ(sizeOf(dumped, "together"), sizeOf(source, "together") - refusedIn(refused, "together"))
        << refused;
    // An allocation refused for itself takes its doubles along; none is refused for them.
    size_t refusedWithDoubles = 0;
    for (size_t i = 0; i < source["allocations"].size(); ++i)
        if (source["allocations"][i].value("doubles", 0) > 0
            && refused.find("：allocations[" + std::to_string(i) + "]") != std::string::npos)
            ++refusedWithDoubles;
    EXPECT_EQ(withDoubles(dumped["allocations"]), withDoubles(source["allocations"]) - refusedWithDoubles);
    if (!source.contains("together") || source["together"].empty()) {
        EXPECT_FALSE(dumped.contains("together"));
    }

    zorvex::testing::ScratchFolder scratch;
    const std::string path = scratch.path("school.edu");
    ASSERT_TRUE(doc.saveFile(path).ok());
    CzorvexDoc reopened;
    ASSERT_TRUE(reopened.openFile(path).ok());
    EXPECT_EQ(reopened.unreadRules(), EduRulesStatus::None);
    EXPECT_EQ(exchange::schoolJsonText(reopened), exchange::schoolJsonText(doc));

    // And the dump imports to the very same file.
    CzorvexDoc again;
    std::ostringstream none;
    EXPECT_EQ(exchange::importSchoolJson(
                  exchange::schoolJsonText(reopened), "dump", again, none, exchange::ApplyMode::AllOrNothing),
        exchange::ImportStatus::Imported)
        << none.str();
    EXPECT_EQ(again.snapshot(), reopened.snapshot());
}

INSTANTIATE_TEST_SUITE_P(Bench, RulesSchools, ::testing::ValuesIn(schoolFiles()), [](const auto& info) {
    std::string name = info.param.stem().string();
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

TEST(SchoolJsonRules, RefusedRulesAreNamedByTheirPlace)
{
    const std::string text = R"({
      "periodsPerDay": 6, "daysPerWeek": 5, "morningPeriods": 4,
      "teachers": ["张三", "李四"], "classes": ["一班", "二班"], "subjects": ["语文", "体育"],
      "allocations": [
        {"teacher": "张三", "class": "一班", "subject": "语文", "lessons": 4, "doubles": 3},
        {"teacher": "李四", "class": "一班", "subject": "体育", "lessons": 2, "venue": "礼堂"},
        {"teacher": "李四", "class": "二班", "subject": "体育", "lessons": 2, "doubles": "一"},
        {"teacher": "李四", "class": "二班", "subject": "语文", "lessons": 3, "doubles": 1, "doublesOff": true}
      ],
      "venues": [{"name": "操场", "capacity": 0}, {"name": "操场", "capacity": 2}],
      "together": [{"members": [{"teacher": "李四", "class": "一班", "subject": "体育"},
                                {"teacher": "李四", "class": "三班", "subject": "体育"}]},
                   {"members": [{"teacher": "李四", "class": "一班", "subject": "体育"},
                                {"teacher": "李四", "class": "二班", "subject": "语文"}]}],
      "teacherLimits": [{"teacher": "王五", "maxPerDay": 4}, {"teacher": "张三", "maxPerDay": 12},
                        {"teacher": "张三"}, {"teacher": "李四", "maxInARow": 2, "off": true}],
      "meetings": [{"subject": "数学", "cells": [[5, 3]]}, {"subject": "语文", "cells": [[8, 3]]},
                   {"group": "体育组", "teachers": ["李四"], "cells": [[6, 5]]}],
      "subjectTimes": [{"subject": "语文", "classes": ["三班"], "morning": true},
                       {"subject": "体育", "morning": true, "keptOut": [[1, 1]]},
                       {"subject": "体育", "classes": ["二班"], "keptOut": [[6, 1], [6, 2]]}],
      "classHoles": "off"
    })";
    CzorvexDoc doc;
    std::ostringstream refusals;
    EXPECT_EQ(
        exchange::importSchoolJson(text, "rules.json", doc, refusals, exchange::ApplyMode::KeepAccepted),
        exchange::ImportStatus::Refused);
    EXPECT_EQ(refusals.str(),
        "rules.json：allocations[2]（李四 二班 体育）：doubles 应为整数，venue "
        "应为文字，doublesOff、venueOff "
        "应为 true 或 false\n"
        "rules.json：classHoles：应为 true 或 false\n"
        "rules.json：venues[0]（操场）：场地容量应为 1 到 1000\n"
        "rules.json：allocations[0]（张三 一班 语文）：连堂次数应为 0 到 2（每周 4 节）\n"
        "rules.json：allocations[1]（李四 一班 体育）：没有名为“礼堂”的场地\n"
        "rules.json：together[0]（李四 一班 体育；李四 三班 体育）：没有这一课程分配：李四 三班 体育\n"
        "rules.json：together[1]（李四 一班 体育；李四 二班 语文）：同时上课的课程分配每周节数应相同\n"
        "rules.json：teacherLimits[0]（王五）：没有名为“王五”的教师\n"
        "rules.json：teacherLimits[1]（张三）：每天最多节数和最多连上节数应为 1 到 9\n"
        "rules.json：teacherLimits[2]（张三）：每天最多节数和最多连上节数应为 1 到 9\n"
        "rules.json：meetings[0]（数学）：没有名为“数学”的科目\n"
        "rules.json：meetings[1]（语文）：节次不在作息时间之内\n"
        "rules.json：subjectTimes[0]（语文）：没有名为“三班”的班级\n"
        "rules.json：subjectTimes[1]"
        "（体育）：科目时段应为尽量排在上午（morning），或不排的节次（keptOut）之一\n");

    // The rest went in, switches and all, and a dump says so.
    const json dumped = json::parse(exchange::schoolJsonText(doc));
    EXPECT_EQ(dumped["venues"], json::parse(R"([{"name":"操场","capacity":2}])"));
    EXPECT_EQ(dumped["allocations"][2]["doubles"], 1);
    EXPECT_EQ(dumped["allocations"][2]["doublesOff"], true);
    EXPECT_EQ(dumped["teacherLimits"], json::parse(R"([{"teacher":"李四","maxInARow":2,"off":true}])"));
    EXPECT_EQ(dumped["meetings"], json::parse(R"([{"group":"体育组","teachers":["李四"],"cells":[[6,5]]}])"));
    EXPECT_EQ(dumped["subjectTimes"],
        json::parse(R"([{"subject":"体育","classes":["二班"],"keptOut":[[6,1],[6,2]]}])"));
    EXPECT_FALSE(dumped.contains("classHoles"));
}

// A teacher's 合班 of three classes is one lesson a period for her: the
// import counts it once, as the allocation screen does, though the group is
// made only after its members. Switched off, it counts three times.
TEST(SchoolJsonRules, AGroupCountsOnceTowardTheWeekItIsImportedWith)
{
    for (const bool off : { false, true }) {
        const std::string text = std::string(R"({
          "periodsPerDay": 2, "daysPerWeek": 5, "morningPeriods": 1,
          "teachers": ["王芳"], "classes": ["一班", "二班", "三班"], "subjects": ["体育"],
          "allocations": [{"teacher": "王芳", "class": "一班", "subject": "体育", "lessons": 4},
                          {"teacher": "王芳", "class": "二班", "subject": "体育", "lessons": 4},
                          {"teacher": "王芳", "class": "三班", "subject": "体育", "lessons": 4}],
          "together": [{"members": [{"teacher": "王芳", "class": "一班", "subject": "体育"},
                                    {"teacher": "王芳", "class": "二班", "subject": "体育"},
                                    {"teacher": "王芳", "class": "三班", "subject": "体育"}], "off": )")
            + (off ? "true" : "false") + "}]}";
        CzorvexDoc doc;
        std::ostringstream refusals;
        const auto status
            = exchange::importSchoolJson(text, "合班.json", doc, refusals, exchange::ApplyMode::KeepAccepted);
        if (off) {
            EXPECT_EQ(status, exchange::ImportStatus::Refused);
            EXPECT_NE(refusals.str().find("王芳老师每周安排课程不能大于10节"), std::string::npos)
                << refusals.str();
        } else {
            EXPECT_EQ(status, exchange::ImportStatus::Imported) << refusals.str();
            EXPECT_EQ(doc.school().CourseItemCount(), 3);
            ASSERT_EQ(doc.school().rules.together.size(), 1u);
        }
    }
}
