#pragma once

#include <map>
#include <string>
#include <string_view>

namespace zorvex::pdftext {

// A font's ToUnicode map: the characters each glyph (CID) stands for.
using UnicodeMap = std::map<unsigned, std::u32string>;

// Reads the bfchar and bfrange entries of a ToUnicode CMap; anything else in
// it is skipped, and a malformed entry ends the reading with what came before.
UnicodeMap parseUnicodeMap(std::string_view cmap);

// A ToUnicode CMap for two-byte CIDs (Identity-H) holding exactly map.
std::string writeUnicodeMap(const UnicodeMap& map);

} // namespace zorvex::pdftext
