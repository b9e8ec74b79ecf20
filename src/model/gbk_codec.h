#pragma once

#include <optional>
#include <string>
#include <string_view>

// Code page 936 exactly as Windows defines it (user-defined areas included),
// the encoding of the .edu file and the unit of every byte limit. Inside the
// program all text is UTF-8. The codec never guesses: text it cannot convert
// is reported, never silently replaced (except where the file format itself
// asks for '?', see fromUtf16Lossy).
namespace zorvex::gbk {

// GBK bytes of UTF-8 text; nullopt when the text is not valid UTF-8 or holds a
// character code page 936 cannot hold.
std::optional<std::string> fromUtf8(std::string_view utf8);

// UTF-8 text of GBK bytes; nullopt when the bytes are not valid code page 936.
std::optional<std::string> toUtf8(std::string_view gbk);

// Length of the text in GBK bytes, or nullopt as for fromUtf8.
std::optional<size_t> byteLength(std::string_view utf8);

// The first character (as UTF-8) that code page 936 cannot hold; empty when
// every character can be held. Invalid UTF-8 is reported as "\xEF\xBF\xBD".
std::string firstUnencodable(std::string_view utf8);

// GBK bytes of UTF-16 text, each character GBK cannot hold (or an unpaired
// surrogate) becoming '?'.
std::string fromUtf16Lossy(std::u16string_view utf16);

} // namespace zorvex::gbk
