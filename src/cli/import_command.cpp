#include "cli/cli_support.h"
#include "cli/commands.h"

#include <ostream>

namespace zorvex::cli {

int runImport(
    const std::string& jsonPath, const std::string& outputPath, std::ostream& out, std::ostream& err)
{
    CzorvexDoc doc;
    if (!loadSchool(doc, jsonPath, err) || !saveTimetable(doc, outputPath, err))
        return kExitFailure;
    out << "imported " << doc.school.teacherList.size() << " teachers, " << doc.school.classList.size()
        << " classes, " << doc.school.CourseItemCount() << " course items into " << outputPath << '\n';
    return kExitOk;
}

} // namespace zorvex::cli
