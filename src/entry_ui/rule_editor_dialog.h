#pragma once

#include "model/rule_edits.h"
#include "model/school.h"

#include <QDialog>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;

namespace zorvex {

class CellGridPicker;
class Prompter;

// Enters one rule of a kind, new or in place of the rule at `editing`. OK
// checks the rule as every entry of it is checked (model/rule_entry_checks.h):
// a refusal is shown and the dialog stays open with what was entered. The
// school is only read; the caller makes the change.
class RuleEditorDialog final : public QDialog {
    Q_OBJECT

public:
    RuleEditorDialog(const School& school, RuleKind kind, std::optional<RuleRef> editing, Prompter& prompter,
        QWidget* parent = nullptr);

    // The rule as entered (after an accepted OK, the one checked).
    AnyRule rule() const;

    void accept() override;

private:
    void buildFields();
    void fill(const AnyRule& rule);
    QComboBox* allocationChoice();
    QComboBox* venueChoice(bool offerNone);
    QListWidget* checkList(int id, const std::vector<std::string>& names);
    AllocationName chosenAllocation() const;
    void showMeetingWho();
    void showSubjectTimeKind();

    const School& school_;
    RuleKind kind_;
    std::optional<RuleRef> editing_;
    Prompter& prompter_;
    // The allocations the choices offer, in their order.
    std::vector<AllocationName> allocations_;

    QComboBox* allocationChoice_ = nullptr;
    QSpinBox* count_ = nullptr;
    QListWidget* members_ = nullptr;
    QComboBox* venueChoice_ = nullptr;
    QLineEdit* venueName_ = nullptr;
    QSpinBox* capacity_ = nullptr;
    QComboBox* teacherChoice_ = nullptr;
    QSpinBox* maxPerDay_ = nullptr;
    QSpinBox* maxInARow_ = nullptr;
    QRadioButton* bySubject_ = nullptr;
    QRadioButton* byGroup_ = nullptr;
    QComboBox* subjectChoice_ = nullptr;
    QLineEdit* groupName_ = nullptr;
    QListWidget* teacherList_ = nullptr;
    QListWidget* classList_ = nullptr;
    QRadioButton* preferMorning_ = nullptr;
    QRadioButton* keepOut_ = nullptr;
    CellGridPicker* cells_ = nullptr;
    QCheckBox* enabled_ = nullptr;
};

// The kind's name on the screens: "连堂", "合班/同时上课", ...
QString RuleKindTitle(RuleKind kind);

// Why no rule of the kind can be entered yet (no allocation to choose, no
// venue...), said before an empty editor opens; empty when one can.
QString NothingToChooseFor(const School& school, RuleKind kind);

} // namespace zorvex
