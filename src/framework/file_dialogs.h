#pragma once

#include <QString>

class QWidget;

namespace zorvex {

// The open and save-as file dialogs, behind a seam so tests can answer them.
// An empty answer means the user cancelled.
class FileDialogs {
public:
    struct Request {
        QString caption;
        QString initialPath; // a folder, or a file name proposed for saving
        QString filters; // Qt filter list, ";;"-separated
        QString defaultSuffix; // without the dot; added to a typed name that has none
    };

    virtual ~FileDialogs() = default;
    virtual QString openFileName(QWidget* parent, const Request& request) = 0;
    // Must not ask about overwriting: the caller asks through its Prompter.
    virtual QString saveFileName(QWidget* parent, const Request& request) = 0;
};

// The real dialogs.
class QtFileDialogs final : public FileDialogs {
public:
    QString openFileName(QWidget* parent, const Request& request) override;
    QString saveFileName(QWidget* parent, const Request& request) override;
};

} // namespace zorvex
