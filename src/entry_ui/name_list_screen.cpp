/*
 * Holds the fixed descriptions of the name-list screens and looks one up by id. A record gives the
 * kind of name, the control numbers, the texts and the places from which a dialog and its
 * NameListEditor are built. The dialog and page records of one kind share their control numbers,
 * delete command and question, and differ mainly in size and layout.
 */
#include "entry_ui/name_list_screen.h"

#include "entry_ui/entry_controls.h"
#include "framework/command_ids.h"

namespace zorvex {
namespace {

namespace Controls = NameListControl;

constexpr const char* kTeacherQuestion = "删除的数据将不可以恢复\n 你确定要删除这些教师资料吗?";
constexpr const char* kClassQuestion = "删除的数据将不可以恢复\n 你确定要删除这些班级资料吗?";
constexpr const char* kSubjectQuestion
    = "删除的数据将不可以恢复\n同时所有的排课条件标记都将清除!\n你确定要删除这些课程名称吗?";

// Rectangles are x, y, width and height in dialog units, turned into pixels by DialogUnits. The
// label ends at 14 + 35 = 49, before the field at 53, and the field ends at 118, before the button
// at 125.
constexpr TemplateRect kLabel { 14, 17, 35, 9 };
constexpr TemplateRect kDialogField { 53, 15, 65, 12 };
constexpr TemplateRect kDialogAdd { 125, 15, 50, 12 };
constexpr TemplateRect kPageField { 53, 15, 65, 15 };
constexpr TemplateRect kPageAdd { 125, 15, 50, 15 };
// The page lists are laid out to this size: 7 + 291 = 298 and 55 + 115 = 170 leave a margin of 7
// at the right and at the bottom.
constexpr TemplateRect kPageSize { 0, 0, 305, 177 };

// The order of the records must match the values of NameListScreenId: the dialogs for teachers,
// classes and subjects, then the pages in the same order. A record put in the middle would shift
// the ones after it to other ids.
constexpr NameListScreen kScreens[] = {
    { NameKind::Teacher, Controls::kTeacherDialog, "教师姓名输入", "教师名：", Controls::kTeacherField,
        Controls::kTeacherAdd, Controls::kTeacherList, Controls::kTeacherIcon, CommandId::kDeleteTeachers,
        "删除选定教师", kTeacherQuestion, { 0, 0, 256, 161 }, kLabel, kDialogField, kDialogAdd,
        { 7, 56, 241, 97 } },
    { NameKind::Class, Controls::kClassDialog, "班级名称输入", "班别：", Controls::kClassField,
        Controls::kClassAdd, Controls::kClassList, Controls::kClassIcon, CommandId::kDeleteClasses,
        "删除选定班级", kClassQuestion, { 0, 0, 255, 161 }, kLabel, kDialogField, kDialogAdd,
        { 7, 57, 241, 97 } },
    { NameKind::Subject, Controls::kSubjectDialog, "课程名称输入", "课程名：", Controls::kSubjectField,
        Controls::kSubjectAdd, Controls::kSubjectList, Controls::kSubjectIcon, CommandId::kDeleteSubjects,
        "删除选定课程", kSubjectQuestion, { 0, 0, 255, 161 }, kLabel, kDialogField, kDialogAdd,
        { 7, 56, 241, 97 } },
    { NameKind::Teacher, Controls::kTeacherPage, "教师姓名输入", "教师名：", Controls::kTeacherField,
        Controls::kTeacherAdd, Controls::kTeacherList, Controls::kTeacherIcon, CommandId::kDeleteTeachers,
        "删除选定教师", kTeacherQuestion, kPageSize, kLabel, kPageField, kPageAdd, { 7, 55, 291, 115 } },
    { NameKind::Class, Controls::kClassPage, "班级名称输入", "班别：", Controls::kClassField,
        Controls::kClassAdd, Controls::kClassList, Controls::kClassIcon, CommandId::kDeleteClasses,
        "删除选定班级", kClassQuestion, kPageSize, kLabel, kPageField, kPageAdd, { 7, 55, 291, 115 } },
    { NameKind::Subject, Controls::kSubjectPage, "科目名输入", "科目名：", Controls::kSubjectField,
        Controls::kSubjectAdd, Controls::kSubjectList, Controls::kSubjectIcon, CommandId::kDeleteSubjects,
        "删除选定课程", kSubjectQuestion, kPageSize, kLabel, kPageField, { 125, 15, 50, 14 },
        { 7, 56, 291, 114 } },
};

} // namespace

const NameListScreen& nameListScreen(NameListScreenId id)
{
    // The id is used as an index without a range check, so value 3 gives the teacher page. The
    // table has static storage, so callers may keep the reference, as NameListEditor does.
    return kScreens[static_cast<int>(id)];
}

} // namespace zorvex
