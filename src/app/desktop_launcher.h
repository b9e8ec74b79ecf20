#pragma once

#include <QUrl>

namespace zorvex {

// Opens addresses and files in the desktop's own programs (the browser for the
// manual); a seam so tests see what would have been opened without opening it.
class DesktopLauncher {
public:
    virtual ~DesktopLauncher() = default;
    // False when the desktop has no program to open url with.
    virtual bool openUrl(const QUrl& url) = 0;
};

class SystemDesktopLauncher final : public DesktopLauncher {
public:
    bool openUrl(const QUrl& url) override;
};

} // namespace zorvex
