/*
 * Turns the bytes of a comma-separated file into one Sheet. readCsv refuses input by size and
 * content first, has decodeCsvText settle the encoding, then feeds the UTF-8 text to CsvParser,
 * which walks it a byte at a time and fills the sheet by reference. Going by bytes works because
 * no byte of a multi-byte UTF-8 character equals a quote, a comma or a line break. The sheet joins
 * the result after a full parse, so a refused file hands back no half-read rows.
 */
#include "exchange/csv_reader.h"

#include "model/gbk_codec.h"

namespace zorvex::exchange {
namespace {

// Rebuilds each code point to test its range as well as its bit patterns. E4 B8 AD gives 4, then
// 0x138, then 0x4E2D, which passes the 0x800 that three bytes must reach; C0 80 gives 0, below
// 0x80, and is refused.
bool isUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t length = 0;
        uint32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut short by the end of the input is refused before its missing bytes are
        // indexed.
        if (i + length > bytes.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points beyond Unicode are not UTF-8.
        static constexpr uint32_t kSmallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

class CsvParser {
public:
    explicit CsvParser(Sheet& sheet)
        : sheet_(sheet)
    {
    }

    // Answers an error when the table is beyond the bounds.
    std::optional<std::string> parse(std::string_view text)
    {
        size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (quoted_) {
                // The doubled quote has to be tested before the single one, which would close the
                // field: "a""b" reads as a"b.
                if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                    append('"');
                    i += 2;
                    continue;
                }
                if (c == '"')
                    quoted_ = false;
                else
                    append(c);
                ++i;
                continue;
            }
            // A quote opens a quoted field only while the field is still empty; in ab"c it is kept
            // as text.
            if (c == '"' && field_.empty()) {
                quoted_ = true;
            } else if (c == ',') {
                if (auto problem = endField())
                    return problem;
            } else if (c == '\r' || c == '\n') {
                // Skips the CR of a CRLF pair, so that the pair ends one row and not two.
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
                if (auto problem = endRow())
                    return problem;
            } else {
                append(c);
            }
            ++i;
        }
        // Ends a last line that has no line break. After a final line break both are empty, and no
        // extra row is added.
        if (!field_.empty() || !row_.empty())
            return endRow();
        return std::nullopt;
    }

private:
    Sheet& sheet_;
    std::vector<SheetCell> row_;
    std::string field_;
    bool quoted_ = false;
    bool fieldCut_ = false;

    void append(char c)
    {
        // One byte past the bound is enough for setCellText to mark the cut.
        if (field_.size() <= kMaxCellBytes + 4)
            field_.push_back(c);
        else
            fieldCut_ = true;
    }

    std::optional<std::string> endField()
    {
        if (row_.size() >= kMaxColumns) {
            field_.clear();
            return std::nullopt; // columns beyond the bound are not read
        }
        SheetCell cell;
        // The apostrophe our export puts before a text that would read as a formula.
        const bool guarded
            = field_.size() > 1 && field_.front() == '\'' && startsLikeFormula(field_.substr(1));
        // '=A1 is stored as =A1, while 'abc keeps its apostrophe because abc does not start like a
        // formula. An empty field leaves the cell as constructed.
        if (!field_.empty())
            setCellText(cell, CellKind::Text, guarded ? field_.substr(1) : field_);
        cell.cut = cell.cut || fieldCut_;
        row_.push_back(std::move(cell));
        field_.clear();
        fieldCut_ = false;
        return std::nullopt;
    }

    std::optional<std::string> endRow()
    {
        endField();
        if (sheet_.rows.size() >= kMaxRows)
            return "行数超过 " + std::to_string(kMaxRows) + " 行，不是教学任务表";
        // Trailing empty cells say nothing.
        while (!row_.empty() && row_.back().kind == CellKind::Empty)
            row_.pop_back();
        // A blank line still becomes a row without cells, so the rows after it keep their index.
        sheet_.rows.push_back(std::move(row_));
        row_.clear();
        return std::nullopt;
    }
};

} // namespace

std::optional<std::string> decodeCsvText(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // UTF-8 has to be tried first: much Chinese text in UTF-8 also decodes as GBK, but to the
    // wrong characters.
    if (isUtf8(bytes))
        return std::string(bytes);
    return gbk::toUtf8(bytes);
}

SheetReadResult readCsv(std::string_view bytes, const std::string& sheetName)
{
    SheetReadResult result;
    if (bytes.size() > kMaxSheetFileBytes) {
        result.error = "文件过大";
        return result;
    }
    if (bytes.find('\0') != std::string_view::npos) {
        result.error = "不是表格文件";
        return result;
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        result.error = "这是 UTF-16（Unicode 文本）文件，请在表格程序中另存为 CSV 或 .xlsx 后再导入";
        return result;
    }
    const auto text = decodeCsvText(bytes);
    if (!text) {
        result.error = "文字编码既不是 UTF-8 也不是 GBK";
        return result;
    }
    Sheet sheet;
    sheet.name = sheetName;
    if (auto problem = CsvParser(sheet).parse(*text)) {
        result.error = *problem;
        return result;
    }
    result.book.sheets.push_back(std::move(sheet));
    result.ok = true;
    return result;
}

} // namespace zorvex::exchange
