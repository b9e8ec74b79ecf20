// The arrangement dialog's controls at the places of template 145, in its tab order.
#include "arrange_ui/arrange_controls.h"
#include "arrange_ui/arrange_texts.h"
#include "arrange_ui/arrangement_dialog.h"
#include "arrange_ui/slot_tree_widget.h"
#include "framework/dialog_units.h"
#include "model/document.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace zorvex {
namespace {

struct ModeButton {
    int id;
    const char* caption;
    QRect at;
};
constexpr std::array<ModeButton, 3> kModeButtons { {
    { ArrangeControl::kPriorityMode, arrange_text::kPriorityChosenCaption, { 215, 31, 72, 10 } },
    { ArrangeControl::kForbidMode, arrange_text::kForbidCaption, { 215, 45, 72, 10 } },
    { ArrangeControl::kAssignMode, arrange_text::kAssignCaption, { 215, 59, 72, 10 } },
} };

// Of the width the window gains over the template, the share each column
// takes: the course list most, then the tree, then the filter lists; the
// buttons keep theirs.
constexpr double kFilterShare = 0.2;
constexpr double kCourseShare = 0.45;

} // namespace

void ManuArrangeDlg::place(QWidget* widget, QRect at, Column column, Rows rows)
{
    placements_.push_back({ widget, at, column, rows });
}

// Every control at its template place, moved and stretched by what the
// window has beyond the template's size: the lists and the tree take the
// extra height, the filter lists a third each, the bottom line moves down.
void ManuArrangeDlg::layoutControls()
{
    const DialogUnits units(font());
    const QSize base = units.toPixels(kTemplateWidth, kTemplateHeight);
    const int extraWidth = std::max(0, width() - base.width());
    const int extraHeight = std::max(0, height() - base.height());
    const int filterGrowth = static_cast<int>(extraWidth * kFilterShare);
    const int courseGrowth = static_cast<int>(extraWidth * kCourseShare);
    const int treeGrowth = extraWidth - filterGrowth - courseGrowth;
    const int third = extraHeight / 3;
    for (const Placement& placement : placements_) {
        QRect at
            = units.toPixels(placement.at.x(), placement.at.y(), placement.at.width(), placement.at.height());
        switch (placement.column) {
        case Column::Filters:
            at.setWidth(at.width() + filterGrowth);
            break;
        case Column::Courses:
            at.translate(filterGrowth, 0);
            at.setWidth(at.width() + courseGrowth);
            break;
        case Column::CourseStart:
            at.translate(filterGrowth, 0);
            break;
        case Column::CourseEnd:
        case Column::Buttons:
            at.translate(filterGrowth + courseGrowth, 0);
            break;
        case Column::Tree:
            at.translate(filterGrowth + courseGrowth, 0);
            at.setWidth(at.width() + treeGrowth);
            break;
        case Column::Across:
            at.setWidth(at.width() + extraWidth);
            break;
        }
        switch (placement.rows) {
        case Rows::Top:
            break;
        case Rows::Stretch:
            at.setHeight(at.height() + extraHeight);
            break;
        case Rows::Bottom:
            at.translate(0, extraHeight);
            break;
        case Rows::FirstThird:
        case Rows::SecondThird:
        case Rows::LastThird:
            at.translate(0, third * (static_cast<int>(placement.rows) - static_cast<int>(Rows::FirstThird)));
            at.setHeight(at.height() + third);
            break;
        }
        placement.widget->setGeometry(at);
    }
}

void ManuArrangeDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutControls();
}

QListWidget* ManuArrangeDlg::addList(int id, QRect at, Column column, Rows rows)
{
    auto* list = new QListWidget(this);
    list->setObjectName(QString::number(id));
    // Every click toggles one row, as in a multiple-selection list box.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setFocusPolicy(Qt::StrongFocus);
    list->installEventFilter(this);
    place(list, at, column, rows);
    return list;
}

QPushButton* ManuArrangeDlg::addButton(int id, const char* text, QRect at)
{
    auto* button = new QPushButton(QString::fromUtf8(text), this);
    button->setObjectName(QString::number(id));
    place(button, at, Column::Buttons, Rows::Top);
    return button;
}

