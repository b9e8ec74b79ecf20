#include "framework/recovery_files.h"

#include "framework/prompter.h"
#include "framework/school_changes.h"
#include "model/document.h"
#include "model/save_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace zorvex {
namespace {

constexpr const char* kSourceSuffix = ".source";
constexpr const char* kLockSuffix = ".lock";
constexpr const char* kUntitledFile = "未命名.edu";
// More copies of one document at once than anyone runs.
constexpr int kMostCopies = 100;

std::unique_ptr<QLockFile> lockOf(const QString& file)
{
    auto lock = std::make_unique<QLockFile>(file + QLatin1String(kLockSuffix));
    // A lock lasts as long as its copy runs, however long that is; one left
    // by a copy that died is recognised by its process being gone.
    lock->setStaleLockTime(0);
    return lock;
}

bool writeAtomically(const QString& path, const QByteArray& bytes)
{
    return replaceFile(
        QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), bytes.size()))
        .ok();
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

RecoveryFiles::RecoveryFiles(
    SchoolChanges& changes, Prompter& prompter, QWidget* window, const QString& folder)
    : changes_(changes)
    , prompter_(prompter)
    , window_(window)
    , folder_(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                  + QStringLiteral("/recovery")
                               : folder)
{
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    connect(&timer_, &QTimer::timeout, this, &RecoveryFiles::keepNow);
    // Not restarted by later changes: a long run of edits is still kept
    // every few seconds.
    connect(&changes_, &SchoolChanges::changed, this, [this] {
        if (!timer_.isActive())
            timer_.start();
    });
}

RecoveryFiles::~RecoveryFiles() = default;

// The document's name for the user to recognise, and a key from its full
// path, so two schools' 课表.edu in different folders keep apart.
QString RecoveryFiles::fileFor(const QString& documentPath) const
{
    if (documentPath.isEmpty())
        return folder_ + QLatin1Char('/') + QString::fromUtf8(kUntitledFile);
    const QByteArray key = QCryptographicHash::hash(documentPath.toUtf8(), QCryptographicHash::Sha1).toHex();
    return folder_ + QLatin1Char('/') + QFileInfo(documentPath).completeBaseName() + QLatin1Char('-')
        + QString::fromLatin1(key.left(8)) + QStringLiteral(".edu");
}

QString RecoveryFiles::documentOf(const QString& documentPath) const
{
    return documentPath.isEmpty() ? QStringLiteral("未命名的课表")
                                  : QStringLiteral("“%1”").arg(QFileInfo(documentPath).fileName());
}

void RecoveryFiles::follow(const QString& documentPath)
{
    ownLock_.reset();
    ownsDocument_ = true;
    const QString own = fileFor(documentPath);
    ownFile_ = own;
    if (!QDir().mkpath(folder_))
        return;
    const QString stem = own.chopped(int(QStringLiteral(".edu").size()));
    for (int n = 0; n < kMostCopies; ++n) {
        const QString file = n == 0 ? own : stem + QStringLiteral("-%1.edu").arg(n);
        std::unique_ptr<QLockFile> lock = lockOf(file);
        if (!lock->tryLock(0)) {
            if (lock->error() == QLockFile::LockFailedError)
                continue;
            // The folder cannot hold a lock: this copy keeps its work as a
            // lone copy would, not knowing of any other.
            return;
        }
        // The document's own file may hold the work of a copy that died; it
        // is offered right after opening. A numbered or untitled one left
        // the same way waits to be offered at the next start.
        const bool ownsLeftWork = n == 0 && !documentPath.isEmpty();
        if (ownsLeftWork || !QFileInfo::exists(file)) {
            ownFile_ = file;
            ownLock_ = std::move(lock);
            ownsDocument_ = n == 0 || documentPath.isEmpty();
            return;
        }
    }
}

