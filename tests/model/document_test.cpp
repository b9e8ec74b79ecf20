/*
 * Exercises the document that holds a school with its name, year, path and title, through new,
 * save, open, snapshot and edit. Changes go through the object doc.edit() returns, and the edit
 * lasts as long as that object. A one-line doc.edit() call therefore opens and closes an edit of
 * its own, while a named one spans its block. Loading is all or nothing: an open or a restore that
 * fails must leave the earlier content in place, and the observer tests check what is reported for
 * each edit.
 */
#include "model/document.h"
#include "model/edu_io.h"
#include "support/school_generator.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <type_traits>
#include <vector>

using namespace zorvex;
namespace fs = std::filesystem;

namespace {

// Adds the scratch folder's helpers: path() turns a file name into a full path, and put() writes
// the given bytes there and returns that path.
class DocumentTest : public ::testing::Test, protected zorvex::testing::ScratchFolder { };

} // namespace

TEST_F(DocumentTest, NewKeepsTheCalendarAndSchoolStrings)
{
    CzorvexDoc doc;
    doc.edit().replaceSchool(
        zorvex::testing::generateSchool({ .classes = 2, .periodsPerDay = 8, .daysPerWeek = 6 }));
    doc.edit().schoolName() = "澄川市XXXX小学";
    doc.OnNewDocument();
    EXPECT_TRUE(doc.school().teacherList.empty());
    EXPECT_TRUE(doc.school().classList.empty());
    EXPECT_TRUE(doc.school().subjectList.empty());
    EXPECT_EQ(doc.school().calendar.periodsPerDay, 8);
    EXPECT_EQ(doc.school().calendar.daysPerWeek, 6);
    EXPECT_EQ(doc.schoolName(), "澄川市XXXX小学");
    EXPECT_EQ(doc.title(), "朗序排课王");
}

TEST_F(DocumentTest, SavedSchoolOpensWithPathTitleAndLinks)
{
    CzorvexDoc doc;
    doc.edit().replaceSchool(zorvex::testing::generateSchool({ .classes = 3 }));
    doc.edit().schoolName() = "一中";
    doc.edit().schoolYear() = "2026";
    const std::string file = path("school.edu");
    ASSERT_TRUE(doc.saveFile(file).ok());
    // The title is the file name alone, without its folder.
    EXPECT_EQ(doc.title(), "school.edu");

    CzorvexDoc opened;
    ASSERT_TRUE(opened.openFile(file).ok());
    EXPECT_EQ(opened.path(), file);
    EXPECT_EQ(opened.GetSchoolHeading(), "一中2026");
    EXPECT_EQ(opened.school().teacherList.size(), doc.school().teacherList.size());
    // Class links are pointers, so they have to be rebuilt on opening. Each must lead to the class
    // object of the opened school itself, found here by name.
    for (const auto& teacher : opened.school().teacherList)
        for (const auto& item : teacher->courseItems)
            ASSERT_EQ(item->schoolClass, opened.school().FindClassByName(item->className));
}

TEST_F(DocumentTest, AFailedOpenChangesNothing)
{
    CzorvexDoc doc;
    doc.edit().replaceSchool(zorvex::testing::generateSchool({ .classes = 2, .periodsPerDay = 8 }));
    doc.edit().schoolName() = "一中";
    // A file whose calendar and strings read fine but whose tail is cut off.
    School other;
    // Calendar and strings differ from the open document's, so a reader that applied them before
    // reaching the damaged end would be caught below.
    other.calendar = Calendar { 9, 7, 4 };
    std::string bytes = writeEdu(other, "别的学校", "2030").bytes;
    bytes.pop_back();
    const std::string damaged = put("damaged.edu", bytes);

    const DocFileResult result = doc.openFile(damaged);
    EXPECT_EQ(result.status, DocFileStatus::FormatError);
    EXPECT_EQ(result.message, "“" + damaged + "”\n不能识别此文件格式！");
    // Five is what the generator makes for two classes; the number has to follow if the generator
    // changes.
    EXPECT_EQ(doc.school().teacherList.size(), 5u);
    EXPECT_EQ(doc.school().calendar.periodsPerDay, 8);
    EXPECT_EQ(doc.schoolName(), "一中");

    // A file that does not exist has its own status, apart from one that exists but cannot be read
    // as a timetable.
    const DocFileResult missing = doc.openFile(path("missing.edu"));
    EXPECT_EQ(missing.status, DocFileStatus::CannotOpen);
    EXPECT_NE(missing.message.find("missing.edu"), std::string::npos);
}

TEST_F(DocumentTest, AZeroLengthFileGivesAnEmptySchoolKeepingCalendarAndStrings)
{
    CzorvexDoc doc;
    doc.edit().replaceSchool(zorvex::testing::generateSchool({ .classes = 2, .periodsPerDay = 8 }));
    doc.edit().schoolName() = "一中";
    // Zero bytes count as a valid empty school, not as a format error. With no calendar or strings
    // to read, the document's own stay.
    ASSERT_TRUE(doc.openFile(put("empty.edu", "")).ok());
    EXPECT_TRUE(doc.school().teacherList.empty());
    EXPECT_EQ(doc.school().calendar.periodsPerDay, 8);
    EXPECT_EQ(doc.schoolName(), "一中");
}

