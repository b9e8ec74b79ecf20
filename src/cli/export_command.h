#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace zorvex::cli {

struct ExportOptions {
    std::string input;
    std::string page = "master"; // master | teacher:N | class:N | all (N counts from 1)
    std::string pdf;
    std::string png;
    std::string size; // WxH, for the PNG
};

// Draws timetables into a PDF (one page each) or one page into a PNG, with the
// window's layout and renderer, needing no display. Writes nothing on error.
int runExport(const ExportOptions& options, std::ostream& out, std::ostream& err);

// Adds the "export" subcommand to app; when it is chosen, command runs it.
void addExportCommand(CLI::App& app, std::function<int()>& command);

} // namespace zorvex::cli
