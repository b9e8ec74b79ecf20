#pragma once

#include <QPixmap>

#include <array>

namespace zorvex {

// The workspace's own pictures, drawn in code so they scale with nothing but
// QPainter and need no image files.

inline constexpr int kStateIconWidth = 13;
inline constexpr int kStateIconCount = 16;
inline constexpr int kNodeImageWidth = 17;
inline constexpr int kNodeImageHeight = 16;
inline constexpr int kNodeImageCount = 8;
inline constexpr int kBackgroundWidth = 636;
inline constexpr int kBackgroundHeight = 543;

// The two image strips of the slot tree, owned by the dialog that shows it.
struct SlotTreePictures {
    // One per state index: 1, 4, 7, 10 empty boxes of the four families; 2, 5,
    // 8, 11 partly marked boxes; 3 tick, 6 cross, 9 triangle, 12 circle.
    // Index 0 is blank (no icon); 13 and 15 are never shown but exist.
    std::array<QPixmap, kStateIconCount> stateIcons;
    // 0/1 week and weekday, 2/3 morning, 4/5 afternoon, 6/7 period (normal/selected).
    std::array<QPixmap, kNodeImageCount> nodeImages;
};

SlotTreePictures makeSlotTreePictures();
// Picture 172, painted stretched under the arrangement dialog's controls.
QPixmap makeArrangeBackground();

} // namespace zorvex
