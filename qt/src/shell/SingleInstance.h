// One running program per user and program file. The running instance holds a lock file in the
// user's runtime folder for its whole run and listens on a local socket beside it (owner only);
// a later start hands its message there and ends. Which process runs is decided by the lock
// alone: a busy or stopped instance that answers late is still the running one, and a socket
// that no holder of the lock listens on is stale and replaced. Messages are capped; the
// receiver does not interpret the text. GUI thread.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

#include "Utils/FileDescriptor.h"

class QLocalServer;
class QLocalSocket;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Longer messages are refused whole.
    static constexpr int kMaxMessageBytes = 4096;
    // Connections read at once; a further one drops the oldest, so that idle senders can neither
    // use up the process's descriptors nor keep a second start out.
    static constexpr int kMaxConnections = 16;

    // What a start found.
    enum class Role {
        Running,  // this process holds the lock: it is the program's instance (listening unless logged)
        Handed,   // the running instance took the message: this start ends
        NoAnswer, // an instance holds the lock but took no message in time: this start ends, failed
        Unguarded // no lock can be had here (logged): the start goes on without taking messages
    };

    // Instances with the same key count as the same program; the default key is the program
    // file's canonical path.
    explicit SingleInstance(QString key = QString(), QObject *parent = nullptr);
    // The socket goes before the lock, so that a start that takes the lock next finds no socket
    // of ours to remove.
    ~SingleInstance() override;

    // Takes the lock, or hands the message to the instance that holds it. An instance that is
    // starting (not listening yet) or ending (the lock not yet let go) is asked again until
    // `timeoutMs` has passed, of real time: the other process answers by the wall clock. A
    // failed start (NoAnswer) has written its one line.
    Role start(const QString &message, int timeoutMs);
    // True when a listening instance accepted the message within `timeoutMs` (real time). False
    // at once when none listens.
    bool sendMessage(const QString &message, int timeoutMs);
    QString socketPath() const { return path_; }
    QString lockPath() const { return lockPath_; }

signals:
    // A well-formed message of another start; sent after the sender got its answer.
    void messageReceived(const QString &message);

private:
    enum class Lock {
        Taken,      // by this process, for its whole run
        Held,       // by another process
        Unavailable // no lock file can be had (logged)
    };
    Lock takeLock();
    // With the lock held: replaces whatever is at the socket's path and listens there.
    void listen();
    void slot_newConnection();
    void readFrom(QLocalSocket *socket);
    void forget(QLocalSocket *socket);

    struct Pending {
        QLocalSocket *socket;
        QByteArray buffer;
    };

    QString path_;
    QString lockPath_;
    std::optional<FileDescriptor> lock_; // held for the whole run once taken
    QLocalServer *server_ = nullptr;
    std::vector<Pending> pending_; // in the order they came
};
