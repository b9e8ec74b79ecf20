#pragma once

#include <QIcon>
#include <QImage>

namespace zorvex {

// The program's own pictures, drawn in code at any size.

// A timetable grid with the character 课: the window and the launcher.
QImage applicationImage(int size);
QIcon applicationIcon();
// A page with a timetable grid: .edu files in the file manager.
QImage documentImage(int size);
// The author-profile picture, 700 x 525.
QImage authorPicture();

} // namespace zorvex