std::optional<RecoveryFiles::LiveCopy> RecoveryFiles::liveHolderOf(const QString& file) const
{
    if (ownLock_ && file == ownFile_)
        return std::nullopt;
    std::unique_ptr<QLockFile> probe = lockOf(file);
    // Taken: nobody holds it (a dead copy's lock is cleared on the way);
    // the probe lets go again when it goes out of scope.
    if (probe->tryLock(0) || probe->error() != QLockFile::LockFailedError)
        return std::nullopt;
    LiveCopy copy;
    QString application;
    if (!probe->getLockInfo(&copy.pid, &copy.host, &application))
        return std::nullopt;
    copy.documentPath = sourceOf(file);
    copy.hasUnsavedChanges = QFileInfo::exists(file);
    return copy;
}

std::optional<RecoveryFiles::LiveCopy> RecoveryFiles::openElsewhere(const QString& documentPath) const
{
    if (documentPath.isEmpty())
        return std::nullopt;
    std::optional<LiveCopy> copy = liveHolderOf(fileFor(documentPath));
    if (copy)
        copy->documentPath = documentPath;
    return copy;
}

std::vector<RecoveryFiles::LiveCopy> RecoveryFiles::copiesWithUnsavedChanges() const
{
    std::vector<LiveCopy> copies;
    const QFileInfoList locks = QDir(folder_).entryInfoList(
        { QStringLiteral("*.edu") + QLatin1String(kLockSuffix) }, QDir::Files, QDir::Time);
    for (const QFileInfo& lock : locks) {
        const QString file = lock.filePath().chopped(int(qstrlen(kLockSuffix)));
        std::optional<LiveCopy> copy = liveHolderOf(file);
        if (copy && copy->hasUnsavedChanges)
            copies.push_back(*copy);
    }
    return copies;
}

QString RecoveryFiles::sourceOf(const QString& file) const
{
    QFile source(file + QLatin1String(kSourceSuffix));
    return source.open(QIODevice::ReadOnly) ? QString::fromUtf8(source.readAll()) : QString();
}

void RecoveryFiles::keepNow()
{
    timer_.stop();
    const CzorvexDoc& doc = changes_.document();
    const QString documentPath = QFile::decodeName(QByteArray::fromStdString(doc.path()));
    if (ownFile_.isEmpty())
        follow(documentPath);
    if (!doc.isModified()) {
        discardOwn();
        return;
    }
    const std::optional<std::string> bytes = doc.snapshot();
    // The source first: a recovery file never stands without its owner.
    if (!bytes || !QDir().mkpath(folder_)
        || !writeAtomically(ownFile_ + QLatin1String(kSourceSuffix), documentPath.toUtf8())
        || !writeAtomically(ownFile_, QByteArray::fromStdString(*bytes)))
        qWarning("could not keep the school in %s", qPrintable(ownFile_));
}

void RecoveryFiles::discardOwn()
{
    if (!ownFile_.isEmpty())
        remove(ownFile_);
}

void RecoveryFiles::adopt(const Found& recovered)
{
    keepNow();
    if (recovered.file != ownFile_ && QFileInfo::exists(ownFile_))
        remove(recovered.file);
}

void RecoveryFiles::remove(const QString& file)
{
    QFile::remove(file);
    QFile::remove(file + QLatin1String(kSourceSuffix));
}

std::optional<RecoveryFiles::Found> RecoveryFiles::offerFor(const QString& documentPath)
{
    const QString file = fileFor(documentPath);
    // Another copy has the document open: what the file holds is its live work.
    if (!QFileInfo::exists(file) || liveHolderOf(file))
        return std::nullopt;
    std::optional<Found> found = examine(file, documentPath);
    return found ? ask(std::move(*found)) : std::nullopt;
}

