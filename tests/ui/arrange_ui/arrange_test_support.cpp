/*
 * Builds a small school in a document, opens the arrangement dialog on it and clicks tree icons
 * and buttons the way a user would. Lessons are placed between construction and open(), which by
 * default forgets the earlier steps and only then starts counting repaints. A step that cannot be
 * done ends the whole run through qFatal.
 */
#include "arrange_test_support.h"

#include <QAbstractButton>
#include <QRadioButton>

namespace zorvex::testing {

void clickStateIcon(CMutiTreeCtrl* tree, NodeId node, std::function<QPoint(QRect)> point)
{
    QTreeWidgetItem* item = tree->itemOf(node);
    for (QTreeWidgetItem* above = item->parent(); above != nullptr; above = above->parent())
        above->setExpanded(true);
    // Scrolling comes after expanding, because the icon has to be inside the viewport for the
    // click to reach it.
    tree->scrollToItem(item);
    const QRect icon = tree->stateIconRect(node);
    if (icon.isEmpty())
        qFatal("node %d has no visible state icon", node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, point ? point(icon) : icon.center());
}

std::vector<int> treeIcons(const CMutiTreeCtrl* tree)
{
    std::vector<int> icons;
    for (NodeId node = 0; node < tree->logic().NodeCount(); ++node)
        icons.push_back(tree->stateIndexOf(node));
    return icons;
}

ArrangeFixture::ArrangeFixture()
{
    TinySchool tiny({ 6, 5, 3 }, { "张三", "李四" }, { "初一1", "初一2" });
    tiny.allocate("张三", "初一1", "语文", 4);
    tiny.allocate("李四", "初一1", "数学", 3);
    tiny.allocate("张三", "初一2", "语文", 2);
    doc.edit().replaceSchool(std::move(tiny.school));
}

// The teacher must be one the constructor entered. The first item for the class is returned, and
// no return is needed at the end because qFatal does not come back.
CCourseItem& ArrangeFixture::item(const char* teacher, const char* schoolClass)
{
    for (const auto& course : doc.school().FindTeacherByName(teacher)->courseItems)
        if (course->className == schoolClass)
            return *course;
    qFatal("no course item %s %s", teacher, schoolClass);
}

void ArrangeFixture::place(CCourseItem& course, int period, int day)
{
    std::string log;
    if (!course.TryPlaceLesson(period, day, log))
        qFatal("fixture placement refused");
}

void ArrangeFixture::open(EarlierSteps earlier)
{
    // The school as prepared is the saved one, as when the window opens a
    // file, unless the test made its steps on purpose.
    if (earlier == EarlierSteps::Forget)
        changes.reset();
    // Connected after the reset above, so that repaints counts only what happens once the dialog
    // is opening.
    QObject::connect(&changes, &SchoolChanges::changed, [this] { ++repaints; });
    dialog = std::make_unique<ManuArrangeDlg>(changes, prompter);
    dialog->setRunPause(std::chrono::milliseconds(0));
    dialog->show();
    if (!QTest::qWaitForWindowActive(dialog.get()))
        qFatal("the arrangement dialog did not become active");
}

void ArrangeFixture::clickButton(int id)
{
    auto* button = control<QAbstractButton>(dialog.get(), id);
    // A radio button answers on its circle and caption only, not across its
    // whole width: click its circle.
    const QPoint at = qobject_cast<QRadioButton*>(button) != nullptr ? QPoint(6, button->height() / 2)
                                                                     : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

} // namespace zorvex::testing
