#pragma once

#include <string>

namespace zorvex::layout {

// Device pixels; right and bottom are the far edges, as the page is described.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// The three faces of the page by their Windows family names, which the Qt side
// maps to installed CJK faces.
enum class Face { Hei, Song, Kai };

// Solid black; width 1 is the thin pen, 2 and 3 the heavy rules of the master grid.
struct Line {
    Point from;
    Point to;
    int penWidth = 1;
    bool operator==(const Line&) const = default;
};

// One text to be fitted into its rectangle by the fitting rule (text_fitting.h).
struct FittedText {
    std::string text;
    Rect rect;
    Face face = Face::Hei;
    bool operator==(const FittedText&) const = default;
};

} // namespace zorvex::layout
