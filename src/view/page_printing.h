#pragma once

#include "view/layout/page_layout.h"
#include "view/master_print_settings.h"

#include <QString>

class QPrinter;

namespace zorvex {

class CzorvexDoc;
class Prompter;

// Prints one page as one job on printer (also the preview's printer): the page
// fills the printable area less a twentieth on every side, in device pixels.
// Answers an empty string, or the message that tells the user why nothing was
// printed. A page range that does not take in page 1 prints nothing.
QString printPage(QPrinter& printer, const CzorvexDoc& doc, const layout::PageRequest& request);

// Prints the pages as one job, one sheet each, in order; a page range prints
// the pages it takes in (numbered from 1). Answers as printPage does.
QString printPages(QPrinter& printer, const CzorvexDoc& doc, const std::vector<layout::PageRequest>& pages);

// The start-up print switches: prints doc's master timetable on the named
// printer, or on the default printer when printerName is empty, as master
// says (its pages and orientation). A missing printer or a failed job is told
// through prompter; answers whether it printed.
bool printMasterTimetable(const CzorvexDoc& doc, const QString& printerName, Prompter& prompter,
    const MasterPrintSettings& master = {});

// The message for a printer that cannot be used, or empty when it can: none
// installed, no default, or the name not among the installed printers.
QString printerProblem(const QString& printerName);

} // namespace zorvex
