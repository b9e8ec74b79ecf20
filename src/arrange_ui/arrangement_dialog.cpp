#include "arrange_ui/arrangement_dialog.h"

#include "arrange_ui/arrange_texts.h"
#include "arrange_ui/delete_options_dialog.h"
#include "arrange_ui/failure_list_dialog.h"
#include "arrange_ui/slot_tree_widget.h"
#include "framework/prompter.h"
#include "model/document.h"
#include "scheduling/balancing.h"
#include "scheduling/completion.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QThread>

#include <algorithm>

namespace zorvex {
namespace {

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

constexpr int kProgressSteps = 63;

} // namespace

ManuArrangeDlg::ManuArrangeDlg(
    CzorvexDoc& doc, Prompter& prompter, std::function<void()> repaintView, QWidget* parent)
    : QDialog(parent)
    , doc_(doc)
    , prompter_(prompter)
    , repaintView_(std::move(repaintView))
    , session_(doc.school)
    , hasTeachers_(!doc.school.teacherList.empty())
    , pictures_(makeSlotTreePictures())
    , background_(makeArrangeBackground())
    , hintText_(QString::fromUtf8(arrange_text::kInitialHint))
{
    buildControls();
    connectControls();
    initialise();
}

// The failure window is a child of the dialog and goes with it.
ManuArrangeDlg::~ManuArrangeDlg() = default;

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
    session_.SetProgressCallback([this](int step) {
        if (step == 0)
            progress_->setRange(0, kProgressSteps);
        progress_->setValue(step);
        // The run holds the thread; paint the bar now rather than after it.
        progress_->repaint();
    });
}

void ManuArrangeDlg::initialise()
{
    hint_->setText(hintText_);
    tree_->ResetTree();
    if (hasTeachers_) {
        for (const CCourseItem* item : session_.rowItems())
            courseList_->addItem(
                QString::fromUtf8(arrange_text::kRowFormat)
                    .arg(fromUtf8(item->teacherName), fromUtf8(item->className), fromUtf8(item->subjectName),
                        QString::number(item->LessonsPerWeek())));
        tree_->ExpandDays();
        tree_->setCurrentItem(tree_->itemOf(tree_->logic().Root()));
        modeButtons_[0]->setChecked(true);
    } else {
        courseList_->addItem(QString::fromUtf8(arrange_text::kNoTeacherRow1));
        courseList_->addItem(QString::fromUtf8(arrange_text::kNoTeacherRow2));
        for (QWidget* control : std::initializer_list<QWidget*> { runButton_, completeButton_, balanceButton_,
                 deleteSelectedButton_, deleteAllButton_, modeButtons_[0], modeButtons_[1], modeButtons_[2],
                 courseList_, tree_ })
            control->setEnabled(false);
    }
    fillLists();
}

