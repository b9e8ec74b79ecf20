#include "model/document.h"
#include "model/edu_io.h"
#include "support/school_generator.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace zorvex;
namespace fs = std::filesystem;

namespace {

class DocumentTest : public ::testing::Test, protected zorvex::testing::ScratchFolder { };

} // namespace

TEST_F(DocumentTest, NewKeepsTheCalendarAndSchoolStrings)
{
    CzorvexDoc doc;
    doc.school = zorvex::testing::generateSchool({ .classes = 2, .periodsPerDay = 8, .daysPerWeek = 6 });
    doc.schoolName = "澄川市XXXX小学";
    doc.setModified();
    doc.OnNewDocument();
    EXPECT_TRUE(doc.school.teacherList.empty());
    EXPECT_TRUE(doc.school.classList.empty());
    EXPECT_TRUE(doc.school.subjectList.empty());
    EXPECT_EQ(doc.school.calendar.periodsPerDay, 8);
    EXPECT_EQ(doc.school.calendar.daysPerWeek, 6);
    EXPECT_EQ(doc.schoolName, "澄川市XXXX小学");
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.title(), "朗序排课王");
}

TEST_F(DocumentTest, SavedSchoolOpensWithPathTitleAndLinks)
{
    CzorvexDoc doc;
    doc.school = zorvex::testing::generateSchool({ .classes = 3 });
    doc.schoolName = "一中";
    doc.schoolYear = "2026";
    const std::string file = path("school.edu");
    ASSERT_TRUE(doc.SaveFile(file).ok());
    EXPECT_EQ(doc.title(), "school.edu");

    CzorvexDoc opened;
    opened.setModified();
    ASSERT_TRUE(opened.OpenFile(file).ok());
    EXPECT_FALSE(opened.isModified());
    EXPECT_EQ(opened.path(), file);
    EXPECT_EQ(opened.GetSchoolHeading(), "一中2026");
    EXPECT_EQ(opened.school.teacherList.size(), doc.school.teacherList.size());
    for (const auto& teacher : opened.school.teacherList)
        for (const auto& item : teacher->courseItems)
            ASSERT_EQ(item->schoolClass, opened.school.FindClassByName(item->className));
}

TEST_F(DocumentTest, AFailedOpenChangesNothing)
{
    CzorvexDoc doc;
    doc.school = zorvex::testing::generateSchool({ .classes = 2, .periodsPerDay = 8 });
    doc.schoolName = "一中";
    doc.setModified();
    // A file whose calendar and strings read fine but whose tail is cut off.
    School other;
    other.calendar = Calendar { 9, 7, 4 };
    std::string bytes = writeEdu(other, "别的学校", "2030").bytes;
    bytes.pop_back();
    const std::string damaged = put("damaged.edu", bytes);

    const DocFileResult result = doc.OpenFile(damaged);
    EXPECT_EQ(result.status, DocFileStatus::FormatError);
    EXPECT_EQ(result.message, "“" + damaged + "”\n不能识别此文件格式！");
    EXPECT_EQ(doc.school.teacherList.size(), 5u);
    EXPECT_EQ(doc.school.calendar.periodsPerDay, 8);
    EXPECT_EQ(doc.schoolName, "一中");
    EXPECT_TRUE(doc.isModified());

    const DocFileResult missing = doc.OpenFile(path("missing.edu"));
    EXPECT_EQ(missing.status, DocFileStatus::CannotOpen);
    EXPECT_NE(missing.message.find("missing.edu"), std::string::npos);
}

TEST_F(DocumentTest, AZeroLengthFileGivesAnEmptySchoolKeepingCalendarAndStrings)
{
    CzorvexDoc doc;
    doc.school = zorvex::testing::generateSchool({ .classes = 2, .periodsPerDay = 8 });
    doc.schoolName = "一中";
    doc.setModified();
    ASSERT_TRUE(doc.OpenFile(put("empty.edu", "")).ok());
    EXPECT_TRUE(doc.school.teacherList.empty());
    EXPECT_EQ(doc.school.calendar.periodsPerDay, 8);
    EXPECT_EQ(doc.schoolName, "一中");
    EXPECT_FALSE(doc.isModified());
}

TEST_F(DocumentTest, ASnapshotRestoresTheSchoolExactlyAndADamagedOneChangesNothing)
{
    CzorvexDoc doc;
    doc.school = zorvex::testing::generateSchool({ .classes = 4, .periodsPerDay = 8, .morningPeriods = 5 });
    doc.schoolName = "一中";
    doc.schoolYear = "2026";
    const std::optional<std::string> before = doc.Snapshot();
    ASSERT_TRUE(before);

    doc.school = zorvex::testing::generateSchool({ .classes = 2, .seed = 9 });
    doc.schoolName = "二中";
    doc.school.failureLog = "未排完\r\n";
    doc.setModified();
    ASSERT_TRUE(doc.Restore(*before));
    EXPECT_EQ(doc.Snapshot(), before);
    EXPECT_EQ(doc.school.calendar.morningPeriods, 5);
    // The log and the document's own state are not part of the school.
    EXPECT_EQ(doc.school.failureLog, "未排完\r\n");
    EXPECT_TRUE(doc.isModified());
    for (const auto& teacher : doc.school.teacherList)
        for (const auto& item : teacher->courseItems)
            ASSERT_EQ(item->schoolClass, doc.school.FindClassByName(item->className));

    std::string damaged = *before;
    damaged.pop_back();
    EXPECT_FALSE(doc.Restore(damaged));
    EXPECT_EQ(doc.Snapshot(), before);
}
