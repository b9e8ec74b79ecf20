#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zorvex {

// How a replacement of a file ended. On failure the file that was there is
// untouched and no temporary file is left; stage and errorNumber let each
// caller say why in its own words.
struct FileWriteOutcome {
    enum class Stage {
        Done,
        // The target is a folder (EISDIR) or an existing file this user may not write (EACCES).
        Refused,
        // No temporary file could be made beside the target.
        Creating,
        // Writing, flushing or closing the temporary file failed (errorNumber
        // 0 when a library writing it gave no reason).
        Writing,
        // The temporary file could not take the target's place.
        Replacing,
    };
    Stage stage = Stage::Done;
    int errorNumber = 0;

    bool ok() const { return stage == Stage::Done; }
};

// The one way the program writes a file the user keeps. The bytes go to a
// temporary file in the target's folder, which takes the target's place only
// once everything is written and on disk, so a failure never destroys what was
// there. A symbolic link is written through (its target is replaced, the link
// stays); an existing file keeps its permissions, a new one gets the usual ones.
FileWriteOutcome replaceFile(const std::string& path, std::string_view bytes);

// The same for a library that insists on writing a file by name itself: fill
// writes the whole file at the temporary path it is handed (which exists,
// empty) and answers whether it did.
FileWriteOutcome replaceFileThrough(
    const std::string& path, const std::function<bool(const std::string&)>& fill);

// replaceFile with the reason as the user reads it: error becomes
// 无法写入文件“path”：<why>。
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

// Reads a whole file; on failure error says why (naming the file).
bool readWholeFile(const std::string& path, std::string& bytes, std::string& error);

} // namespace zorvex
