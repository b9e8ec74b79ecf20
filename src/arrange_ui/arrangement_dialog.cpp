/*
 * Runs the arrangement workspace: the user chooses course rows, marks slots for them in the tree,
 * and starts scheduling, completing or balancing. Changes to the school go through changes_, as an
 * edit or a named step, while session_ keeps the course items whose order matches the list's rows.
 * Choosing rows, directly or by a filter, loads their slot states into the tree; a click there
 * comes back as treeMark calls closed by stateIconClicked. When the school's records are replaced,
 * reload builds a new session and restores the selection, because the old item pointers no longer
 * hold. failureLog_ gathers messages until a box or the failure window shows them.
 */
#include "arrange_ui/arrangement_dialog.h"

#include "arrange_ui/arrange_texts.h"
#include "arrange_ui/delete_options_dialog.h"
#include "arrange_ui/failure_list_dialog.h"
#include "arrange_ui/slot_tree/slot_tree_icons.h"
#include "arrange_ui/slot_tree_widget.h"
#include "framework/prompter.h"
#include "framework/school_changes.h"
#include "model/document.h"
#include "scheduling/balancing.h"
#include "scheduling/completion.h"
#include "scheduling/rules_before_run.h"
#include "scheduling/schedule_report.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QThread>

#include <algorithm>
#include <utility>

