#pragma once

#include <functional>

class QWidget;

namespace zorvex {

class Prompter;
class SchoolChanges;

// Command 32796 "编排课程": runs the arrangement dialog modally over parent on
// the document's school. Every marking, deleting or scheduling action repaints
// the view behind the dialog through repaintView (may be empty), and each one
// that changed the school sets the document's modified flag; the visit is
// one step on the change path. Answers whether
// the view must be repainted once the dialog has closed: always.
bool runArrangeCommand(
    QWidget* parent, SchoolChanges& changes, Prompter& prompter, std::function<void()> repaintView);

} // namespace zorvex
