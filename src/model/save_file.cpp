#include "model/save_file.h"

#include "model/system_error_text.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvex {
namespace {

std::string describe(const std::string& what, const std::string& path, int errorNumber)
{
    return what + "“" + path + "”：" + SystemErrorText(errorNumber) + "。";
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A symbolic link is followed to the file it names (which may not exist yet),
// so a save keeps the user's link and updates what it points at. A chain that
// never ends is left to the rename, which then replaces the link itself.
std::string finalTarget(const std::string& path)
{
    std::string current = path;
    for (int depth = 0; depth < 128; ++depth) {
        struct stat info { };
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length <= 0 || length >= PATH_MAX)
            return current;
        target.resize(static_cast<size_t>(length));
        if (target.front() == '/') {
            current = std::move(target);
        } else {
            std::string relative = folderOf(current);
            relative += '/';
            relative += target;
            current = std::move(relative);
        }
    }
    return path;
}

mode_t usualMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// An existing file the user may not write (marked read-only, or on a disk
// mounted read-only) is not replaced behind that mark, nor is a folder.
// Otherwise answers the permissions the new file takes: the old file's.
FileWriteOutcome checkTarget(const std::string& target, mode_t& mode)
{
    using Stage = FileWriteOutcome::Stage;
    struct stat existing { };
    if (::stat(target.c_str(), &existing) != 0) {
        mode = usualMode();
        return {};
    }
    if (::access(target.c_str(), W_OK) != 0)
        return { Stage::Refused, errno };
    if (S_ISDIR(existing.st_mode))
        return { Stage::Refused, EISDIR };
    mode = existing.st_mode & 07777;
    return {};
}

// fill answers 0 once the temporary file holds everything, else the error
// number, or -1 when it failed without one.
FileWriteOutcome replaceWith(
    const std::string& path, const std::function<int(int fd, const std::string&)>& fill)
{
    using Stage = FileWriteOutcome::Stage;
    const std::string target = finalTarget(path);
    mode_t mode = 0;
    if (const FileWriteOutcome refused = checkTarget(target, mode); !refused.ok())
        return refused;
    std::string temporary = folderOf(target) + "/.zorvex-save-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return { Stage::Creating, errno };
    int failure = fill(fd, temporary);
    if (failure == 0 && (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0))
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        return { Stage::Writing, failure > 0 ? failure : 0 };
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        failure = errno;
        ::unlink(temporary.c_str());
        return { Stage::Replacing, failure };
    }
    return {};
}

} // namespace

FileWriteOutcome replaceFile(const std::string& path, std::string_view bytes)
{
    return replaceWith(path, [bytes](int fd, const std::string&) { return writeAll(fd, bytes) ? 0 : errno; });
}

FileWriteOutcome replaceFileThrough(
    const std::string& path, const std::function<bool(const std::string&)>& fill)
{
    // The library writes into the file at that name; the descriptor still
    // open on it is what makes its bytes reach the disk before the rename.
    return replaceWith(path, [&fill](int, const std::string& temporary) { return fill(temporary) ? 0 : -1; });
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error)
{
    const FileWriteOutcome outcome = replaceFile(path, bytes);
    if (!outcome.ok())
        error = describe("无法写入文件", path, outcome.errorNumber);
    return outcome.ok();
}

bool readWholeFile(const std::string& path, std::string& bytes, std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = describe("无法打开文件", path, errno);
        return false;
    }
    struct stat info { };
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        error = describe("无法打开文件", path, S_ISDIR(info.st_mode) ? EISDIR : errno);
        ::close(fd);
        return false;
    }
    bytes.clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = describe("无法读取文件", path, errno);
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return true;
}

} // namespace zorvex