TEST_F(DocumentTest, ASnapshotRestoresTheSchoolExactlyAndADamagedOneChangesNothing)
{
    CzorvexDoc doc;
    doc.edit().replaceSchool(
        zorvex::testing::generateSchool({ .classes = 4, .periodsPerDay = 8, .morningPeriods = 5 }));
    doc.edit().schoolName() = "一中";
    doc.edit().schoolYear() = "2026";
    const std::optional<std::string> before = doc.snapshot();
    ASSERT_TRUE(before);

    // Another size, seed and name, so that the restore has something to undo in every part
    // compared.
    doc.edit().replaceSchool(zorvex::testing::generateSchool({ .classes = 2, .seed = 9 }));
    doc.edit().schoolName() = "二中";
    ASSERT_TRUE(doc.edit().restore(*before));
    // Comparing snapshots covers the whole saved state at once, including the school's name and
    // year.
    EXPECT_EQ(doc.snapshot(), before);
    EXPECT_EQ(doc.school().calendar.morningPeriods, 5);
    for (const auto& teacher : doc.school().teacherList)
        for (const auto& item : teacher->courseItems)
            ASSERT_EQ(item->schoolClass, doc.school().FindClassByName(item->className));

    std::string damaged = *before;
    damaged.pop_back();
    // The second snapshot comparison shows that a refused restore leaves no partly read school
    // behind.
    EXPECT_FALSE(doc.edit().restore(damaged));
    EXPECT_EQ(doc.snapshot(), before);
}

namespace {

// Records what the document tells of its edits, as the window's undo stack hears it.
struct RecordingObserver final : SchoolEditObserver {
    // Kept in call order and compared whole, so a missing, extra or misplaced notification fails
    // the test.
    std::vector<std::string> told;
    bool unsaved = false;
    void editOpened(const std::string& stepName) override { told.push_back("open " + stepName); }
    void editClosed(SchoolChangeKind kind) override
    {
        told.push_back(kind == SchoolChangeKind::Replaced ? "close replaced" : "close edited");
    }
    bool hasUnsavedChanges() const override { return unsaved; }
};

} // namespace

TEST_F(DocumentTest, AnEditEndsWithItsLastOwnerAndNestedEditsBelongToTheOutermost)
{
    // An edit has one owner. It can be handed on by move construction, which cannot throw, but a
    // variable that already holds an edit cannot take over another.
    static_assert(!std::is_copy_constructible_v<CzorvexDoc::Edit>);
    static_assert(std::is_nothrow_move_constructible_v<CzorvexDoc::Edit>);
    static_assert(!std::is_move_assignable_v<CzorvexDoc::Edit>);
    CzorvexDoc doc;
    RecordingObserver observer;
    doc.setEditObserver(&observer);
    {
        CzorvexDoc::Edit outer = doc.edit("分配课程");
        {
            CzorvexDoc::Edit inner = doc.edit("录入教师");
            inner.school().subjectList.push_back("语文");
        }
        // The inner edit has ended, but it was nested, so the document is still being edited and
        // the observer has heard neither its name nor its end.
        EXPECT_TRUE(doc.isEditing());
        // Ownership passes to moved, and only its destruction closes the edit. The emptied outer
        // is destroyed after it and must not report a second close.
        CzorvexDoc::Edit moved = std::move(outer);
        moved.schoolName() = "一中";
    }
    EXPECT_FALSE(doc.isEditing());
    EXPECT_EQ(observer.told, (std::vector<std::string> { "open 分配课程", "close edited" }));
    EXPECT_EQ(doc.school().subjectList, std::vector<std::string> { "语文" });
    EXPECT_EQ(doc.schoolName(), "一中");
}

// Whoever holds pointers into the school must hear when every record is new.
TEST_F(DocumentTest, AnEditThatReplacesTheRecordsSaysSo)
{
    CzorvexDoc doc;
    doc.edit().replaceSchool(zorvex::testing::generateSchool({ .classes = 2 }));
    const std::string bytes = *doc.snapshot();
    RecordingObserver observer;
    // Set after the first replacement and the snapshot, so the record starts with the restore
    // below.
    doc.setEditObserver(&observer);
    doc.edit().restore(bytes);
    doc.edit().replaceSchool(zorvex::testing::generateSchool({ .classes = 3 }));
    {
        CzorvexDoc::Edit edit = doc.edit();
        edit.school().subjectList.push_back("美术");
        // The block only adds a subject, yet it is reported as replaced: code that swaps records
        // through school() has to declare it, as the kind is not worked out from the data.
        edit.replacesRecords();
    }
    // A failed restore still opens and closes an edit, but as edited: the records are the old
    // ones, so pointers to them remain good.
    EXPECT_FALSE(doc.edit().restore("not a timetable"));
    doc.edit().school().subjectList.push_back("书法");
    EXPECT_EQ(observer.told,
        (std::vector<std::string> { "open ", "close replaced", "open ", "close replaced", "open ",
            "close replaced", "open ", "close edited", "open ", "close edited" }));
}

// The modified flag is the observer's (the undo stack's clean state); the
// document alone never has unsaved changes, whatever it is told to do.
TEST_F(DocumentTest, TheModifiedFlagIsTheObserversToSay)
{
    CzorvexDoc doc;
    doc.edit().replaceSchool(zorvex::testing::generateSchool({ .classes = 2 }));
    EXPECT_FALSE(doc.isModified());
    RecordingObserver observer;
    doc.setEditObserver(&observer);
    observer.unsaved = true;
    // Nothing in the document changed between the two checks; the answer is asked of the observer
    // each time.
    EXPECT_TRUE(doc.isModified());
    ASSERT_TRUE(doc.saveFile(path("school.edu")).ok());
    ASSERT_TRUE(doc.openFile(path("school.edu")).ok());
    doc.OnNewDocument();
    // Saving, opening and starting anew all succeeded without clearing the flag, since only the
    // observer can clear it.
    EXPECT_TRUE(doc.isModified());
}
