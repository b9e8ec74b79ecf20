#pragma once

#include <QString>

namespace zorvex {

// A command's status-bar text and, where it has one, its tooltip.
struct CommandText {
    QString status;
    QString tip;
};

// Empty texts for a number without any.
CommandText commandText(int id);

// The web address shown in the caption.
inline constexpr const char* kWebAddress = "www.chengfeng-paike.example";
// The status bar's idle text.
inline constexpr const char* kIdleText = "就绪";
// What the message pane says after an undo or redo (with the step's name)
// and after a recovered school was opened; shown for kNoticeMs.
inline constexpr const char* kUndoneNotice = "已撤销“%1”";
inline constexpr const char* kRedoneNotice = "已重做“%1”";
inline constexpr const char* kRecoveredNotice = "已恢复自动保存的改动，还没有存盘";
inline constexpr int kNoticeMs = 8000;

} // namespace zorvex
