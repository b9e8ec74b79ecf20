#pragma once

#include <string>

namespace zorvex {

// A system error number as a sentence the school understands ("文件不存在" …),
// never the C library's English text.
std::string SystemErrorText(int errorNumber);

} // namespace zorvex
