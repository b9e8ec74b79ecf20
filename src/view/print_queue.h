#pragma once

#include <QString>

class QPrinter;

namespace zorvex {

// Sends the PDF file at pdfPath to printer's CUPS queue as one job named
// after the printer's document, with the options Qt's own CUPS printing
// would give it: paper, copies and collation, sides, orientation, and what
// the print dialog chose (page set, pages per sheet and the like). Answers an
// empty string, or the message that tells the user the queue refused it.
QString sendToPrintQueue(const QPrinter& printer, const QString& pdfPath);

} // namespace zorvex
