#include "exchange/sheet_table.h"

namespace zorvex::exchange {

void setCellText(SheetCell& cell, CellKind kind, std::string_view text)
{
    cell.kind = kind;
    cell.cut = text.size() > kMaxCellBytes;
    if (cell.cut) {
        size_t end = kMaxCellBytes;
        // Back up to the start of a UTF-8 character.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        text = text.substr(0, end);
    }
    cell.text.assign(text);
}

} // namespace zorvex::exchange
