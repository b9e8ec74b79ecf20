/*
 * Hands the address to Qt's desktop services and returns their answer unchanged.
 */
#include "app/desktop_launcher.h"

#include <QDesktopServices>

namespace zorvex {

bool SystemDesktopLauncher::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace zorvex
