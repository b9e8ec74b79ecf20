/*
 * Builds and reads the block that follows the archive in a timetable file. Writing collects the
 * priority cells and the rules into one JSON object and frames it with magic, version, length and
 * checksum; with nothing to keep, no block is made. Reading checks the frame from the outside in,
 * then the JSON, and touches the school only once the priority cells have parsed. Both directions
 * name course items through the same walk over the school, so their keys agree.
 */
#include "model/edu_extension.h"

#include "model/edu_format.h"
#include "model/edu_rules_section.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace zorvex {
namespace {

using Json = nlohmann::json;

// CRC-32 (IEEE 802.3, as zip and PNG use it), so a flipped byte in the
// payload is seen rather than read as a different cell.
constexpr std::array<uint32_t, 256> kCrcTable = [] {
    std::array<uint32_t, 256> table {};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // Each byte is shifted out lowest bit first, folding in the reversed polynomial whenever a
        // 1 leaves. For n = 128, seven plain shifts give 1 and the eighth step gives 0xEDB88320.
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

uint32_t crc32(std::string_view bytes)
{
    uint32_t c = 0xFFFFFFFFu;
    for (char byte : bytes)
        c = kCrcTable[(c ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putLittleEndian(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

// The caller must have checked that count bytes exist from at on; nothing here does. The cast
// through uint8_t keeps a byte of 0x80 or more from being sign-extended over the higher bytes.
uint32_t getLittleEndian(std::string_view bytes, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return value;
}

// Course items are named by teacher, class and subject; a file written
// elsewhere may repeat all three, so the n-th such item (from 0) is told
// apart by its number.
using ItemKey = std::tuple<std::string, std::string, std::string, int>;

template <typename AnySchool, typename Visit> void forEachItemWithKey(AnySchool& school, Visit visit)
{
    // Numbers follow the order of the teachers and of their items: two items with the same three
    // names get 0 and 1. Visiting in another order would hand saved cells to the wrong twin.
    std::map<std::tuple<std::string, std::string, std::string>, int> seen;
    for (const auto& teacher : school.teacherList) {
        for (const auto& item : teacher->courseItems) {
            const int nth = seen[{ item->teacherName, item->className, item->subjectName }]++;
            visit(*item, ItemKey { item->teacherName, item->className, item->subjectName, nth });
        }
    }
}

Json priorityCellsSection(const School& school)
{
    Json entries = Json::array();
    forEachItemWithKey(school, [&](const CCourseItem& item, const ItemKey& key) {
        // Bits of cells without a lesson may linger in the mask and don't count, so they are cut
        // off before deciding whether the item needs an entry.
        const CellMask covered = item.priorityUnderLessons & item.placedCells();
        if (covered == 0)
            return;
        Json cells = Json::array();
        // Cells are written as period and day, both from 1: index 0 becomes [1, 1] and index
        // kMaxDays becomes [2, 1].
        for (int cell = 0; cell < kGridCells; ++cell)
            if ((covered & cellBit(cell)) != 0)
                cells.push_back(Json::array({ cell / kMaxDays + 1, cell % kMaxDays + 1 }));
        Json entry = { { "teacher", std::get<0>(key) }, { "class", std::get<1>(key) },
            { "subject", std::get<2>(key) } };
        if (std::get<3>(key) > 0)
            entry["nth"] = std::get<3>(key);
        entry["cells"] = std::move(cells);
        entries.push_back(std::move(entry));
    });
    return entries;
}

std::optional<int> smallInt(const Json& value)
{
    if (!value.is_number_integer())
        return std::nullopt;
    // An unsigned number too large for int64_t turns negative here and is refused with the other
    // negatives. The range check comes before the narrowing to int.
    const auto number = value.get<int64_t>();
    if (number < 0 || number > 1000000)
        return std::nullopt;
    return static_cast<int>(number);
}

// The pointer refers into entry and lasts only as long as it does. A missing field and one that is
// no string both give null.
const std::string* stringField(const Json& entry, const char* name)
{
    const auto found = entry.find(name);
    return found != entry.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
}

// Every entry's cells, or nothing when the section is not of the shape this
// program writes.
std::optional<std::map<ItemKey, CellMask>> readPriorityCells(const Json& section)
{
    if (!section.is_array())
        return std::nullopt;
    std::map<ItemKey, CellMask> masks;
    for (const Json& entry : section) {
        if (!entry.is_object())
            return std::nullopt;
        const std::string* teacher = stringField(entry, "teacher");
        const std::string* schoolClass = stringField(entry, "class");
        const std::string* subject = stringField(entry, "subject");
        const auto cells = entry.find("cells");
        if (teacher == nullptr || schoolClass == nullptr || subject == nullptr || cells == entry.end()
            || !cells->is_array())
            return std::nullopt;
        // The writer leaves out "nth" for the first item of a name, so absence means 0; an "nth"
        // that is present but unusable refuses the whole section.
        std::optional<int> nth = 0;
        if (const auto found = entry.find("nth"); found != entry.end())
            nth = smallInt(*found);
        if (!nth)
            return std::nullopt;
        CellMask mask = 0;
        for (const Json& cell : *cells) {
            if (!cell.is_array() || cell.size() != 2)
                return std::nullopt;
            const std::optional<int> period = smallInt(cell[0]);
            const std::optional<int> day = smallInt(cell[1]);
            if (!period || !day || !isGridSlot(*period, *day))
                return std::nullopt;
            mask |= cellBit(cellIndex(*period, *day));
        }
        // Entries that repeat a key are merged, so the cells of both are kept.
        masks[ItemKey { *teacher, *schoolClass, *subject, *nth }] |= mask;
    }
    return masks;
}

// A block whose magic was cut or has one byte changed: taken for foreign
// bytes, it would let the next save drop its rules without a word.
bool nearlyTheMagic(std::string_view rest)
{
    // A rest shorter than the magic must be an exact beginning of it, such as "ZVX". Otherwise
    // exactly one of the first eight bytes may differ; with two, the bytes count as foreign. An
    // empty rest would match too, so the caller tests for that first.
    const std::string_view magic = edu::kExtensionMagic;
    if (rest.size() < magic.size())
        return magic.starts_with(rest);
    int differing = 0;
    for (size_t i = 0; i < magic.size(); ++i)
        differing += rest[i] != magic[i] ? 1 : 0;
    return differing == 1;
}

} // namespace

std::string writeEduExtension(const School& school)
{
    Json payload = Json::object();
    if (Json cells = priorityCellsSection(school); !cells.empty())
        payload[std::string(edu::kPriorityCellsSection)] = std::move(cells);
    if (Json rules = edu_rules::write(school); !rules.is_null())
        payload[std::string(edu::kRulesSection)] = std::move(rules);
    if (payload.empty())
        return {};
    // Names came from code page 936 and are valid UTF-8; replace rather than
    // throw should that ever not hold.
    return frameEduExtension(
        payload.dump(-1, ' ', false, Json::error_handler_t::replace), edu::kExtensionVersion);
}

std::string frameEduExtension(std::string_view payload, uint16_t version)
{
    // Length and checksum cover the payload alone. The frame adds 18 bytes, so a payload of 2
    // bytes gives a block of 20.
    std::string block(edu::kExtensionMagic);
    putLittleEndian(block, version, 2);
    putLittleEndian(block, static_cast<uint32_t>(payload.size()), 4);
    block += payload;
    putLittleEndian(block, crc32(payload), 4);
    return block;
}

EduExtensionRead readEduExtension(std::string_view rest, School& school)
{
    // A block that cannot be read may have held rules: say so, so that no
    // save passes the loss for the whole school.
    const auto unread = [](EduExtensionStatus status) {
        return EduExtensionRead { status,
            status == EduExtensionStatus::Newer ? EduRulesStatus::Newer : EduRulesStatus::Damaged, 0 };
    };
    if (!rest.starts_with(edu::kExtensionMagic))
        return rest.empty() || !nearlyTheMagic(rest) ? EduExtensionRead {}
                                                     : unread(EduExtensionStatus::Damaged);
    size_t at = edu::kExtensionMagic.size();
    if (rest.size() < at + 6)
        return unread(EduExtensionStatus::Damaged);
    const uint32_t version = getLittleEndian(rest, at, 2);
    const uint32_t length = getLittleEndian(rest, at + 2, 4);
    at += 6;
    if (version == 0)
        return unread(EduExtensionStatus::Damaged);
    // This comes before the length and checksum tests, so a later version is reported as Newer
    // whatever the layout of its remaining bytes.
    if (version > edu::kExtensionVersion)
        return unread(EduExtensionStatus::Newer);
    // The sum is made in 64 bits: a length of 0xFFFFFFFF plus 4 would wrap to 3 in 32 bits and
    // pass. Bytes beyond the checksum are ignored.
    if (rest.size() - at < uint64_t { length } + 4)
        return unread(EduExtensionStatus::Damaged);
    const std::string_view text = rest.substr(at, length);
    if (getLittleEndian(rest, at + length, 4) != crc32(text))
        return unread(EduExtensionStatus::Damaged);
    const Json payload = Json::parse(text, nullptr, false);
    if (payload.is_discarded() || !payload.is_object())
        return unread(EduExtensionStatus::Damaged);

    // Sections this program does not know are a later version's: left out.
    std::map<ItemKey, CellMask> priorityCells;
    // The cells go into a local map before the rules are stored, so a malformed section returns
    // with the school unchanged. The rules are then reported as damaged too, since they were not
    // read.
    if (const auto section = payload.find(edu::kPriorityCellsSection); section != payload.end()) {
        auto read = readPriorityCells(*section);
        if (!read)
            return unread(EduExtensionStatus::Damaged);
        priorityCells = std::move(*read);
    }
    EduExtensionRead result { EduExtensionStatus::Read, EduRulesStatus::None, 0 };
    if (const auto section = payload.find(edu::kRulesSection); section != payload.end()) {
        edu_rules::Read rules = edu_rules::read(*section, school);
        result.rules = rules.status;
        result.rulesLeftOut = rules.leftOut;
        if (rules.status == EduRulesStatus::Read)
            school.rules = std::move(rules.rules);
    }
    // Every item is assigned, and one without an entry gets 0. Cells where the item has no lesson
    // are masked off, and entries whose key matches no item are never looked up.
    forEachItemWithKey(school, [&](CCourseItem& item, const ItemKey& key) {
        const auto found = priorityCells.find(key);
        item.priorityUnderLessons = found == priorityCells.end() ? 0 : found->second & item.placedCells();
    });
    return result;
}

} // namespace zorvex
