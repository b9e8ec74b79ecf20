#pragma once

// The numbers of the arrangement workspace's dialogs and controls, each its
// objectName. Numbers from 1200 up are this program's own additions; the rest
// are those of the dialog templates the saved layouts and tools know.
namespace zorvex {

// The arrangement dialog ("编排课程", template 145).
namespace ArrangeControl {
inline constexpr int kDialog = 145;
inline constexpr int kTeacherFilter = 1080;
inline constexpr int kClassFilter = 1047;
inline constexpr int kSubjectFilter = 1045;
inline constexpr int kCourseList = 1074;
inline constexpr int kPriorityMode = 1066; // radio buttons: which mark a click sets
inline constexpr int kForbidMode = 1067;
inline constexpr int kAssignMode = 1068;
inline constexpr int kRepairButton = 1097; // "修正", kept hidden
inline constexpr int kRunButton = 1082; // "自动编排"
inline constexpr int kDeleteSelectedButton = 1084;
inline constexpr int kDeleteAllButton = 1085;
inline constexpr int kHint = 1098;
inline constexpr int kSlotTree = 1058;
inline constexpr int kProgress = 1083;
inline constexpr int kCompleteButton = 1200; // "补排"
inline constexpr int kBalanceButton = 1201; // "均衡优化"
inline constexpr int kPlacedCount = 1202; // "已排 X / Y 节"
inline constexpr int kSelectedCount = 1203; // "已选 N 项"
inline constexpr int kOnlySelected = 1204; // "只看已选"
inline constexpr int kClearSelection = 1205; // "全部取消"
} // namespace ArrangeControl

// Which marks to delete ("删除排课条件标记", template 168); OK and Cancel are
// DialogButton's.
namespace DeleteOptionsControl {
inline constexpr int kDialog = 168;
inline constexpr int kPriority = 1095;
inline constexpr int kForbidden = 1096;
inline constexpr int kAssigned = 1097;
inline constexpr int kPlaced = 1098;
inline constexpr int kWarning = 1100;
} // namespace DeleteOptionsControl

// The failure list ("编排不成功列表", template 169).
namespace FailureListControl {
inline constexpr int kDialog = 169;
inline constexpr int kList = 1096;
} // namespace FailureListControl

} // namespace zorvex
