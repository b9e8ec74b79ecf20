#include "framework/recovery_files.h"

#include "framework/prompter.h"
#include "framework/school_changes.h"
#include "model/document.h"
#include "model/save_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zorvex {
namespace {

constexpr const char* kSourceSuffix = ".source";
constexpr const char* kUntitledFile = "未命名.edu";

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

void RecoveryFiles::keepNow()
{
    timer_.stop();
    const CzorvexDoc& doc = changes_.document();
    const QString documentPath = QFile::decodeName(QByteArray::fromStdString(doc.path()));
    if (!doc.isModified()) {
        discard(documentPath);
        return;
    }
    const std::optional<std::string> bytes = doc.snapshot();
    const QString file = fileFor(documentPath);
    // The source first: a recovery file never stands without its owner.
    if (!bytes || !QDir().mkpath(folder_)
        || !writeAtomically(file + QLatin1String(kSourceSuffix), documentPath.toUtf8())
        || !writeAtomically(file, QByteArray::fromStdString(*bytes)))
        qWarning("could not keep the school in %s", qPrintable(file));
}

void RecoveryFiles::discard(const QString& documentPath)
{
    const QString file = fileFor(documentPath);
    QFile::remove(file);
    QFile::remove(file + QLatin1String(kSourceSuffix));
}

std::optional<RecoveryFiles::Found> RecoveryFiles::offerFor(const QString& documentPath)
{
    const QString file = fileFor(documentPath);
    if (!QFileInfo::exists(file))
        return std::nullopt;
    std::optional<Found> found = examine(file, documentPath);
    return found ? ask(std::move(*found)) : std::nullopt;
}

std::optional<RecoveryFiles::Found> RecoveryFiles::offerNewest()
{
    const QFileInfoList files
        = QDir(folder_).entryInfoList({ QStringLiteral("*.edu") }, QDir::Files, QDir::Time);
    for (const QFileInfo& info : files) {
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
        discard(found.documentPath);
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
