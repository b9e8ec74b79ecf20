#pragma once

// The benchmark schools: the twenty real schools of shared/bench (or the
// folder ZORVEX_BENCH_SCHOOLS names), imported as the command line imports them.
#include "cli/school_json_import.h"
#include "model/document.h"
#include "model/edu_io.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zorvex::bench {

inline std::filesystem::path schoolsFolder()
{
    if (const char* folder = std::getenv("ZORVEX_BENCH_SCHOOLS"))
        return folder;
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "shared" / "bench";
}

// The school as file bytes, so every iteration starts from the same state;
// empty when the file is not a school.
inline std::string importedBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    CzorvexDoc doc;
    std::ostringstream refused;
    if (!cli::importSchoolJson(text.str(), path.string(), doc, refused))
        return {};
    return writeEdu(doc.school, doc.schoolName, doc.schoolYear).bytes;
}

} // namespace zorvex::bench
