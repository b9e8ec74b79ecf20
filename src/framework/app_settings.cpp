/*
 * Reads and writes single values of the settings store under fixed keys. The numeric getters bring
 * a missing, unreadable or out-of-range value back to a usable one, so callers need no checks of
 * their own.
 */
#include "framework/app_settings.h"

#include <QSettings>

#include <algorithm>

namespace zorvex::AppSettings {

int previewPages(const QSettings& settings)
{
    bool ok = false;
    const int pages = settings.value(QString::fromUtf8(kPreviewPagesKey), 1).toInt(&ok);
    // Text that is no number and a number such as 5 both give 1.
    return ok && (pages == 1 || pages == 2) ? pages : 1;
}

void setPreviewPages(QSettings& settings, int pages)
{
    // Any count other than 2 is stored as 1.
    settings.setValue(QString::fromUtf8(kPreviewPagesKey), pages == 2 ? 2 : 1);
}

QByteArray windowGeometry(const QSettings& settings)
{
    return settings.value(QString::fromUtf8(kWindowGeometryKey)).toByteArray();
}

void setWindowGeometry(QSettings& settings, const QByteArray& geometry)
{
    settings.setValue(QString::fromUtf8(kWindowGeometryKey), geometry);
}

QByteArray arrangeGeometry(const QSettings& settings)
{
    return settings.value(QString::fromUtf8(kArrangeGeometryKey)).toByteArray();
}

void setArrangeGeometry(QSettings& settings, const QByteArray& geometry)
{
    settings.setValue(QString::fromUtf8(kArrangeGeometryKey), geometry);
}

int zoomSteps(const QSettings& settings)
{
    constexpr int kMostSteps = 40;
    bool ok = false;
    const int steps = settings.value(QString::fromUtf8(kZoomStepsKey), 0).toInt(&ok);
    // The limit is applied on reading, because the setter stores steps as given: 55 comes back as
    // 40 and -55 as -40.
    return ok ? std::clamp(steps, -kMostSteps, kMostSteps) : 0;
}

void setZoomSteps(QSettings& settings, int steps)
{
    settings.setValue(QString::fromUtf8(kZoomStepsKey), steps);
}

QString homePage(const QSettings& settings)
{
    return settings.value(QString::fromUtf8(kHomePageKey)).toString().trimmed();
}

} // namespace zorvex::AppSettings
