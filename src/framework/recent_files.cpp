/*
 * Loads the stored paths once, then works on the list in memory; add rewrites the settings group
 * each time, remove only when an entry went.
 */
#include "framework/recent_files.h"

#include "framework/app_settings.h"

#include <QFileInfo>
#include <QSettings>

namespace zorvex {

namespace {

QString keyFor(int number)
{
    return QString::fromUtf8(AppSettings::kRecentKey).arg(number);
}

} // namespace

RecentFileList::RecentFileList(QSettings& settings)
    : settings_(settings)
{
    settings_.beginGroup(QString::fromUtf8(AppSettings::kRecentGroup));
    for (int number = 1; number <= kCapacity; ++number) {
        const QString path = settings_.value(keyFor(number)).toString();
        // Blanks and repeats are skipped: a, blank, a, b loads as a, b.
        if (!path.isEmpty() && !files_.contains(path))
            files_.append(path);
    }
    settings_.endGroup();
}

void RecentFileList::add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removed before prepending so a path stays unique: adding c to a, b, c gives c, a, b.
    files_.removeAll(absolute);
    files_.prepend(absolute);
    while (files_.size() > kCapacity)
        files_.removeLast();
    store();
}

void RecentFileList::remove(const QString& path)
{
    if (files_.removeAll(QFileInfo(path).absoluteFilePath()) > 0)
        store();
}

void RecentFileList::store()
{
    // Without this, a shortened list would leave its old last key behind, and the next start would
    // load it.
    settings_.remove(QString::fromUtf8(AppSettings::kRecentGroup));
    settings_.beginGroup(QString::fromUtf8(AppSettings::kRecentGroup));
    for (int index = 0; index < files_.size(); ++index)
        settings_.setValue(keyFor(index + 1), files_.at(index));
    settings_.endGroup();
}

} // namespace zorvex
