#define VEMO_LOG_SOURCE "src/SingleInstance.cpp"
#include "shell/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QThread>
#include <QtEndian>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Utils/ErrorLog.h"

namespace {
// A message is its length in four bytes (big-endian) and that many bytes of UTF-8; the
// receiver answers one byte, and the sender confirms with one byte that it took the answer.
constexpr int kHeaderBytes = 4;
constexpr char kAccepted = 1;
constexpr char kConfirmed = 2;
// How often a start looks again at an instance that holds the lock but does not listen yet or
// any more.
constexpr int kRetryMs = 20;
// Starts that race for the lock's name each win or lose within a few rounds.
constexpr int kLockRounds = 8;
// Readable by others, so that the lock of a run by another user (root's, say) still tells
// whether that run holds it.
constexpr mode_t kLockMode = 0644;

bool lockNow(int fd) {
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    return locked == 0;
}

bool sameFile(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A relative folder would depend on where the program was started: no run keeps data there.
FileDescriptor openFolder(const QString &folder) {
    if (!QDir::isAbsolutePath(folder) || !QDir().mkpath(folder))
        return FileDescriptor();
    return FileDescriptor(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}
} // namespace

SingleInstance::SingleInstance(const QString &folder, QObject *parent)
    : QObject(parent),
      folder_(folder),
      folderFd_(openFolder(folder)) {}

SingleInstance::~SingleInstance() {
    stopTakingMessages();
    delete lockWatch_;
    lockWatch_ = nullptr;
    lock_.reset();
}

SingleInstance::Role SingleInstance::start(const QString &message, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    const bool fits = message.toUtf8().size() <= kMaxMessageBytes;
    for (;;) {
        switch (takeLock()) {
        case Lock::Taken:
            listen();
            return Role::Running;
        case Lock::Failed:
            return Role::Refused;
        case Lock::NoFolder:
            return Role::Unguarded;
        case Lock::Held:
            break;
        }
        if (!fits) {
            VEMO_ERR("the program runs already; a message of more than %d bytes is not handed to it", kMaxMessageBytes);
            return Role::NoAnswer;
        }
        if (sendMessage(message, int(deadline.remainingTime())))
            return Role::Handed;
        if (deadline.hasExpired()) {
            VEMO_ERR("the program runs already but did not answer within %d ms; this start ends", timeoutMs);
            return Role::NoAnswer;
        }
        const qint64 left = deadline.remainingTime(); // -1: no deadline
        QThread::msleep(left < 0 ? kRetryMs : std::min<qint64>(kRetryMs, left));
    }
}

FileDescriptor SingleInstance::newLockFile(QByteArray &name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = QByteArray(kLockName) + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        FileDescriptor fd(::openat(folderFd_.get(), name.constData(),
                                   O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, kLockMode));
        if (!fd) {
            if (errno == EEXIST)
                continue;
            return fd;
        }
        // Nobody else knows the name yet: the lock is ours.
        if (::fchmod(fd.get(), kLockMode) != 0 || !lockNow(fd.get())) {
            const int error = errno;
            ::unlinkat(folderFd_.get(), name.constData(), 0);
            errno = error;
            return FileDescriptor();
        }
        return fd;
    }
    errno = EEXIST;
    return FileDescriptor();
}

bool SingleInstance::namesHeldLock() const {
    struct stat held {};
    struct stat named {};
    return lock_ && ::fstat(lock_->get(), &held) == 0 &&
           ::fstatat(folderFd_.get(), kLockName, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(held, named);
}

SingleInstance::Lock SingleInstance::linkNewLock() {
    QByteArray name;
    FileDescriptor fresh = newLockFile(name);
    if (!fresh)
        return Lock::NoFolder;
    const bool linked = ::linkat(folderFd_.get(), name.constData(), folderFd_.get(), kLockName, 0) == 0;
    const int error = errno;
    ::unlinkat(folderFd_.get(), name.constData(), 0);
    if (!linked) {
        errno = error;
        return error == EEXIST ? Lock::Held : Lock::Failed;
    }
    lock_.emplace(std::move(fresh));
    return Lock::Taken;
}

SingleInstance::Lock SingleInstance::replaceAtLockName() {
    QByteArray aside;
    FileDescriptor fresh = newLockFile(aside);
    if (!fresh)
        return Lock::NoFolder;
    // Atomic: a lock another start puts at the name meanwhile is not lost, it comes back to us.
    if (::renameat2(folderFd_.get(), aside.constData(), folderFd_.get(), kLockName, RENAME_EXCHANGE) != 0) {
        const int error = errno;
        ::unlinkat(folderFd_.get(), aside.constData(), 0);
        errno = error;
        return Lock::Failed;
    }
    const FileDescriptor was(
        ::openat(folderFd_.get(), aside.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (was && ::fstat(was.get(), &status) == 0 && S_ISREG(status.st_mode) && !lockNow(was.get()) &&
        errno == EWOULDBLOCK) {
        ::renameat2(folderFd_.get(), aside.constData(), folderFd_.get(), kLockName, RENAME_EXCHANGE);
        ::unlinkat(folderFd_.get(), aside.constData(), 0);
        return Lock::Held;
    }
    if (::unlinkat(folderFd_.get(), aside.constData(), 0) != 0 &&
        ::unlinkat(folderFd_.get(), aside.constData(), AT_REMOVEDIR) != 0)
        VEMO_ERR("what was at the single instance lock's name %s is left as %s", qUtf8Printable(lockPath()),
                 qUtf8Printable(folder_ + QLatin1Char('/') + QFile::decodeName(aside)));
    lock_.emplace(std::move(fresh));
    return Lock::Taken;
}

SingleInstance::Lock SingleInstance::takeLock() {
    if (!folderFd_) {
        VEMO_ERR("data folder %s cannot be opened (%s): this run keeps its data apart and takes no second start's "
                 "message",
                 qUtf8Printable(folder_), std::strerror(errno));
        return Lock::NoFolder;
    }
    const char *why = "the name keeps changing";
    for (int round = 0; round < kLockRounds; ++round) {
        // Another process may have put anything at the name: a link is not followed, a FIFO not
        // waited on; another user's lock is read, which is all a lock needs.
        constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int opened = ::openat(folderFd_.get(), kLockName, O_RDWR | kFlags);
        if (opened < 0 && errno == EACCES)
            opened = ::openat(folderFd_.get(), kLockName, O_RDONLY | kFlags);
        const int opening = errno;
        FileDescriptor fd(opened);
        struct stat status {};
        if (fd && ::fstat(fd.get(), &status) == 0 && S_ISREG(status.st_mode)) {
            if (lockNow(fd.get())) {
                lock_.emplace(std::move(fd));
                // Still the name's file: a start that just put a new lock there finds it held.
                if (namesHeldLock())
                    return Lock::Taken;
                lock_.reset();
                continue;
            }
            if (errno == EWOULDBLOCK)
                return Lock::Held;
            why = std::strerror(errno);
            break;
        }
        if (!fd && opening == EACCES && ::fstatat(folderFd_.get(), kLockName, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid != ::geteuid()) {
            why = "another user's lock file that cannot be read";
            break;
        }
        // Nothing at the name; else a link, a folder, a FIFO or the like, which no process holds
        // as its lock.
        const bool missing = !fd && opening == ENOENT;
        switch (const Lock put = missing ? linkNewLock() : replaceAtLockName()) {
        case Lock::Taken:
            return put;
        case Lock::Held:
            // A lock another start put there meanwhile: looked at again.
            continue;
        case Lock::NoFolder:
            VEMO_ERR("data folder %s takes no file (%s): this run keeps its data apart and takes no second "
                     "start's message",
                     qUtf8Printable(folder_), std::strerror(errno));
            return Lock::NoFolder;
        case Lock::Failed:
            why = std::strerror(errno);
            break;
        }
        break;
    }
    VEMO_ERR("single instance lock %s unavailable (%s): this start ends, so that no two runs keep data in %s",
             qUtf8Printable(lockPath()), why, qUtf8Printable(folder_));
    return Lock::Failed;
}

void SingleInstance::slot_lockNameChanged() {
    if (lock_ && !namesHeldLock()) {
        struct stat named {};
        const bool missing = ::fstatat(folderFd_.get(), kLockName, &named, AT_SYMLINK_NOFOLLOW) != 0;
        if ((missing ? linkNewLock() : replaceAtLockName()) != Lock::Taken)
            VEMO_ERR("single instance lock %s was taken away during the run and cannot be put back (%s): a later "
                     "start may run beside this one",
                     qUtf8Printable(lockPath()), std::strerror(errno));
    }
    // A watch follows the file it was set on, not the name.
    lockWatch_->removePath(lockPath());
    lockWatch_->addPath(lockPath());
}

QString SingleInstance::reachableSocket() const {
    return QStringLiteral("/proc/self/fd/%1/").arg(folderFd_.get()) + QLatin1String(kSocketName);
}

bool SingleInstance::sendMessage(const QString &message, int timeoutMs) {
    const QByteArray text = message.toUtf8();
    if (text.size() > kMaxMessageBytes || !folderFd_)
        return false;
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(reachableSocket());
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    char header[kHeaderBytes];
    qToBigEndian<quint32>(quint32(text.size()), header);
    socket.write(header, kHeaderBytes);
    socket.write(text);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    char answer = 0;
    if (socket.read(&answer, 1) != 1 || answer != kAccepted)
        return false;
    // Taken: the receiver acts on it once it reads this, and on nothing a sender left without it.
    socket.write(&kConfirmed, 1);
    return socket.flush() || socket.bytesToWrite() == 0;
}

void SingleInstance::listen() {
    lockWatch_ = new QFileSystemWatcher(QStringList{lockPath()}, this);
    connect(lockWatch_, &QFileSystemWatcher::fileChanged, this, &SingleInstance::slot_lockNameChanged);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // No other instance holds the lock: whatever is at the name was left by one that ended.
    QLocalServer::removeServer(reachableSocket());
    if (!server_->listen(reachableSocket())) {
        VEMO_ERR("single instance socket %s unavailable (%s): second starts of the program end failed",
                 qUtf8Printable(socketPath()), qUtf8Printable(server_->errorString()));
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::slot_newConnection);
}

void SingleInstance::stopTakingMessages() {
    std::vector<Pending> dropped = std::move(pending_);
    pending_.clear();
    for (const Pending &pending : dropped) {
        pending.socket->disconnect(this);
        pending.socket->abort();
    }
    // Closing the server removes the socket's file; its sockets go with it.
    delete server_;
    server_ = nullptr;
}

void SingleInstance::slot_newConnection() {
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        if (pending_.size() >= size_t(kMaxConnections)) {
            QLocalSocket *oldest = pending_.front().socket;
            pending_.erase(pending_.begin());
            oldest->abort();
        }
        pending_.push_back({socket, QByteArray(), std::nullopt});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            forget(socket);
            socket->deleteLater();
        });
    }
}

void SingleInstance::forget(QLocalSocket *socket) {
    std::erase_if(pending_, [socket](const Pending &pending) { return pending.socket == socket; });
}

void SingleInstance::readFrom(QLocalSocket *socket) {
    const auto found = std::find_if(pending_.begin(), pending_.end(),
                                    [socket](const Pending &pending) { return pending.socket == socket; });
    if (found == pending_.end())
        return;
    if (found->message) {
        char confirmation = 0;
        const bool confirmed = socket->read(&confirmation, 1) == 1 && confirmation == kConfirmed;
        const QString message = std::move(*found->message);
        pending_.erase(found);
        socket->disconnectFromServer();
        if (confirmed)
            emit messageReceived(message);
        return;
    }
    QByteArray &buffer = found->buffer;
    buffer += socket->read(kHeaderBytes + kMaxMessageBytes + 1 - buffer.size());
    if (buffer.size() < kHeaderBytes)
        return;
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    if (length > quint32(kMaxMessageBytes) || buffer.size() > kHeaderBytes + qsizetype(length)) {
        pending_.erase(found);
        socket->abort();
        return;
    }
    if (buffer.size() < kHeaderBytes + qsizetype(length))
        return;
    found->message = QString::fromUtf8(buffer.mid(kHeaderBytes));
    buffer.clear();
    socket->write(&kAccepted, 1);
    socket->flush();
}
