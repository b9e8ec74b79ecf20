#pragma once

#include <QString>

#include <functional>

namespace zorvex {

class CMainFrame;
struct StartupRequest;

enum class StartupOutcome {
    ShowWindow, // go on: show the window and run
    Finished, // done without a window (printing from the command line, or handed to a running copy)
    Failed, // the file to print could not be opened or printed; the message was shown
};

// Prints the open document's first page to the named printer (empty: the
// default one); true on success. On failure it has told the user why.
// Supplied by whoever provides the view.
using PrintHook = std::function<bool(CMainFrame& frame, const QString& printerName)>;

// Starts a new document, then carries out what the command line asked. A file
// to open that cannot be read leaves the window on the new document.
StartupOutcome carryOutStartupRequest(
    CMainFrame& frame, const StartupRequest& request, const PrintHook& print);

} // namespace zorvex
