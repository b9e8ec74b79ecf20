/*
 * Converts text between UTF-8, UTF-16 and code page 936 through ICU. Pure ASCII is copied straight
 * through; other UTF-8 text goes by way of UTF-16, because ICU's converters work between a code
 * page and UTF-16. All conversions on a thread share one converter, set to stop at the first
 * character it cannot map, and that failure is what turns into nullopt, into the character named
 * by firstUnencodable, or into '?' in fromUtf16Lossy.
 */
#include "model/gbk_codec.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <memory>

namespace zorvex::gbk {
namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// ICU converters are not thread-safe; each thread keeps its own. Opening one
// per call would dominate reading a large school.
UConverter* converter()
{
    // The lambda runs once per thread, so a failed opening is remembered too: converter() then
    // answers null on that thread from then on, and callers must test for it.
    thread_local ConverterPtr instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        ConverterPtr opened(ucnv_open("windows-936", &status));
        if (U_FAILURE(status) || !opened)
            return ConverterPtr {};
        // Without the stop callbacks ICU would put substitution characters in place of what it
        // cannot map and report success. Both calls do nothing if status already holds an error,
        // so one test at the end covers them.
        ucnv_setToUCallBack(opened.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        ucnv_setFromUCallBack(opened.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        return U_FAILURE(status) ? ConverterPtr {} : std::move(opened);
    }();
    return instance.get();
}

bool isAscii(std::string_view text)
{
    // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and pass
    // as ASCII.
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

std::optional<std::u16string> utf8ToUtf16(std::string_view utf8)
{
    // UTF-16 never needs more units than UTF-8 has bytes: one to three bytes become one unit, four
    // bytes become two. Filling the buffer exactly leaves no room for a terminator, which ICU
    // reports as a warning and U_FAILURE ignores.
    std::u16string out(utf8.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length,
        utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    out.resize(static_cast<size_t>(length));
    return out;
}

std::optional<std::string> utf16ToGbk(std::u16string_view utf16)
{
    UConverter* cnv = converter();
    if (cnv == nullptr)
        return std::nullopt;
    ucnv_resetFromUnicode(cnv);
    // A UTF-16 unit becomes at most two bytes in this code page; the extra two leave room for
    // ICU's terminator.
    std::string out(utf16.size() * 2 + 2, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(cnv, out.data(), static_cast<int32_t>(out.size()),
        reinterpret_cast<const UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    out.resize(static_cast<size_t>(length));
    return out;
}

} // namespace

std::optional<std::string> fromUtf8(std::string_view utf8)
{
    if (isAscii(utf8))
        return std::string(utf8);
    auto utf16 = utf8ToUtf16(utf8);
    if (!utf16)
        return std::nullopt;
    return utf16ToGbk(*utf16);
}

std::optional<std::string> toUtf8(std::string_view gbk)
{
    if (isAscii(gbk))
        return std::string(gbk);
    UConverter* cnv = converter();
    if (cnv == nullptr)
        return std::nullopt;
    ucnv_resetToUnicode(cnv);
    // Each character takes one or two bytes and becomes one unit, so the byte count is always
    // enough.
    std::u16string utf16(gbk.size(), u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t units = ucnv_toUChars(cnv, reinterpret_cast<UChar*>(utf16.data()),
        static_cast<int32_t>(utf16.size()), gbk.data(), static_cast<int32_t>(gbk.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // A unit needs at most three bytes in UTF-8; a surrogate pair needs four for its two units.
    std::string out(static_cast<size_t>(units) * 3, '\0');
    int32_t length = 0;
    status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length,
        reinterpret_cast<const UChar*>(utf16.data()), units, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    out.resize(static_cast<size_t>(length));
    return out;
}

std::optional<size_t> byteLength(std::string_view utf8)
{
    auto bytes = fromUtf8(utf8);
    if (!bytes)
        return std::nullopt;
    return bytes->size();
}

std::string firstUnencodable(std::string_view utf8)
{
    int32_t offset = 0;
    const auto size = static_cast<int32_t>(utf8.size());
    while (offset < size) {
        const int32_t start = offset;
        UChar32 c = 0;
        // U8_NEXT moves offset past the character and sets c negative for an ill-formed sequence,
        // so start and offset enclose exactly the bytes of one character.
        U8_NEXT(reinterpret_cast<const uint8_t*>(utf8.data()), offset, size, c);
        if (c < 0)
            return "\xEF\xBF\xBD";
        const std::string_view character
            = utf8.substr(static_cast<size_t>(start), static_cast<size_t>(offset - start));
        if (c >= 0x80 && !fromUtf8(character))
            return std::string(character);
    }
    return {};
}

std::string fromUtf16Lossy(std::u16string_view utf16)
{
    // Nearly all text converts whole; only text with a character the code page
    // lacks is taken apart character by character.
    if (auto whole = utf16ToGbk(utf16))
        return std::move(*whole);
    std::string out;
    size_t i = 0;
    while (i < utf16.size()) {
        size_t length = 1;
        const char16_t unit = utf16[i];
        // A surrogate pair is converted as one character, so an emoji such as D83D DE00 gives one
        // '?' rather than two. An unpaired surrogate is tried alone, fails and gives its own '?'.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00
            && utf16[i + 1] <= 0xDFFF)
            length = 2;
        auto bytes = utf16ToGbk(utf16.substr(i, length));
        out += bytes ? *bytes : std::string("?");
        i += length;
    }
    return out;
}

} // namespace zorvex::gbk
