#include "cli/cli_support.h"

#include "exchange/school_json_import.h"
#include "model/save_file.h"

#include <ostream>

namespace zorvex::cli {

bool openTimetable(CzorvexDoc& doc, const std::string& path, std::ostream& err)
{
    const DocFileResult result = doc.OpenFile(path);
    if (result.ok())
        return true;
    if (result.status == DocFileStatus::FormatError)
        err << path << "：" << result.message << '\n';
    else
        err << result.message << '\n';
    return false;
}

bool saveTimetable(CzorvexDoc& doc, const std::string& path, std::ostream& err)
{
    const DocFileResult result = doc.SaveFile(path);
    if (!result.ok())
        err << result.message << '\n';
    return result.ok();
}

bool isJsonPath(const std::string& path)
{
    return path.size() >= 5 && path.compare(path.size() - 5, 5, ".json") == 0;
}

bool loadSchool(CzorvexDoc& doc, const std::string& path, std::ostream& err)
{
    if (!isJsonPath(path))
        return openTimetable(doc, path, err);
    std::string text;
    std::string error;
    if (!readWholeFile(path, text, error)) {
        err << error << '\n';
        return false;
    }
    return exchange::importSchoolJson(text, path, doc, err);
}

} // namespace zorvex::cli
