/*
 * Turns static tables of menus, toolbar buttons and keys into QActions and keeps them in a map by
 * command number. makeAction is the single place where an action is created, so a command met
 * again in a later table gets the same object. The menus are built first and thereby decide the
 * texts; the toolbar adds icons, and the accelerators add keys. Afterwards only the undo, redo and
 * recent-file entries change their wording, while enabling is left to the window.
 */
#include "app/frame_actions.h"

#include "app/app_controls.h"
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

// kSeparator stands for a separator, kRecentMarker for the recent-file entries.
constexpr int kSeparator = 0;
// Both markers share the id field with real commands, so no command may use 0 or -1.
constexpr int kRecentMarker = -1;

// text is a UTF-8 literal, and null for the two markers, which are handled before the text is
// read.
struct MenuItem {
    int id;
    const char* text;
};

struct MenuSpec {
    const char* title;
    std::vector<MenuItem> items;
};

// The order here is the order on screen, for menus and for their items. An ampersand marks the
// mnemonic letter, and the part after a tab is shown in the menu's shortcut column; it is only
// text, as the working keys come from accelerators().
const std::vector<MenuSpec>& menuSpecs()
{
    static const std::vector<MenuSpec> menus = {
        { "文件(&F)",
            { { CommandId::kFileNew, "新建\tCtrl+N(&N)" }, { CommandId::kFileOpen, "打开...\tCtrl+O(&O)" },
                { CommandId::kFileSave, "保存\tCtrl+S(&S)" }, { CommandId::kFileSaveAs, "另存为(&A)..." },
                { kSeparator, nullptr }, { CommandId::kImportTasks, "导入教学任务(&I)..." },
                { CommandId::kSaveTaskTemplate, "教学任务模板(&T)..." },
                { CommandId::kExportTimetables, "导出课表(&E)..." }, { kSeparator, nullptr },
                { kRecentMarker, nullptr }, { kSeparator, nullptr }, { CommandId::kAppExit, "退出(&X)" } } },
        { "编辑(&E)", { { CommandId::kEditUndo, "撤销" }, { CommandId::kEditRedo, "重做" } } },
        { "学校基本情况(&B)",
            { { CommandId::kSchoolSummary, "学校概要" }, { CommandId::kBasicDataWizard, "基本情况" } } },
        { "课程安排(&C)",
            { { CommandId::kAllocateCourses, "分配课程" }, { CommandId::kScheduleRules, "排课规则" },
                { CommandId::kArrangeCourses, "编排课程" }, { CommandId::kViewModify, "查改课程" } } },
        { "打印课表(&P)",
            { { CommandId::kFilePrintSetup, "打印设置(&R)..." },
                { CommandId::kFilePrintPreview, "打印预览(&V)" },
                { CommandId::kFilePrint, "打印...\tCtrl+P(&P)" },
                { CommandId::kPrintAllTeachers, "打印全部教师课表..." },
                { CommandId::kPrintAllClasses, "打印全部班级课表..." }, { kSeparator, nullptr },
                { CommandId::kMasterTimetable, "课程总表" }, { CommandId::kTeacherTimetable, "教师课表" },
                { CommandId::kClassTimetable, "班级课表" }, { CommandId::kFitWindow, "整页显示(&W)" } } },
        { "帮助(&H)",
            { { CommandId::kAppAbout, "关于朗序排课王(&A)..." }, { CommandId::kHomePage, "访问我的主页……" },
                { CommandId::kAuthorProfile, "作者简介" }, { CommandId::kTutorial, "使用教程" } } },
    };
    return menus;
}

// Toolbar 128 in button order, with its separators. Images follow the buttons.
constexpr int kToolBarButtons[] = {
    CommandId::kFileNew,
    CommandId::kFileOpen,
    CommandId::kFileSave,
    CommandId::kEditUndo,
    CommandId::kEditRedo,
    kSeparator,
    CommandId::kSchoolSummary,
    CommandId::kTeacherInput,
    CommandId::kClassInput,
    CommandId::kSubjectInput,
    kSeparator,
    CommandId::kAllocateCourses,
    CommandId::kArrangeCourses,
    CommandId::kViewModify,
    kSeparator,
    CommandId::kFilePrintSetup,
    CommandId::kFilePrintPreview,
    CommandId::kFilePrint,
    kSeparator,
    CommandId::kPreviousPage,
    CommandId::kNextPage,
    CommandId::kZoomIn,
    CommandId::kZoomOut,
    CommandId::kFitWindow,
};

// One key for one command; a command with several keys has several rows.
struct Accelerator {
    int id;
    QKeyCombination keys;
};

// Rows of the same command keep their order, and the first becomes its primary key: undo gets
// Ctrl+Z ahead of Alt+Backspace. A key combination must not appear under two commands, because Qt
// treats such a shortcut as ambiguous and triggers neither.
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

