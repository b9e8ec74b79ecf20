// Any byte string thrown at the CSV reader (UTF-8 or GBK, quoted fields):
// it answers within its bounds, and what it accepts goes through the
// teaching-task import without a crash.
#include "fuzz_sheet_readers.h"

#include "exchange/csv_reader.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    importBook(zorvex::exchange::readCsv(bytes, "fuzz"));
    return 0;
}
