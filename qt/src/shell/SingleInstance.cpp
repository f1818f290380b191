#define VEMO_LOG_SOURCE "src/SingleInstance.cpp"
#include "shell/SingleInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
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
// The owner's alone: a process that can open a file can hold its lock.
constexpr mode_t kLockMode = 0600;
// Never waits on a FIFO, never follows a link.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// What to do when the lock cannot be had.
constexpr char kGiveItAFolder[] =
    "free space or quota there or make the folder writable, or set XDG_CONFIG_HOME to another folder of yours";
constexpr char kRemoveIt[] = "remove it, then start again";
constexpr char kTakeLocks[] = "set XDG_CONFIG_HOME to a folder of yours on a file system that takes locks";

QString errorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool sameFile(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

FileDescriptor openFolder(const QString &folder) {
    if (!QDir::isAbsolutePath(folder) || !QDir().mkpath(folder)) {
        errno = ENOENT;
        return FileDescriptor();
    }
    return FileDescriptor(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// The file names of the instances of `program`, which are the same program only when their file
// is: the lock's, and the socket's with `suffix` in its place.
QByteArray instanceName(QString program, const char *suffix) {
    if (program.isEmpty())
        program = QCoreApplication::applicationFilePath();
    const QFileInfo file(program);
    const QString canonical = file.canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? file.absoluteFilePath() : canonical).toUtf8();
    return ".vemo-instance-" + QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24) + suffix;
}

SingleInstance::FileCalls withSystemCalls(SingleInstance::FileCalls calls) {
    if (!calls.openat)
        calls.openat = [](int folder, const char *name, int flags, mode_t mode) {
            return ::openat(folder, name, flags, mode);
        };
    if (!calls.fchmod)
        calls.fchmod = ::fchmod;
    if (!calls.flock)
        calls.flock = ::flock;
    if (!calls.renameat2)
        calls.renameat2 = ::renameat2;
    return calls;
}
} // namespace

SingleInstance::SingleInstance(const QString &folder, const QString &program, FileCalls calls)
    : folder_(folder),
      lockName_(instanceName(program, ".lock")),
      socketName_(instanceName(program, ".socket")),
      calls_(withSystemCalls(std::move(calls))),
      folderFd_(openFolder(folder)),
      folderError_(folderFd_ ? 0 : errno) {}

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
        case Lock::Again:
        case Lock::Failed:
            VEMO_ERR("single instance lock %s %s: this start ends; %s", qUtf8Printable(lockPath()),
                     qUtf8Printable(failure_.what), failure_.todo);
            return Role::Refused;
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

SingleInstance::Lock SingleInstance::fail(QString what, const char *todo) {
    failure_ = {std::move(what), todo};
    return Lock::Failed;
}

bool SingleInstance::lockNow(int fd) const {
    int locked;
    do
        locked = calls_.flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    return locked == 0;
}

