/*
 * Checks the caller's interface number and hands the export to drawTimetables(). The check comes
 * before options is used, since another build may lay ExportOptions out differently.
 */
#include "cli/drawing/timetable_drawing.h"
#include "cli/drawing_loader.h"

#include "cli/cli_support.h"

#include <ostream>

// The module's only exported symbol; zorvex-cli finds it by name.
extern "C" __attribute__((visibility("default"))) int zorvex_cli_draw_timetables(
    int interface, const zorvex::cli::ExportOptions& options, std::ostream& out, std::ostream& err)
{
    if (interface != zorvex::cli::kDrawingInterface) {
        err << "export: zorvex-cli-drawing.so belongs to another build of zorvex-cli; reinstall the "
               "program\n";
        return zorvex::cli::kExitFailure;
    }
    return zorvex::cli::drawTimetables(options, out, err);
}
