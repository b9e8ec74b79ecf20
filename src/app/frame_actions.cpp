#include "app/frame_actions.h"

#include "app/command_texts.h"
#include "app/toolbar_images.h"
#include "framework/command_ids.h"

#include <QAction>
#include <QDir>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace zorvex {

namespace {

// id 0 is a separator; kRecentMarker stands for the recent-file entries.
constexpr int kRecentMarker = -1;

struct MenuItem {
    int id;
    const char* text;
};

struct MenuSpec {
    const char* title;
    std::vector<MenuItem> items;
};

const std::vector<MenuSpec>& menuSpecs()
{
    static const std::vector<MenuSpec> menus = {
        { "文件(&F)",
            { { 57600, "新建\tCtrl+N(&N)" }, { 57601, "打开...\tCtrl+O(&O)" }, { 57603, "保存\tCtrl+S(&S)" },
                { 57604, "另存为(&A)..." }, { 0, nullptr }, { 32850, "导入教学任务(&I)..." },
                { 32852, "教学任务模板(&T)..." }, { 32851, "导出课表(&E)..." }, { 0, nullptr },
                { kRecentMarker, nullptr }, { 0, nullptr }, { 57665, "退出(&X)" } } },
        { "编辑(&E)", { { 57643, "撤销" }, { 57644, "重做" } } },
        { "学校基本情况", { { 32805, "学校概要" }, { 32820, "基本情况" } } },
        { "课程安排", { { 32793, "分配课程" }, { 32796, "编排课程" }, { 32791, "查改课程" } } },
        { "打印课表",
            { { 57606, "打印设置(&R)..." }, { 57609, "打印预览(&V)" }, { 57607, "打印...\tCtrl+P(&P)" },
                { 32870, "打印全部教师课表..." }, { 32871, "打印全部班级课表..." }, { 0, nullptr },
                { 32829, "课程总表" }, { 32832, "教师课表" }, { 32831, "班级课表" } } },
        { "帮助(&H)",
            { { 57664, "关于朗序排课王(&A)..." }, { 32821, "访问我的主页……" }, { 32840, "作者简介" },
                { 32841, "使用教程" } } },
    };
    return menus;
}

// Toolbar 128 in button order; 0 is a separator. Images follow the buttons.
constexpr int kToolBarButtons[] = {
    57600,
    57601,
    57603,
    57643,
    57644,
    0,
    32805,
    32773,
    32786,
    32783,
    0,
    32793,
    32796,
    32791,
    0,
    57606,
    57609,
    57607,
    0,
    32835,
    32836,
    32844,
    32845,
};

struct Accelerator {
    int id;
    QKeyCombination keys;
};

const std::vector<Accelerator>& accelerators()
{
    static const std::vector<Accelerator> table = {
        { CommandId::kFileNew, Qt::CTRL | Qt::Key_N },
        { CommandId::kFileOpen, Qt::CTRL | Qt::Key_O },
        { CommandId::kFileSave, Qt::CTRL | Qt::Key_S },
        { CommandId::kFilePrint, Qt::CTRL | Qt::Key_P },
        { CommandId::kEditUndo, Qt::CTRL | Qt::Key_Z },
        { CommandId::kEditUndo, Qt::ALT | Qt::Key_Backspace },
        { CommandId::kEditRedo, Qt::CTRL | Qt::Key_Y },
        { CommandId::kEditRedo, Qt::CTRL | Qt::SHIFT | Qt::Key_Z },
        { CommandId::kEditCut, Qt::CTRL | Qt::Key_X },
        { CommandId::kEditCut, Qt::SHIFT | Qt::Key_Delete },
        { CommandId::kEditCopy, Qt::CTRL | Qt::Key_C },
        { CommandId::kEditCopy, Qt::CTRL | Qt::Key_Insert },
        { CommandId::kEditPaste, Qt::CTRL | Qt::Key_V },
        { CommandId::kEditPaste, Qt::SHIFT | Qt::Key_Insert },
        { CommandId::kNextPane, QKeyCombination(Qt::Key_F6) },
        { CommandId::kPrevPane, Qt::SHIFT | Qt::Key_F6 },
        { CommandId::kTutorial, QKeyCombination(Qt::Key_F1) },
    };
    return table;
}

QString recentEntryText(int number, const QString& path, const QFontMetrics& metrics)
{
    QString shown = metrics.elidedText(QDir::toNativeSeparators(path), Qt::ElideMiddle, 420);
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    return QStringLiteral("&%1 %2").arg(number).arg(shown);
}

} // namespace

