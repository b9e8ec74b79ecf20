#pragma once

#include <QStringList>

#include <functional>
#include <map>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace zorvex {

// The main window's commands as actions: menu 128, toolbar 128 and the
// accelerator table. One action per command number (its objectName), shared
// by the menu item and the toolbar button; triggering it hands the number to
// dispatch. The actions belong to the window.
class FrameActions {
public:
    static constexpr int kRecentSlots = 6;

    FrameActions(QMainWindow& frame, std::function<void(int)> dispatch);

    QAction* action(int id) const;
    const std::map<int, QAction*>& actions() const { return actions_; }
    QToolBar* toolBar() const { return toolBar_; }
    const std::vector<QMenu*>& menus() const { return menus_; }

    // The recent-file entries 57616..57621 in place of the grayed placeholder
    // "最近的文件", which shows while the list is empty.
    void showRecentFiles(const QStringList& files);
    // 撤销 and 重做 name the step they would take back or do again
    // ("撤销 自动编排"); an empty name leaves the bare verb.
    void showUndoSteps(const QString& undoName, const QString& redoName);

private:
    QAction* makeAction(int id, const QString& text);
    void buildMenus();
    void buildToolBar();
    void buildAccelerators();

    QMainWindow& frame_;
    std::function<void(int)> dispatch_;
    std::map<int, QAction*> actions_;
    std::vector<QMenu*> menus_;
    QToolBar* toolBar_ = nullptr;
};

} // namespace zorvex
