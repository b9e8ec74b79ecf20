#pragma once

class QSettings;
class QWidget;

namespace zorvex {

class Prompter;
class SchoolChanges;

// Command 32796 "编排课程": runs the arrangement dialog modally over parent on
// the document's school. Each marking, deleting or scheduling action that
// changes the school is one step on the change path, which marks the document
// modified and repaints the view behind the dialog. The workspace opens at
// the size and place it had when last closed, kept in settings.
void runArrangeCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter, QSettings& settings);

} // namespace zorvex
