#include "exchange/sheet_file.h"

#include "exchange/csv_reader.h"
#include "exchange/xls_reader.h"

#include <filesystem>
#include <fstream>

namespace zorvex::exchange {
namespace {

bool readBounded(const std::string& path, std::string& bytes, std::string& error)
{
    std::error_code code;
    const auto size = std::filesystem::file_size(path, code);
    if (code) {
        error = "无法打开文件";
        return false;
    }
    if (size > kMaxSheetFileBytes) {
        error = "文件过大，不是教学任务表";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.resize(size);
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        error = "无法读取文件";
        return false;
    }
    return true;
}

std::string stem(const std::string& path)
{
    return std::filesystem::path(path).stem().string();
}

} // namespace

SheetReadResult readSpreadsheet(const std::string& path, const SheetChoice& choose)
{
    SheetReadResult result;
    std::string bytes;
    if (!readBounded(path, bytes, result.error)) {
        // fall through to naming the file
    } else if (bytes.starts_with("PK\x03\x04")) {
        result = readXlsx(bytes, choose);
    } else if (bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        result = readXls(path, choose);
    } else {
        result = readCsv(bytes, stem(path));
    }
    if (!result.ok)
        result.error = path + "：" + result.error;
    return result;
}

} // namespace zorvex::exchange
