#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace zorvex {

// Lets another running copy of the program bring this copy's window to the
// front, so a second start on a file already open here can hand over to this
// window instead of making a second, diverging copy of the school. Each copy
// listens on a local socket named by its process id in the recovery folder,
// the folder where its lock files already name that process.
class WindowChannel final : public QObject {
    Q_OBJECT

public:
    explicit WindowChannel(const QString& folder, QObject* parent = nullptr);
    ~WindowChannel() override;

    // Asks the copy with process id pid to show its window. False when it
    // does not answer (gone, or started without a channel).
    static bool summon(const QString& folder, qint64 pid);

Q_SIGNALS:
    void showRequested();

private:
    static QString socketFor(const QString& folder, qint64 pid);

    QLocalServer* server_;
};

} // namespace zorvex
