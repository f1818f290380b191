// One running program per user and program file. The running instance holds a lock file in the
// user's configuration folder, where its settings are kept, for its whole run, and listens on a
// local socket beside it (owner only); both are named after the program's file, so that a later
// start of the same file by the same user, whatever data folder it names, hands its message there
// and ends. Which process runs is decided by the lock alone: a busy or stopped instance that
// answers late is still the running one, a socket that no holder of the lock listens on is stale
// and replaced, and a lock file a run that ended left is taken over.
//
// The lock file is its owner's alone (0600), so no other user can hold it. It is made in one step
// that no other start can race, without a hard link, so that any file system that takes flock
// will do (one without links or modes of its own: FAT, exFAT, SMB). A lock file that is not the
// user's is never taken. A link, a folder or a FIFO at its name is put aside where the file system
// can exchange two names in one step. Otherwise, and when the lock cannot be made or locked, the
// start says in one line what it found and what to do, and ends: it never runs beside an
// instance. Both names are reached through the folder as it was opened, so a long path or a rename
// of the folder on the way changes nothing. Messages are capped; the receiver does not interpret
// the text, and acts on one only once the sender has confirmed that it took the answer. GUI thread.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>

#include <sys/types.h>

#include <functional>
#include <optional>
#include <vector>

#include "Utils/FileDescriptor.h"

class QFileSystemWatcher;
class QLocalServer;
class QLocalSocket;

// The calls SingleInstance makes its lock file with, locks it and puts it in place; one left empty
// is the system's. A test answers through them as other file systems would.
struct SingleInstanceFileCalls {
    std::function<int(int folder, const char *name, int flags, mode_t mode)> openat = nullptr;
    std::function<int(int fd, mode_t mode)> fchmod = nullptr;
    std::function<int(int fd, int operation)> flock = nullptr;
    std::function<int(int folder, const char *from, int toFolder, const char *to, unsigned flags)> renameat2 = nullptr;
};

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
        Running,  // this process holds the lock: it is the user's instance (listening unless logged)
        Handed,   // the running instance took the message: this start ends
        NoAnswer, // an instance holds the lock but took no message in time: this start ends, failed
        Refused   // no lock can be had, or another user's is there (logged): this start ends, failed
    };

    // The calls the lock file is made, locked and put in place with.
    using FileCalls = SingleInstanceFileCalls;

    // The instance of the program file `program` (empty: this program's own) for the user whose
    // configuration folder is `folder`, an absolute path, made when missing.
    explicit SingleInstance(const QString &folder, const QString &program = QString(), FileCalls calls = {});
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
    QString socketPath() const { return folder_ + QLatin1Char('/') + QFile::decodeName(socketName_); }
    QString lockPath() const { return folder_ + QLatin1Char('/') + QFile::decodeName(lockName_); }

signals:
    // A well-formed message of another start that confirmed our answer.
    void messageReceived(const QString &message);

private:
    enum class Lock {
        Taken, // by this process, for its whole run
        Held,  // by another instance of ours
        Again, // the name changed meanwhile: looked at again
        Failed // none here: failure_ says why and what to do
    };
    struct Failure {
        QString what; // what was found, after the lock's path
        const char *todo = "";
    };
    Lock takeLock();
    // Takes the regular file open as `fd` at the lock's name, which is ours.
    Lock takeFile(FileDescriptor fd);
    // Locks the file open as `fd` and holds it for the run, while the lock's name leads to it.
    Lock hold(FileDescriptor fd);
    // Another user's file at the lock's name, open as `fd` when it can be read: never taken.
    Lock refuseOthers(const FileDescriptor &fd, uid_t owner);
    // A new lock of ours where nothing is at the lock's name, made and locked there.
    Lock makeLock();
    // A new locked file of ours in place of what is at the lock's name, which is no lock a
    // process holds (a link, a folder, a FIFO), exchanged with it in one step.
    Lock replaceAtLockName();
    // A new lock file of ours under a name of its own in the folder, locked; invalid on failure.
    FileDescriptor newLockFile(QByteArray &name);
    bool lockNow(int fd) const;
    Lock fail(QString what, const char *todo);
    // Whether the lock's name leads to the file open as `fd`.
    bool names(int fd) const;
    bool namesHeldLock() const { return lock_ && names(lock_->get()); }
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
    QByteArray lockName_;
    QByteArray socketName_;
    FileCalls calls_;
    FileDescriptor folderFd_;
    int folderError_ = 0; // why the folder could not be opened
    Failure failure_;
    std::optional<FileDescriptor> lock_; // held for the whole run once taken
    QFileSystemWatcher *lockWatch_ = nullptr;
    QLocalServer *server_ = nullptr;
    std::vector<Pending> pending_; // in the order they came
};
