// Any byte string thrown at the .xls reader: libfreexl, a C library, parses
// the hostile binary file; the reader answers within its bounds, and what it
// accepts goes through the teaching-task import without a crash.
#include "fuzz_sheet_readers.h"

#include "exchange/xls_reader.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// freexl reads a file by name: one in memory, rewritten for every input.
const std::string& memoryFile()
{
    static const std::string path = [] {
        const int fd = memfd_create("fuzz.xls", 0);
        if (fd < 0)
            std::abort();
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = memoryFile();
    const int fd = std::stoi(path.substr(path.rfind('/') + 1));
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    importBook(zorvex::exchange::readXls(
        path, [](size_t, const std::vector<zorvex::exchange::ListedSheet>&) { return true; }));
    return 0;
}
