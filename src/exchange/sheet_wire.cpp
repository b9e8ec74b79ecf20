/*
 * Turns a SheetReadResult into a flat byte string and back. The encoder writes a marker, the ok
 * flag and the error, then sheets, rows and cells, each list preceded by its count; the decoder
 * reads the same fields in the same order, so a change to one side needs the same change in the
 * other. Reader's failure flag stays set: after one bad read the later ones give zeros or empty
 * text, and decodeSheetRead checks the flag before it answers.
 */
#include "exchange/sheet_wire.h"

#include <cstdint>
#include <cstring>

namespace zorvex::exchange {
namespace {

constexpr std::string_view kMagic = "ZVXSHEET1";

class Writer {
public:
    // Four bytes, lowest first: 258 goes out as 2, 1, 0, 0. The cast keeps 32 bits, and the bounds
    // in sheet_table.h are far below that.
    void count(size_t value)
    {
        const auto n = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            out_.push_back(static_cast<char>((n >> shift) & 0xff));
    }
    void text(std::string_view value)
    {
        count(value.size());
        out_.append(value);
    }
    void number(double value)
    {
        char raw[sizeof(double)];
        // The double's bytes go out as they lie in memory, so both ends must share one
        // floating-point layout and byte order.
        std::memcpy(raw, &value, sizeof raw);
        out_.append(raw, sizeof raw);
    }
    void byte(uint8_t value) { out_.push_back(static_cast<char>(value)); }
    std::string take() { return std::move(out_); }

private:
    std::string out_ { kMagic };
};

class Reader {
public:
    explicit Reader(std::string_view in)
        : in_(in)
    {
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == in_.size(); }
    bool magic()
    {
        if (in_.substr(0, kMagic.size()) != kMagic)
            return ok_ = false;
        at_ = kMagic.size();
        return true;
    }
    size_t count(size_t limit)
    {
        if (!has(4))
            return 0;
        uint32_t n = 0;
        for (int i = 0; i < 4; ++i)
            n |= static_cast<uint32_t>(static_cast<uint8_t>(in_[at_ + i])) << (8 * i);
        at_ += 4;
        if (n > limit)
            ok_ = false;
        return ok_ ? n : 0;
    }
    // A count of things each at least eachBytes long: no more than the bytes
    // left can hold, so a lying count cannot make the reader allocate.
    size_t countOf(size_t limit, size_t eachBytes)
    {
        // count has already moved past its own four bytes, so what is left belongs to the items:
        // with 28 bytes left, at most 2 cells of 14 bytes pass.
        const size_t n = count(limit);
        if (n > (in_.size() - at_) / eachBytes)
            ok_ = false;
        return ok_ ? n : 0;
    }
    std::string text(size_t limit)
    {
        const size_t n = count(limit);
        if (!has(n))
            return {};
        std::string value(in_.substr(at_, n));
        at_ += n;
        return value;
    }
    double number()
    {
        double value = 0;
        if (!has(sizeof value))
            return 0;
        std::memcpy(&value, in_.data() + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    uint8_t byte()
    {
        if (!has(1))
            return 0;
        return static_cast<uint8_t>(in_[at_++]);
    }

private:
    std::string_view in_;
    size_t at_ = 0;
    bool ok_ = true;

    bool has(size_t n)
    {
        // at_ never passes the end, so this subtraction cannot wrap, whatever n is.
        if (ok_ && in_.size() - at_ >= n)
            return true;
        ok_ = false;
        return false;
    }
};

// An error or a sheet name is a line of text, never near this.
constexpr size_t kMaxNameBytes = 4096;
// The fewest bytes a sheet, a row and a cell take.
constexpr size_t kSheetBytes = 8;
constexpr size_t kRowBytes = 4;
// Kind, cut flag, text length and number: 14 bytes with an 8-byte double, before any text.
constexpr size_t kCellBytes = 1 + 1 + 4 + sizeof(double);

} // namespace

std::string encodeSheetRead(const SheetReadResult& result)
{
    Writer out;
    out.byte(result.ok ? 1 : 0);
    out.text(result.error);
    out.count(result.book.sheets.size());
    for (const Sheet& sheet : result.book.sheets) {
        out.text(sheet.name);
        out.count(sheet.rows.size());
        for (const std::vector<SheetCell>& row : sheet.rows) {
            out.count(row.size());
            for (const SheetCell& cell : row) {
                out.byte(static_cast<uint8_t>(cell.kind));
                out.byte(cell.cut ? 1 : 0);
                out.text(cell.text);
                out.number(cell.number);
            }
        }
    }
    return out.take();
}

std::optional<SheetReadResult> decodeSheetRead(std::string_view bytes)
{
    Reader in(bytes);
    if (!in.magic())
        return std::nullopt;
    SheetReadResult result;
    result.ok = in.byte() == 1;
    result.error = in.text(kMaxNameBytes);
    const size_t sheets = in.countOf(kMaxSheets, kSheetBytes);
    for (size_t s = 0; s < sheets && in.ok(); ++s) {
        Sheet& sheet = result.book.sheets.emplace_back();
        sheet.name = in.text(kMaxNameBytes);
        sheet.rows.resize(in.countOf(kMaxRows, kRowBytes));
        for (std::vector<SheetCell>& row : sheet.rows) {
            row.resize(in.countOf(kMaxColumns, kCellBytes));
            for (SheetCell& cell : row) {
                const uint8_t kind = in.byte();
                // Checked before the cast, so no value outside CellKind gets in; Error must stay
                // the last enumerator for this to hold.
                if (kind > static_cast<uint8_t>(CellKind::Error))
                    return std::nullopt;
                cell.kind = static_cast<CellKind>(kind);
                cell.cut = in.byte() == 1;
                cell.text = in.text(kMaxCellBytes);
                cell.number = in.number();
            }
            // Stops at the first row that came up short instead of going through the remaining
            // rows with defaults.
            if (!in.ok())
                return std::nullopt;
        }
    }
    // Bytes left over mean the two sides disagree about the layout, so they are refused like
    // missing ones.
    if (!in.ok() || !in.atEnd())
        return std::nullopt;
    return result;
}

} // namespace zorvex::exchange
