#pragma once

#include <string>
#include <vector>

namespace zorvex::exchange {

// Sheet names for the wanted names, in order: the characters a spreadsheet
// refuses in a sheet name ([ ] : * ? / \ and control characters) become
// "_", each is cut to 31 characters, and a name met before (letters compared
// without case, as spreadsheets do) gets "(2)", "(3)"... Names in reserved are
// never given out. The results are also safe as file names.
std::vector<std::string> uniqueSheetNames(
    const std::vector<std::string>& wanted, const std::vector<std::string>& reserved = {});

} // namespace zorvex::exchange
