#include "cli/drawing_loader.h"

#include "cli/cli_support.h"

#include <dlfcn.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace zorvex::cli {
namespace {

constexpr const char* kModuleName = "zorvex-cli-drawing.so";

std::vector<std::filesystem::path> modulePlaces()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const std::filesystem::path folder = program.parent_path();
    return { folder / ZORVEX_DRAWING_MODULE_DIR / kModuleName, folder / kModuleName };
}

// The entry of the first place that holds a loadable module; on failure
// nullptr, with what went wrong where in problem.
DrawingEntry loadEntry(std::string& problem)
{
    const std::vector<std::filesystem::path> places = modulePlaces();
    if (places.empty())
        problem = "the program's own path cannot be read";
    for (const std::filesystem::path& place : places) {
        problem += (problem.empty() ? "" : "; ") + place.string() + ": ";
        if (!std::filesystem::exists(place)) {
            problem += "not found";
            continue;
        }
        // Kept loaded: Qt's objects live until the process ends.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            problem += dlerror();
            continue;
        }
        if (void* entry = dlsym(module, kDrawingEntryName))
            return reinterpret_cast<DrawingEntry>(entry);
        problem += "no drawing entry in it";
    }
    return nullptr;
}

} // namespace

int runDrawingModule(const ExportOptions& options, std::ostream& out, std::ostream& err)
{
    static std::string problem;
    static const DrawingEntry entry = loadEntry(problem);
    if (!entry) {
        err << "export: PDF and PNG are drawn by " << kModuleName << ", which cannot be loaded (" << problem
            << ")\n";
        return kExitFailure;
    }
    return entry(kDrawingInterface, options, out, err);
}

} // namespace zorvex::cli
