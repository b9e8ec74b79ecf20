#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLockFile;

class QWidget;

namespace zorvex {

class Prompter;
class SchoolChanges;

// Keeps the open school in a recovery file between saves, so a crash of the
// program or the machine loses at most the last few seconds of work. After a
// change (at most once every delay) the school is written atomically to
// <folder>/<document name>-<key>.edu, with a .source file beside it naming
// the document it belongs to (empty for an untitled school). A clean save
// and a close without saving remove it.
//
// At start and when a file is opened, a recovery file newer than its
// document is offered: "恢复" hands it back, "放弃" deletes it. A recovery file
// that cannot be read, is damaged, or belongs to another document is never
// deleted: the user is told, and a damaged one is set aside under a new name.
// The change path, the prompter and the window are borrowed.
class RecoveryFiles final : public QObject {
    Q_OBJECT

public:
    static constexpr int kDelayMs = 3000;

    // Another running copy, named by its lock file.
    struct LiveCopy {
        qint64 pid = 0;
        QString host;
        // The document it has open, empty for an untitled school.
        QString documentPath;
        bool hasUnsavedChanges = false;
    };

    struct Found {
        QString file;
        // Absolute path of the document, empty for an untitled school.
        QString documentPath;
        QDateTime written;
        std::string bytes;
    };

    // folder empty: the user's data folder (AppDataLocation)/recovery.
    RecoveryFiles(SchoolChanges& changes, Prompter& prompter, QWidget* window, const QString& folder = {});
    ~RecoveryFiles() override;

    const QString& folder() const { return folder_; }
    // Tests shorten the wait after a change.
    void setDelay(int milliseconds) { timer_.setInterval(milliseconds); }
    // The document's own recovery file, kept by the copy that owns it.
    QString fileFor(const QString& documentPath) const;
    // Where this copy keeps the open school.
    const QString& ownFile() const { return ownFile_; }

    // The copy that has documentPath open, when it is another running one.
    std::optional<LiveCopy> openElsewhere(const QString& documentPath) const;
    // Every other running copy whose school has unsaved changes.
    std::vector<LiveCopy> copiesWithUnsavedChanges() const;
    // From now on the open school is documentPath's (empty: untitled): this
    // copy takes the document's own recovery file and lock, or, where
    // another copy has the document open, a file of its own beside it.
    // The previous document's recovery file is left as it is.
    void follow(const QString& documentPath);
    // This copy owns the open document (false when another copy had it
    // open first; always true for an untitled school).
    bool ownsDocument() const { return ownsDocument_; }

    // Writes the open school now when it has unsaved changes, or removes its
    // recovery file when it has none.
    void keepNow();
    // Removes this copy's recovery file (the changes were saved or dropped).
    void discardOwn();
    // The recovered school is kept in this copy's own file from now on; the
    // one it came from goes once that is written.
    void adopt(const Found& recovered);

    // The recovery file of documentPath (empty: untitled) when the user chose
    // 恢复; 放弃 deletes it.
    std::optional<Found> offerFor(const QString& documentPath);
    // At start without a file: the newest recovery file of any document.
    std::optional<Found> offerNewest();

private:
    std::optional<Found> examine(const QString& file, const QString& expectedDocument);
    // A running copy other than this one holds file's lock.
    std::optional<LiveCopy> liveHolderOf(const QString& file) const;
    QString sourceOf(const QString& file) const;
    void remove(const QString& file);
    std::optional<Found> ask(Found found);
    void setAside(const QString& file);
    void tell(const QString& text);
    QString documentOf(const QString& documentPath) const;

    SchoolChanges& changes_;
    Prompter& prompter_;
    QWidget* window_;
    QString folder_;
    QTimer timer_;
    QString ownFile_;
    std::unique_ptr<QLockFile> ownLock_;
    bool ownsDocument_ = true;
};

} // namespace zorvex
