#pragma once

// The numbers every dialog gives its OK and Cancel buttons, which Enter and
// Escape press; the screens' own control numbers are in their families'
// headers (app_controls.h, entry_controls.h, arrange_controls.h).
namespace zorvex::DialogButton {

inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;

} // namespace zorvex::DialogButton
