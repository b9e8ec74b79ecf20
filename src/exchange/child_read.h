#pragma once

#include "exchange/sheet_table.h"

#include <chrono>
#include <functional>

namespace zorvex::exchange {

// Runs read in a child process and hands back what it read. For a C library
// reading a hostile file (libfreexl frees wild pointers on some damaged .xls
// files): whatever the library does goes down with the child, and the caller
// gets a refusal rather than a crashed program with unsaved work in it.
//
// read must not touch anything of the caller's but the file (it runs in a copy
// of the process); a child that dies, sends what cannot be decoded or takes
// longer than timeout is a failed read with failureText as its error.
SheetReadResult readInChildProcess(const std::function<SheetReadResult()>& read,
    const std::string& failureText, std::chrono::milliseconds timeout = std::chrono::seconds(60));

} // namespace zorvex::exchange
