#pragma once

// The numbers of the data-entry screens and their controls, each its
// objectName. 1203 and up, and the rules screens (170, 171, 15xx), are this program's own additions;
// the rest are those of the dialog templates. OK and Cancel are DialogButton's (framework/dialog_buttons.h).
namespace zorvex {

// The name lists: a standalone dialog and a wizard page each for teachers,
// classes and subjects. A dialog and its page share the control numbers.
namespace NameListControl {
inline constexpr int kTeacherDialog = 147; // "教师姓名输入"
inline constexpr int kClassDialog = 140; // "班级名称输入"
inline constexpr int kSubjectDialog = 139; // "课程名称输入"
inline constexpr int kTeacherPage = 153;
inline constexpr int kClassPage = 154;
inline constexpr int kSubjectPage = 155;

inline constexpr int kTeacherField = 1079;
inline constexpr int kTeacherAdd = 1081;
inline constexpr int kTeacherList = 1080;
inline constexpr int kClassField = 1049;
inline constexpr int kClassAdd = 1048;
inline constexpr int kClassList = 1047;
inline constexpr int kSubjectField = 1042;
inline constexpr int kSubjectAdd = 1043;
inline constexpr int kSubjectList = 1045;

// The pictures beside the lists (entry_icons.h draws them).
inline constexpr int kTeacherIcon = 149;
inline constexpr int kClassIcon = 142;
inline constexpr int kSubjectIcon = 140;
} // namespace NameListControl

// The popup menu the name lists and the allocation list open on a right click.
inline constexpr int kEntryPopupMenu = 135;

// "课程分配" (template 144).
namespace AllocateControl {
inline constexpr int kDialog = 144;
inline constexpr int kTeacherList = 1021;
inline constexpr int kClassList = 1051;
inline constexpr int kSubjectList = 1045;
inline constexpr int kLessonsChoice = 1053;
inline constexpr int kAddButton = 1010;
inline constexpr int kChangeLessonsButton = 1203; // "修改节数"
inline constexpr int kDoublesChoice = 1210; // "连堂次数" 0..10
inline constexpr int kSetDoublesButton = 1211; // "设置连堂"
inline constexpr int kTeachTogetherButton = 1212; // "合班上课"
inline constexpr int kLeaveGroupButton = 1213; // "取消合班"
inline constexpr int kHint = 1055;
inline constexpr int kAllocationList = 1056;
} // namespace AllocateControl

// "学校概要" (template 152).
namespace SummaryControl {
inline constexpr int kDialog = 152;
inline constexpr int kSchoolName = 1088;
inline constexpr int kSchoolYear = 1089;
inline constexpr int kDaysChoice = 1093;
inline constexpr int kPeriodsChoice = 1094;
inline constexpr int kMorningChoice = 1097;
} // namespace SummaryControl

// "排课规则": the rules listed by kind, and the editor of one rule. This
// program's own screens, numbered after the templates'.
namespace RulesControl {
inline constexpr int kDialog = 170;
inline constexpr int kRuleTree = 1501;
inline constexpr int kAddButton = 1502;
inline constexpr int kEditButton = 1503;
inline constexpr int kSwitchButton = 1504; // "停用" / "启用"
inline constexpr int kDeleteButton = 1505;
inline constexpr int kCloseButton = 1506;
inline constexpr int kHint = 1507;
} // namespace RulesControl

namespace RuleEditControl {
inline constexpr int kDialog = 171;
inline constexpr int kAllocationChoice = 1511;
inline constexpr int kDoublesCount = 1512;
inline constexpr int kMemberList = 1513;
inline constexpr int kVenueChoice = 1514;
inline constexpr int kVenueName = 1515;
inline constexpr int kCapacity = 1516;
inline constexpr int kTeacherChoice = 1517;
inline constexpr int kMaxPerDay = 1518;
inline constexpr int kMaxInARow = 1519;
inline constexpr int kBySubject = 1520;
inline constexpr int kByGroup = 1521;
inline constexpr int kSubjectChoice = 1522;
inline constexpr int kGroupName = 1523;
inline constexpr int kTeacherList = 1524;
inline constexpr int kCellGrid = 1525;
inline constexpr int kClassList = 1526;
inline constexpr int kPreferMorning = 1527;
inline constexpr int kKeepOut = 1528;
inline constexpr int kEnabled = 1529;
} // namespace RuleEditControl

} // namespace zorvex
