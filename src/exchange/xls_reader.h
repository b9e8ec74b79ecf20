#pragma once

#include "exchange/xlsx_reader.h"

namespace zorvex::exchange {

// Reads an Excel 97-2003 workbook (.xls, what WPS and Excel still offer as the
// older format) through libfreexl, which needs the file on disk. libfreexl
// crashes on some damaged files, so the reading happens in a child process
// (exchange/child_read.h): a file it cannot survive is refused like any other
// that is not a workbook.
SheetReadResult readXls(const std::string& path, const SheetChoice& choose);

} // namespace zorvex::exchange
