#pragma once

#include "arrange_ui/arrangement_dialog.h"
#include "arrange_ui/slot_tree_widget.h"
#include "framework/recording_prompter.h"
#include "model/document.h"
#include "support/tiny_school.h"

#include <QListWidget>
#include <QString>
#include <QTest>

#include <functional>
#include <memory>

namespace zorvex::testing {

// The control numbered id under parent; stops the program when it is missing.
template <typename Control> Control* control(const QObject* parent, int id)
{
    auto* found = parent->findChild<Control*>(QString::number(id));
    if (found == nullptr)
        qFatal("control %d not found", id);
    return found;
}

// Clicks a row of a list as a user would (the list takes the focus).
void clickRow(QListWidget* list, int row);
// Clicks a node's state icon at point within the icon (its centre by
// default), expanding the way to the node first as a user would.
void clickStateIcon(CMutiTreeCtrl* tree, NodeId node, std::function<QPoint(QRect)> point = {});
// Every node's state icon index, in node order.
std::vector<int> treeIcons(const CMutiTreeCtrl* tree);
// Runs driver on the modal window the next exec() opens, then closes it if
// the driver left it open.
void whenModalOpens(std::function<void(QWidget*)> driver);

// A small school, and the arrangement dialog open on it. Rows of the course
// list, by class then by teacher load:
//   0 张三 → 初一1 语文 4, 1 李四 → 初一1 数学 3, 2 张三 → 初一2 语文 2
struct ArrangeFixture {
    CzorvexDoc doc;
    RecordingPrompter prompter;
    int repaints = 0;
    std::unique_ptr<ManuArrangeDlg> dialog;

    ArrangeFixture();
    CCourseItem& item(const char* teacher, const char* schoolClass);
    // Places a lesson as an earlier run would; before open() only.
    void place(CCourseItem& item, int period, int day);
    void open();

    CMutiTreeCtrl* tree() const { return dialog->tree(); }
    QListWidget* list(int id) const { return control<QListWidget>(dialog.get(), id); }
    CCourseItem& row(int index) const { return *dialog->session().rowItems()[index]; }
    void clickButton(int id);
};

} // namespace zorvex::testing
