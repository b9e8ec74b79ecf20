#pragma once

#include <cstdint>
#include <string_view>

// Constants of the .edu timetable file: an object archive with no header, no
// version and no checksum, little-endian throughout. Every byte is fixed,
// since schools exchange these files as they are.
namespace zorvex::edu {

inline constexpr uint16_t kNullTag = 0x0000;
inline constexpr uint16_t kNewClassTag = 0xFFFF;
inline constexpr uint16_t kLongTag = 0x7FFF;
inline constexpr uint16_t kNewObjectFlag = 0x8000;
inline constexpr uint32_t kLongNewObjectFlag = 0x80000000u;
// Largest map index a short tag can carry.
inline constexpr uint32_t kMaxShortIndex = 0x7FFE;
inline constexpr uint16_t kSchema = 1;
// Class names of this length or longer are refused.
inline constexpr uint16_t kMaxClassNameLength = 64;

// Count prefix: u16, or u16 0xFFFF then u32.
inline constexpr uint16_t kCountEscape = 0xFFFF;
// String length prefix: u8; 0xFF then u16; 0xFFFF then u32; u16 0xFFFE marks UTF-16 text.
inline constexpr uint8_t kStringEscape8 = 0xFF;
inline constexpr uint16_t kStringEscape16 = 0xFFFF;
inline constexpr uint16_t kWideStringMarker = 0xFFFE;
inline constexpr uint32_t kStringEscape32 = 0xFFFFFFFFu;

inline constexpr std::string_view kTeacherClass = "CCObTeacher";
inline constexpr std::string_view kCourseItemClass = "CCourseItem";
inline constexpr std::string_view kGradeClass = "CCObGrade";

// The extension block after the archive's end (docs/edu-extension.md): the
// magic, a u16 version, a u32 payload length, the UTF-8 JSON payload and the
// payload's CRC-32. Readers of the archive stop before it.
inline constexpr std::string_view kExtensionMagic { "ZVXEXT\r\n", 8 };
inline constexpr uint16_t kExtensionVersion = 1;
inline constexpr std::string_view kPriorityCellsSection = "priorityCells";
inline constexpr std::string_view kRulesSection = "rules";

// The user's message for any file this program cannot read.
inline constexpr std::string_view kFormatErrorMessage = "不能识别此文件格式！";

} // namespace zorvex::edu
