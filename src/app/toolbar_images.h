#pragma once

#include <QPixmap>

namespace zorvex {

inline constexpr int kToolbarImageWidth = 16;
inline constexpr int kToolbarImageHeight = 15;
inline constexpr int kToolbarImageCount = 18;

// The toolbar's own pictures, 16 x 15 each, in button order (0 = New ...
// 16 = zoom out), drawn in code so they need no image files.
QPixmap toolbarImage(int index);
// All seventeen side by side, the way a toolbar bitmap holds them.
QPixmap toolbarStrip();
// The two buttons after Save: a bent arrow back (撤销) or forward (重做).
QPixmap undoRedoImage(bool redo);

} // namespace zorvex
