#include "cli/cli_support.h"
#include "cli/commands.h"
#include "exchange/school_json_dump.h"

#include <ostream>

namespace zorvex::cli {

int runDump(const std::string& path, std::ostream& out, std::ostream& err)
{
    CzorvexDoc doc;
    if (!openTimetable(doc, path, err))
        return kExitFailure;
    out << exchange::schoolJsonText(doc);
    return kExitOk;
}

} // namespace zorvex::cli
