#pragma once

#include "scheduling/lesson_moves.h"

#include <QDialog>

#include <functional>
#include <vector>

class QListWidget;
class QPushButton;

namespace zorvex {

class Prompter;
class WeekTable;

// "查改课程": one class's or one teacher's week, where lessons are moved or
// swapped by hand. The rules are the model's (lesson_moves.h); this dialog
// asks them, shows refusals in one line, asks before a directly assigned
// lesson moves, and keeps the moves made while it is open for undo (Ctrl+Z).
// The school, the prompter and the callback are borrowed; schoolChanged runs
// after every move and every undo (the window marks the document modified
// and repaints the view).
class ViewModifyDialog final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 146;
    static constexpr int kSwitchButtonId = 1087;
    static constexpr int kListId = 1078;
    static constexpr int kTableId = 1077;

    ViewModifyDialog(
        School& school, Prompter& prompter, std::function<void()> schoolChanged, QWidget* parent = nullptr);

    Timetable timetable() const { return timetable_; }
    bool canUndo() const { return !undoRecords_.empty(); }
    // Takes the newest move made in this dialog back.
    void undoLastMove();

private:
    void buildLayout();
    void switchTimetable();
    void fillList();
    void showSelectedWeek();
    void pickLesson(Slot slot);
    void requestMove(Slot from, Slot to);
    bool confirmAssigned(const LessonMove& move);
    CCourseItem* lessonAt(Slot slot) const;
    void afterChange();

    School& school_;
    Prompter& prompter_;
    std::function<void()> schoolChanged_;
    Timetable timetable_ = Timetable::Class;
    std::vector<MoveRecord> undoRecords_;
    QPushButton* switchButton_ = nullptr;
    QListWidget* list_ = nullptr;
    WeekTable* table_ = nullptr;
};

} // namespace zorvex
