#include "view/master_print_settings.h"

#include <QSettings>

namespace zorvex {
namespace {

QString valueOf(const QSettings& settings, const char* key)
{
    return settings.value(QString::fromUtf8(key)).toString();
}

} // namespace

MasterPrintSettings loadMasterPrintSettings(const QSettings& settings)
{
    MasterPrintSettings master;
    // A grade a page unless turned off: a whole school of 24 classes across
    // one sheet is too small to read, and a school of one grade prints the same.
    master.pages.gradePerPage = valueOf(settings, MasterPrintKeys::kPages) != QStringLiteral("school");
    if (valueOf(settings, MasterPrintKeys::kArrangement) == QStringLiteral("rows"))
        master.pages.arrangement = layout::MasterArrangement::ClassRows;
    if (valueOf(settings, MasterPrintKeys::kOrientation) == QStringLiteral("portrait"))
        master.orientation = QPageLayout::Portrait;
    return master;
}

void saveMasterPrintSettings(QSettings& settings, const MasterPrintSettings& master)
{
    settings.setValue(QString::fromUtf8(MasterPrintKeys::kPages),
        master.pages.gradePerPage ? QStringLiteral("grade") : QStringLiteral("school"));
    settings.setValue(QString::fromUtf8(MasterPrintKeys::kArrangement),
        master.pages.arrangement == layout::MasterArrangement::ClassRows ? QStringLiteral("rows")
                                                                         : QStringLiteral("columns"));
    settings.setValue(QString::fromUtf8(MasterPrintKeys::kOrientation),
        master.orientation == QPageLayout::Portrait ? QStringLiteral("portrait")
                                                    : QStringLiteral("landscape"));
}

} // namespace zorvex
