/*
 * Joins the document controller, the command targets, the actions and the view into the main
 * window. A triggered action reaches dispatchCommand, which offers its number to the targets in
 * turn; refreshCommandStates asks the same targets in the same order to enable or grey the
 * actions. Changes to the school come back as controller signals and lead to a repaint and a
 * refresh. The view is plugged in later through setCentralView, so code that uses view_ copes with
 * its parts being absent.
 */
#include "app/main_frame.h"

#include "app/app_commands.h"
#include "app/app_controls.h"
#include "app/command_texts.h"
#include "app/frame_actions.h"
#include "app/pictures.h"
#include "framework/app_settings.h"
#include "framework/command_ids.h"
#include "framework/command_registry.h"
#include "framework/document_controller.h"
#include "framework/recent_files.h"
#include "framework/school_changes.h"
#include "model/document.h"
#include "scheduling/schedule_report.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

namespace zorvex {

namespace {

// The first local .edu file among the dropped ones, or empty.
QString droppedTimetable(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls()) {
        // Empty for an address that is not a local file, such as a web link, which is then
        // skipped.
        const QString path = url.toLocalFile();
        if (!path.isEmpty()
            && QFileInfo(path).suffix().compare(QLatin1String("edu"), Qt::CaseInsensitive) == 0)
            return path;
    }
    return {};
}

} // namespace

// controller_ is given *recentFiles_, and members are initialised in the order the class declares
// them, so recentFiles_ has to stay declared before controller_.
CMainFrame::CMainFrame(CzorvexDoc& doc, const Services& services, QWidget* parent)
    : QMainWindow(parent)
    , doc_(doc)
    , services_(services)
    , recentFiles_(std::make_unique<RecentFileList>(services.settings))
    , controller_(std::make_unique<DocumentController>(
          doc, services.prompter, services.fileDialogs, *recentFiles_, this, services.recoveryFolder))
    , registry_(std::make_unique<CommandRegistry>())
    , appCommands_(
          std::make_unique<AppCommands>(*this, services.launcher, services.settings, services.prompter))
{
    setWindowIcon(applicationIcon());
    setAcceptDrops(true);
    // Comes after the command targets exist, and before the code below that reads menus() or fills
    // the recent-file entries.
    actions_ = std::make_unique<FrameActions>(*this, [this](int id) { dispatchCommand(id); });
    // States are also refreshed as a menu opens, which catches changes that no signal has
    // announced, such as a different selection in the view.
    for (QMenu* menu : actions_->menus())
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::refreshCommandStates);
    buildStatusBar();
    registry_->setRepaintView([this] { repaintView(); });
    connectController();
    // Needs actions_, and the stored list has to be shown once by hand because recentFilesChanged
    // only reports later changes.
    showRecentFiles();
    updateCaption();
    refreshCommandStates();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    const QString idle = QString::fromUtf8(kIdleText);
    // The message pane falls back to the idle text whenever a help text goes away.
    connect(bar, &QStatusBar::messageChanged, this, [bar, idle](const QString& message) {
        // Showing the idle text emits messageChanged again, but with a non-empty message, so this
        // does not loop.
        if (message.isEmpty())
            bar->showMessage(idle);
    });
    bar->showMessage(idle);
    // Both panes start empty; updateStatusPanes fills them on the first refresh of the command
    // states.
    placedPane_ = new QLabel(bar);
    placedPane_->setObjectName(QString::number(FrameControl::kPlacedCountPane));
    pagePane_ = new QLabel(bar);
    pagePane_->setObjectName(QString::number(FrameControl::kPageShownPane));
    for (QLabel* pane : { placedPane_, pagePane_ }) {
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        bar->addPermanentWidget(pane);
    }
    const std::pair<int, const char*> indicators[] = { { FrameControl::kCapsPane, "大写" },
        { FrameControl::kNumPane, "数字" }, { FrameControl::kScrollPane, "SCRL" } };
    for (const auto& [id, text] : indicators) {
        auto* pane = new QLabel(QString::fromUtf8(text), bar);
        pane->setObjectName(QString::number(id));
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        // All three get at least the width of the widest expected label plus 12 pixels, so they
        // look alike.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
        // The lock keys' state cannot be read portably; the panes show their
        // names dimmed, as an indicator that is off.
        pane->setEnabled(false);
        bar->addPermanentWidget(pane);
    }
}

