#define VEMO_LOG_SOURCE "src/SingleInstance.cpp"
#include "shell/SingleInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Utils/ErrorLog.h"

namespace {
// A message is its length in four bytes (big-endian) and that many bytes of UTF-8; the
// receiver answers one byte.
constexpr int kHeaderBytes = 4;
constexpr char kAccepted = 1;
// How often a start looks again at an instance that holds the lock but does not listen yet or
// any more.
constexpr int kRetryMs = 20;

QString defaultKey() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QString canonical = program.canonicalFilePath();
    return canonical.isEmpty() ? program.absoluteFilePath() : canonical;
}
} // namespace

SingleInstance::SingleInstance(QString key, QObject *parent) : QObject(parent) {
    if (key.isEmpty())
        key = defaultKey();
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    const QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/vemo-") +
                         QString::fromLatin1(hash);
    path_ = base + QStringLiteral(".socket");
    lockPath_ = base + QStringLiteral(".lock");
}

SingleInstance::~SingleInstance() {
    // Closing the server removes the socket's file.
    delete server_;
    server_ = nullptr;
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
        case Lock::Unavailable:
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

SingleInstance::Lock SingleInstance::takeLock() {
    // Another process of the user may have put anything at the name: a link is not followed,
    // a FIFO not waited on.
    FileDescriptor fd(::open(QFile::encodeName(lockPath_).constData(),
                             O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    struct stat opened {};
    const char *why = nullptr;
    if (!fd || ::fstat(fd.get(), &opened) != 0)
        why = std::strerror(errno);
    else if (!S_ISREG(opened.st_mode))
        why = "no regular file";
    if (!why) {
        int locked;
        do
            locked = ::flock(fd.get(), LOCK_EX | LOCK_NB);
        while (locked != 0 && errno == EINTR);
        if (locked != 0 && errno == EWOULDBLOCK)
            return Lock::Held;
        if (locked == 0) {
            // Sticky: the runtime folder's clean-up leaves it while the run lasts.
            ::fchmod(fd.get(), S_IRUSR | S_IWUSR | S_ISVTX);
            lock_.emplace(std::move(fd));
            return Lock::Taken;
        }
        why = std::strerror(errno);
    }
    VEMO_ERR("single instance lock %s unavailable (%s): this run takes no second start's message",
             qUtf8Printable(lockPath_), why);
    return Lock::Unavailable;
}

bool SingleInstance::sendMessage(const QString &message, int timeoutMs) {
    const QByteArray text = message.toUtf8();
    if (text.size() > kMaxMessageBytes)
        return false;
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(path_);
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
    return socket.read(&answer, 1) == 1 && answer == kAccepted;
}

void SingleInstance::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // No other instance holds the lock: whatever is at the name was left by one that ended.
    QLocalServer::removeServer(path_);
    if (!server_->listen(path_)) {
        VEMO_ERR("single instance socket %s unavailable (%s): second starts of the program end failed",
                 qUtf8Printable(path_), qUtf8Printable(server_->errorString()));
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::slot_newConnection);
}

void SingleInstance::slot_newConnection() {
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        if (pending_.size() >= size_t(kMaxConnections)) {
            QLocalSocket *oldest = pending_.front().socket;
            pending_.erase(pending_.begin());
            oldest->abort();
        }
        pending_.push_back({socket, QByteArray()});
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
    const auto found =
        std::find_if(pending_.begin(), pending_.end(), [socket](const Pending &pending) { return pending.socket == socket; });
    if (found == pending_.end())
        return;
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
    const QString message = QString::fromUtf8(buffer.mid(kHeaderBytes));
    pending_.erase(found);
    socket->write(&kAccepted, 1);
    socket->flush();
    socket->disconnectFromServer();
    emit messageReceived(message);
}
