#pragma once

#include "arrange_ui/arrangement_dialog.h"
#include "arrange_ui/slot_tree_widget.h"
#include "framework/recording_prompter.h"
#include "framework/school_changes.h"
#include "model/document.h"
#include "support/modal_windows.h"
#include "support/qt_controls.h"
#include "support/tiny_school.h"

#include <QListWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace zorvex::testing {

// Clicks a node's state icon at point within the icon (its centre by
// default), expanding the way to the node first as a user would.
void clickStateIcon(CMutiTreeCtrl* tree, NodeId node, std::function<QPoint(QRect)> point = {});
// Every node's state icon index, in node order.
std::vector<int> treeIcons(const CMutiTreeCtrl* tree);

// A small school, and the arrangement dialog open on it. Rows of the course
// list, by class then by teacher load:
//   0 张三 → 初一1 语文 4, 1 李四 → 初一1 数学 3, 2 张三 → 初一2 语文 2
struct ArrangeFixture {
    CzorvexDoc doc;
    SchoolChanges changes { doc };
    RecordingPrompter prompter;
    // The change path's reports, each of which repaints the view.
    int repaints = 0;
    std::unique_ptr<ManuArrangeDlg> dialog;

    ArrangeFixture();
    CCourseItem& item(const char* teacher, const char* schoolClass);
    // Places a lesson as an earlier run would; before open() only.
    void place(CCourseItem& item, int period, int day);
    enum class EarlierSteps { Forget, Keep };
    void open(EarlierSteps earlier = EarlierSteps::Forget);

    CMutiTreeCtrl* tree() const { return dialog->tree(); }
    QListWidget* list(int id) const { return control<QListWidget>(dialog.get(), id); }
    CCourseItem& row(int index) const { return *dialog->session().rowItems()[index]; }
    void clickButton(int id);
};

} // namespace zorvex::testing
