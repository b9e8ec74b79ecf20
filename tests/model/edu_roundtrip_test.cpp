/*
 * Saves schools and reads them back, checking that what belongs in the file survives and what does
 * not stays out. Generated schools are filled with lessons, slot marks and cell texts, written to
 * bytes in memory, read, compared field by field and written again. Two shorter tests cover the
 * limits: a flag that lives only in memory, and text that makes the writer refuse.
 */
#include "model/cell_texts.h"
#include "model/edu_io.h"
#include "support/school_generator.h"

#include <gtest/gtest.h>

using namespace zorvex;

namespace {

// Places some lessons and marks so that every field of the file carries data.
void fillTimetable(School& school)
{
    // Runs on across all items and teachers, so the every-third-cell pattern starts at a different
    // point for each item and the lessons spread out.
    int step = 0;
    std::string log;
    for (auto& teacher : school.teacherList) {
        for (auto& item : teacher->courseItems) {
            // Stops as soon as the item has no lessons left to place. A refused placement is
            // simply passed over, so some lessons may stay unplaced, which the file must also
            // carry.
            for (int p = 1; p <= school.calendar.periodsPerDay && item->unplaced > 0; ++p)
                for (int d = 1; d <= school.calendar.daysPerWeek && item->unplaced > 0; ++d)
                    if ((++step % 3) == 0)
                        item->TryPlaceLesson(p, d, log);
            // Marks the last cell of the stored 9 by 7 grid, so a slot table that is cut short or
            // shifted shows in the comparison. The parity of step gives both kinds of mark a
            // chance to occur.
            item->SetSlotState(9, 7, (step % 2) ? SLOT_FORBIDDEN : SLOT_PRIORITY);
        }
    }
    // Texts that agree with no lesson, as a file brings them: written back as read.
    for (auto& grade : school.classList)
        grade->cellText(1, 1) = grade->name + "◇语文";
    settleCellTexts(school);
}

} // namespace

TEST(EduRoundTrip, ASavedSchoolReadsBackAndWritesTheSameBytes)
{
    // The class count doubles as the seed, so each size gets its own timetable and a failure can
    // be repeated.
    for (int classes : { 1, 8, 60 }) {
        SCOPED_TRACE(classes);
        School school
            = zorvex::testing::generateSchool({ .classes = classes, .seed = static_cast<uint32_t>(classes) });
        fillTimetable(school);
        const EduWriteResult first = writeEdu(school, "澄川市实验小学", "2026-2027学年度");
        ASSERT_TRUE(first.ok);
        EduReadResult read = readEdu(first.bytes);
        ASSERT_EQ(read.status, EduReadStatus::Ok) << read.detail;
        const School& back = read.content.school;
        // These sizes must match before the loop below, which indexes both schools with the
        // original's positions.
        ASSERT_EQ(back.teacherList.size(), school.teacherList.size());
        ASSERT_EQ(back.classList.size(), school.classList.size());
        EXPECT_EQ(back.subjectList, school.subjectList);
        EXPECT_EQ(back.calendar, school.calendar);
        EXPECT_EQ(read.content.schoolName, "澄川市实验小学");
        for (size_t t = 0; t < school.teacherList.size(); ++t) {
            const auto& original = *school.teacherList[t];
            const auto& copy = *back.teacherList[t];
            EXPECT_EQ(copy.name, original.name);
            EXPECT_EQ(copy.busy, original.busy);
            ASSERT_EQ(copy.courseItems.size(), original.courseItems.size());
            for (size_t i = 0; i < original.courseItems.size(); ++i) {
                EXPECT_EQ(copy.courseItems[i]->positions, original.courseItems[i]->positions);
                EXPECT_EQ(copy.courseItems[i]->slots, original.courseItems[i]->slots);
                // The link has to lead to the teacher in the new school; a pointer to the original
                // would dangle once that school is gone.
                EXPECT_EQ(copy.courseItems[i]->teacher, &copy) << "links are rebuilt";
                EXPECT_EQ(copy.courseItems[i]->schoolClass->name, original.courseItems[i]->className);
            }
        }
        EXPECT_EQ(back.classList.back()->cellText(1, 1), school.classList.back()->cellText(1, 1));
        // The byte comparison also covers stored fields that are not compared one by one above.
        EXPECT_EQ(writeEdu(back, read.content.schoolName, read.content.schoolYear).bytes, first.bytes);
    }
}

TEST(EduRoundTrip, ForbidFlagsNeverReachTheFile)
{
    School school = zorvex::testing::generateSchool({ .classes = 2 });
    // Sets a flag that reading must bring back as 0, since a value kept in the file would make its
    // bytes depend on passing editing state.
    school.classList[0]->SetForbidFlag(1, 1, 1);
    EduReadResult read = readEdu(writeEdu(school, "", "").bytes);
    ASSERT_EQ(read.status, EduReadStatus::Ok);
    EXPECT_EQ(read.content.school.classList[0]->GetForbidFlag(1, 1), 0);
}

// Reading wide text replaces such a character with a question mark, but writing refuses the whole
// file, so a save cannot silently change a name. The message quotes the character so the user can
// find it.
TEST(EduRoundTrip, TextTheCodePageCannotHoldIsNotWritten)
{
    School school;
    school.subjectList.push_back("体育😀");
    const EduWriteResult result = writeEdu(school, "", "");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("😀"), std::string::npos);
}
