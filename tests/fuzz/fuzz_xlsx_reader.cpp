// Any byte string thrown at the .xlsx reader: it answers within its bounds,
// and what it accepts goes through the teaching-task import without a crash.
#include "fuzz_sheet_readers.h"

#include "exchange/xlsx_reader.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    importBook(zorvex::exchange::readXlsx(
        bytes, [](size_t, const std::vector<zorvex::exchange::ListedSheet>&) { return true; }));
    return 0;
}
