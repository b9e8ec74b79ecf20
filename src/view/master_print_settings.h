#pragma once

#include "view/layout/master_print.h"

#include <QPageLayout>

class QSettings;

namespace zorvex {

// How the master timetable is printed, kept between runs: which pages (a
// grade each, the default, or the whole school on one), which way its classes run, and the paper's
// orientation, landscape unless the administrator turned it. The teacher and
// class pages keep the printer's own orientation.
struct MasterPrintSettings {
    layout::MasterPrint pages { .gradePerPage = true };
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    bool operator==(const MasterPrintSettings&) const = default;
};

namespace MasterPrintKeys {
inline constexpr const char* kPages = "Settings/MasterPages"; // school | grade
inline constexpr const char* kArrangement = "Settings/MasterArrangement"; // columns | rows
inline constexpr const char* kOrientation = "Settings/MasterOrientation"; // landscape | portrait
} // namespace MasterPrintKeys

// The stored choices; an unset or unknown value reads as the default.
MasterPrintSettings loadMasterPrintSettings(const QSettings& settings);
void saveMasterPrintSettings(QSettings& settings, const MasterPrintSettings& master);

} // namespace zorvex