void CMainFrame::connectController()
{
    // A replaced document needs the view set up afresh, while a change within the school needs
    // only a repaint and new command states.
    connect(controller_.get(), &DocumentController::documentReplaced, this, &CMainFrame::runInitialUpdate);
    connect(controller_.get(), &DocumentController::titleChanged, this, &CMainFrame::updateCaption);
    connect(&controller_->changes(), &SchoolChanges::changed, this, &CMainFrame::schoolChanged);
    // The names of the undo and redo steps are part of refreshCommandStates, so the menu wording
    // follows the stack too.
    connect(&controller_->changes(), &SchoolChanges::stepsChanged, this, &CMainFrame::refreshCommandStates);
    // The title's "*" follows the undo stack's clean state, the one modified flag.
    connect(&controller_->changes().stack(), &QUndoStack::cleanChanged, this,
        [this] { setWindowModified(doc_.isModified()); });
    connect(controller_.get(), &DocumentController::recentFilesChanged, this, &CMainFrame::showRecentFiles);
    // Undo, redo and a recovered school change the page without a dialog
    // saying so: the message pane tells what happened.
    const auto notice = [this](const char* text, const QString& stepName = {}) {
        // The recovery notice has no placeholder and comes without a step name, so arg is skipped
        // for it. After kNoticeMs, which is 8 seconds, the message clears and the idle text
        // returns.
        QString message = QString::fromUtf8(text);
        if (!stepName.isEmpty())
            message = message.arg(stepName);
        statusBar()->showMessage(message, kNoticeMs);
    };
    connect(&controller_->changes(), &SchoolChanges::undone, this,
        [notice](const QString& stepName) { notice(kUndoneNotice, stepName); });
    connect(&controller_->changes(), &SchoolChanges::redone, this,
        [notice](const QString& stepName) { notice(kRedoneNotice, stepName); });
    connect(controller_.get(), &DocumentController::schoolRecovered, this,
        [notice] { notice(kRecoveredNotice); });
}

void CMainFrame::setCentralView(const CentralView& view)
{
    view_ = view;
    if (view_.widget) {
        setCentralWidget(view_.widget); // deletes the previous one
        view_.widget->setAcceptDrops(false); // dropped files reach the window
    }
    // The new view brings its own command target, so actions that were greyed without it may
    // become available.
    refreshCommandStates();
}

// The first target that returns a state owns the command, and later ones are not asked, even when
// it is disabled or its handler returns false. Returns true only if the command was carried out;
// the states are then refreshed, since it may have changed them.
bool CMainFrame::dispatchCommand(int id)
{
    // The order is the priority: the view can take over a number that a later target also knows.
    // Without a view the first entry is null and is skipped.
    CommandTarget* targets[] = { view_.commands, registry_.get(), controller_.get(), appCommands_.get() };
    for (CommandTarget* target : targets) {
        const std::optional<CommandState> state = target ? target->commandState(id) : std::nullopt;
        if (!state)
            continue;
        // A disabled command is not run, as if its menu item were grayed.
        if (!state->enabled || !target->handleCommand(id))
            return false;
        refreshCommandStates();
        return true;
    }
    return false;
}

SchoolChanges& CMainFrame::schoolChanges()
{
    return controller_->changes();
}

void CMainFrame::schoolChanged()
{
    repaintView();
    refreshCommandStates();
}

QAction* CMainFrame::commandAction(int id) const
{
    return actions_->action(id);
}

QToolBar* CMainFrame::toolBar() const
{
    return actions_->toolBar();
}

// Gives each action the state of the target that would run it. The target order must match
// dispatchCommand; otherwise an item could show the state of one target and run another.
void CMainFrame::refreshCommandStates()
{
    const CommandTarget* targets[]
        = { view_.commands, registry_.get(), controller_.get(), appCommands_.get() };
    for (const auto& [id, action] : actions_->actions()) {
        std::optional<CommandState> state;
        for (const CommandTarget* target : targets) {
            // The assignment is intended: state keeps the answer of the first target that knows
            // the number, and ends up empty if none does.
            if (target && (state = target->commandState(id)))
                break;
        }
        // An action that no target knows is greyed.
        action->setEnabled(state && state->enabled);
        action->setCheckable(state && state->checkable);
        if (state && state->checkable)
            action->setChecked(state->checked);
    }
    const SchoolChanges& changes = controller_->changes();
    actions_->showUndoSteps(changes.undoText(), changes.redoText());
    updateStatusPanes();
    // Emitted last, so listeners find the actions and status panes already up to date.
    Q_EMIT commandStatesRefreshed();
}

