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
    const QDir folder(programFolder);
    const QFileInfo page(folder.filePath(QStringLiteral(ZORVEX_MANUAL_FROM_BINDIR "/index.html")));
    if (page.isFile())
        return page.canonicalFilePath();
    // Started from a build folder (scripts/run-sample.sh): the build keeps a
    // copy of the manual at its top, beside CMakeCache.txt.
    const QFileInfo built(folder.filePath(QStringLiteral(ZORVEX_BUILD_TOP_FROM_BINDIR "/manual/index.html")));
    const QFileInfo cache(folder.filePath(QStringLiteral(ZORVEX_BUILD_TOP_FROM_BINDIR "/CMakeCache.txt")));
    return built.isFile() && cache.isFile() ? built.canonicalFilePath() : QString();
}

} // namespace zorvex