// Number 2 and the path /home/a&b.edu give "&2 /home/a&&b.edu": the digit becomes the mnemonic,
// and the ampersand of the path is shown literally.
QString recentEntryText(int number, const QString& path, const QFontMetrics& metrics)
{
    // Shortened to 420 pixels before the ampersands are doubled, so the ellipsis cannot cut a pair
    // in half and leave a stray mnemonic.
    QString shown = metrics.elidedText(QDir::toNativeSeparators(path), Qt::ElideMiddle, 420);
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    // The path is inserted last, so a "%1" inside it is not taken for a placeholder.
    return QStringLiteral("&%1 %2").arg(number).arg(shown);
}

} // namespace

FrameActions::FrameActions(QMainWindow& frame, std::function<void(int)> dispatch)
    : frame_(frame)
    , dispatch_(std::move(dispatch))
{
    // The menus have to come first: makeAction ignores the text for an action that exists, so with
    // the toolbar first the menu items would carry tooltip texts. showRecentFiles comes after them
    // because it needs the slot actions made there.
    buildMenus();
    buildToolBar();
    buildAccelerators();
    showRecentFiles({});
}

// Null for a number that appears in none of the tables.
QAction* FrameActions::action(int id) const
{
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

// Returns the action already made for this number, if there is one, and then ignores text. That is
// how menu item, toolbar button and shortcut come to share one enabled state.
QAction* FrameActions::makeAction(int id, const QString& text)
{
    if (QAction* existing = action(id))
        return existing;
    auto* action = new QAction(text, &frame_);
    action->setObjectName(QString::number(id));
    const CommandText texts = commandText(id);
    action->setStatusTip(texts.status);
    // Without an explicit tooltip Qt derives one from the action's text, so an empty tip is not
    // set.
    if (!texts.tip.isEmpty())
        action->setToolTip(texts.tip);
    // The lambda reaches dispatch_ through this, so this object must exist for as long as its
    // actions can be triggered.
    QObject::connect(action, &QAction::triggered, &frame_, [this, id] { dispatch_(id); });
    actions_[id] = action;
    return action;
}

void FrameActions::buildMenus()
{
    QMenuBar* bar = frame_.menuBar();
    bar->setObjectName(QString::number(FrameControl::kMenu));
    for (const MenuSpec& layout : menuSpecs()) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(layout.title));
        menus_.push_back(menu);
        for (const MenuItem& item : layout.items) {
            if (item.id == kSeparator) {
                menu->addSeparator();
            } else if (item.id == kRecentMarker) {
                // All slots are created up front with consecutive numbers from kFileMruFirst;
                // showRecentFiles later only fills, shows or hides them.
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
    toolBar_->setObjectName(QString::number(FrameControl::kToolBar));
    toolBar_->setWindowTitle(QStringLiteral("工具栏"));
    toolBar_->setIconSize(QSize(kToolbarImageWidth, kToolbarImageHeight));
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    frame_.addToolBar(Qt::TopToolBarArea, toolBar_);
    // Counts only the buttons that take their picture from the shared strip. New, open and save
    // get 0, 1 and 2; undo and redo draw their own and leave the count alone, so kSchoolSummary
    // gets 3. Moving a button in the table therefore also shifts the pictures.
    int image = 0;
    for (int id : kToolBarButtons) {
        if (id == kSeparator) {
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
    // Collected per command first, because setShortcuts replaces the whole list: setting row by
    // row would leave only the last key.
    std::map<int, QList<QKeySequence>> keysById;
    for (const Accelerator& accelerator : accelerators())
        keysById[accelerator.id].append(QKeySequence(accelerator.keys));
    for (const auto& [id, keys] : keysById) {
        // For commands already in a menu or on the toolbar this finds the existing action. Cut,
        // copy, paste and the pane commands get a textless action here that exists for its keys.
        QAction* target = makeAction(id, {});
        target->setShortcuts(keys);
        // Keys of commands not in any menu still need a place to live.
        if (target->associatedObjects().isEmpty())
            frame_.addAction(target);
    }
}

void FrameActions::showUndoSteps(const QString& undoName, const QString& redoName)
{
    // name is taken by value because its ampersands are doubled for display. An empty name gives
    // just "撤销", without a trailing space.
    const auto show = [this](int id, const char* verb, QString name) {
        QAction* entry = action(id);
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        const QString text = QString::fromUtf8(verb) + (name.isEmpty() ? QString() : QLatin1Char(' ') + name);
        entry->setText(text);
        // makeAction gave these two a tooltip of their own, which would not follow setText, so it
        // is replaced along with the text.
        entry->setToolTip(text);
    };
    show(CommandId::kEditUndo, "撤销", undoName);
    show(CommandId::kEditRedo, "重做", redoName);
}

// With two files, slots 0 and 1 show them and slots 2 to 5 are hidden; files beyond kRecentSlots
// are not shown. With none, slot 0 turns into the placeholder. Enabled states are not touched
// here, so the window refreshes them after calling this.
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
