#include "framework/app_settings.h"

#include <QSettings>

namespace zorvex::AppSettings {

int previewPages(const QSettings& settings)
{
    bool ok = false;
    const int pages = settings.value(QString::fromUtf8(kPreviewPagesKey), 1).toInt(&ok);
    return ok && (pages == 1 || pages == 2) ? pages : 1;
}

void setPreviewPages(QSettings& settings, int pages)
{
    settings.setValue(QString::fromUtf8(kPreviewPagesKey), pages == 2 ? 2 : 1);
}

} // namespace zorvex::AppSettings
