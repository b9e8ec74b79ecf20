#pragma once

namespace zorvex {

// The timetables name the Windows faces "黑体", "宋体" and "楷体_GB2312";
// map them once to the installed CJK faces, and pin the application's own
// font to a Simplified Chinese face (otherwise Han text may come out in
// Japanese glyph shapes). Call once, after the Q(Gui)Application exists.
void installChineseFonts();

} // namespace zorvex
