#pragma once

// The numbers of the controls the view adds to Qt's print dialogs, each its
// objectName (this program's own, 1420..1423).
namespace zorvex::MasterPrintControl {
inline constexpr int kChoiceBox = 1420;
inline constexpr int kPagesChoice = 1421; // 全校一页 | 每个年级一页
inline constexpr int kArrangementChoice = 1422; // 每班一列 | 每班一行
inline constexpr int kGradesNote = 1423; // the grades the class names give
} // namespace zorvex::MasterPrintControl
