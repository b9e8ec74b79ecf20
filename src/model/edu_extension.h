#pragma once

#include "model/school.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zorvex {

// What a file's extension block did when it was read.
enum class EduExtensionStatus {
    // Nothing follows the archive, or bytes that are no block of ours, which
    // are left alone as they always were.
    None,
    Read,
    // A block of a later version: the archive is read, the block left out.
    Newer,
    // A block whose length, checksum or content is broken: the archive is
    // read, the block left out. The timetable itself is whole in the archive;
    // refusing the file would lose far more than the block can. Rules it may
    // hold are reported unread (EduRulesStatus), so no save loses them unasked.
    Damaged,
};

// What became of the school's rules (model/school_rules.h) when a file was read.
enum class EduRulesStatus {
    // The file holds none: no block, or a block without a rules section.
    None,
    Read,
    // The block or its rules section is damaged: the file may hold rules, and
    // none were read. Saving over the file would lose them.
    Damaged,
    // A later program's block or rules: none were read, and saving over the
    // file would lose them.
    Newer,
};

// Whether the file may hold rules that were not read.
constexpr bool rulesUnread(EduRulesStatus status)
{
    return status == EduRulesStatus::Damaged || status == EduRulesStatus::Newer;
}

struct EduExtensionRead {
    EduExtensionStatus status = EduExtensionStatus::None;
    EduRulesStatus rules = EduRulesStatus::None;
    // Rules naming a record the archive does not hold (a file changed by a
    // program that knows only the archive), left out.
    int rulesLeftOut = 0;
};

// The block that keeps what the archive has no room for (each course item's
// priority cells under its lessons, the school's rules), or nothing when there is nothing to
// keep, so a school without it writes the very bytes it always did.
std::string writeEduExtension(const School& school);

// A payload framed as the block: magic, version, length, payload, CRC-32.
std::string frameEduExtension(std::string_view payload, uint16_t version);

// Reads the bytes that follow the archive into the school the archive gave.
// A damaged, newer or foreign block changes nothing in the school. An entry
// naming no course item, or a cell where its item has no lesson, is left out.
// A rules section that cannot be read leaves the school without rules and
// says so in rules; the block's other sections are read as ever.
EduExtensionRead readEduExtension(std::string_view rest, School& school);

} // namespace zorvex
