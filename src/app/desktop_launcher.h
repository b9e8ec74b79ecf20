#pragma once

#include <QString>
#include <QUrl>

namespace zorvex {

// Opens addresses and starts the help program; a seam so tests see what
// would have been started without starting it.
class DesktopLauncher {
public:
    virtual ~DesktopLauncher() = default;
    virtual void openUrl(const QUrl& url) = 0;
    virtual void startProgram(const QString& program) = 0;
};

class SystemDesktopLauncher final : public DesktopLauncher {
public:
    void openUrl(const QUrl& url) override;
    void startProgram(const QString& program) override;
};

inline constexpr const char* kHelpProgramName = "朗序排课帮助";

// The help program in folder (our own executable's folder), or empty when
// there is no executable file of that name. Never the current directory: a
// program planted wherever the user happens to stand must not run.
QString findHelpProgram(const QString& folder);

} // namespace zorvex