std::optional<RecoveryFiles::Found> RecoveryFiles::offerNewest()
{
    const QFileInfoList files
        = QDir(folder_).entryInfoList({ QStringLiteral("*.edu") }, QDir::Files, QDir::Time);
    for (const QFileInfo& info : files) {
        if (info.filePath() == ownFile_ || liveHolderOf(info.filePath()))
            continue;
        QFile source(info.filePath() + QLatin1String(kSourceSuffix));
        if (!source.open(QIODevice::ReadOnly)) {
            tell(QStringLiteral("恢复文件“%1”不知道属于哪一份课表，没有打开。它保留在原处。")
                     .arg(shown(info.filePath())));
            continue;
        }
        if (std::optional<Found> found = examine(info.filePath(), QString::fromUtf8(source.readAll())))
            return ask(std::move(*found));
    }
    return std::nullopt;
}

std::optional<RecoveryFiles::Found> RecoveryFiles::examine(
    const QString& file, const QString& expectedDocument)
{
    Found found { file, {}, {}, {} };
    QFile source(file + QLatin1String(kSourceSuffix));
    const bool known = source.open(QIODevice::ReadOnly);
    found.documentPath = known ? QString::fromUtf8(source.readAll()) : QString();
    if (!known || found.documentPath != expectedDocument) {
        tell(QStringLiteral("恢复文件“%1”不属于%2，没有打开。它保留在原处。")
                 .arg(shown(file), documentOf(expectedDocument)));
        return std::nullopt;
    }
    QFile recovery(file);
    if (!recovery.open(QIODevice::ReadOnly)) {
        tell(QStringLiteral("无法读取恢复文件“%1”：%2\n它保留在原处。")
                 .arg(shown(file), recovery.errorString()));
        return std::nullopt;
    }
    found.bytes = recovery.readAll().toStdString();
    found.written = QFileInfo(file).lastModified();
    CzorvexDoc probe;
    if (!probe.edit().restore(found.bytes)) {
        setAside(file);
        return std::nullopt;
    }
    // Saved since: the document holds everything the recovery file does. The
    // file system stamps both files from a coarse clock, so a save and a
    // recovery file written within one tick carry the same time; then the
    // recovery file is offered rather than thrown away, as asking loses nothing.
    const QFileInfo document(found.documentPath);
    if (!found.documentPath.isEmpty() && document.exists() && document.lastModified() > found.written)
        return std::nullopt;
    return found;
}

std::optional<RecoveryFiles::Found> RecoveryFiles::ask(Found found)
{
    const QString text = QStringLiteral("%1有%2自动保存的改动，还没有存盘。\n\n"
                                        "按“恢复”打开这些改动，按“放弃”删除它们。")
                             .arg(documentOf(found.documentPath),
                                 found.written.toString(QStringLiteral("yyyy年M月d日 HH:mm:ss ")));
    Prompter::Message question { text, {}, Prompter::Buttons::YesNo, Prompter::Icon::Question };
    question.yesText = QStringLiteral("恢复");
    question.noText = QStringLiteral("放弃");
    switch (prompter_.ask(window_, question)) {
    case Prompter::Answer::Yes:
        return found;
    case Prompter::Answer::No:
        remove(found.file);
        return std::nullopt;
    default:
        // Closed without an answer: kept for the next time.
        return std::nullopt;
    }
}

void RecoveryFiles::setAside(const QString& file)
{
    const QString aside = file + QStringLiteral(".damaged-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const bool moved = QFile::rename(file, aside);
    if (moved)
        QFile::rename(file + QLatin1String(kSourceSuffix), aside + QLatin1String(kSourceSuffix));
    tell(QStringLiteral("恢复文件“%1”已损坏，不能恢复：不能识别此文件格式！\n%2")
             .arg(shown(file),
                 moved ? QStringLiteral("它已改名为“%1”保留，没有删除。").arg(shown(aside))
                       : QStringLiteral("它保留在原处。")));
}

void RecoveryFiles::tell(const QString& text)
{
    prompter_.inform(window_, text, {}, Prompter::Icon::Exclamation);
}

} // namespace zorvex
