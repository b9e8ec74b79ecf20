#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>
#include <string>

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

    struct Found {
        QString file;
        // Absolute path of the document, empty for an untitled school.
        QString documentPath;
        QDateTime written;
        std::string bytes;
    };

    // folder empty: the user's data folder (AppDataLocation)/recovery.
    RecoveryFiles(SchoolChanges& changes, Prompter& prompter, QWidget* window, const QString& folder = {});

    const QString& folder() const { return folder_; }
    // Tests shorten the wait after a change.
    void setDelay(int milliseconds) { timer_.setInterval(milliseconds); }
    QString fileFor(const QString& documentPath) const;

    // Writes the open school now when it has unsaved changes, or removes its
    // recovery file when it has none.
    void keepNow();
    void discard(const QString& documentPath);

    // The recovery file of documentPath (empty: untitled) when the user chose
    // 恢复; 放弃 deletes it.
    std::optional<Found> offerFor(const QString& documentPath);
    // At start without a file: the newest recovery file of any document.
    std::optional<Found> offerNewest();

private:
    std::optional<Found> examine(const QString& file, const QString& expectedDocument);
    std::optional<Found> ask(Found found);
    void setAside(const QString& file);
    void tell(const QString& text);
    QString documentOf(const QString& documentPath) const;

    SchoolChanges& changes_;
    Prompter& prompter_;
    QWidget* window_;
    QString folder_;
    QTimer timer_;
};

} // namespace zorvex
