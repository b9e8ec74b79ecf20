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

} // namespace zorvex
