/*
 * Loads a shared module from folders derived from the running executable and hands back one symbol
 * from it. The first place that loads and holds the symbol wins; a failure at one place adds its
 * reason and the search goes on.
 */
#include "cli/module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace zorvex::cli {
namespace {

std::vector<std::filesystem::path> modulePlaces(const char* moduleName)
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const std::filesystem::path folder = program.parent_path();
    return { folder / ZORVEX_MODULE_DIR / moduleName, folder / moduleName };
}

} // namespace

void* loadModuleEntry(const char* moduleName, const char* entryName, std::string& problem)
{
    const std::vector<std::filesystem::path> places = modulePlaces(moduleName);
    if (places.empty())
        problem = "the program's own path cannot be read";
    for (const std::filesystem::path& place : places) {
        // Reasons gather as "a.so: not found; b.so: no entry x in it". The place is written before
        // it is tried, so problem holds text even on success and only the returned pointer tells
        // the outcome.
        problem += (problem.empty() ? "" : "; ") + place.string() + ": ";
        if (!std::filesystem::exists(place)) {
            problem += "not found";
            continue;
        }
        // Kept loaded: what the module made (Qt's objects, say) lives until
        // the process ends.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            problem += dlerror();
            continue;
        }
        if (void* entry = dlsym(module, entryName))
            return entry;
        problem += std::string("no entry ") + entryName + " in it";
    }
    return nullptr;
}

} // namespace zorvex::cli
