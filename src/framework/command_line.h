#pragma once

#include <QString>
#include <QStringList>

namespace zorvex {

// What the command line asks the program to do at start-up.
struct StartupRequest {
    enum class Action { NewDocument, OpenFile, Print, PrintTo };

    Action action = Action::NewDocument;
    QString file;
    QString printer; // PrintTo only
    QString error; // non-empty: the command line was not understood; do nothing else

    bool operator==(const StartupRequest&) const = default;
};

// Reads the arguments after the program name: nothing (a new document), a
// file name, "--print FILE" or "/p FILE", "--print-to PRINTER FILE" or
// "/pt FILE PRINTER". Anything else sets error to a message for the user.
StartupRequest parseStartupArguments(const QStringList& arguments);

} // namespace zorvex
