#include "shell/single_copy.h"

#include "data/working_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <unistd.h>

namespace quillmark {

namespace {

// A name of the folder and the user, short enough for a local socket.
QString ServerName(const QString &folder)
{
    const QByteArray key = QDir(folder).absolutePath().toUtf8();
    return QStringLiteral("quillmark-%1-%2")
        .arg(getuid())
        .arg(QString::fromLatin1(
            QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16)));
}

constexpr int kAnswerMs = 3000;

} // namespace

SingleCopy::SingleCopy(const QString &folder, QObject *parent)
    : QObject(parent), m_lock(FileInFolder(folder, QStringLiteral("quillmark.lock"))),
      m_serverName(ServerName(folder))
{
    // A lock is stale only when the copy that took it is gone, however long
    // it has been running.
    m_lock.setStaleLockTime(0);
    // A folder where no lock can be made at all still lets the pupil in.
    m_first = m_lock.tryLock(0) || m_lock.error() != QLockFile::LockFailedError;
    if (m_first && m_lock.isLocked())
        listen();
}

SingleCopy::~SingleCopy() = default;

void SingleCopy::listen()
{
    // A socket left by a killed copy is in the way; only the lock's holder
    // may remove it.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName))
        return;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *caller = m_server->nextPendingConnection()) {
            connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
            caller->write("shown\n");
            caller->flush();
            emit calledAgain();
        }
    });
}

bool SingleCopy::callFirstCopy() const
{
    // Two copies started together: the first may hold the lock a moment
    // before it listens, so the call is tried again until it answers.
    QElapsedTimer waited;
    waited.start();
    QLocalSocket socket;
    do {
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(kAnswerMs))
            return socket.waitForReadyRead(kAnswerMs) && socket.readLine().startsWith("shown");
        socket.abort();
        QThread::msleep(50);
    } while (waited.elapsed() < kAnswerMs);
    return false;
}

} // namespace quillmark