FrameActions::FrameActions(QMainWindow& frame, std::function<void(int)> dispatch)
    : frame_(frame)
    , dispatch_(std::move(dispatch))
{
    buildMenus();
    buildToolBar();
    buildAccelerators();
    showRecentFiles({});
}

QAction* FrameActions::action(int id) const
{
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

QAction* FrameActions::makeAction(int id, const QString& text)
{
    if (QAction* existing = action(id))
        return existing;
    auto* action = new QAction(text, &frame_);
    action->setObjectName(QString::number(id));
    const CommandText texts = commandText(id);
    action->setStatusTip(texts.status);
    if (!texts.tip.isEmpty())
        action->setToolTip(texts.tip);
    QObject::connect(action, &QAction::triggered, &frame_, [this, id] { dispatch_(id); });
    actions_[id] = action;
    return action;
}

void FrameActions::buildMenus()
{
    QMenuBar* bar = frame_.menuBar();
    bar->setObjectName(QString::number(kMenuId));
    for (const MenuSpec& layout : menuSpecs()) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(layout.title));
        menus_.push_back(menu);
        for (const MenuItem& item : layout.items) {
            if (item.id == 0) {
                menu->addSeparator();
            } else if (item.id == kRecentMarker) {
                for (int slot = 0; slot < kRecentSlots; ++slot)
                    menu->addAction(makeAction(CommandId::kFileMruFirst + slot, {}));
            } else {
                menu->addAction(makeAction(item.id, QString::fromUtf8(item.text)));
            }
        }
    }
}

void FrameActions::buildToolBar()
{
    toolBar_ = new QToolBar(&frame_);
    toolBar_->setObjectName(QString::number(kToolBarId));
    toolBar_->setWindowTitle(QStringLiteral("工具栏"));
    toolBar_->setIconSize(QSize(kToolbarImageWidth, kToolbarImageHeight));
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    frame_.addToolBar(Qt::TopToolBarArea, toolBar_);
    int image = 0;
    for (int id : kToolBarButtons) {
        if (id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        // Buttons without a menu item take their tip as text; those without a
        // tip stay without text so that no tooltip shows.
        QAction* button = makeAction(id, commandText(id).tip);
        if (id == CommandId::kEditUndo || id == CommandId::kEditRedo)
            button->setIcon(QIcon(undoRedoImage(id == CommandId::kEditRedo)));
        else
            button->setIcon(QIcon(toolbarImage(image++)));
        toolBar_->addAction(button);
    }
}

void FrameActions::buildAccelerators()
{
    std::map<int, QList<QKeySequence>> keysById;
    for (const Accelerator& accelerator : accelerators())
        keysById[accelerator.id].append(QKeySequence(accelerator.keys));
    for (const auto& [id, keys] : keysById) {
        QAction* target = makeAction(id, {});
        target->setShortcuts(keys);
        // Keys of commands not in any menu still need a place to live.
        if (target->associatedObjects().isEmpty())
            frame_.addAction(target);
    }
}

void FrameActions::showUndoSteps(const QString& undoName, const QString& redoName)
{
    const auto show = [this](int id, const char* verb, QString name) {
        QAction* entry = action(id);
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        const QString text = QString::fromUtf8(verb) + (name.isEmpty() ? QString() : QLatin1Char(' ') + name);
        entry->setText(text);
        entry->setToolTip(text);
    };
    show(CommandId::kEditUndo, "撤销", undoName);
    show(CommandId::kEditRedo, "重做", redoName);
}

void FrameActions::showRecentFiles(const QStringList& files)
{
    const QFontMetrics metrics(frame_.font());
    for (int slot = 0; slot < kRecentSlots; ++slot) {
        QAction* entry = action(CommandId::kFileMruFirst + slot);
        if (slot < files.size()) {
            entry->setText(recentEntryText(slot + 1, files.at(slot), metrics));
            entry->setVisible(true);
        } else if (slot == 0) {
            entry->setText(QStringLiteral("最近的文件"));
            entry->setVisible(true);
        } else {
            entry->setVisible(false);
        }
    }
}

} // namespace zorvex
