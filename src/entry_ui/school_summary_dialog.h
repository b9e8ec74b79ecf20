#pragma once

#include <QDialog>

#include <string>
#include <utility>

class QComboBox;
class QLineEdit;

namespace zorvex {

class DialogUnits;
class Prompter;
class School;

// The school's name, the timetable's year and the calendar. The caller fills
// it (SetCalendar, SetMorningPeriods, nameText, yearText), runs it and on OK
// takes the values back. Before closing with OK the dialog itself cancels
// every placed lesson outside the new calendar; Cancel changes nothing.
class CSchoolSummary final : public QDialog {
    Q_OBJECT

public:
    // school: the registries and the calendar currently in force.
    CSchoolSummary(School& school, Prompter& prompter, QWidget* parent = nullptr);

    // Refused with a message (the indexes stay) outside 6..9 periods, 5..7 days.
    void SetCalendar(int periodsPerDay, int daysPerWeek);
    // periods per day, days per week
    std::pair<int, int> GetCalendar() const { return { periodsIndex_ + 6, daysIndex_ + 5 }; }
    // Refused with a message when above the school's current periods per day.
    bool SetMorningPeriods(int count);
    int GetMorningPeriods() const { return morningValue_; }

    std::string nameText;
    std::string yearText;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls(const DialogUnits& units);
    void fillControlsOnce();
    void transferToControls();
    void refillMorningChoices(int periodsPerDay);
    bool transferFromControls();

    School& school_;
    Prompter& prompter_;
    int daysIndex_ = 0;
    int periodsIndex_ = 0;
    int morningValue_ = 0;
    bool controlsFilled_ = false;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* yearEdit_ = nullptr;
    QComboBox* daysChoice_ = nullptr;
    QComboBox* periodsChoice_ = nullptr;
    QComboBox* morningChoice_ = nullptr;
};

} // namespace zorvex
