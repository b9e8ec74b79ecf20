// The classes' cell texts: what each cell reads in either form, and the texts a
// saved file keeps as the lessons change after reading.
#include "model/cell_texts.h"
#include "model/edu_io.h"
#include "model/school.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zorvex;

namespace {

// 一班 has 张伟's 语文 at period 1 of day 1, 二班 王芳's 数学 at period 2 of day 3.
School twoClasses()
{
    School school;
    school.calendar = Calendar { 6, 5, 3 };
    for (const char* name : { "一班", "二班" })
        school.classList.push_back(std::make_unique<CCObGrade>(name));
    // Each call adds a teacher with one item of one lesson. The position is written directly,
    // without slots or busy flags, which is enough here because the texts follow the positions.
    auto teach = [&school](const char* teacher, const char* grade, const char* subject, Position at) {
        school.teacherList.push_back(std::make_unique<CCObTeacher>(teacher));
        school.teacherList.back()->AddCourseItem(grade, subject, 1);
        school.teacherList.back()->courseItems.back()->positions = { at };
    };
    teach("张伟", "一班", "语文", { 1, 1 });
    teach("王芳", "二班", "数学", { 2, 3 });
    // Links the items to their classes once both lists are complete. The classes are held by
    // unique_ptr, so they keep their addresses when the school is returned.
    school.RelinkCourseItems();
    return school;
}

// Returns a reference into the school, so assigning to it moves the lesson with no other
// bookkeeping. The tests use it to change what the texts are computed from.
Position& zhangsLesson(School& school)
{
    return school.teacherList[0]->courseItems[0]->positions[0];
}

// Takes period and day counted from 1. The result refers into texts, so when a temporary is passed
// it may be used only within the same statement.
const std::string& saved(const std::vector<CellTextGrid>& texts, size_t grade, int period, int day)
{
    return texts[grade][CCObGrade::cellTextIndex(period, day)];
}

// The school as the file reader leaves it when the file holds these texts.
void readWith(School& school, const std::vector<CellTextGrid>& texts)
{
    // Texts belong to classes by index, so there may be no more grids than classes.
    for (size_t i = 0; i < texts.size(); ++i)
        school.classList[i]->cellTexts = texts[i];
    // Settling comes after the texts are in place, since it ties them to the lessons as they stand
    // now. Later changes are judged against that state.
    settleCellTexts(school);
}

} // namespace

TEST(ClassCellTexts, EachFormFromThePlacedLessonsLaterItemsOverEarlierOnes)
{
    School school = twoClasses();
    school.teacherList[1]->AddCourseItem("二班", "英语", 3);
    // The first position shares its cell with 数学, the second lies in period 7 of a six-period day,
    // and { 0, 0 } is an unplaced lesson that must show nowhere.
    school.teacherList[1]->courseItems.back()->positions = { { 2, 3 }, { 7, 1 }, { 0, 0 } };
    school.RelinkCourseItems();
    const auto subjects = classCellTexts(school, CellTextForm::Subjects);
    const auto teachers = classCellTexts(school, CellTextForm::SubjectsAndTeachers);
    EXPECT_EQ(saved(subjects, 0, 1, 1), "语文");
    EXPECT_EQ(saved(teachers, 0, 1, 1), "语文◇张伟");
    EXPECT_EQ(saved(subjects, 1, 2, 3), "英语") << "the later item of the teacher";
    EXPECT_EQ(saved(teachers, 1, 2, 3), "英语◇王芳");
    EXPECT_EQ(saved(subjects, 1, 7, 1), "英语") << "beyond the calendar, still within the grid";
    EXPECT_EQ(saved(subjects, 0, 2, 3), "") << "another class's lesson";
}

TEST(ClassCellTexts, StartFromTheTextsReadEmptyingTheCalendarAndOneRowAndColumnBeyond)
{
    School school = twoClasses();
    // Filling the whole grid shows which cells are emptied. With 6 periods and 5 days these reach
    // period 7 and day 6, so (7,6) is cleared while (8,1) and (1,7) keep their x.
    for (std::string& text : school.classList[0]->cellTexts)
        text = "x";
    const auto texts = classCellTexts(school, CellTextForm::Subjects);
    EXPECT_EQ(saved(texts, 0, 1, 1), "语文");
    EXPECT_EQ(saved(texts, 0, 2, 2), "");
    EXPECT_EQ(saved(texts, 0, 7, 6), ""); // row 6, column 5
    EXPECT_EQ(saved(texts, 0, 8, 1), "x");
    EXPECT_EQ(saved(texts, 0, 1, 7), "x");
    EXPECT_EQ(school.classList[0]->cellText(1, 1), "x") << "the school itself is left as it is";
}

TEST(ClassCellTexts, TwoClassesOfOneNameBothShowItsLessons)
{
    School school = twoClasses();
    // Only the class is renamed, not the item that names it. Lessons are matched to classes by
    // name, so 张伟's lesson shows in both classes and 王芳's in neither.
    school.classList[1]->name = "一班";
    const auto texts = classCellTexts(school, CellTextForm::Subjects);
    for (size_t grade : { 0u, 1u }) {
        EXPECT_EQ(saved(texts, grade, 1, 1), "语文");
        EXPECT_EQ(saved(texts, grade, 2, 3), "") << "二班's item names a class no longer there";
    }
}

