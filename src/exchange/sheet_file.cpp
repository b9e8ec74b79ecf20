#include "exchange/sheet_file.h"

#include "exchange/csv_reader.h"
#include "exchange/xls_reader.h"

#include <algorithm>
#include <cctype>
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

// What a file that is no spreadsheet of ours turns out to be, in the user's
// words: systems that export ".xls" often write a web page, and an .xlsx with
// an opening password is a compound document holding the encrypted workbook.
constexpr std::string_view kMarkup[] = { "<html", "<table", "<?xml", "<!doctype html" };

std::optional<std::string> notASheet(std::string_view bytes)
{
    if (bytes.empty())
        return "文件是空的";
    if (bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        // The stream name as a compound document's directory holds it (UTF-16LE).
        static constexpr char kEncrypted[] = "E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0";
        if (bytes.find(std::string_view(kEncrypted, sizeof kEncrypted - 1)) != std::string_view::npos)
            return kPasswordProblem;
        return std::nullopt;
    }
    std::string_view text = bytes.substr(0, 1024);
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    // A CSV may well begin with "<" in a title; a page begins with markup.
    std::string start(text);
    std::transform(start.begin(), start.end(), start.begin(),
        [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    const bool markup = start.starts_with('<')
        && std::any_of(std::begin(kMarkup), std::end(kMarkup),
            [&start](std::string_view tag) { return start.find(tag) != std::string::npos; });
    if (markup)
        return "这是网页（HTML）或 XML 格式的文件，不是 .xlsx、.xls 或 CSV 表格（有的系统导出的 .xls "
               "其实是网页）。请在表格程序中打开它，另存为 .xlsx 后再导入";
    return std::nullopt;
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
    } else if (auto problem = notASheet(bytes)) {
        result.error = *problem;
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
