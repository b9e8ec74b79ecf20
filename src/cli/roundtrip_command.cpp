#include "cli/cli_support.h"
#include "cli/commands.h"

#include <ostream>

namespace zorvex::cli {

int runRoundtrip(
    const std::string& inputPath, const std::string& outputPath, std::ostream&, std::ostream& err)
{
    CzorvexDoc doc;
    if (!openTimetable(doc, inputPath, err) || !saveTimetable(doc, outputPath, err))
        return kExitFailure;
    return kExitOk;
}

} // namespace zorvex::cli
