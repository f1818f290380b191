// One running program per data folder. The running instance holds a lock file in the folder it
// keeps its data in for its whole run, puts the name back when it is taken away, and listens on
// a local socket beside it (owner only); a later start on the same folder hands its message
// there and ends. Which process runs is decided by the lock alone: a busy or stopped instance
// that answers late is still the running one, a socket that no holder of the lock listens on is
// stale and replaced, a lock file a run that ended left is taken over, and what else sits at the
// lock's name (a link, a folder, a FIFO) is put aside. Both are reached through the folder as it
// was opened, so a long path or a rename of the folder on the way changes nothing. Messages are
// capped; the receiver does not interpret the text, and acts on one only once the sender has
// confirmed that it took the answer. GUI thread.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

#include "Utils/FileDescriptor.h"

class QFileSystemWatcher;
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
        Running,  // this process holds the lock: it is the folder's instance (listening unless logged)
        Handed,   // the running instance took the message: this start ends
        NoAnswer, // an instance holds the lock but took no message in time: this start ends, failed
        Refused,  // the folder takes files, but no lock can be had in it (logged): this start ends, failed
        Unguarded // the folder cannot be opened or take files, so no run keeps its data there (logged):
                  // the start goes on without taking messages
    };

    // `folder`: the data folder the instance guards, an absolute path; made when missing.
    explicit SingleInstance(const QString &folder, QObject *parent = nullptr);
    // The socket goes before the lock, so that a start that takes the lock next finds no socket
    // of ours to remove.
    ~SingleInstance() override;

    // Takes the lock, or hands the message to the instance that holds it. An instance that is
    // starting (not listening yet) or ending (no longer taking messages, the lock not yet let
    // go) is asked again until `timeoutMs` has passed, of real time: the other process answers
    // by the wall clock. A failed start (NoAnswer, Refused) has written its one line.
    Role start(const QString &message, int timeoutMs);
    // True when a listening instance accepted the message within `timeoutMs` (real time). False
    // at once when none listens.
    bool sendMessage(const QString &message, int timeoutMs);
    // The run ends: no message is taken any more, so that a start made now waits for the lock
    // and runs, instead of being answered by an instance that no longer acts on it.
    void stopTakingMessages();
    QString socketPath() const { return folder_ + QLatin1Char('/') + QLatin1String(kSocketName); }
    QString lockPath() const { return folder_ + QLatin1Char('/') + QLatin1String(kLockName); }

signals:
    // A well-formed message of another start that confirmed our answer.
    void messageReceived(const QString &message);

private:
    static constexpr char kLockName[] = ".vemo-instance.lock";
    static constexpr char kSocketName[] = ".vemo-instance.socket";

    enum class Lock {
        Taken,   // by this process, for its whole run
        Held,    // by another process
        Failed,  // the folder takes files, but no lock here (logged)
        NoFolder // the folder cannot be opened, or takes no file (logged)
    };
    Lock takeLock();
    // A new lock file of ours under a name of its own in the folder, locked; invalid on failure.
    FileDescriptor newLockFile(QByteArray &name);
    // Put a new lock of ours at the lock's name, the held one from then on: where nothing is, or
    // in place of what is there, which is no lock a process holds. Held when something came to
    // the name meanwhile (a lock another start made, which stays), NoFolder or Failed (errno)
    // when something went wrong.
    Lock linkNewLock();
    Lock replaceAtLockName();
    bool namesHeldLock() const;
    // Whether the lock's name still leads to the held file; when not, a new lock of ours goes there.
    void slot_lockNameChanged();
    // The socket's path through the open folder.
    QString reachableSocket() const;
    // With the lock held: replaces whatever is at the socket's path and listens there.
    void listen();
    void slot_newConnection();
    void readFrom(QLocalSocket *socket);
    void forget(QLocalSocket *socket);

    struct Pending {
        QLocalSocket *socket;
        QByteArray buffer;
        // Answered: the message waits for the sender's confirmation.
        std::optional<QString> message;
    };

    QString folder_;
    FileDescriptor folderFd_;
    std::optional<FileDescriptor> lock_; // held for the whole run once taken
    QFileSystemWatcher *lockWatch_ = nullptr;
    QLocalServer *server_ = nullptr;
    std::vector<Pending> pending_; // in the order they came
};
