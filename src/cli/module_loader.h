#pragma once

#include <string>

namespace zorvex::cli {

// Finds entryName in the module moduleName (a file name such as
// "zorvex-cli-drawing.so"), looked for where the package installs it
// relative to this program and, in a build tree, beside it; never in the
// working folder or a path from the environment. The module stays loaded
// until the process ends. Answers nullptr when no place holds a loadable
// module with that entry, and then says in problem what went wrong where.
void* loadModuleEntry(const char* moduleName, const char* entryName, std::string& problem);

} // namespace zorvex::cli
