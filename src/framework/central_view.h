#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zorvex {

class CommandTarget;

// What the main window needs of the widget in its middle: the widget itself,
// the commands it handles (null when it handles none) and what to run after
// every New and Open. The window owns none of it beyond reparenting the widget.
struct CentralView {
    QWidget* widget = nullptr;
    CommandTarget* commands = nullptr;
    // Runs after the document was replaced (New, Open), once the course items
    // are relinked; the view returns to its first page here.
    std::function<void()> initialUpdate;
    // A full repaint; when empty the window repaints the widget (or the
    // viewport of a scroll area) itself.
    std::function<void()> repaint;
    // Which page is shown, for the status bar; empty when it has no pages.
    std::function<QString()> pageCaption;
};

} // namespace zorvex
