#pragma once

// The numbers of the main window's bars and panes and of the dialogs the
// window opens itself, each its objectName. The command numbers are in
// framework/command_ids.h; OK and Cancel are DialogButton's.
namespace zorvex {

namespace FrameControl {
inline constexpr int kMenu = 128;
inline constexpr int kToolBar = 128;
// Status bar panes after the message pane.
inline constexpr int kCapsPane = 59137;
inline constexpr int kNumPane = 59138;
inline constexpr int kScrollPane = 59139;
// This program's own panes.
inline constexpr int kPlacedCountPane = 59150;
inline constexpr int kPageShownPane = 59151;
} // namespace FrameControl

// The About box (template 100).
namespace AboutControl {
inline constexpr int kDialog = 100;
} // namespace AboutControl

// The author-profile picture (template 164).
namespace AuthorPictureControl {
inline constexpr int kDialog = 164;
inline constexpr int kPicture = 165;
} // namespace AuthorPictureControl

// "查改课程" (template 146).
namespace ViewModifyControl {
inline constexpr int kDialog = 146;
inline constexpr int kSwitchButton = 1087;
inline constexpr int kList = 1078;
inline constexpr int kWeekTable = 1077;
// This program's own: what the colours of a picked lesson's cells mean, and
// why a yellow one is yellow.
inline constexpr int kMoveHint = 1301;
} // namespace ViewModifyControl

// The confirmation of a teaching-task import, this program's own (1401..1404).
namespace TaskImportControl {
inline constexpr int kDialog = 1401;
inline constexpr int kSummary = 1402;
inline constexpr int kAddedList = 1403;
inline constexpr int kRefusedList = 1404;
} // namespace TaskImportControl

} // namespace zorvex
