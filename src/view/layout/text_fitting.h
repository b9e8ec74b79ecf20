#pragma once

#include "view/layout/geometry.h"

#include <string_view>

namespace zorvex::layout {

// The font a text gets so that it fills its rectangle: every text of the page is
// sized this way, on every device. Sizes are in device pixels; height is the
// character cell height (one em for the Chinese faces) and width the width of a
// single-byte character, a double-byte character being twice as wide.
struct FittedFont {
    Rect inner; // the rectangle less an eighth of its size on every side
    int height = 0;
    int width = 0;
    bool wide = false; // one line; otherwise one double-byte character a line
    // Nothing to draw: an empty text, or a rectangle too small for any font.
    bool drawable() const { return height > 0 && width > 0; }
};

// The probe the text is measured with: a 7 x 16 pixel song face whose
// single-byte characters are 7 and double-byte characters 14 pixels wide.
inline constexpr int kProbeWidth = 7;
inline constexpr int kProbeHeight = 16;

// Length of the text in GBK bytes (a character GBK cannot hold counts as two).
int textByteLength(std::string_view utf8);

FittedFont fitText(std::string_view utf8, const Rect& rect);

} // namespace zorvex::layout
