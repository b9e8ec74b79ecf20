#pragma once

#include <QIcon>

namespace zorvex {

// The 32x32 pictures of the name lists, drawn in code: 149 a teacher, 142 a
// class before its blackboard, 140 an open book for a subject. Any other
// number gives a null icon.
QIcon nameListIcon(int iconId);

} // namespace zorvex
