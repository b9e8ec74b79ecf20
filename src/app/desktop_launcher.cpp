#include "app/desktop_launcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace zorvex {

void SystemDesktopLauncher::openUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

void SystemDesktopLauncher::startProgram(const QString& program)
{
    QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
}

QString findHelpProgram(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    const QFileInfo candidate(QDir(folder).filePath(QString::fromUtf8(kHelpProgramName)));
    if (!candidate.isAbsolute() || !candidate.isFile() || !candidate.isExecutable())
        return {};
    return candidate.absoluteFilePath();
}

} // namespace zorvex
