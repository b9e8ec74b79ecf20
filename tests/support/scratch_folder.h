#pragma once

#include <filesystem>
#include <string>

namespace zorvex::testing {

// A folder of its own for one test, removed with everything in it when the
// test ends.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& folder() const { return root_; }
    // The path of name inside the folder (the file need not exist).
    std::string path(const std::string& name) const;
    // Writes bytes to name inside the folder and returns its path.
    std::string put(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path root_;
};

// The whole content of a file; an empty string when it cannot be read.
std::string fileBytes(const std::string& path);

} // namespace zorvex::testing