// The page pane disappears altogether when the view offers no caption or an empty one, instead of
// leaving an empty frame.
void CMainFrame::updateStatusPanes()
{
    placedPane_->setText(QString::fromStdString(PlacedCountText(doc_.school())));
    const QString page = view_.pageCaption ? view_.pageCaption() : QString();
    pagePane_->setText(page);
    pagePane_->setVisible(!page.isEmpty());
}

// Uses the view's own repaint function if it has one. Otherwise a scroll area is updated through
// its viewport, because its content is painted there and an update of the outer widget would not
// redraw it.
void CMainFrame::repaintView()
{
    updateStatusPanes();
    if (view_.repaint) {
        view_.repaint();
    } else if (auto* scrollArea = qobject_cast<QAbstractScrollArea*>(view_.widget)) {
        scrollArea->viewport()->update();
    } else if (view_.widget) {
        view_.widget->update();
    }
}

QPrinter& CMainFrame::printer()
{
    return appCommands_->printer();
}

void CMainFrame::setSharedPrinter(QPrinter& printer)
{
    appCommands_->setPrinter(printer);
}

// A file named a[*].edu becomes a[*][*].edu in the title, which Qt shows as a[*].edu; the single
// marker added after the name is the one that turns into the star.
void CMainFrame::updateCaption()
{
    QString title = QString::fromUtf8(doc_.title());
    // "[*]" in a file's name would be taken for the modified marker.
    title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    if (controller_->isReadOnly())
        title += QStringLiteral("（只读）");
    // Qt shows the marker as "*" after the name while there are unsaved changes.
    setWindowTitle(title + QStringLiteral("[*] - ") + QString::fromUtf8(kWebAddress));
    setWindowModified(doc_.isModified());
}

// The view adapts to the new document first, so that the repaint and the page caption read by the
// status pane already belong to it.
void CMainFrame::runInitialUpdate()
{
    if (view_.initialUpdate)
        view_.initialUpdate();
    repaintView();
    refreshCommandStates();
}

void CMainFrame::showRecentFiles()
{
    actions_->showRecentFiles(recentFiles_->files());
    // An entry that changed between placeholder and file name also needs its enabled state worked
    // out again.
    refreshCommandStates();
}

void CMainFrame::restoreWindowPlacement()
{
    // False when nothing usable is stored, as on a first start; the default placement below
    // applies then.
    if (restoreGeometry(AppSettings::windowGeometry(services_.settings)))
        return;
    const QRect available = screen()->availableGeometry();
    // Nine tenths of the usable screen, centred: 1920 by 1040 gives a window of 1728 by 936.
    QRect placed(QPoint(), available.size() * 0.9);
    placed.moveCenter(available.center());
    setGeometry(placed);
}

// The question about unsaved changes comes first, because it can still stop the closing; a refusal
// leaves window, settings and document as they were. Only then is the geometry stored and the
// document closed.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!controller_->saveModified()) {
        event->ignore();
        return;
    }
    AppSettings::setWindowGeometry(services_.settings, saveGeometry());
    controller_->closeDocument();
    // Writes the settings out now instead of waiting for QSettings to do it later.
    services_.settings.sync();
    event->accept();
}

// Accepting here is what lets Qt deliver the drop; anything without a local .edu file is turned
// away while still being dragged.
void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedTimetable(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    // If several timetables are dropped, only the first is opened.
    const QString path = droppedTimetable(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    activateWindow();
    // Opened once the drop has finished: the save prompt must not run inside
    // the drag-and-drop exchange with the source.
    QMetaObject::invokeMethod(
        this, [this, path] { controller_->openFile(path); }, Qt::QueuedConnection);
}

} // namespace zorvex
