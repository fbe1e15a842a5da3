#include "shell/single_copy.h"

#include "data/working_folder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace quillmark {

namespace {

// The socket of the folder, in the user's own runtime folder (the desktop's
// private one, or a private one Qt makes): no other account can take its
// name first. Short enough for a local socket.
QString ServerName(const QString &folder)
{
    const QByteArray key = QDir(folder).absolutePath().toUtf8();
    const QString name =
        QStringLiteral("quillmark-%1")
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16)));
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QStringLiteral("%1-%2").arg(name).arg(getuid())
                             : QDir(runtime).filePath(name);
}

constexpr int kAnswerMs = 3000;

// A lock is a plain file. Anything else in its place (a folder, a pipe that
// would hang the reading of it, a link to a device) was never written by a
// copy of the program, and is moved out of the way without being opened.
void ClearNonFileLock(const QString &path)
{
    struct stat entry {
    };
    if (lstat(QFile::encodeName(path).constData(), &entry) != 0 || S_ISREG(entry.st_mode))
        return;
    if (S_ISDIR(entry.st_mode) && QDir().rmdir(path))
        return;
    if (!S_ISDIR(entry.st_mode) && unlink(QFile::encodeName(path).constData()) == 0)
        return;
    // A folder with something in it: kept, beside.
    QFile::rename(path, path + QStringLiteral(".not-a-lock-") +
                            QString::number(QDateTime::currentMSecsSinceEpoch()));
}

} // namespace

SingleCopy::SingleCopy(const QString &folder, QObject *parent)
    : QObject(parent), m_lock(FileInFolder(folder, QStringLiteral("quillmark.lock"))),
      m_serverName(ServerName(folder))
{
    // A lock is stale only when the copy that took it is gone, however long
    // it has been running.
    m_lock.setStaleLockTime(0);
    m_first = takeLock(folder);
    if (m_first && m_lock.isLocked())
        listen();
}

bool SingleCopy::takeLock(const QString &folder)
{
    ClearNonFileLock(FileInFolder(folder, QStringLiteral("quillmark.lock")));
    // A folder where no lock can be made at all still lets the pupil in.
    if (m_lock.tryLock(0) || m_lock.error() != QLockFile::LockFailedError)
        return true;
    // A lock that names its copy is that copy's while it runs (a killed
    // copy's lock the engine has already taken over). One that names none
    // (empty: a power cut between making and writing it; damaged; one that
    // cannot be read) is taken over once no copy answers, and the lock still
    // names none: a copy starting this moment writes its name at once.
    if (lockNamesItsCopy() || callFirstCopy() || lockNamesItsCopy())
        return false;
    m_lock.removeStaleLockFile();
    return m_lock.tryLock(0) || m_lock.error() != QLockFile::LockFailedError;
}

bool SingleCopy::lockNamesItsCopy() const
{
    qint64 pid = 0;
    QString host, application;
    return m_lock.getLockInfo(&pid, &host, &application) && pid > 0;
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
