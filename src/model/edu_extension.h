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
    // read, the block left out. It only holds what the scheduling steps
    // remember, so the timetable itself is whole; refusing the file would
    // lose far more than the block can.
    Damaged,
};

// The block that keeps what the archive has no room for (each course item's
// priority cells under its lessons), or nothing when there is nothing to
// keep, so a school without it writes the very bytes it always did.
std::string writeEduExtension(const School& school);

// A payload framed as the block: magic, version, length, payload, CRC-32.
std::string frameEduExtension(std::string_view payload, uint16_t version);

// Reads the bytes that follow the archive into the school the archive gave.
// A damaged, newer or foreign block changes nothing in the school. An entry
// naming no course item, or a cell where its item has no lesson, is left out.
EduExtensionStatus readEduExtension(std::string_view rest, School& school);

} // namespace zorvex