bool SingleInstance::names(int fd) const {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 &&
           ::fstatat(folderFd_.get(), lockName_.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(held, named);
}

SingleInstance::Lock SingleInstance::takeLock() {
    if (!folderFd_)
        return fail(QStringLiteral("cannot be made: its folder cannot be opened (%1)").arg(errorText(folderError_)),
                    kGiveItAFolder);
    for (int round = 0; round < kLockRounds; ++round) {
        // Another process may have put anything at the name. flock needs no more than reading.
        FileDescriptor fd(calls_.openat(folderFd_.get(), lockName_.constData(), O_RDONLY | kOpenFlags, 0));
        const int opening = errno;
        struct stat status {};
        const bool found = fd ? ::fstat(fd.get(), &status) == 0
                              : ::fstatat(folderFd_.get(), lockName_.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
        Lock taken = Lock::Again;
        if (!found && errno == ENOENT)
            taken = makeLock();
        else if (!found)
            taken = fail(QStringLiteral("cannot be looked at (%1)").arg(errorText(errno)), kRemoveIt);
        else if (!S_ISREG(status.st_mode))
            // A link, a folder, a FIFO, a socket: no lock a process holds.
            taken = replaceAtLockName();
        else if (status.st_uid != ::geteuid())
            taken = refuseOthers(fd, status.st_uid);
        else if (fd)
            taken = takeFile(std::move(fd));
        else if (opening != ENOENT) // else made between the open and the look: looked at again
            taken = fail(QStringLiteral("cannot be opened (%1)").arg(errorText(opening)), kRemoveIt);
        if (taken != Lock::Again)
            return taken;
    }
    return fail(QStringLiteral("keeps changing"), "start again");
}

SingleInstance::Lock SingleInstance::takeFile(FileDescriptor fd) {
    // A lock of ours that others can read is theirs to hold too. A file system that gives every
    // file the mode of its mount refuses the change: there the mount decides.
    struct stat status {};
    if (::fstat(fd.get(), &status) == 0 && (status.st_mode & 077) != 0)
        calls_.fchmod(fd.get(), kLockMode);
    return hold(std::move(fd));
}

SingleInstance::Lock SingleInstance::hold(FileDescriptor fd) {
    if (!lockNow(fd.get())) {
        if (errno == EWOULDBLOCK)
            return Lock::Held;
        return fail(QStringLiteral("cannot be locked (%1)").arg(errorText(errno)), kTakeLocks);
    }
    // Still the name's file: a start that just put a new lock there finds it held.
    if (!names(fd.get()))
        return Lock::Again;
    lock_.emplace(std::move(fd));
    return Lock::Taken;
}

SingleInstance::Lock SingleInstance::refuseOthers(const FileDescriptor &fd, uid_t owner) {
    // Locked for a moment when no instance holds it; let go as the start ends.
    if (fd && !lockNow(fd.get()) && errno == EWOULDBLOCK)
        return fail(QStringLiteral("is held by an instance of another user (uid %1)").arg(owner),
                    "end that instance first, or start with XDG_CONFIG_HOME set to a folder of your own");
    return fail(QStringLiteral("belongs to another user (uid %1)").arg(owner), kRemoveIt);
}

SingleInstance::Lock SingleInstance::makeLock() {
    FileDescriptor fd(
        calls_.openat(folderFd_.get(), lockName_.constData(), O_RDONLY | O_CREAT | O_EXCL | kOpenFlags, kLockMode));
    if (!fd) {
        if (errno == EEXIST)
            return Lock::Again;
        return fail(QStringLiteral("cannot be made (%1)").arg(errorText(errno)), kGiveItAFolder);
    }
    // A start that opened the new file and locked it first is the instance.
    return hold(std::move(fd));
}

FileDescriptor SingleInstance::newLockFile(QByteArray &name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = lockName_ + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        FileDescriptor fd(
            calls_.openat(folderFd_.get(), name.constData(), O_RDONLY | O_CREAT | O_EXCL | kOpenFlags, kLockMode));
        if (!fd) {
            if (errno == EEXIST)
                continue;
            return fd;
        }
        // Nobody else knows the name yet: the lock is ours.
        if (!lockNow(fd.get())) {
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

SingleInstance::Lock SingleInstance::replaceAtLockName() {
    QByteArray aside;
    FileDescriptor fresh = newLockFile(aside);
    if (!fresh)
        return fail(QStringLiteral("is taken by something else, and no new lock can be made beside it (%1)")
                        .arg(errorText(errno)),
                    kGiveItAFolder);
    // Atomic: a lock another start puts at the name meanwhile is not lost, it comes back to us.
    if (calls_.renameat2(folderFd_.get(), aside.constData(), folderFd_.get(), lockName_.constData(), RENAME_EXCHANGE) !=
        0) {
        const int error = errno;
        ::unlinkat(folderFd_.get(), aside.constData(), 0);
        return fail(
            QStringLiteral("is no regular file, and this file system cannot put it aside (%1)").arg(errorText(error)),
            kRemoveIt);
    }
    const FileDescriptor was(calls_.openat(folderFd_.get(), aside.constData(), O_RDONLY | kOpenFlags, 0));
    struct stat status {};
    if (was && ::fstat(was.get(), &status) == 0 && S_ISREG(status.st_mode) && !lockNow(was.get()) &&
        errno == EWOULDBLOCK) {
        calls_.renameat2(folderFd_.get(), aside.constData(), folderFd_.get(), lockName_.constData(), RENAME_EXCHANGE);
        ::unlinkat(folderFd_.get(), aside.constData(), 0);
        return Lock::Again;
    }
    if (::unlinkat(folderFd_.get(), aside.constData(), 0) != 0 &&
        ::unlinkat(folderFd_.get(), aside.constData(), AT_REMOVEDIR) != 0)
        VEMO_ERR("what was at the single instance lock's name %s is left as %s", qUtf8Printable(lockPath()),
                 qUtf8Printable(folder_ + QLatin1Char('/') + QFile::decodeName(aside)));
    lock_.emplace(std::move(fresh));
    return Lock::Taken;
}

void SingleInstance::slot_lockNameChanged() {
    if (lock_ && !namesHeldLock()) {
        struct stat named {};
        const bool missing =
            ::fstatat(folderFd_.get(), lockName_.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
        const Lock put = missing ? makeLock() : replaceAtLockName();
        if (put != Lock::Taken)
            VEMO_ERR("single instance lock %s was taken away during the run and cannot be put back (%s): a later "
                     "start may run beside this one",
                     qUtf8Printable(lockPath()),
                     put == Lock::Failed ? qUtf8Printable(failure_.what) : "another start took its name");
    }
    // A watch follows the file it was set on, not the name.
    lockWatch_->removePath(lockPath());
    lockWatch_->addPath(lockPath());
}

QString SingleInstance::reachableSocket() const {
    return QStringLiteral("/proc/self/fd/%1/").arg(folderFd_.get()) + QFile::decodeName(socketName_);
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
