#pragma once

#include <QStringList>

class QSettings;

namespace zorvex {

// The most recently opened or saved files, newest first, at most six, kept
// in the settings ("Recent File List/File1..File6") on every change so a
// crash loses nothing. The settings object must outlive the list.
class RecentFileList {
public:
    static constexpr int kCapacity = 6;

    explicit RecentFileList(QSettings& settings);

    const QStringList& files() const { return files_; }
    // Moves path to the front (comparing absolute paths), dropping the oldest beyond six.
    void add(const QString& path);
    void remove(const QString& path);

private:
    void store();

    QSettings& settings_;
    QStringList files_;
};

} // namespace zorvex
