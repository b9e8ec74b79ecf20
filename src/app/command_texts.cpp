/*
 * Looks up the status-bar text and tooltip of a command by its number. The texts sit in one table
 * of UTF-8 literals, built on first use, and are converted to QString only when commandText is
 * asked for them. FrameActions takes its status tips and tooltips from here, and the tooltip also
 * serves as the text of toolbar buttons that have no menu item.
 */
#include "app/command_texts.h"

#include "framework/command_ids.h"

#include <map>

namespace zorvex {

namespace {

// Both pointers are UTF-8 literals and are never null; a command without a tooltip has "" as its
// tip.
struct RawText {
    const char* status;
    const char* tip;
};

// The function-local static is built once, on the first call, and kept until the program ends, so
// the returned reference stays valid.
const std::map<int, RawText>& texts()
{
    // Keys must be unique: with a repeated number, std::map keeps the first row and silently drops
    // the second.
    static const std::map<int, RawText> table = {
        { CommandId::kFileNew, { "创建新文档", "新建" } },
        { CommandId::kFileOpen, { "打开现有文档", "打开" } },
        { CommandId::kFileSave, { "保存活动文档", "保存" } },
        { CommandId::kFileSaveAs, { "用新名称保存活动文档", "" } },
        { CommandId::kFilePrintSetup, { "设置纸张方向，更改打印机选项和打印选项", "页面设置" } },
        { CommandId::kFilePrint, { "打印活动文档", "打印" } },
        { CommandId::kFilePrintPreview, { "显示整页", "打印预览" } },
        { CommandId::kFileMruFirst, { "打开此文档", "" } },
        { CommandId::kEditUndo, { "撤销上一步对学校资料或课表的改动", "撤销" } },
        { CommandId::kEditRedo, { "重做刚撤销的改动", "重做" } },
        { CommandId::kAppAbout, { "显示程序信息、版本号和版权", "" } },
        { CommandId::kAppExit, { "退出应用程序；提示保存文档", "" } },
        { CommandId::kTeacherInput, { "教师资料输入对话框，用于录入教师姓名、职称等资料", "录入教师" } },
        { CommandId::kSubjectInput, { "输入课程名，用于编排课程", "开设科目" } },
        { CommandId::kClassInput, { "班别输入对话框，用于处理班级资料", "录入班级" } },
        { CommandId::kViewModify, { "查看或变动班级或教师的具体课表", "查改课程表" } },
        { CommandId::kAllocateCourses,
            { "指定每位教师指定课程科目，所上课的班级及所上课程的节数", "课程分配" } },
        { CommandId::kScheduleRules,
            { "连堂、合班、场地、教师每天最多节数、教研活动和科目时段等排课规则", "排课规则" } },
        { CommandId::kArrangeCourses,
            { "人工指定排课规则，对一些必须或不能在特殊课节内上的课程，进行直接指定", "课程编排" } },
        { CommandId::kSchoolSummary, { "指定排课年度和每周课时数", "学校概要" } },
        { CommandId::kHomePage, { "访问作者的主页", "" } },
        { CommandId::kImportTasks,
            { "从 Excel、WPS 表格或 CSV 文件导入教师、班级、科目、教学任务和排课条件", "导入教学任务" } },
        { CommandId::kExportTimetables,
            { "把总课表、各班级和各教师的课表导出为 Excel 工作簿或 CSV 文件", "导出课表" } },
        { CommandId::kSaveTaskTemplate, { "保存一份教学任务表的模板，填好后可导入", "教学任务模板" } },
        { CommandId::kMasterTimetable, { "打印全校课程总表", "" } },
        { CommandId::kPrintAllTeachers, { "把每位教师的课表各打一页，一次打印", "" } },
        { CommandId::kPrintAllClasses, { "把每个班级的课表各打一页，一次打印", "" } },
        { CommandId::kClassTimetable, { "打印各班级的课程表", "" } },
        { CommandId::kTeacherTimetable, { "打印各教师的课程表", "" } },
        { CommandId::kPreviousPage, { "上翻一页", "" } },
        { CommandId::kNextPage, { "下翻一页", "" } },
        { CommandId::kAuthorProfile, { "显示作者档案", "" } },
        { CommandId::kTutorial, { "使用教程", "" } },
        { CommandId::kZoomIn, { "放大视图课程表,便于检查", "" } },
        { CommandId::kZoomOut, { "缩小视图课程表,便于检查", "" } },
        { CommandId::kFitWindow, { "整页显示：课程表缩放到恰好放进窗口", "" } },
    };
    return table;
}

} // namespace

// A number without a row, such as kBasicDataWizard, gives two empty strings rather than an error,
// so callers need no check of their own. Recent-file numbers are folded onto the first before the
// lookup: kFileMruFirst + 2 finds the row of kFileMruFirst.
CommandText commandText(int id)
{
    // Every recent-file entry shares the first one's text.
    if (id > CommandId::kFileMruFirst && id <= CommandId::kFileMruLast)
        id = CommandId::kFileMruFirst;
    // find is used instead of operator[], which could not be called on the const table and would
    // add empty rows for unknown numbers.
    const auto found = texts().find(id);
    if (found == texts().end())
        return {};
    return { QString::fromUtf8(found->second.status), QString::fromUtf8(found->second.tip) };
}

} // namespace zorvex
