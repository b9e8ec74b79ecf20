#pragma once

#include "scheduling/lesson_moves.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace zorvex {

class Prompter;
class SchoolChanges;
class WeekTable;

// "查改课程": one class's or one teacher's week, where lessons are moved or
// swapped by hand. The rules are the model's (lesson_moves.h); this dialog
// asks them, shows refusals in one line and asks before a directly assigned
// lesson moves. Moves that would make a class's week worse (move_warnings.h)
// stay allowed: their cells are yellow, and the line under the week says why
// for the cell under the mouse. Each move is one step on the school's change path; Ctrl+Z
// and Ctrl+Y take steps back and forward on the window's one stack, and the
// week shown follows every change. The change path and the prompter are
// borrowed.
class ViewModifyDialog final : public QDialog {
    Q_OBJECT

public:
    ViewModifyDialog(SchoolChanges& changes, Prompter& prompter, QWidget* parent = nullptr);

    Timetable timetable() const { return timetable_; }

private:
    void buildLayout();
    void switchTimetable();
    void fillList();
    void showSelectedWeek();
    void pickLesson(Position slot);
    void showMoveHint(Position hovered);
    void letGoOfPick();
    void requestMove(Position from, Position to);
    bool confirmAssigned(const LessonMove& move);
    CCourseItem* lessonAt(Position slot) const;
    void reportFailureLog(const std::string& failureLog);
    void schoolChanged(bool restored);

    SchoolChanges& changes_;
    // The document's school, changed only through changes_.
    const School& school_;
    Prompter& prompter_;
    Timetable timetable_ = Timetable::Class;
    QPushButton* switchButton_ = nullptr;
    QListWidget* list_ = nullptr;
    WeekTable* table_ = nullptr;
    QLabel* moveHint_ = nullptr;
};

} // namespace zorvex
