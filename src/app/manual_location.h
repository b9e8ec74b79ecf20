#pragma once

#include <QString>

namespace zorvex {

// The user manual's start page as installed beside programFolder (the folder
// of our own executable: /usr/bin gives /usr/share/zorvex/manual/index.html),
// or the copy at the top of the build folder the program was built in;
// empty when neither is there.
QString findManualStartPage(const QString& programFolder);

} // namespace zorvex