void ManuArrangeDlg::fillLists()
{
    const School& school = doc_.school;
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
    if (enter && qobject_cast<QPushButton*>(focusWidget()) == nullptr) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ManuArrangeDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        clearOtherFilters(qobject_cast<QListWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

void ManuArrangeDlg::chooseMode(int mode)
{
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
    const int listed = std::min(courseList_->count(), session_.itemCount());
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

// The tree shows the marks of the one selected item, or nothing.
void ManuArrangeDlg::refreshTree()
{
    const std::vector<int> rows = selectedRows();
    if (rows.size() == 1)
        tree_->LoadSlotGrid(session_.rowItems()[rows.front()]->slots);
    else
        tree_->ResetTree();
}

void ManuArrangeDlg::courseSelectionChanged()
{
    refreshTree();
}

void ManuArrangeDlg::courseDoubleClicked()
{
    tree_->ResetTree();
    {
        const QSignalBlocker quiet(courseList_);
        courseList_->clearSelection();
    }
    const int caret = courseList_->currentRow();
    if (caret < 0 || caret >= session_.itemCount())
        return;
    selectRowQuietly(caret, true);
    tree_->LoadSlotGrid(session_.rowItems()[caret]->slots);
}

void ManuArrangeDlg::filterChanged(QListWidget* filter, FilterField field)
{
    tree_->ResetTree();
    const QSignalBlocker quiet(courseList_);
    courseList_->clearSelection();
    const auto& items = session_.rowItems();
    for (const QListWidgetItem* entry : filter->selectedItems()) {
        const std::string name = entry->text().toStdString();
        for (int row = 0; row < session_.itemCount() && row < courseList_->count(); ++row) {
            const CCourseItem& item = *items[row];
            const std::string& value = field == FilterField::Teacher ? item.teacherName
                : field == FilterField::Class                        ? item.className
                                                                     : item.subjectName;
            if (value == name)
                courseList_->item(row)->setSelected(true);
        }
    }
}

void ManuArrangeDlg::clearOtherFilters(QListWidget* focused)
{
    for (QListWidget* filter : { teacherFilter_, classFilter_, subjectFilter_ }) {
        if (filter == focused)
            continue;
        const QSignalBlocker quiet(filter);
        filter->clearSelection();
    }
}

void ManuArrangeDlg::treeMark(int code, int leaf)
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    if (!clickSnapshot_)
        clickSnapshot_.emplace(session_.rowItems());
    const LeafSlot slot = decodeLeafData(tree_->logic().ItemData(leaf));
    const LeafUpdate update = session_.ApplyTreeMark(rows, code, slot.period, slot.day);
    if (!update.leafState)
        return;
    tree_->SetLeafState(leaf, *update.leafState);
    if (update.leafStatesCell)
        tree_->logic().SetLeafStatesCell(slot.period, slot.day, *update.leafState);
}

void ManuArrangeDlg::stateIconClicked()
{
    if (selectedRows().empty()) {
        clickSnapshot_.reset();
        prompter_.inform(this, fromUtf8(kSelectBeforeMarkingMessage));
        tree_->ResetTree();
        return;
    }
    reportFailureLog();
    const ItemsSnapshot before = clickSnapshot_ ? *clickSnapshot_ : ItemsSnapshot(session_.rowItems());
    clickSnapshot_.reset();
    schoolActedOn(before);
}

void ManuArrangeDlg::reportFailureLog()
{
    if (!doc_.school.failureLog.empty()) {
        if (failureWindow_ == nullptr)
            failureWindow_ = new DialogError(this);
        showFailureWindow();
    } else if (failureWindow_ != nullptr && failureWindow_->isVisible()) {
        failureWindow_->hide();
    }
}

void ManuArrangeDlg::showFailureWindow()
{
    School& school = doc_.school;
    failureWindow_->errorText = QString::fromStdString(school.failureLog);
    failureWindow_->showErrors();
    school.failureLog.clear();
}

void ManuArrangeDlg::showFailureLogBox()
{
    School& school = doc_.school;
    if (school.failureLog.empty())
        return;
    prompter_.inform(this, QString::fromStdString(school.failureLog));
    school.failureLog.clear();
}

void ManuArrangeDlg::schoolActedOn(const ItemsSnapshot& before)
{
    if (!before.matches(session_.rowItems()))
        doc_.setModified();
    if (repaintView_)
        repaintView_();
}

void ManuArrangeDlg::run()
{
    if (session_.itemCount() < 1) {
        prompter_.inform(this, fromUtf8(kNothingToScheduleMessage));
        return;
    }
    const ItemsSnapshot before(session_.rowItems());
    progress_->show();
    progress_->repaint();
    // Before the run fills them, so that the steps after it know which
    // lessons it put on priority cells.
    priorityMarks_.Update(doc_.school);
    session_.Run();
    if (runPause_.count() > 0)
        QThread::msleep(static_cast<unsigned long>(runPause_.count()));
    refreshTree();
    progress_->hide();
    showFailureLogBox();
    schoolActedOn(before);
}

void ManuArrangeDlg::runRepairs()
{
    const ItemsSnapshot before(session_.rowItems());
    session_.RunRepairs();
    schoolActedOn(before);
}

void ManuArrangeDlg::completeTimetable()
{
    runStep(
        [this](const StepProgress& progress) { CompleteTimetable(doc_.school, priorityMarks_, progress); });
}

void ManuArrangeDlg::balanceTimetable()
{
    runStep(
        [this](const StepProgress& progress) { BalanceTimetable(doc_.school, priorityMarks_, progress); });
}

// The steps work on the school, not the document: whether the document needs
// saving is decided by the snapshot, as for every other action here.
// Their failure lines (one per course item, each with its reasons) go to the
// failure window rather than a message box, which would outgrow the screen.
void ManuArrangeDlg::runStep(const std::function<void(const StepProgress&)>& step)
{
    if (session_.itemCount() < 1) {
        prompter_.inform(this, fromUtf8(kNothingToScheduleMessage));
        return;
    }
    const ItemsSnapshot before(session_.rowItems());
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->show();
    progress_->repaint();
    step([this](int done, int total) {
        if (done == 0)
            progress_->setRange(0, std::max(total, 1));
        progress_->setValue(std::min(done, progress_->maximum()));
        // The step holds the thread; paint the bar now rather than after it.
        progress_->repaint();
    });
    if (runPause_.count() > 0)
        QThread::msleep(static_cast<unsigned long>(runPause_.count()));
    refreshTree();
    progress_->hide();
    reportFailureLog();
    schoolActedOn(before);
}

bool ManuArrangeDlg::runDeleteDialog(const char* warning)
{
    CDeleteDlg dialog(this);
    dialog.options = session_.deleteOptions();
    dialog.warningText = QString::fromUtf8(warning);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    session_.deleteOptions() = dialog.options;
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
    const ItemsSnapshot before(session_.rowItems());
    session_.DeleteSelectedMarks(rows);
    refreshTree();
    showFailureLogBox();
    schoolActedOn(before);
}

void ManuArrangeDlg::deleteAllMarks()
{
    if (doc_.school.teacherList.empty()) {
        prompter_.inform(this, fromUtf8(kNoCourseItemsMessage));
        return;
    }
    if (!runDeleteDialog(arrange_text::kDeleteAllWarning))
        return;
    const ItemsSnapshot before(session_.rowItems());
    session_.DeleteAllMarks();
    refreshTree();
    showFailureLogBox();
    schoolActedOn(before);
}

} // namespace zorvex
