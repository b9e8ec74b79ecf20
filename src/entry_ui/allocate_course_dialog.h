#pragma once

#include "model/document.h"
#include <QDialog>
#include <QList>

#include <string>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace zorvex {

class DialogUnits;
class Prompter;
class SuperList;
struct AllocationName;
struct AllocationRow;

// Who teaches what, where and how often. Picks a teacher, a class, a subject
// and a number of lessons; every accepted allocation becomes a course item of
// the teacher at once, every deletion removes one with its placed lessons.
// There is nothing to confirm on closing. The three name lists are filled once
// at opening; a row of the allocation list is tied to its course item only by
// its three names.
class CAllocateCourseDlg final : public QDialog {
    Q_OBJECT

public:
    CAllocateCourseDlg(CzorvexDoc::Edit& edit, Prompter& prompter, QWidget* parent = nullptr);

    // The row index the last accepted allocation was shown at.
    int lastInsertedRow() const { return lastInsertedRow_; }

    void addAllocation();
    // The selected row's allocation gets the lessons chosen in the drop-down;
    // its group's other members change with it, after the user agreed.
    void changeLessonsOfSelectedRow();
    // The selected row's allocation (and its group) gets the doubles chosen beside the button.
    void setDoublesOfSelectedRow();
    // The selected rows are taught together: a new group, or joining the group one of them is in.
    void teachSelectedRowsTogether();
    // Each selected row leaves its group.
    void takeSelectedRowsOutOfGroups();
    void deleteSelectedAllocations();
    void showTeacherOfSelectedRow();
    void showClassOfSelectedRow();

private:
    void buildControls(const DialogUnits& units);
    void buildPopup();
    void fillChoices();
    void fillAllocationList();
    QTreeWidgetItem* makeRow(const AllocationRow& row, const QString& lessonsText) const;
    void updateHint();
    void showRulesOfSelectedRow();
    // The 连堂 and 合班 columns of every row, after a change that may touch several.
    void refreshRuleColumns();
    // The rows of those names (a group's members are found again by them).
    QList<QTreeWidgetItem*> rowsOf(const AllocationName& name) const;
    void buildRuleControls(const DialogUnits& units);
    void showReportOf(SuperList* list);
    void showTeacherReport(const std::string& teacherName);
    void showClassReport(const std::string& className);
    QTreeWidgetItem* singleSelectedRow();
    int lessonsPerWeek() const;

    School& school_;
    Prompter& prompter_;
    SuperList* teacherList_ = nullptr;
    SuperList* classList_ = nullptr;
    QListWidget* subjectList_ = nullptr;
    QComboBox* lessonsChoice_ = nullptr;
    QComboBox* doublesChoice_ = nullptr;
    QTreeWidget* allocationList_ = nullptr;
    QLabel* hint_ = nullptr;
    QMenu* popup_ = nullptr;
    std::string selectedTeacher_;
    std::string selectedClass_;
    std::string selectedSubject_;
    int lastInsertedRow_ = 0;
};

} // namespace zorvex
