/*
 * Finds the drawing module's entry point on the first call and passes each export to it.
 */
#include "cli/drawing_loader.h"

#include "cli/cli_support.h"
#include "cli/module_loader.h"

#include <ostream>
#include <string>

namespace zorvex::cli {

int runDrawingModule(const ExportOptions& options, std::ostream& out, std::ostream& err)
{
    constexpr const char* kModuleName = "zorvex-cli-drawing.so";
    // Both statics live for the whole process, so a failed load is not tried again and its reason
    // can be repeated. problem comes first because loading entry fills it.
    static std::string problem;
    static const auto entry
        = reinterpret_cast<DrawingEntry>(loadModuleEntry(kModuleName, kDrawingEntryName, problem));
    if (!entry) {
        err << "export: PDF and PNG are drawn by " << kModuleName << ", which cannot be loaded (" << problem
            << ")\n";
        return kExitFailure;
    }
    return entry(kDrawingInterface, options, out, err);
}

} // namespace zorvex::cli
