/*
 * Runs the life of the open document: new, open, save, close, undo and recovery, with the
 * questions these put to the user. newDocument and openFile first settle unsaved changes in
 * saveModified, then replace the document, and finishReplacing resets the change tracking, moves
 * the recovery file to the new path and emits the signals. The flag declined_ carries a No from
 * the save question to that last step. RecoveryFiles also tells which files other running copies
 * have open, and WindowChannel calls up their windows.
 */
#include "framework/document_controller.h"

#include "framework/command_ids.h"
#include "framework/file_dialogs.h"
#include "framework/prompter.h"
#include "framework/recent_files.h"
#include "framework/recovery_files.h"
#include "framework/school_changes.h"
#include "framework/window_channel.h"
#include "model/document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace zorvex {

namespace {

// Paths cross between Qt and the document in the platform's file name encoding, through this
// function and its inverse fromLocal. Converting one way by other means could break names outside
// ASCII.
std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString fromLocal(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QString nameOf(const QString& documentPath)
{
    return documentPath.isEmpty() ? QStringLiteral("一份未命名的课表")
                                  : QStringLiteral("“%1”").arg(QFileInfo(documentPath).fileName());
}

QString copyNamed(const RecoveryFiles::LiveCopy& copy)
{
    return QStringLiteral("另一个朗序排课王窗口（进程 %1）").arg(copy.pid);
}

void bringToFront(QWidget* window)
{
    if (!window)
        return;
    // Raising a minimised window does not restore it. showNormal is kept to that case because it
    // would also shrink a maximised window.
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

} // namespace

// recovery_ is built from changes_, and channel_ from recovery_. Members are initialised in the
// order the class declares them, so that order must stay changes_, recovery_, channel_.
DocumentController::DocumentController(CzorvexDoc& doc, Prompter& prompter, FileDialogs& dialogs,
    RecentFileList& recentFiles, QWidget* window, const QString& recoveryFolder)
    : doc_(doc)
    , prompter_(prompter)
    , dialogs_(dialogs)
    , recentFiles_(recentFiles)
    , window_(window)
    , changes_(std::make_unique<SchoolChanges>(doc))
    , recovery_(std::make_unique<RecoveryFiles>(*changes_, prompter, window, recoveryFolder))
    , channel_(std::make_unique<WindowChannel>(recovery_->folder()))
{
    // The receiving side of switchTo: when another copy asks for this window, it comes to the
    // front.
    connect(channel_.get(), &WindowChannel::showRequested, this, [this] {
        bringToFront(window_);
        Q_EMIT broughtToFront();
    });
}

// Destroying the unique_ptr members needs the complete types included here.
DocumentController::~DocumentController() = default;

// Asks nothing about unsaved changes; newDocument settles them before it calls this.
void DocumentController::startNewDocument()
{
    doc_.OnNewDocument();
    finishReplacing();
}

bool DocumentController::newDocument()
{
    if (!saveModified())
        return false;
    startNewDocument();
    return true;
}

bool DocumentController::openWithDialog()
{
    FileDialogs::Request request;
    request.caption = QString::fromUtf8(kOpenCaption);
    request.initialPath = doc_.path().empty() ? QString() : QFileInfo(fromLocal(doc_.path())).absolutePath();
    request.filters = QString::fromUtf8(kFilters);
    request.defaultSuffix = QString::fromUtf8(kDefaultSuffix);
    const QString path = dialogs_.openFileName(window_, request);
    // An empty path means the dialog was cancelled, and the open document stays.
    return !path.isEmpty() && openFile(path);
}

bool DocumentController::openFile(const QString& path)
{
    // The order matters: unsaved changes are settled before loadFile touches the document, and a
    // cancelled question or a failed save stops the opening.
    if (!saveModified() || !loadFile(path))
        return false;
    offerRecovery();
    return true;
}

bool DocumentController::offerRecovery()
{
    const QString documentPath = fromLocal(doc_.path());
    // An untitled, unmodified document counts as a fresh start, where the newest recovery file of
    // whatever document is offered. Otherwise only work belonging to the document now open is.
    const bool atStart = documentPath.isEmpty() && !doc_.isModified();
    const std::optional<RecoveryFiles::Found> found
        = atStart ? recovery_->offerNewest() : recovery_->offerFor(documentPath);
    if (found) {
        recover(*found);
        return true;
    }
    // Asked only when nothing was recovered, so the user does not face both questions at one
    // start.
    if (atStart)
        offerCopyWithUnsavedChanges();
    return false;
}

// Started again while another copy holds unsaved work: the user most likely
// looks for that window, and a second school begun here would be a second,
// diverging copy.
void DocumentController::offerCopyWithUnsavedChanges()
{
    const std::vector<RecoveryFiles::LiveCopy> copies = recovery_->copiesWithUnsavedChanges();
    if (copies.empty())
        return;
    // With several such copies only the first is offered.
    const RecoveryFiles::LiveCopy& copy = copies.front();
    Prompter::Message question { QStringLiteral("%1正在编辑%2，有还没存盘的改动。\n\n"
                                                "按“切换到该窗口”回到那里继续；按“新建”在这里另开一份课表。")
                                     .arg(copyNamed(copy), nameOf(copy.documentPath)),
        {}, Prompter::Buttons::YesNo, Prompter::Icon::Question };
    question.yesText = QStringLiteral("切换到该窗口");
    question.noText = QStringLiteral("新建");
    if (prompter_.ask(window_, question) == Prompter::Answer::Yes)
        switchTo(copy);
}

void DocumentController::switchTo(const RecoveryFiles::LiveCopy& copy)
{
    if (WindowChannel::summon(recovery_->folder(), copy.pid)) {
        // Set only when the summons succeeded; otherwise this copy carries on and the user is told
        // which process to look for.
        handedToOtherCopy_ = true;
        return;
    }
    prompter_.inform(window_,
        QStringLiteral("%1没有响应，无法切换过去。请在任务栏中找到它。").arg(copyNamed(copy)), {},
        Prompter::Icon::Exclamation);
}

// The recovered school takes the place of the open one under its own
// document's name, unsaved, and is kept in this copy's recovery file.
void DocumentController::recover(const RecoveryFiles::Found& found)
{
    // When the bytes cannot be recovered, the path, the recovery file and the window are left as
    // they were.
    if (!changes_->recover(found.bytes))
        return;
    if (!found.documentPath.isEmpty())
        doc_.setPathName(localPath(found.documentPath));
    recovery_->follow(found.documentPath);
    recovery_->adopt(found);
    Q_EMIT documentReplaced();
    Q_EMIT titleChanged();
    Q_EMIT schoolRecovered();
}

bool DocumentController::openRecentFile(int index)
{
    const QStringList& files = recentFiles_.files();
    if (index < 0 || index >= files.size())
        return false;
    // A copy: a failed open removes the entry from the list.
    const QString path = files.at(index);
    return openFile(path);
}

// Does not ask about unsaved changes, which openFile does beforehand. False covers a cancelled
// question, a switch to another copy and a file that cannot be read.
bool DocumentController::loadFile(const QString& path, OpenCopy openCopy)
{
    // Made absolute first, so the check for other copies, the document and the recent list all use
    // the same path whatever the current folder.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (openCopy == OpenCopy::Ask && !askAboutOpenCopy(absolute))
        return false;
    const DocFileResult result = doc_.openFile(localPath(absolute));
    if (!result.ok()) {
        showFailure(result.message);
        // Removed for every kind of failure, not just for a missing file.
        recentFiles_.remove(absolute);
        Q_EMIT recentFilesChanged();
        return false;
    }
    recentFiles_.add(absolute);
    Q_EMIT recentFilesChanged();
    finishReplacing();
    // The warnings wait until finishReplacing has announced the document, so they appear over the
    // school they speak of.
    if (doc_.unreadRules() != EduRulesStatus::None)
        warnUnreadRules(absolute);
    if (doc_.rulesLeftOut() > 0)
        prompter_.inform(window_,
            QStringLiteral(
                "“%1”中有 %2 条排课规则提到的教师、班级或科目已不在课表中（文件可能被别的程序改过），"
                "打开时略去了这些规则。保存后文件中不再有它们。")
                .arg(QFileInfo(absolute).fileName())
                .arg(doc_.rulesLeftOut()),
            {}, Prompter::Icon::Exclamation);
    return true;
}

// Two copies editing one file would each save over the other's work.
bool DocumentController::askAboutOpenCopy(const QString& path)
{
    const std::optional<RecoveryFiles::LiveCopy> copy = recovery_->openElsewhere(path);
    if (!copy)
        return true;
    Prompter::Message question { QStringLiteral("%1已在%2中打开。\n\n"
                                                "按“切换到该窗口”回到那里；按“只读打开”在这里打开一份"
                                                "只读的副本，改动只能另存为别的文件。")
                                     .arg(nameOf(path), copyNamed(*copy)),
        {}, Prompter::Buttons::YesNoCancel, Prompter::Icon::Question };
    question.yesText = QStringLiteral("切换到该窗口");
    question.noText = QStringLiteral("只读打开");
    switch (prompter_.ask(window_, question)) {
    case Prompter::Answer::Yes:
        switchTo(*copy);
        return false;
    case Prompter::Answer::No:
        return true;
    default:
        return false;
    }
}

bool DocumentController::isReadOnly() const
{
    // Tells whether another copy holds the document, not what the file's permissions are; save
    // checks those separately. An untitled document is never read-only.
    return !doc_.path().empty() && !recovery_->ownsDocument();
}

// The timetable is whole without its rules, so it opens; the user hears now,
// not when a save would drop them.
void DocumentController::warnUnreadRules(const QString& path)
{
    const QString why = doc_.unreadRules() == EduRulesStatus::Newer ? QStringLiteral("由较新版本的程序保存")
                                                                    : QStringLiteral("已损坏");
    const QString text
        = QStringLiteral("“%1”中的排课规则无法读取（%2），已打开的课表不含这些规则。\n"
                         "保存到这个文件会丢失这些规则，保存前会再问您；也可以用“另存为”保存到别的文件。")
              .arg(QFileInfo(path).fileName(), why);
    prompter_.inform(window_, text, {}, Prompter::Icon::Exclamation);
}

bool DocumentController::save()
{
    const QString path = fromLocal(doc_.path());
    const QFileInfo info(path);
    // Save turns into Save As for an untitled document, one held by another copy, and a file that
    // cannot be written. A file deleted meanwhile is none of these and is written again at its old
    // path.
    if (path.isEmpty() || isReadOnly() || (info.exists() && !info.isWritable()))
        return saveAs();
    return writeTo(path);
}

bool DocumentController::saveAs()
{
    const QString path = askSavePath();
    return !path.isEmpty() && writeTo(path);
}

bool DocumentController::saveModified()
{
    // Cleared first, so that a No given before an earlier attempt that came to nothing does not
    // count for this one.
    declined_ = false;
    if (!doc_.isModified())
        return true;
    const QString text = QString::fromUtf8(kSavePrompt).arg(QString::fromUtf8(doc_.title()));
    switch (prompter_.ask(window_, { text, {}, Prompter::Buttons::YesNoCancel, Prompter::Icon::Question })) {
    case Prompter::Answer::Yes:
        // A failed or cancelled save answers false, which keeps callers from replacing the unsaved
        // document.
        return save();
    case Prompter::Answer::No:
        // Only noted here: the recovery file stays until the replacement has worked, as the file
        // chosen next may fail to open.
        declined_ = true;
        return true;
    default:
        return false;
    }
}

// Asks nothing and drops the recovery file too, so unsaved work is gone for good. Callers settle
// it through saveModified first.
void DocumentController::closeDocument()
{
    recovery_->discardOwn();
    declined_ = false;
    doc_.DeleteContents();
    changes_->reset();
}

QString DocumentController::withDefaultSuffix(const QString& path)
{
    // An empty path stays empty, so a cancelled dialog still reads as cancelled. Any suffix
    // counts: "plan.bak" stays as it is, and so does "term.1".
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + QString::fromUtf8(kDefaultSuffix);
}

bool DocumentController::writeTo(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Checked on every write, because Save As can name a file that another copy has open.
    if (const std::optional<RecoveryFiles::LiveCopy> copy = recovery_->openElsewhere(absolute)) {
        showFailure(QStringLiteral("%1已在%2中打开，不能保存到这个文件，以免两边的改动互相覆盖。\n"
                                   "请用“另存为”保存到别的文件，或者先在那个窗口中关闭它。")
                        .arg(nameOf(absolute), copyNamed(*copy))
                        .toStdString());
        return false;
    }
    const std::string target = localPath(absolute);
    // The first attempt does not consent to losing rules. If the document answers that it would,
    // the user is asked, and only a Yes repeats the save with consent.
    DocFileResult result = doc_.saveFile(target);
    if (result.status == DocFileStatus::WouldLoseRules) {
        const QString question
            = QString::fromStdString(result.message) + QStringLiteral("\n\n仍要保存到这个文件吗？");
        if (prompter_.ask(window_, { question, {}, Prompter::Buttons::YesNo, Prompter::Icon::Question })
            != Prompter::Answer::Yes)
            return false;
        result = doc_.saveFile(target, true);
    }
    if (!result.ok()) {
        showFailure(result.message);
        return false;
    }
    // Reached only once the file is written: after a failure the document still counts as modified
    // and its recovery file remains.
    changes_->markSaved();
    recovery_->discardOwn();
    recovery_->follow(absolute);
    recentFiles_.add(path);
    Q_EMIT recentFilesChanged();
    Q_EMIT titleChanged();
    return true;
}

QString DocumentController::askSavePath()
{
    FileDialogs::Request request;
    request.caption = QString::fromUtf8(kSaveAsCaption);
    const QString current = fromLocal(doc_.path());
    // An untitled document proposes its title as the file name.
    request.initialPath = current.isEmpty() ? withDefaultSuffix(QString::fromUtf8(doc_.title())) : current;
    request.filters = QString::fromUtf8(kFilters);
    request.defaultSuffix = QString::fromUtf8(kDefaultSuffix);
    for (;;) {
        // The suffix is added before the test for an existing file, so the overwrite question
        // concerns the name that will really be written.
        const QString chosen = withDefaultSuffix(dialogs_.saveFileName(window_, request));
        if (chosen.isEmpty() || !QFileInfo::exists(chosen))
            return chosen;
        const QString question = QString::fromUtf8(kOverwritePrompt).arg(QDir::toNativeSeparators(chosen));
        const auto answer
            = prompter_.ask(window_, { question, {}, Prompter::Buttons::YesNo, Prompter::Icon::Exclamation });
        if (answer == Prompter::Answer::Yes)
            return chosen;
        // No: choose again, starting from the name given.
        request.initialPath = chosen;
    }
}

void DocumentController::showFailure(const std::string& message)
{
    prompter_.inform(window_, QString::fromStdString(message), {}, Prompter::Icon::Exclamation);
}

void DocumentController::finishReplacing()
{
    changes_->reset();
    // The declined work's recovery file goes only now that its document has been replaced, and
    // before follow turns to the new path.
    if (declined_) {
        recovery_->discardOwn();
        declined_ = false;
    }
    recovery_->follow(fromLocal(doc_.path()));
    Q_EMIT documentReplaced();
    Q_EMIT titleChanged();
}

bool DocumentController::handleCommand(int id)
{
    // True means the command belongs here, not that it succeeded: a cancelled dialog also answers
    // true, so no other target is asked.
    switch (id) {
    case CommandId::kFileNew:
        newDocument();
        return true;
    case CommandId::kFileOpen:
        openWithDialog();
        return true;
    case CommandId::kFileSave:
        save();
        return true;
    case CommandId::kFileSaveAs:
        saveAs();
        return true;
    case CommandId::kEditUndo:
        changes_->undo();
        return true;
    case CommandId::kEditRedo:
        changes_->redo();
        return true;
    default:
        if (id >= CommandId::kFileMruFirst && id <= CommandId::kFileMruLast) {
            // The number gives the list index: 57616 is entry 0 and 57631 entry 15. An index past
            // the end of the list opens nothing.
            openRecentFile(id - CommandId::kFileMruFirst);
            return true;
        }
        return false;
    }
}

std::optional<CommandState> DocumentController::commandState(int id) const
{
    switch (id) {
    case CommandId::kFileNew:
    case CommandId::kFileOpen:
    case CommandId::kFileSave:
    case CommandId::kFileSaveAs:
        return CommandState {};
    case CommandId::kEditUndo:
        // Only enabled is given; checked and checkable keep their default of false.
        return CommandState { changes_->canUndo() };
    case CommandId::kEditRedo:
        return CommandState { changes_->canRedo() };
    default:
        // With three recent files, 57616 to 57618 are enabled and 57619 is not.
        if (id >= CommandId::kFileMruFirst && id <= CommandId::kFileMruLast)
            return CommandState { id - CommandId::kFileMruFirst < recentFiles_.files().size() };
        return std::nullopt;
    }
}

} // namespace zorvex