namespace zorvex {
namespace {

// A string_view need not end in a null character, so the size is passed along.
QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct ModeTexts {
    std::array<const char*, 3> captions;
    const char* hint;
};
// Per mode, the three captions (the chosen one points at the tree) and the hint.
constexpr std::array<ModeTexts, 3> kModeTexts { {
    { { arrange_text::kPriorityChosenCaption, arrange_text::kForbidCaption, arrange_text::kAssignCaption },
        arrange_text::kPriorityHint },
    { { arrange_text::kPriorityCaption, arrange_text::kForbidChosenCaption, arrange_text::kAssignCaption },
        arrange_text::kForbidHint },
    { { arrange_text::kPriorityCaption, arrange_text::kForbidCaption, arrange_text::kAssignChosenCaption },
        arrange_text::kAssignHint },
} };

// The end of the bar's range while the session reports a run. QProgressBar ignores values outside
// its range, so a step above this would not move the bar.
constexpr int kProgressSteps = 63;
// Teachers named in the question before a mark goes onto several of them.
constexpr int kTeachersNamed = 6;

// The step a tree click's marks make, whichever mark the mode sets or clears.
constexpr const char* kMarkStep = "设置排课条件";

} // namespace

// newSession reads changes_ while the members are being built, so changes_ must be declared before
// session_. In the body the controls come first, since the connections and the filling need them.
ManuArrangeDlg::ManuArrangeDlg(SchoolChanges& changes, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , changes_(changes)
    , doc_(changes.document())
    , prompter_(prompter)
    , session_(newSession())
    , pictures_(makeSlotTreePictures())
    , background_(makeArrangeBackground())
    , hintText_(QString::fromUtf8(arrange_text::kInitialHint))
{
    buildControls();
    connectControls();
    connectChanges();
    initialise();
}

// The failure window is a child of the dialog and goes with it. A click's
// change still open ends here, recorded as any other, without this half-gone
// dialog hearing of it.
ManuArrangeDlg::~ManuArrangeDlg()
{
    disconnect(&changes_, nullptr, this, nullptr);
    markEdit_.reset();
}

// The session keeps pointers to the course items, which only an edit hands
// out; building it changes nothing, so the edit records no step.
std::unique_ptr<ArrangementSession> ManuArrangeDlg::newSession()
{
    CzorvexDoc::Edit edit = changes_.edit({});
    return std::make_unique<ArrangementSession>(edit.school());
}

void ManuArrangeDlg::connectControls()
{
    for (int mode = 1; mode <= 3; ++mode)
        connect(modeButtons_[mode - 1], &QRadioButton::clicked, this, [this, mode] { chooseMode(mode); });
    connect(runButton_, &QPushButton::clicked, this, &ManuArrangeDlg::run);
    connect(repairButton_, &QPushButton::clicked, this, &ManuArrangeDlg::runRepairs);
    connect(completeButton_, &QPushButton::clicked, this, &ManuArrangeDlg::completeTimetable);
    connect(balanceButton_, &QPushButton::clicked, this, &ManuArrangeDlg::balanceTimetable);
    connect(deleteSelectedButton_, &QPushButton::clicked, this, &ManuArrangeDlg::deleteSelectedMarks);
    connect(deleteAllButton_, &QPushButton::clicked, this, &ManuArrangeDlg::deleteAllMarks);
    connect(courseList_, &QListWidget::itemSelectionChanged, this, &ManuArrangeDlg::courseSelectionChanged);
    connect(courseList_, &QListWidget::itemDoubleClicked, this, &ManuArrangeDlg::courseDoubleClicked);
    connect(teacherFilter_, &QListWidget::itemSelectionChanged, this,
        [this] { filterChanged(teacherFilter_, FilterField::Teacher); });
    connect(classFilter_, &QListWidget::itemSelectionChanged, this,
        [this] { filterChanged(classFilter_, FilterField::Class); });
    connect(subjectFilter_, &QListWidget::itemSelectionChanged, this,
        [this] { filterChanged(subjectFilter_, FilterField::Subject); });
    connect(tree_, &CMutiTreeCtrl::treeMark, this, &ManuArrangeDlg::treeMark);
    connect(tree_, &CMutiTreeCtrl::stateIconClicked, this, &ManuArrangeDlg::stateIconClicked);
    tree_->setMarkGate([this] { return confirmMarkingSeveralTeachers(); });
    connect(onlySelected_, &QCheckBox::toggled, this, &ManuArrangeDlg::showSelection);
    connect(clearSelectionButton_, &QPushButton::clicked, this, &ManuArrangeDlg::clearSelections);
    watchProgress();
}

// The callback belongs to one session, so it must be set again whenever session_ is replaced, as
// reload does.
void ManuArrangeDlg::watchProgress()
{
    session_->setProgressCallback([this](int step) {
        // Step 0 begins a run. The range is set afresh because a completing or balancing step may
        // have left the bar with a range of its own.
        if (step == 0)
            progress_->setRange(0, kProgressSteps);
        progress_->setValue(step);
        // The run holds the thread; paint the bar now rather than after it.
        progress_->repaint();
    });
}

// The window's 撤销 and 重做 keys, which its menu cannot take while this
// dialog is modal, on the same stack.
void ManuArrangeDlg::connectChanges()
{
    for (const QKeySequence& keys :
        { QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace) })
        connect(new QShortcut(keys, this), &QShortcut::activated, &changes_, &SchoolChanges::undo);
    for (const QKeySequence& keys :
        { QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) })
        connect(new QShortcut(keys, this), &QShortcut::activated, &changes_, &SchoolChanges::redo);
    // Deleting marks and fixing or freeing a cell place or take back lessons
    // too, so the count follows every change, not only the scheduling steps.
    connect(&changes_, &SchoolChanges::changed, this, [this](SchoolChanges::Kind kind) {
        // After a replacement the session's item pointers are stale, so everything is rebuilt. For
        // other changes the records stay and only the count needs renewing; the methods that make
        // the change refresh the tree themselves.
        if (kind == SchoolChanges::Kind::Replaced)
            reload();
        else
            showPlacedCount();
    });
}

void ManuArrangeDlg::initialise()
{
    hint_->setText(hintText_);
    showPlacedCount();
    tree_->ResetTree();
    fillCourseList();
    if (!doc_.school().teacherList.empty()) {
        tree_->ExpandDays();
        tree_->setCurrentItem(tree_->itemOf(tree_->logic().Root()));
        // setChecked does not emit clicked, so chooseMode does not run and the initial hint stays
        // until the user clicks a mode.
        modeButtons_[0]->setChecked(true);
    }
    fillLists();
}

