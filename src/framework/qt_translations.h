#pragma once

class QCoreApplication;

namespace zorvex {

// Loads Qt's own Simplified Chinese texts (file and print dialogs, the
// standard buttons) into app, which owns the translator. False when the
// translation file is not installed; Qt's English then shows.
bool installQtTranslations(QCoreApplication& app);

} // namespace zorvex
