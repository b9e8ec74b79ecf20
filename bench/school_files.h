#pragma once

// The benchmark schools: the twenty real schools of bench/schools (or the
// folder $ZORVEX_BENCH_SCHOOLS names), imported as the command line imports them.
#include "exchange/school_json_import.h"
#include "model/document.h"
#include "model/edu_io.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>
#include <vector>

namespace zorvex::bench {

inline std::filesystem::path schoolsFolder()
{
    if (const char* folder = std::getenv("ZORVEX_BENCH_SCHOOLS"))
        return folder;
    return ZORVEX_BENCH_SCHOOLS_DIR;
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
    if (exchange::importSchoolJson(text.str(), path.string(), doc, refused, exchange::ApplyMode::KeepAccepted)
        == exchange::ImportStatus::Unreadable)
        return {};
    return writeEdu(doc.school(), doc.schoolName(), doc.schoolYear()).bytes;
}

// Every school of a folder, by file name: (name without extension, file bytes).
// A folder that is missing is reported and gives none.
inline std::vector<std::pair<std::string, std::string>> importedSchools(const std::filesystem::path& folder)
{
    std::vector<std::pair<std::string, std::string>> schools;
    if (!std::filesystem::is_directory(folder)) {
        std::cerr << "no benchmark schools in " << folder << '\n';
        return schools;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        if (std::string bytes = importedBytes(file); !bytes.empty())
            schools.emplace_back(file.stem().string(), std::move(bytes));
    return schools;
}

} // namespace zorvex::bench
