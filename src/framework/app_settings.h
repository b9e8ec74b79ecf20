#pragma once

#include <QString>

class QSettings;

namespace zorvex {

// Where the program keeps what it remembers between runs: the recent-file
// list and the print-preview page count, nothing else.
namespace AppSettings {

inline constexpr const char* kOrganisation = "澄枫排课";
inline constexpr const char* kApplication = "朗序排课王";
inline constexpr const char* kRecentGroup = "Recent File List";
inline constexpr const char* kRecentKey = "File%1"; // numbered from 1
inline constexpr const char* kPreviewPagesKey = "Settings/PreviewPages";

// 1 or 2 pages side by side in print preview; 1 when unset or out of range.
int previewPages(const QSettings& settings);
void setPreviewPages(QSettings& settings, int pages);

} // namespace AppSettings

} // namespace zorvex
