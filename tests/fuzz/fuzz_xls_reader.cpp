// Any byte string thrown at the .xls reader. libfreexl, a C library, parses
// the hostile binary file in a child process and crashes there on some inputs
// (that is why it runs there); what matters here is that the program's side
// answers whatever the child did, and that what it accepts goes through the
// teaching-task import. The same bytes also go to the decoder of what a child
// sends back, which a child gone wrong may fill with anything.
#include "fuzz_sheet_readers.h"

#include "exchange/sheet_wire.h"
#include "exchange/xls_reader.h"

#include <pthread.h>
#include <sanitizer/common_interface_defs.h>
#include <signal.h>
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

// The child that reads the file is a copy of the fuzzer: without this, its
// expected death inside the library would be saved as a finding of ours.
void quietChild()
{
    __sanitizer_set_death_callback(nullptr);
    signal(SIGABRT, SIG_DFL);
    signal(SIGILL, SIG_DFL);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    pthread_atfork(nullptr, nullptr, quietChild);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = memoryFile();
    const int fd = std::stoi(path.substr(path.rfind('/') + 1));
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    importBook(zorvex::exchange::readXls(
        path, [](size_t, const std::vector<zorvex::exchange::ListedSheet>&) { return true; }));
    if (auto decoded = zorvex::exchange::decodeSheetRead({ reinterpret_cast<const char*>(data), size }))
        importBook(*decoded);
    return 0;
}