void ManuArrangeDlg::buildControls()
{
    setObjectName(QString::number(ArrangeControl::kDialog));
    setWindowTitle(QString::fromUtf8(arrange_text::kCaption));
    setFont(DialogUnits::templateFont());
    // The template's size is the least; a larger window gives the lists and
    // the tree the room (a school has a hundred teachers and a thousand items).
    setMinimumSize(DialogUnits(font()).toPixels(kTemplateWidth, kTemplateHeight));
    // Sized now, so showing it does not fit it to its controls instead.
    resize(minimumSize());
    setSizeGripEnabled(true);

    teacherFilter_
        = addList(ArrangeControl::kTeacherFilter, { 11, 26, 45, 91 }, Column::Filters, Rows::FirstThird);
    classFilter_
        = addList(ArrangeControl::kClassFilter, { 11, 122, 45, 91 }, Column::Filters, Rows::SecondThird);
    subjectFilter_
        = addList(ArrangeControl::kSubjectFilter, { 11, 218, 45, 91 }, Column::Filters, Rows::LastThird);
    courseList_ = addList(ArrangeControl::kCourseList, { 61, 26, 139, 284 }, Column::Courses, Rows::Stretch);
    courseList_->setFrameShadow(QFrame::Sunken);

    // Above the course list: how many items a mark will go onto, even when
    // the selected rows have scrolled out of sight.
    selectedCount_ = new QLabel(this);
    selectedCount_->setObjectName(QString::number(ArrangeControl::kSelectedCount));
    place(selectedCount_, { 61, 13, 44, 10 }, Column::CourseStart, Rows::Top);
    onlySelected_ = new QCheckBox(QString::fromUtf8(arrange_text::kOnlySelected), this);
    onlySelected_->setObjectName(QString::number(ArrangeControl::kOnlySelected));
    place(onlySelected_, { 106, 12, 48, 12 }, Column::CourseStart, Rows::Top);
    clearSelectionButton_ = new QPushButton(QString::fromUtf8(arrange_text::kClearSelection), this);
    clearSelectionButton_->setObjectName(QString::number(ArrangeControl::kClearSelection));
    place(clearSelectionButton_, { 156, 11, 44, 13 }, Column::CourseEnd, Rows::Top);

    for (size_t i = 0; i < kModeButtons.size(); ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(kModeButtons[i].caption), this);
        button->setObjectName(QString::number(kModeButtons[i].id));
        place(button, kModeButtons[i].at, Column::Buttons, Rows::Top);
        modeButtons_[i] = button;
    }
    repairButton_
        = addButton(ArrangeControl::kRepairButton, arrange_text::kRepairButton, { 217, 73, 56, 12 });
    repairButton_->hide();
    runButton_ = addButton(ArrangeControl::kRunButton, arrange_text::kRunButton, { 214, 91, 72, 18 });
    deleteSelectedButton_ = addButton(
        ArrangeControl::kDeleteSelectedButton, arrange_text::kDeleteSelectedButton, { 214, 121, 72, 18 });
    deleteAllButton_
        = addButton(ArrangeControl::kDeleteAllButton, arrange_text::kDeleteAllButton, { 214, 141, 72, 18 });
    // The template has no numbers for the two steps after the run; these are
    // this dialog's own, in the free space above the hint.
    completeButton_
        = addButton(ArrangeControl::kCompleteButton, arrange_text::kCompleteButton, { 214, 163, 72, 16 });
    balanceButton_
        = addButton(ArrangeControl::kBalanceButton, arrange_text::kBalanceButton, { 214, 182, 72, 16 });

    hint_ = new QLabel(QString::fromUtf8(arrange_text::kHintPlaceholder), this);
    hint_->setObjectName(QString::number(ArrangeControl::kHint));
    hint_->setWordWrap(true);
    hint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Blue on the background picture: the label paints no background of its own.
    hint_->setAutoFillBackground(false);
    QPalette blue = hint_->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    hint_->setPalette(blue);
    place(hint_, { 218, 201, 65, 107 }, Column::Buttons, Rows::Stretch);

    tree_ = new CMutiTreeCtrl(doc_.school().calendar, pictures_, prompter_, this);
    place(tree_, { 297, 26, 113, 284 }, Column::Tree, Rows::Stretch);

    // Where the progress bar shows during a step: the placed count, always in view.
    placedCount_ = new QLabel(this);
    placedCount_->setObjectName(QString::number(ArrangeControl::kPlacedCount));
    place(placedCount_, { 7, 311, 280, 8 }, Column::Filters, Rows::Bottom);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QString::number(ArrangeControl::kProgress));
    progress_->setTextVisible(false);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->hide();
    place(progress_, { 7, 319, 410, 7 }, Column::Across, Rows::Bottom);
    layoutControls();
}

} // namespace zorvex
