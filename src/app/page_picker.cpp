/*
 * Keeps two toolbar combo boxes and the timetable view in step. A pick travels through kindChosen
 * or pageChosen to the view's showPage, and the view's state comes back through followView, which
 * refills the names and selects the current page. Neither handler touches the boxes itself, so
 * they match the view again once followView has run.
 */
#include "app/page_picker.h"

#include "framework/command_ids.h"
#include "view/layout/page_caption.h"
#include "view/timetable_view.h"

#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>
#include <QToolBar>

namespace zorvex {
namespace {

using layout::PageKind;

// The order must match the items added in the constructor and the numbers in kindIndex, because
// kindChosen turns a combo row into a kind through this table.
constexpr PageKind kKinds[] = { PageKind::Master, PageKind::Teacher, PageKind::Class };

int kindIndex(PageKind kind)
{
    return kind == PageKind::Master ? 0 : kind == PageKind::Teacher ? 1 : 2;
}

} // namespace

PagePicker::PagePicker(QToolBar& toolBar, CzorvexView& view)
    : QObject(&toolBar)
    , view_(view)
{
    kind_ = new QComboBox(&toolBar);
    kind_->setObjectName(QString::number(CommandId::kPageKindChoice));
    kind_->addItems({ QStringLiteral("总表"), QStringLiteral("教师"), QStringLiteral("班级") });
    kind_->setToolTip(QStringLiteral("查看总表、教师课表或班级课表"));
    kind_->setFocusPolicy(Qt::NoFocus);
    page_ = new QComboBox(&toolBar);
    page_->setObjectName(QString::number(CommandId::kPagePicker));
    page_->setToolTip(QStringLiteral("选择要查看的教师或班级"));
    page_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    page_->setMinimumContentsLength(7); // a whole name of seven characters
    page_->setMaxVisibleItems(20);
    page_->setFocusPolicy(Qt::NoFocus);

    // Stays null when no action carries the zoom-in number as its object name; insertWidget then
    // appends both boxes at the end of the toolbar.
    QAction* before = nullptr;
    for (QAction* action : toolBar.actions())
        if (action->objectName() == QString::number(CommandId::kZoomIn))
            before = action;
    toolBar.insertWidget(before, kind_);
    toolBar.insertWidget(before, page_);

    connect(kind_, &QComboBox::activated, this, &PagePicker::kindChosen);
    connect(page_, &QComboBox::activated, this, &PagePicker::pageChosen);
    followView();
}

void PagePicker::followView()
{
    // activated fires for the user's picks alone, so refilling cannot loop back into showPage; the
    // blockers also hold back currentIndexChanged while the list is cleared and rebuilt.
    const QSignalBlocker quietKind(kind_);
    const QSignalBlocker quietPage(page_);
    const PageKind kind = view_.pageKind();
    kind_->setCurrentIndex(kindIndex(kind));
    page_->clear();
    for (const std::string& name : layout::pageNames(view_.document(), kind))
        page_->addItem(QString::fromStdString(name));
    page_->setEnabled(page_->count() > 0);
    // A teacher or class deleted while its page was shown leaves the page
    // empty; the picker then names none rather than the first one.
    if (kind != PageKind::Master)
        page_->setCurrentIndex(view_.pageIndex() < page_->count() ? view_.pageIndex() : -1);
}

void PagePicker::kindChosen(int index)
{
    // A new kind starts at its first page, because a row number among teachers means nothing among
    // classes.
    view_.showPage(kKinds[std::clamp(index, 0, 2)], 0);
}

void PagePicker::pageChosen(int index)
{
    view_.showPage(view_.pageKind(), index);
}

} // namespace zorvex
