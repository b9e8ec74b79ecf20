/*
 * Carries a one-line request and its one-line answer between two running copies over a local
 * socket. The constructor starts listening and answers from the event loop, while summon() runs in
 * the asking copy and blocks there, with a limit on every wait. The two sides find each other
 * through socketFor() alone, so both must pass the same folder.
 */
#include "framework/window_channel.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace zorvex {
namespace {

// Both words end in a newline because each side waits for canReadLine() before comparing, and the
// line it compares still has its newline.
constexpr char kShow[] = "show\n";
constexpr char kShown[] = "shown\n";
constexpr int kAnswerWaitMs = 3000;

} // namespace

WindowChannel::WindowChannel(const QString& folder, QObject* parent)
    : QObject(parent)
    , server_(new QLocalServer(this))
{
    const QString name = socketFor(folder, QCoreApplication::applicationPid());
    // Only this user may ask this copy to show itself.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a copy that crashed with this process id.
    QLocalServer::removeServer(name);
    if (!QDir().mkpath(folder) || !server_->listen(name)) {
        qWarning("no window channel at %s: %s", qPrintable(name), qPrintable(server_->errorString()));
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // The request may arrive in pieces; what is there stays buffered until a later
                // readyRead completes the line.
                if (!socket->canReadLine())
                    return;
                if (socket->readLine() == kShow) {
                    Q_EMIT showRequested();
                    socket->write(kShown);
                    socket->flush();
                }
                socket->disconnectFromServer();
            });
        }
    });
}

WindowChannel::~WindowChannel()
{
    server_->close();
}

bool WindowChannel::summon(const QString& folder, qint64 pid)
{
    QLocalSocket socket;
    socket.connectToServer(socketFor(folder, pid));
    if (!socket.waitForConnected(kAnswerWaitMs))
        return false;
    socket.write(kShow);
    if (!socket.waitForBytesWritten(kAnswerWaitMs))
        return false;
    // The limit starts afresh with each piece that arrives, so it bounds one wait and not the
    // whole call.
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(kAnswerWaitMs))
            return false;
    return socket.readLine() == kShown;
}

QString WindowChannel::socketFor(const QString& folder, qint64 pid)
{
    return folder + QStringLiteral("/%1.window").arg(pid);
}

} // namespace zorvex