// Row n of the list must stay item n of session_->rowItems(): the other methods use the row as the
// index. So the list must not be sorted or have rows taken out, and unwanted rows are hidden
// instead. It only appends, so a refill needs the list cleared first.
void ManuArrangeDlg::fillCourseList()
{
    const bool hasTeachers = !doc_.school().teacherList.empty();
    if (hasTeachers) {
        // All four values go in with one arg call, so a percent sign within a name is not taken
        // for a place to fill.
        for (const CCourseItem* item : session_->rowItems())
            courseList_->addItem(
                QString::fromUtf8(arrange_text::kRowFormat)
                    .arg(fromUtf8(item->teacherName), fromUtf8(item->className), fromUtf8(item->subjectName),
                        QString::number(item->LessonsPerWeek())));
    } else {
        courseList_->addItem(QString::fromUtf8(arrange_text::kNoTeacherRow1));
        courseList_->addItem(QString::fromUtf8(arrange_text::kNoTeacherRow2));
    }
    // Also runs on reload, so undoing or redoing the entry of teachers switches the controls along
    // with it.
    for (QWidget* control :
        std::initializer_list<QWidget*> { runButton_, completeButton_, balanceButton_, deleteSelectedButton_,
            deleteAllButton_, modeButtons_[0], modeButtons_[1], modeButtons_[2], courseList_, tree_ })
        control->setEnabled(hasTeachers);
    showSelection();
}

// The selection is taken from the list's texts before the session and the list are replaced, then
// put back by text. Rows with equal texts cannot be told apart, so if one was chosen all of them
// are afterwards.
void ManuArrangeDlg::reload()
{
    // Rows are told apart by their text (teacher, class, subject, lessons):
    // the old records are gone, the names are what stays.
    QStringList chosen;
    for (int row : selectedRows())
        chosen << courseList_->item(row)->text();
    // The options live in the session; without this copy the delete dialog would forget the user's
    // last choice after each undo.
    const DeleteMarkOptions options = session_->deleteOptions();
    session_ = newSession();
    session_->deleteOptions() = options;
    watchProgress();
    showPlacedCount();
    {
        // Without the blocker each restored row would run courseSelectionChanged and reload the
        // tree; one refresh at the end does for all.
        const QSignalBlocker quiet(courseList_);
        courseList_->clear();
        fillCourseList();
        for (int row = 0; row < std::min(courseList_->count(), session_->itemCount()); ++row)
            courseList_->item(row)->setSelected(chosen.contains(courseList_->item(row)->text()));
    }
    for (QListWidget* filter : { teacherFilter_, classFilter_, subjectFilter_ }) {
        // A filterChanged call from here would clear the course rows just restored.
        const QSignalBlocker quiet(filter);
        filter->clear();
    }
    fillLists();
    // fillCourseList already called this, but before the rows were selected again, so the count
    // and the hidden rows are brought up to date here.
    showSelection();
    // Undo can take back a calendar change made before the dialog opened.
    tree_->showCalendar(doc_.school().calendar);
    refreshTree();
}

// Appends only; a caller that refills the filters clears them first.
void ManuArrangeDlg::fillLists()
{
    const School& school = doc_.school();
    for (const auto& teacher : school.teacherList)
        teacherFilter_->addItem(fromUtf8(teacher->name));
    for (const auto& schoolClass : school.classList)
        classFilter_->addItem(fromUtf8(schoolClass->name));
    for (const std::string& subject : school.subjectList)
        subjectFilter_->addItem(fromUtf8(subject));
}

void ManuArrangeDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), background_);
}

