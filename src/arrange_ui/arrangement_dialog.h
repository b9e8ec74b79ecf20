#pragma once

#include "arrange_ui/arrange_pictures.h"
#include "arrange_ui/school_snapshot.h"
#include "scheduling/arrangement_session.h"
#include "scheduling/priority_marks.h"
#include "scheduling/step_progress.h"

#include <QDialog>

#include <array>
#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace zorvex {

class CMutiTreeCtrl;
class CzorvexDoc;
class DialogError;
class Prompter;

// Dialog 145, the arrangement workspace: the course items of the school in a
// multi-selection list with teacher, class and subject filters, the slot tree
// on which the selected items are marked, the two delete commands, the
// automatic run and the two steps after it ("补排", "均衡优化"). Everything acts on the school at once
// through an ArrangementSession; after each action that changed the school the document is marked modified,
// and after every marking, deleting or scheduling action the view behind the dialog is repainted through
// repaintView. The document, the prompter and the parent must outlive the dialog.
class ManuArrangeDlg final : public QDialog {
    Q_OBJECT

public:
    ManuArrangeDlg(
        CzorvexDoc& doc, Prompter& prompter, std::function<void()> repaintView, QWidget* parent = nullptr);
    ~ManuArrangeDlg() override;

    ArrangementSession& session() { return session_; }
    CMutiTreeCtrl* tree() const { return tree_; }
    // The failure list window, or null until a click first needs it.
    DialogError* failureWindow() const { return failureWindow_; }
    const QString& hintText() const { return hintText_; }
    // The pause after a run, before the tree is refreshed (500 ms).
    void setRunPause(std::chrono::milliseconds pause) { runPause_ = pause; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class FilterField { Teacher, Class, Subject };

    CzorvexDoc& doc_;
    Prompter& prompter_;
    std::function<void()> repaintView_;
    ArrangementSession session_;
    const bool hasTeachers_;
    SlotTreePictures pictures_;
    QPixmap background_;
    QString hintText_;
    std::chrono::milliseconds runPause_ { 500 };
    // The school before the first mark of the click in progress.
    std::optional<ItemsSnapshot> clickSnapshot_;
    // Which lessons sit on priority cells, as the two steps after the run
    // need to know; updated before every run, and by the steps themselves.
    PriorityMarks priorityMarks_;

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
    CMutiTreeCtrl* tree_ = nullptr;
    QProgressBar* progress_ = nullptr;
    DialogError* failureWindow_ = nullptr;

    // arrangement_dialog_layout.cpp: the controls at the template's places.
    void buildControls();
    QListWidget* addList(int id, QRect at);
    QPushButton* addButton(int id, const char* text, QRect at);
    void connectControls();
    void initialise();
    void fillLists();

    void chooseMode(int mode);
    void courseSelectionChanged();
    void courseDoubleClicked();
    void filterChanged(QListWidget* filter, FilterField field);
    void clearOtherFilters(QListWidget* focused);
    void treeMark(int code, int leaf);
    void stateIconClicked();
    void run();
    void runRepairs();
    void completeTimetable();
    void balanceTimetable();
    // Runs one of the two steps with the progress bar shown, then shows what
    // it left in the failure log as a run does.
    void runStep(const std::function<void(const StepProgress&)>& step);
    void deleteSelectedMarks();
    void deleteAllMarks();

    std::vector<int> selectedRows() const;
    void selectRowQuietly(int row, bool selected);
    void refreshTree();
    bool runDeleteDialog(const char* warning);
    void showFailureWindow();
    // The failure window shows the log when it has lines, and hides when a
    // later action leaves none.
    void reportFailureLog();
    void showFailureLogBox();
    void schoolActedOn(const ItemsSnapshot& before);
};

} // namespace zorvex
