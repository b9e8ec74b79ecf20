#pragma once

#include "model/rule_references.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zorvex {

class Prompter;
class SchoolChanges;

// 排课规则: every rule of the school listed under its kind (连堂, 合班/同时上课,
// 场地, 场地使用, 教师限制, 教研活动, 科目时段, 班级空节), each row with its
// on/off box and its words. Adding, editing, switching and deleting a rule
// each is one step of the school's change path, so each is undone on its own;
// the list follows every change of the school, undo and redo included.
class RulesDialog final : public QDialog {
    Q_OBJECT

public:
    RulesDialog(SchoolChanges& changes, Prompter& prompter, QWidget* parent = nullptr);

    // A row is a kind's heading, a rule, or the class-holes switch.
    struct Row {
        // Empty on a heading of the class-holes rule or on its switch.
        std::optional<RuleKind> kind;
        // A rule's index in its kind's list; empty on a heading.
        std::optional<size_t> index;
        bool classHoles = false;
    };

    void addRule();
    void editSelectedRule();
    void switchSelectedRule();
    void deleteSelectedRule();

private:
    void buildControls();
    void fillTree();
    Row rowOf(const QTreeWidgetItem* item) const;
    Row selectedRow() const;
    void selectRow(const Row& row);
    void updateButtons();
    void rowChecked(QTreeWidgetItem* item);
    void setEnabled(const Row& row, bool enabled);

    SchoolChanges& changes_;
    Prompter& prompter_;
    QTreeWidget* tree_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* switch_ = nullptr;
    QPushButton* delete_ = nullptr;
    QLabel* hint_ = nullptr;
    // While the tree is being filled its check boxes change no rule.
    bool filling_ = false;
};

} // namespace zorvex
