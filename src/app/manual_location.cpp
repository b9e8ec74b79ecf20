#include "app/manual_location.h"

#include <QDir>
#include <QFileInfo>

namespace zorvex {

QString findManualStartPage(const QString& programFolder)
{
    // Found from the program's own folder, never the current one, so the
    // package can be installed under any prefix.
    if (programFolder.isEmpty() || !QFileInfo(programFolder).isAbsolute())
        return {};
    const QFileInfo page(
        QDir(programFolder).filePath(QStringLiteral(ZORVEX_MANUAL_FROM_BINDIR "/index.html")));
    return page.isFile() ? page.canonicalFilePath() : QString();
}

} // namespace zorvex
