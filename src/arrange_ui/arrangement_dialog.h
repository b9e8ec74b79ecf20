#pragma once

#include "arrange_ui/arrange_pictures.h"
#include "model/document.h"
#include "scheduling/arrangement_session.h"
#include "scheduling/schedule_report.h"
#include "scheduling/step_progress.h"

#include <QDialog>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace zorvex {

class CMutiTreeCtrl;
class DialogError;
class Prompter;
class SchoolChanges;

// Dialog 145, the arrangement workspace: the course items of the school in a
// multi-selection list with teacher, class and subject filters, the slot tree
// on which the selected items are marked, the two delete commands, the
// automatic run and the two steps after it ("补排", "均衡优化"). Everything acts on the school at once
// through an ArrangementSession, each button press and each tree click's batch of marks as one step on
// the school's change path (which marks the document modified and repaints the view). Ctrl+Z and Ctrl+Y
// take steps back and forward on the window's one stack; the dialog then rebuilds its lists from the
// restored school. The change path, the prompter and the parent must outlive the dialog.
class ManuArrangeDlg final : public QDialog {
    Q_OBJECT

public:
    ManuArrangeDlg(SchoolChanges& changes, Prompter& prompter, QWidget* parent = nullptr);
    ~ManuArrangeDlg() override;

    ArrangementSession& session() { return *session_; }
    CMutiTreeCtrl* tree() const { return tree_; }
    // The failure list window, or null until a click first needs it.
    DialogError* failureWindow() const { return failureWindow_; }
    const QString& hintText() const { return hintText_; }
    // The pause after a run, before the tree is refreshed (500 ms).
    void setRunPause(std::chrono::milliseconds pause) { runPause_ = pause; }

    // The template's size in dialog units, the least the window may have.
    static constexpr int kTemplateWidth = 424;
    static constexpr int kTemplateHeight = 334;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class FilterField { Teacher, Class, Subject };
    // Where a control goes when the window is larger than the template.
    enum class Column { Filters, Courses, CourseStart, CourseEnd, Buttons, Tree, Across };
    enum class Rows { Top, Stretch, Bottom, FirstThird, SecondThird, LastThird };
    struct Placement {
        QWidget* widget;
        QRect at; // dialog units
        Column column;
        Rows rows;
    };

    SchoolChanges& changes_;
    const CzorvexDoc& doc_;
    Prompter& prompter_;
    // Rebuilt whenever undo or redo replaces the school's records.
    std::unique_ptr<ArrangementSession> session_;
    // The change one tree click's marks make, from its first mark to the end
    // of the click (or of the dialog).
    std::optional<CzorvexDoc::Edit> markEdit_;
    SlotTreePictures pictures_;
    QPixmap background_;
    QString hintText_;
    std::chrono::milliseconds runPause_ { 500 };
    // The failure lines of the user's action in progress (a tree click's
    // marks come in several events), shown and emptied when it ends; the
    // hidden 修正 button's lines wait for the next action that shows them.
    std::string failureLog_;
    // The rows whose marks the user agreed may go onto several teachers'
    // items; asked again once the selection changes.
    std::vector<int> confirmedRows_;
    std::vector<Placement> placements_;

    QListWidget* teacherFilter_ = nullptr;
    QListWidget* classFilter_ = nullptr;
    QListWidget* subjectFilter_ = nullptr;
    QListWidget* courseList_ = nullptr;
    std::array<QRadioButton*, 3> modeButtons_ {};
    QPushButton* repairButton_ = nullptr;
    QPushButton* runButton_ = nullptr;
    QPushButton* completeButton_ = nullptr;
    QPushButton* balanceButton_ = nullptr;
    QPushButton* deleteSelectedButton_ = nullptr;
    QPushButton* deleteAllButton_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* placedCount_ = nullptr;
    QLabel* selectedCount_ = nullptr;
    QCheckBox* onlySelected_ = nullptr;
    QPushButton* clearSelectionButton_ = nullptr;
    CMutiTreeCtrl* tree_ = nullptr;
    QProgressBar* progress_ = nullptr;
    DialogError* failureWindow_ = nullptr;

    // arrangement_dialog_layout.cpp: the controls at the template's places.
    void buildControls();
    QListWidget* addList(int id, QRect at, Column column, Rows rows);
    void place(QWidget* widget, QRect at, Column column, Rows rows);
    void layoutControls();
    QPushButton* addButton(int id, const char* text, QRect at);
    void connectControls();
    void connectChanges();
    void initialise();
    void fillCourseList();
    void fillLists();
    // After undo or redo: a new session over the restored school, the lists
    // filled afresh with the same course items selected where they remain.
    void reload();
    std::unique_ptr<ArrangementSession> newSession();

    void chooseMode(int mode);
    void courseSelectionChanged();
    void courseDoubleClicked();
    void filterChanged(QListWidget* filter, FilterField field);
    void clearOtherFilters(QListWidget* focused);
    void treeMark(int code, int leaf);
    void stateIconClicked();
    void run();
    // Asks before a step that places lessons when the rules make some
    // impossible; false when the user stops.
    bool goAheadDespiteRules();
    void runRepairs();
    void completeTimetable();
    void balanceTimetable();
    // Runs one of the two steps with the progress bar shown, then shows its
    // report (what it answers, after any lines of the failure log).
    void runStep(const char* stepName, const std::function<std::string(School&, const StepProgress&)>& step);
    void deleteSelectedMarks();
    void deleteAllMarks();

    std::vector<int> selectedRows() const;
    void selectRowQuietly(int row, bool selected);
    // The tree shows what every selected item shares, cell by cell, and a
    // mixed mark where they differ.
    void refreshTree();
    // The count of selected items, and with 只看已选 only their rows.
    void showSelection();
    void clearSelections();
    // Before a click marks the items of more than one teacher: asks, naming them.
    bool confirmMarkingSeveralTeachers();
    bool runDeleteDialog(const char* warning);
    // The failure window shows the failure lines when there are some, and
    // hides when a later action leaves none.
    void reportFailures(const std::string& text);
    void showFailureLogBox();
    void watchProgress();
    // After every scheduling step: the placed count, and the step's report
    // in the failure window, captioned with the step (a run's report is
    // something to read, not only a list of failures).
    void showStepReport(const char* stepName, const std::string& text);
    void showPlacedCount();
};

} // namespace zorvex
