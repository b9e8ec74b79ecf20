// The arrangement dialog's controls at the places of template 145, in its tab order.
#include "arrange_ui/arrange_controls.h"
#include "arrange_ui/arrange_texts.h"
#include "arrange_ui/arrangement_dialog.h"
#include "arrange_ui/slot_tree_widget.h"
#include "framework/dialog_units.h"
#include "model/document.h"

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

void place(QWidget* widget, const QRect& at)
{
    const DialogUnits units(widget->parentWidget()->font());
    units.place(widget, at.x(), at.y(), at.width(), at.height());
}

} // namespace

QListWidget* ManuArrangeDlg::addList(int id, QRect at)
{
    auto* list = new QListWidget(this);
    list->setObjectName(QString::number(id));
    // Every click toggles one row, as in a multiple-selection list box.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setFocusPolicy(Qt::StrongFocus);
    list->installEventFilter(this);
    place(list, at);
    return list;
}

QPushButton* ManuArrangeDlg::addButton(int id, const char* text, QRect at)
{
    auto* button = new QPushButton(QString::fromUtf8(text), this);
    button->setObjectName(QString::number(id));
    place(button, at);
    return button;
}

void ManuArrangeDlg::buildControls()
{
    setObjectName(QString::number(ArrangeControl::kDialog));
    setWindowTitle(QString::fromUtf8(arrange_text::kCaption));
    setFont(DialogUnits::templateFont());
    setFixedSize(DialogUnits(font()).toPixels(424, 334));

    teacherFilter_ = addList(ArrangeControl::kTeacherFilter, { 11, 26, 45, 91 });
    classFilter_ = addList(ArrangeControl::kClassFilter, { 11, 122, 45, 91 });
    subjectFilter_ = addList(ArrangeControl::kSubjectFilter, { 11, 218, 45, 91 });
    courseList_ = addList(ArrangeControl::kCourseList, { 61, 26, 139, 284 });
    courseList_->setFrameShadow(QFrame::Sunken);

    for (size_t i = 0; i < kModeButtons.size(); ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(kModeButtons[i].caption), this);
        button->setObjectName(QString::number(kModeButtons[i].id));
        place(button, kModeButtons[i].at);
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
    place(hint_, { 218, 201, 65, 107 });

    tree_ = new CMutiTreeCtrl(doc_.school().calendar, pictures_, prompter_, this);
    place(tree_, { 297, 26, 113, 284 });

    // Where the progress bar shows during a step: the placed count, always in view.
    placedCount_ = new QLabel(this);
    placedCount_->setObjectName(QString::number(ArrangeControl::kPlacedCount));
    place(placedCount_, { 7, 311, 280, 8 });

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QString::number(ArrangeControl::kProgress));
    progress_->setTextVisible(false);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->hide();
    place(progress_, { 7, 319, 410, 7 });
}

} // namespace zorvex
