#define VEMO_LOG_SOURCE "src/SingleInstance.cpp"
#include "shell/SingleInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>

#include "Utils/ErrorLog.h"

#include <algorithm>

namespace {
// A message is its length in four bytes (big-endian) and that many bytes of UTF-8; the
// receiver answers one byte.
constexpr int kHeaderBytes = 4;
constexpr char kAccepted = 1;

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
    path_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/vemo-") +
            QString::fromLatin1(hash) + QStringLiteral(".socket");
}

SingleInstance::~SingleInstance() = default;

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

bool SingleInstance::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path_)) {
        // A socket nobody answers on is what a crashed instance leaves behind.
        QLocalSocket probe;
        probe.connectToServer(path_);
        if (probe.waitForConnected(0) || !QLocalServer::removeServer(path_) || !server_->listen(path_)) {
            VEMO_ERR("single instance socket %s unavailable: %s", qUtf8Printable(path_),
                     qUtf8Printable(server_->errorString()));
            return false;
        }
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::slot_newConnection);
    return true;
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
