/*
 * Loads and saves the documents the subcommands work on, turning each result into a message on err
 * and a simple answer. loadSchool() chooses by path: JSON text is read whole and imported,
 * anything else is opened as a timetable. A command that writes a file passes an outcome other
 * than Loaded to refusedLoadExit() for its exit code.
 */
#include "cli/cli_support.h"

#include "exchange/school_json_import.h"
#include "model/save_file.h"

#include <iostream>
#include <iterator>

namespace zorvex::cli {
namespace {

// Standard input is read up to one byte past the JSON bound, so the reader
// still refuses an oversized school with its own message.
bool readStandardInput(std::string& text)
{
    text.clear();
    char buffer[1 << 16];
    while (text.size() <= exchange::kMaxSchoolJsonBytes) {
        std::cin.read(buffer, sizeof buffer);
        // The last read usually comes up short and sets the fail bit too, so its bytes are
        // appended before the stream is tested. With 70000 bytes, the first read gives 65536 and
        // the second 4464 with end of file, which counts as success.
        text.append(buffer, static_cast<size_t>(std::cin.gcount()));
        if (!std::cin)
            return std::cin.eof();
    }
    return true;
}

} // namespace

bool openTimetable(CzorvexDoc& doc, const std::string& path, std::ostream& err)
{
    const DocFileResult result = doc.openFile(path);
    if (result.ok())
        return true;
    // Only a format error gets the path put in front; the other messages are printed as they come.
    if (result.status == DocFileStatus::FormatError)
        err << path << "：" << result.message << '\n';
    else
        err << result.message << '\n';
    return false;
}

bool saveTimetable(CzorvexDoc& doc, const std::string& path, std::ostream& err)
{
    const DocFileResult result = doc.saveFile(path);
    if (!result.ok())
        err << result.message << '\n';
    return result.ok();
}

bool isJsonPath(const std::string& path)
{
    // The length test keeps size() - 5 from wrapping on short paths. The match is case-sensitive,
    // so "a.JSON" is taken for a timetable.
    return path == "-" || (path.size() >= 5 && path.compare(path.size() - 5, 5, ".json") == 0);
}

LoadOutcome loadSchool(CzorvexDoc& doc, const std::string& path, std::ostream& err, bool allowRefused)
{
    if (!isJsonPath(path))
        return openTimetable(doc, path, err) ? LoadOutcome::Loaded : LoadOutcome::Failed;
    std::string text;
    std::string error;
    const bool standardInput = path == "-";
    if (standardInput ? !readStandardInput(text) : !readWholeFile(path, text, error)) {
        err << (standardInput ? "无法读取标准输入" : error) << '\n';
        return LoadOutcome::Failed;
    }
    const std::string source = standardInput ? "标准输入" : path;
    const auto mode = allowRefused ? exchange::ApplyMode::KeepAccepted : exchange::ApplyMode::AllOrNothing;
    switch (exchange::importSchoolJson(text, source, doc, err, mode)) {
    case exchange::ImportStatus::Imported:
        return LoadOutcome::Loaded;
    case exchange::ImportStatus::Refused:
        // With KeepAccepted the accepted entries are in doc, so a partial import counts as loaded.
        return allowRefused ? LoadOutcome::Loaded : LoadOutcome::Refused;
    case exchange::ImportStatus::Unreadable:
        break;
    }
    return LoadOutcome::Failed;
}

bool loadSchool(CzorvexDoc& doc, const std::string& path, std::ostream& err)
{
    return loadSchool(doc, path, err, false) == LoadOutcome::Loaded;
}

int refusedLoadExit(LoadOutcome outcome, const std::string& outputPath, std::ostream& err)
{
    // The cause is already on err for Failed, so no line is added. Callers must not pass Loaded,
    // which would be reported as a refusal.
    if (outcome == LoadOutcome::Failed)
        return kExitFailure;
    err << "有项目未能导入，没有写出 " << outputPath << "（加 --allow-refused 可写出其余各项）\n";
    return kExitRefused;
}

} // namespace zorvex::cli
