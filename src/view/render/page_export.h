#pragma once

#include "view/layout/master_print.h"
#include "view/layout/page_layout.h"

#include <QSize>
#include <QString>

#include <vector>

namespace zorvex {
class CzorvexDoc;
}

// Timetables as files, through the same layout and renderer as the screen and
// the printer. A QGuiApplication must exist (the offscreen platform will do).
// Files are written whole or not at all; on failure error holds the reason.
namespace zorvex::render {

// The master's pages as chosen: the whole school, or a page a grade.
std::vector<layout::PageRequest> masterPages(const CzorvexDoc& doc, const layout::MasterPrint& master);

// Every page the school has: the master's, each teacher's, each class's.
std::vector<layout::PageRequest> allPages(const CzorvexDoc& doc, const layout::MasterPrint& master = {});

// One A4 landscape page a request, each laid out like a printed page.
bool exportPdf(const CzorvexDoc& doc, const std::vector<layout::PageRequest>& pages, const QString& path,
    QString& error);

// One page laid out like the screen's page of that size, on white.
bool exportPng(
    const CzorvexDoc& doc, const layout::PageRequest& page, QSize size, const QString& path, QString& error);

} // namespace zorvex::render