// The texts a file keeps, by the texts it was read with: kept as read while
// nothing they are computed from changed, then following the lessons in the
// form they were read in (the subject alone where that cannot be told).
TEST(CellTextsToSave, FollowTheLessonsInTheFormTheyWereReadIn)
{
    struct Case {
        const char* name;
        std::function<std::vector<CellTextGrid>(const School&)> read;
        const char* afterTheMove; // 一班's text at period 2 of day 2 once 张伟's lesson moved there
    };
    const auto inForm = [](CellTextForm form) {
        // The form is captured by value because the returned function runs after the outer one has
        // finished.
        return [form](const School& school) { return classCellTexts(school, form); };
    };
    const auto stale = [](const School& school) {
        auto texts = classCellTexts(school, CellTextForm::Subjects);
        // A text in a cell without a lesson, so the grid equals neither of the two computed forms.
        texts[0][CCObGrade::cellTextIndex(4, 4)] = "体育";
        return texts;
    };
    const auto empty
        = [](const School& school) { return std::vector<CellTextGrid>(school.classList.size()); };
    for (const Case& c : { Case { "subjects", inForm(CellTextForm::Subjects), "语文" },
             Case { "subjects and teachers", inForm(CellTextForm::SubjectsAndTeachers), "语文◇张伟" },
             Case { "agreeing with neither", stale, "语文" },
             Case { "empty while lessons are placed", empty, "语文" } }) {
        SCOPED_TRACE(c.name);
        School school = twoClasses();
        const std::vector<CellTextGrid> texts = c.read(school);
        readWith(school, texts);
        // Texts are saved unchanged even when they disagree with the lessons, as long as nothing
        // has changed since they were read.
        EXPECT_EQ(cellTextsToSave(school), texts) << "saved as read";

        // One moved lesson is enough to have the texts computed anew: the old cell empties, and
        // the stray text at (4,4) goes as well.
        zhangsLesson(school) = { 2, 2 };
        const auto moved = cellTextsToSave(school);
        EXPECT_EQ(saved(moved, 0, 2, 2), c.afterTheMove);
        EXPECT_EQ(saved(moved, 0, 1, 1), "");
        EXPECT_EQ(saved(moved, 0, 4, 4), "");

        // Moving the lesson back brings the texts as read again, stray or empty ones included.
        // What counts is whether the lessons equal those at settling, not whether they were ever
        // touched.
        zhangsLesson(school) = { 1, 1 };
        EXPECT_EQ(cellTextsToSave(school), texts) << "moved back";
    }
}

TEST(CellTextsToSave, TextsKeptAsReadAreComputedOnceANameTheyShowChanges)
{
    School school = twoClasses();
    // Empty grids although lessons are placed, so the saved texts stay blank until something
    // changes.
    std::vector<CellTextGrid> texts(2);
    readWith(school, texts);
    // The teacher's name counts as a change even though the subject-only form, used here because
    // the form cannot be told, does not show it.
    school.teacherList[0]->name = "张老师";
    EXPECT_EQ(saved(cellTextsToSave(school), 0, 1, 1), "语文");
}

TEST(CellTextsToSave, ANewSchoolOrOneWithoutPlacedLessonsTakesTheSubjectAlone)
{
    School fresh = twoClasses();
    // This school was never settled, so there are no texts as read to keep and they are computed
    // at once.
    EXPECT_EQ(saved(cellTextsToSave(fresh), 1, 2, 3), "数学");

    School unplaced = twoClasses();
    for (auto& teacher : unplaced.teacherList)
        teacher->courseItems[0]->positions = { { 0, 0 } };
    // With no lesson placed, both forms give the same blank grids. The form asked for here leaves
    // no trace, and the subject alone is used once a lesson gets a cell.
    readWith(unplaced, classCellTexts(unplaced, CellTextForm::SubjectsAndTeachers));
    zhangsLesson(unplaced) = { 3, 1 };
    EXPECT_EQ(saved(cellTextsToSave(unplaced), 0, 3, 1), "语文");
}

TEST(CellTextsToSave, TheFileReaderSettlesTheTextsItReads)
{
    School school = twoClasses();
    std::vector<CellTextGrid> texts(2);
    // Period 9 of day 7 lies beyond the cells that are emptied, which end at period 7 and day 6
    // for this calendar.
    texts[1][CCObGrade::cellTextIndex(9, 7)] = "旧课";
    readWith(school, texts);
    const std::string bytes = writeEdu(school, "", "").bytes;
    EduReadResult read = readEdu(bytes);
    ASSERT_EQ(read.status, EduReadStatus::Ok);
    // Equal bytes show that readEdu settled the texts itself. Otherwise 语文 would be computed into
    // 一班's blank grid, as for a new school, and the bytes would differ.
    EXPECT_EQ(writeEdu(read.content.school, "", "").bytes, bytes);
    zhangsLesson(read.content.school) = { 2, 2 };
    EXPECT_EQ(saved(cellTextsToSave(read.content.school), 0, 2, 2), "语文");
    EXPECT_EQ(saved(cellTextsToSave(read.content.school), 1, 9, 7), "旧课") << "outside what is ever emptied";
}
