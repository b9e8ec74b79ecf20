#pragma once

#include <QString>

namespace zorvex {

// The user manual's start page as installed beside programFolder (the folder
// of our own executable: /usr/bin gives /usr/share/zorvex/manual/index.html),
// or empty when it is not there, as in a build folder.
QString findManualStartPage(const QString& programFolder);

} // namespace zorvex
