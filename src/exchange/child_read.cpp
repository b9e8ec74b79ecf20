/*
 * Runs a read in a forked child and brings its result back through a pipe as encoded bytes, so a
 * read that crashes or hangs costs only the child. The parent collects the bytes until the
 * deadline, reaps the child and decodes what came.
 */
#include "exchange/child_read.h"

#include "exchange/sheet_wire.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace zorvex::exchange {
namespace {

using Clock = std::chrono::steady_clock;

void writeAll(int fd, const std::string& bytes)
{
    size_t written = 0;
    // A write to a pipe may take only part of the bytes, so the loop goes on from where the last
    // one stopped.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        written += static_cast<size_t>(n);
    }
}

// The child's bytes until it closes its end; false when the time ran out.
bool readAll(int fd, std::string& bytes, Clock::time_point deadline)
{
    char buffer[65536];
    for (;;) {
        // Worked out anew on each pass, so signals and slowly arriving data cannot stretch the
        // total time.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd wanted { fd, POLLIN, 0 };
        const int ready = ::poll(&wanted, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return true;
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

bool exitedCleanly(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    // A child ended by a signal counts as failed, just like one with a non-zero status.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

SheetReadResult readInChildProcess(const std::function<SheetReadResult()>& read,
    const std::string& failureText, std::chrono::milliseconds timeout)
{
    SheetReadResult failed;
    failed.error = failureText;
    int ends[2];
    if (::pipe(ends) != 0)
        return failed;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return failed;
    }
    if (child == 0) {
        // Nothing may leave this block: an exception unwinding into the
        // caller's frames would go on running the program a second time.
        int status = 0;
        try {
            ::close(ends[0]);
            writeAll(ends[1], encodeSheetRead(read()));
        } catch (...) {
            status = 1;
        }
        // No exit handlers, no flushing of buffers the parent owns.
        ::_exit(status);
    }
    ::close(ends[1]);
    // The parent's write end had to be closed first: while it is open, read never reports the end.
    std::string bytes;
    // Read before waiting: a child with more output than the pipe holds would block and never
    // exit.
    const bool inTime = readAll(ends[0], bytes, Clock::now() + timeout);
    ::close(ends[0]);
    if (!inTime)
        ::kill(child, SIGKILL);
    // Also called after a kill, so no zombie stays behind.
    const bool clean = exitedCleanly(child);
    if (!inTime || !clean)
        return failed;
    std::optional<SheetReadResult> result = decodeSheetRead(bytes);
    return result ? std::move(*result) : failed;
}

} // namespace zorvex::exchange
