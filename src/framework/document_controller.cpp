#include "framework/document_controller.h"

#include "framework/command_ids.h"
#include "framework/file_dialogs.h"
#include "framework/prompter.h"
#include "framework/recent_files.h"
#include "framework/recovery_files.h"
#include "framework/school_changes.h"
#include "model/document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zorvex {

namespace {

std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString fromLocal(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

DocumentController::DocumentController(CzorvexDoc& doc, Prompter& prompter, FileDialogs& dialogs,
    RecentFileList& recentFiles, QWidget* window, const QString& recoveryFolder)
    : doc_(doc)
    , prompter_(prompter)
    , dialogs_(dialogs)
    , recentFiles_(recentFiles)
    , window_(window)
    , changes_(std::make_unique<SchoolChanges>(doc))
    , recovery_(std::make_unique<RecoveryFiles>(*changes_, prompter, window, recoveryFolder))
{
}

DocumentController::~DocumentController() = default;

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
    return !path.isEmpty() && openFile(path);
}

bool DocumentController::openFile(const QString& path)
{
    if (!saveModified() || !loadFile(path))
        return false;
    offerRecovery();
    return true;
}

bool DocumentController::offerRecovery()
{
    const QString documentPath = fromLocal(doc_.path());
    const std::optional<RecoveryFiles::Found> found = documentPath.isEmpty() && !doc_.isModified()
        ? recovery_->offerNewest()
        : recovery_->offerFor(documentPath);
    if (!found)
        return false;
    recover(found->bytes, found->documentPath);
    return true;
}

// The recovered school takes the place of the open one under its own
// document's name, unsaved; its recovery file stays until it is saved.
void DocumentController::recover(const std::string& bytes, const QString& documentPath)
{
    if (!changes_->recover(bytes))
        return;
    if (!documentPath.isEmpty())
        doc_.setPathName(localPath(documentPath));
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

bool DocumentController::loadFile(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const DocFileResult result = doc_.openFile(localPath(absolute));
    if (!result.ok()) {
        showFailure(result.message);
        recentFiles_.remove(absolute);
        Q_EMIT recentFilesChanged();
        return false;
    }
    recentFiles_.add(absolute);
    Q_EMIT recentFilesChanged();
    finishReplacing();
    if (doc_.unreadRules() != EduRulesStatus::None)
        warnUnreadRules(absolute);
    return true;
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
    if (path.isEmpty() || (info.exists() && !info.isWritable()))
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
    declinedDocument_.reset();
    if (!doc_.isModified())
        return true;
    const QString text = QString::fromUtf8(kSavePrompt).arg(QString::fromUtf8(doc_.title()));
    switch (prompter_.ask(window_, { text, {}, Prompter::Buttons::YesNoCancel, Prompter::Icon::Question })) {
    case Prompter::Answer::Yes:
        return save();
    case Prompter::Answer::No:
        declinedDocument_ = fromLocal(doc_.path());
        return true;
    default:
        return false;
    }
}

void DocumentController::closeDocument()
{
    recovery_->discard(declinedDocument_.value_or(fromLocal(doc_.path())));
    declinedDocument_.reset();
    doc_.DeleteContents();
    changes_->reset();
}

QString DocumentController::withDefaultSuffix(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + QString::fromUtf8(kDefaultSuffix);
}

bool DocumentController::writeTo(const QString& path)
{
    const QString previous = fromLocal(doc_.path());
    const std::string target = localPath(QFileInfo(path).absoluteFilePath());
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
    changes_->markSaved();
    recovery_->discard(previous);
    recovery_->discard(fromLocal(doc_.path()));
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
    request.initialPath = current.isEmpty() ? withDefaultSuffix(QString::fromUtf8(doc_.title())) : current;
    request.filters = QString::fromUtf8(kFilters);
    request.defaultSuffix = QString::fromUtf8(kDefaultSuffix);
    for (;;) {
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
    if (declinedDocument_) {
        recovery_->discard(*declinedDocument_);
        declinedDocument_.reset();
    }
    Q_EMIT documentReplaced();
    Q_EMIT titleChanged();
}

bool DocumentController::handleCommand(int id)
{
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
        return CommandState { changes_->canUndo() };
    case CommandId::kEditRedo:
        return CommandState { changes_->canRedo() };
    default:
        if (id >= CommandId::kFileMruFirst && id <= CommandId::kFileMruLast)
            return CommandState { id - CommandId::kFileMruFirst < recentFiles_.files().size() };
        return std::nullopt;
    }
}

} // namespace zorvex
