#include "cli/cli_support.h"
#include "cli/commands.h"

#include <ostream>

namespace zorvex::cli {

int runImport(const std::string& jsonPath, const std::string& outputPath, std::ostream& out,
    std::ostream& err, bool allowRefused)
{
    CzorvexDoc doc;
    if (const LoadOutcome loaded = loadSchool(doc, jsonPath, err, allowRefused);
        loaded != LoadOutcome::Loaded)
        return refusedLoadExit(loaded, outputPath, err);
    if (!saveTimetable(doc, outputPath, err))
        return kExitFailure;
    out << "imported " << doc.school.teacherList.size() << " teachers, " << doc.school.classList.size()
        << " classes, " << doc.school.CourseItemCount() << " course items into " << outputPath << '\n';
    return kExitOk;
}

} // namespace zorvex::cli
