#pragma once

#include "app/startup.h"

namespace zorvex {

class CMainFrame;
class CzorvexDoc;
class CzorvexView;
class Prompter;

// Puts the timetable view in the middle of the window and plugs the dialogs of
// the school's data into the window's command registry.
void connectSubsystems(CMainFrame& frame, CzorvexView& view, Prompter& prompter);

// The start-up print switches: the opened school's master timetable.
PrintHook masterTimetablePrintHook(Prompter& prompter);

} // namespace zorvex
