#pragma once

#include <QByteArray>
#include <QString>

class QSettings;

namespace zorvex {

// Where the program keeps what it remembers between runs: the recent-file
// list, the print-preview page count, the places of the window and of the
// arrangement workspace, the zoom and the home page's address.
namespace AppSettings {

inline constexpr const char* kOrganisation = "澄枫排课";
inline constexpr const char* kApplication = "朗序排课王";
inline constexpr const char* kRecentGroup = "Recent File List";
inline constexpr const char* kRecentKey = "File%1"; // numbered from 1
inline constexpr const char* kPreviewPagesKey = "Settings/PreviewPages";
inline constexpr const char* kWindowGeometryKey = "Settings/WindowGeometry";
inline constexpr const char* kZoomStepsKey = "Settings/ZoomSteps";
inline constexpr const char* kArrangeGeometryKey = "Settings/ArrangeGeometry";

// Until the project has a site of its own the home page is the manual's start
// page; a school (or a later release) sets this key to send it elsewhere.
inline constexpr const char* kHomePageKey = "Settings/HomePage";

// 1 or 2 pages side by side in print preview; 1 when unset or out of range.
int previewPages(const QSettings& settings);
void setPreviewPages(QSettings& settings, int pages);

// QWidget::saveGeometry's bytes; empty when never saved.
QByteArray windowGeometry(const QSettings& settings);
void setWindowGeometry(QSettings& settings, const QByteArray& geometry);
// The same for the arrangement workspace (编排课程).
QByteArray arrangeGeometry(const QSettings& settings);
void setArrangeGeometry(QSettings& settings, const QByteArray& geometry);

// Zoom steps from the page fitted to the window; 0 when unset or unreadable,
// and never more than the zoom limits allow (±40).
int zoomSteps(const QSettings& settings);
void setZoomSteps(QSettings& settings, int steps);

// The address stored under kHomePageKey, trimmed; empty when unset.
QString homePage(const QSettings& settings);

} // namespace AppSettings

} // namespace zorvex