// Enter on anything but a push button ends the dialog, as OK would.
void ManuArrangeDlg::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // With no focused widget the cast gives null as well, so Enter then closes the dialog too.
    if (enter && qobject_cast<QPushButton*>(focusWidget()) == nullptr) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ManuArrangeDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Focus entering one filter clears the others. For a watched object that is no list the cast
    // gives null, and all three are cleared. The event still goes on to its widget.
    if (event->type() == QEvent::FocusIn)
        clearOtherFilters(qobject_cast<QListWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

void ManuArrangeDlg::chooseMode(int mode)
{
    // Modes count from 1, arrays from 0; any mode outside 1 to 3 would read past the table.
    const ModeTexts& texts = kModeTexts[mode - 1];
    for (int i = 0; i < 3; ++i)
        modeButtons_[i]->setText(QString::fromUtf8(texts.captions[i]));
    tree_->SetMarkMode(mode);
    hintText_ = QString::fromUtf8(texts.hint);
    hint_->setText(hintText_);
}

std::vector<int> ManuArrangeDlg::selectedRows() const
{
    std::vector<int> rows;
    // The smaller count guards both sides: with no teachers the list holds two hint rows that have
    // no item. The rows come out in ascending order, which lets confirmMarkingSeveralTeachers
    // compare two selections directly.
    const int listed = std::min(courseList_->count(), session_->itemCount());
    for (int row = 0; row < listed; ++row)
        if (courseList_->item(row)->isSelected())
            rows.push_back(row);
    return rows;
}

// Selection made by the dialog itself is no user's selection: it does not
// refresh the tree.
void ManuArrangeDlg::selectRowQuietly(int row, bool selected)
{
    const QSignalBlocker quiet(courseList_);
    courseList_->item(row)->setSelected(selected);
}

void ManuArrangeDlg::refreshTree()
{
    const std::vector<int> rows = selectedRows();
    // With no row chosen there is nothing to show, so the tree goes back to its unmarked state.
    if (rows.empty()) {
        tree_->ResetTree();
        return;
    }
    std::vector<const SlotGrid<int32_t>*> grids;
    for (int row : rows)
        grids.push_back(&session_->rowItems()[row]->slots);
    // One tree stands for all chosen rows, so their grids are merged into shared states first.
    tree_->LoadSlotGrid(SharedSlotStates(grids));
}

void ManuArrangeDlg::showSelection()
{
    const std::vector<int> rows = selectedRows();
    selectedCount_->setText(QString::fromUtf8(arrange_text::kSelectedCount).arg(rows.size()));
    clearSelectionButton_->setEnabled(!rows.empty());
    // Rows are hidden, not removed, to keep their numbers in step with the session. With the box
    // checked and nothing selected, the list looks empty.
    const bool onlySelected = onlySelected_->isChecked();
    for (int row = 0; row < courseList_->count(); ++row)
        courseList_->setRowHidden(row, onlySelected && !courseList_->item(row)->isSelected());
}

void ManuArrangeDlg::clearSelections()
{
    for (QListWidget* filter : { teacherFilter_, classFilter_, subjectFilter_ }) {
        const QSignalBlocker quiet(filter);
        filter->clearSelection();
    }
    // Not blocked, unlike the filters: its signal runs courseSelectionChanged, which resets the
    // tree and the count in one go.
    courseList_->clearSelection();
}

bool ManuArrangeDlg::confirmMarkingSeveralTeachers()
{
    const std::vector<int> rows = selectedRows();
    // A yes holds for as long as the same rows are chosen, so marking several slots in a row asks
    // once. A no is not remembered, and the next click asks again.
    if (rows == confirmedRows_)
        return true;
    QStringList teachers;
    for (int row : rows) {
        const QString teacher = fromUtf8(session_->rowItems()[row]->teacherName);
        if (!teachers.contains(teacher))
            teachers << teacher;
    }
    if (teachers.size() <= 1)
        return true;
    // Taken before the list is cut: with 8 teachers the question says 8 but names six, the last
    // followed by the suffix for "and others".
    const qsizetype count = teachers.size();
    if (count > kTeachersNamed) {
        teachers = teachers.mid(0, kTeachersNamed);
        teachers.last() += QStringLiteral("等");
    }
    // The number goes in first and the names last, so a percent sign within a name is not replaced
    // by a later arg.
    const QString question = QString::fromUtf8(arrange_text::kManyTeachersQuestion)
                                 .arg(count)
                                 .arg(teachers.join(QStringLiteral("、")));
    if (prompter_.ask(this, { question, {}, Prompter::Buttons::YesNo, Prompter::Icon::Question })
        != Prompter::Answer::Yes)
        return false;
    confirmedRows_ = rows;
    return true;
}

void ManuArrangeDlg::courseSelectionChanged()
{
    refreshTree();
    showSelection();
}

// Whatever was chosen before, the double-clicked row ends as the only one selected, and its own
// grid is loaded without merging.
void ManuArrangeDlg::courseDoubleClicked()
{
    tree_->ResetTree();
    {
        const QSignalBlocker quiet(courseList_);
        courseList_->clearSelection();
    }
    const int caret = courseList_->currentRow();
    // Catches a list without a current row (-1) and the hint rows, which have no item.
    if (caret < 0 || caret >= session_->itemCount())
        return;
    selectRowQuietly(caret, true);
    tree_->LoadSlotGrid(session_->rowItems()[caret]->slots);
    showSelection();
}

// Builds the course selection anew from one filter: a row is chosen if its field equals any
// selected name. Two teachers with 3 and 5 items give 8 rows; with nothing selected in the filter,
// no row stays chosen.
void ManuArrangeDlg::filterChanged(QListWidget* filter, FilterField field)
{
    {
        // Held until the rows are final, so that the tree is loaded once below rather than after
        // each row.
        const QSignalBlocker quiet(courseList_);
        courseList_->clearSelection();
        const auto& items = session_->rowItems();
        for (const QListWidgetItem* entry : filter->selectedItems()) {
            const std::string name = entry->text().toStdString();
            for (int row = 0; row < session_->itemCount() && row < courseList_->count(); ++row) {
                const CCourseItem& item = *items[row];
                const std::string& value = field == FilterField::Teacher ? item.teacherName
                    : field == FilterField::Class                        ? item.className
                                                                         : item.subjectName;
                if (value == name)
                    courseList_->item(row)->setSelected(true);
            }
        }
    }
    refreshTree();
    showSelection();
}

// Only one filter counts at a time. The others are cleared quietly, because their own
// filterChanged would wipe the course rows the focused filter has chosen.
void ManuArrangeDlg::clearOtherFilters(QListWidget* focused)
{
    for (QListWidget* filter : { teacherFilter_, classFilter_, subjectFilter_ }) {
        if (filter == focused)
            continue;
        const QSignalBlocker quiet(filter);
        filter->clearSelection();
    }
}

// One click on the tree sends a mark for every leaf under the node, then
// stateIconClicked: the marks of one click are one step.
void ManuArrangeDlg::treeMark(int code, int leaf)
{
    const std::vector<int> rows = selectedRows();
    // No edit is opened without rows; stateIconClicked then tells the user to select some first.
    if (rows.empty())
        return;
    // The first leaf of a click opens the edit and the rest reuse it: a node with 20 leaves gives
    // 20 calls and one step to undo. It stays open until stateIconClicked, so that call must
    // follow.
    if (!markEdit_)
        markEdit_.emplace(changes_.edit(QString::fromUtf8(kMarkStep)));
    const Position slot = decodeLeafData(tree_->logic().ItemData(leaf));
    // Messages from all leaves of the click pile up in failureLog_ and are shown together at the
    // end.
    const LeafUpdate update
        = session_->applyTreeMark(markEdit_->school(), rows, code, slot.period, slot.day, failureLog_);
    // Without a state the session has nothing new to show for this leaf, and its icon stays.
    if (!update.leafState)
        return;
    tree_->setLeafState(leaf, *update.leafState);
    // The icon and the tree's table of cell states are separate; the session says when the table
    // follows the icon.
    if (update.leafStatesCell)
        tree_->logic().SetLeafStatesCell(slot.period, slot.day, *update.leafState);
}

void ManuArrangeDlg::stateIconClicked()
{
    if (selectedRows().empty()) {
        // Closed before the message, so no edit stays open while the user reads it.
        markEdit_.reset();
        prompter_.inform(this, fromUtf8(kSelectBeforeMarkingMessage));
        tree_->ResetTree();
        return;
    }
    // The exchange empties the log, so the next click starts clean. An empty text also matters: it
    // hides the window left from an earlier refusal.
    reportFailures(std::exchange(failureLog_, {}));
    // Ends the edit, which records the click as one step. A single row needs no refresh after it,
    // since treeMark has already set its leaves.
    markEdit_.reset();
    // Some items may have refused the mark: the tree shows where they now
    // agree and where not.
    if (selectedRows().size() > 1)
        refreshTree();
}

void ManuArrangeDlg::reportFailures(const std::string& text)
{
    if (!text.empty()) {
        // Made on first use and reused afterwards; the step reports share the same window.
        if (failureWindow_ == nullptr)
            failureWindow_ = new DialogError(this);
        failureWindow_->errorText = QString::fromStdString(text);
        failureWindow_->showErrors();
    } else if (failureWindow_ != nullptr && failureWindow_->isVisible()) {
        failureWindow_->hide();
    }
}

void ManuArrangeDlg::showFailureLogBox()
{
    if (failureLog_.empty())
        return;
    // Empties the log while showing it, so no message appears twice.
    prompter_.inform(this, QString::fromStdString(std::exchange(failureLog_, {})));
}

void ManuArrangeDlg::run()
{
    if (session_->itemCount() < 1) {
        prompter_.inform(this, fromUtf8(kNothingToScheduleMessage));
        return;
    }
    if (!goAheadDespiteRules())
        return;
    progress_->show();
    progress_->repaint();
    // Filled inside the change, while the edit's school is at hand, but shown only after the step
    // has ended. The lambda writes to this local, so it must run before apply returns.
    ScheduleReport report;
    changes_.apply(QString::fromUtf8(arrange_text::kRunButton), [this, &report](CzorvexDoc::Edit& edit) {
        session_->Run(edit.school(), failureLog_);
        report = ReportSchedule(edit.school());
    });
    // A positive pause holds the thread for that long with the bar still on screen.
    if (runPause_.count() > 0)
        QThread::msleep(static_cast<unsigned long>(runPause_.count()));
    // A run changes the slots of the items, and the change signal only renews the count, so the
    // tree is reloaded here.
    refreshTree();
    progress_->hide();
    // Comes before the report: the box blocks until answered and takes the log with it, then the
    // report window opens.
    showFailureLogBox();
    showStepReport(arrange_text::kRunButton, StepReportText(report, ScheduleStep::Run));
}

// Returns true without asking when no rule stands in the way; otherwise the user's answer decides.
bool ManuArrangeDlg::goAheadDespiteRules()
{
    const std::vector<std::string> problems = RuleProblemsBeforeRun(changes_.document().school());
    if (problems.empty())
        return true;
    // A large school's list would outgrow the screen; the first lines say enough.
    constexpr size_t kLinesShown = 12;
    QStringList lines;
    for (size_t i = 0; i < std::min(problems.size(), kLinesShown); ++i)
        lines << QStringLiteral("・") + QString::fromStdString(problems[i]);
    // With 15 problems, 12 are listed and this line says that 3 more remain.
    if (problems.size() > kLinesShown)
        lines << QStringLiteral("……还有 %1 条").arg(problems.size() - kLinesShown);
    const QString question
        = QString::fromUtf8(arrange_text::kRuleProblemsQuestion).arg(lines.join(QChar('\n')));
    return prompter_.ask(this, { question, {}, Prompter::Buttons::YesNo, Prompter::Icon::Warning })
        == Prompter::Answer::Yes;
}

void ManuArrangeDlg::runRepairs()
{
    changes_.apply(QString::fromUtf8(arrange_text::kRepairButton),
        [this](CzorvexDoc::Edit& edit) { session_->runRepairs(edit.school(), failureLog_); });
}

void ManuArrangeDlg::completeTimetable()
{
    // With no items the question is skipped, and runStep answers with the message that there is
    // nothing to schedule.
    if (session_->itemCount() > 0 && !goAheadDespiteRules())
        return;
    runStep(arrange_text::kCompleteButton, [this](School& school, const StepProgress& progress) {
        const CompletionResult result = CompleteTimetable(school, progress);
        // Goes into the log rather than the returned text; runStep puts the log in front of the
        // report.
        failureLog_ += result.placementLines;
        return StepReportText(ReportCompletion(school, result), ScheduleStep::Complete);
    });
}

void ManuArrangeDlg::balanceTimetable()
{
    // No rules question comes first here, unlike in run and completeTimetable.
    runStep(arrange_text::kBalanceButton, [this](School& school, const StepProgress& progress) {
        const BalanceResult result = BalanceTimetable(school, progress);
        failureLog_ += result.failureLog;
        return BalanceReportText(result, RepeatFloorUnderMarks(school));
    });
}

// Their reports (with one line per course item left out, each with its
// reasons) go to the failure window rather than a message box, which would
// outgrow the screen.
void ManuArrangeDlg::runStep(
    const char* stepName, const std::function<std::string(School&, const StepProgress&)>& step)
{
    if (session_->itemCount() < 1) {
        prompter_.inform(this, fromUtf8(kNothingToScheduleMessage));
        return;
    }
    // Shows an empty bar until the step reports its total; a range of 0 to 0 would turn it into a
    // busy indicator.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->show();
    progress_->repaint();
    std::string report;
    changes_.apply(QString::fromUtf8(stepName), [this, &step, &report](CzorvexDoc::Edit& edit) {
        report = step(edit.school(), [this](int done, int total) {
            // A call with done at 0 sets the range, so a step must begin with one. The lower bound
            // of 1 keeps a total of 0 from giving the busy indicator.
            if (done == 0)
                progress_->setRange(0, std::max(total, 1));
            // Cut to the maximum, because the bar would ignore a larger value and stop short of
            // full.
            progress_->setValue(std::min(done, progress_->maximum()));
            // The step holds the thread; paint the bar now rather than after it.
            progress_->repaint();
        });
    });
    if (runPause_.count() > 0)
        QThread::msleep(static_cast<unsigned long>(runPause_.count()));
    refreshTree();
    progress_->hide();
    showStepReport(stepName, std::exchange(failureLog_, {}) + report);
}

void ManuArrangeDlg::showStepReport(const char* stepName, const std::string& text)
{
    showPlacedCount();
    if (failureWindow_ == nullptr)
        failureWindow_ = new DialogError(this);
    // The text is set before the window is shown and replaces whatever the window held, be it a
    // report or marking failures.
    failureWindow_->errorText = QString::fromStdString(text);
    failureWindow_->showReport(QString::fromUtf8(stepName) + QStringLiteral("结果"));
}

void ManuArrangeDlg::showPlacedCount()
{
    placedCount_->setText(QString::fromStdString(PlacedCountText(doc_.school())));
}

bool ManuArrangeDlg::runDeleteDialog(const char* warning)
{
    CDeleteDlg dialog(this);
    // The dialog works on a copy that starts from the last accepted choice. It is written back
    // only on OK; after Cancel the callers leave the school untouched.
    dialog.options = session_->deleteOptions();
    dialog.warningText = QString::fromUtf8(warning);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    session_->deleteOptions() = dialog.options;
    return true;
}

void ManuArrangeDlg::deleteSelectedMarks()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) {
        prompter_.inform(
            this, fromUtf8(kSelectBeforeDeletingMessage), fromUtf8(kSelectBeforeDeletingCaption));
        return;
    }
    if (!runDeleteDialog(arrange_text::kDeleteSelectedWarning))
        return;
    changes_.apply(
        QString::fromUtf8(arrange_text::kDeleteSelectedButton), [this, &rows](CzorvexDoc::Edit& edit) {
            session_->deleteSelectedMarks(edit.school(), rows, failureLog_);
        });
    // The change itself only renews the count, so the freed slots show in the tree through this
    // call.
    refreshTree();
    showFailureLogBox();
}

void ManuArrangeDlg::deleteAllMarks()
{
    if (doc_.school().teacherList.empty()) {
        prompter_.inform(this, fromUtf8(kNoCourseItemsMessage));
        return;
    }
    if (!runDeleteDialog(arrange_text::kDeleteAllWarning))
        return;
    // Takes no rows: the selection plays no part, and the items of the whole school are covered.
    changes_.apply(QString::fromUtf8(arrange_text::kDeleteAllButton),
        [this](CzorvexDoc::Edit& edit) { session_->deleteAllMarks(edit.school(), failureLog_); });
    refreshTree();
    showFailureLogBox();
}

} // namespace zorvex
