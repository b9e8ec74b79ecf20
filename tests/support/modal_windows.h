#pragma once

#include <QString>

#include <functional>

class QMenu;
class QWidget;

namespace zorvex::testing {

// A modal window's exec() blocks the test; these hand the window to a driver
// from the event loop the exec() runs.

// Runs driver on the modal window the next exec() opens, then closes it if
// the driver left it open. Stops the program when no modal window opened.
void whenModalOpens(std::function<void(QWidget*)> driver);

// Closes the next modal window as soon as it runs, remembering its
// objectName in seen (left as it was when none opened).
void closeNextModal(QString* seen);

// Runs driver on the pop-up menu the next exec() opens, then closes it.
void whenMenuOpens(std::function<void(QMenu*)> driver);

} // namespace zorvex::testing
