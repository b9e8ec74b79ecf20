/*
 * Hands a finished PDF to CUPS as a print job, turning the settings held by a QPrinter into CUPS
 * name and value pairs. The pairs are collected as byte arrays first and then passed on as
 * pointers into them, so the arrays have to live until the call returns.
 */
#include "view/print_queue.h"

#include <QByteArray>
#include <QFile>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>
#include <QtDebug>

#include <cups/cups.h>

#include <utility>
#include <vector>

namespace zorvex {
namespace {

// Where Qt's print dialog leaves the CUPS options it chose for the job.
constexpr auto kDialogOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

const char* sides(const QPrinter& printer)
{
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        break;
    // Auto turns the sheet on its long edge for a portrait page and on its short edge for a
    // landscape one.
    case QPrinter::DuplexAuto:
        return printer.pageLayout().orientation() == QPageLayout::Portrait ? "two-sided-long-edge"
                                                                           : "two-sided-short-edge";
    case QPrinter::DuplexLongSide:
        return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
        return "two-sided-short-edge";
    }
    return "one-sided";
}

std::vector<std::pair<QByteArray, QByteArray>> jobOptions(const QPrinter& printer)
{
    std::vector<std::pair<QByteArray, QByteArray>> options;
    options.emplace_back("media", printer.pageLayout().pageSize().key().toUtf8());
    // Collation is named only with more than one copy, since a single copy has nothing to collate.
    if (printer.copyCount() > 1) {
        options.emplace_back("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            options.emplace_back("Collate", "True");
    }
    options.emplace_back("sides", sides(printer));
    if (printer.pageLayout().orientation() == QPageLayout::Landscape)
        options.emplace_back("landscape", "");
    // The dialog's choices come as a flat list of name, value, name, value; the loop bound drops a
    // last name that has no value.
    if (const QPrintEngine* engine = printer.printEngine()) {
        const QStringList chosen = engine->property(kDialogOptions).toStringList();
        for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
            options.emplace_back(chosen[i].toUtf8(), chosen[i + 1].toUtf8());
    }
    return options;
}

} // namespace

QString sendToPrintQueue(const QPrinter& printer, const QString& pdfPath)
{
    const auto options = jobOptions(printer);
    std::vector<cups_option_t> cupsOptions;
    for (const auto& [name, value] : options)
        cupsOptions.push_back({ const_cast<char*>(name.constData()), const_cast<char*>(value.constData()) });
    // A printer instance ("queue/instance") prints on its queue.
    const QByteArray queue = printer.printerName().section(u'/', 0, 0).toUtf8();
    // cupsPrintFile answers the job's number, or 0 when no job was made. The temporary byte arrays
    // in its arguments last until the call has returned.
    const int job = cupsPrintFile(queue.constData(), QFile::encodeName(pdfPath).constData(),
        printer.docName().toUtf8().constData(), int(cupsOptions.size()), cupsOptions.data());
    if (job != 0)
        return {};
    qWarning("CUPS refused the job: %s", cupsLastErrorString());
    return QStringLiteral("打印失败：打印机“%1”没有接受这份课表。").arg(printer.printerName());
}

} // namespace zorvex
