// One program per user and program file: a second start's message reaches the first; hostile or
// oversized messages are dropped; the lock decides which process runs, so that a socket nobody
// holds is taken over, whatever sits at the lock's name is put aside, and a running instance that
// answers late is never taken over; a message is acted on only when its sender still counts it
// as handed. The lock is the user's alone and works on any file system that takes locks; a start
// that cannot have it, or finds another user's, ends saying why.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "log_capture.h"
#include "shell/SingleInstance.h"
#include "vemo_test/clock.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The first program, in a thread of its own as it would run in a process of its own: the
// sender waits for its answer. The instance is made, listens, runs and is deleted on that
// thread; all the test and the thread share goes through `mutex`.
class FirstInstance {
public:
    explicit FirstInstance(QString folder) : folder_(std::move(folder)), thread_([this] { run(); }) {}
    ~FirstInstance() { end(); }

    // The first instance starts: true when it holds the lock (and listens).
    bool listen() {
        std::unique_lock lock(mutex_);
        listenAsked_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return listening_.has_value(); });
        return *listening_;
    }
    // Runs `step` on the instance's thread, from its event loop, and waits for it.
    void call(const std::function<void(SingleInstance &)> &step) {
        std::unique_lock lock(mutex_);
        bool done = false;
        QMetaObject::invokeMethod(
            instance_,
            [this, &step, &done] {
                step(*instance_);
                std::lock_guard inside(mutex_);
                done = true;
                changed_.notify_all();
            },
            Qt::QueuedConnection);
        changed_.wait(lock, [&done] { return done; });
    }
    // The event loop stops until resume(), as a long draw or a stopped process stops it: it
    // answers no message meanwhile.
    void stall() {
        std::unique_lock lock(mutex_);
        QMetaObject::invokeMethod(
            instance_,
            [this] {
                std::unique_lock inside(mutex_);
                stalled_ = true;
                changed_.notify_all();
                changed_.wait(inside, [this] { return !stalled_ || stopping_; });
            },
            Qt::QueuedConnection);
        changed_.wait(lock, [this] { return stalled_; });
    }
    void resume() {
        {
            std::lock_guard lock(mutex_);
            stalled_ = false;
        }
        changed_.notify_all();
    }
    QStringList received() {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    // The run ends, and its lock with it.
    void end() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            if (loop_)
                QCoreApplication::postEvent(loop_, new QEvent(QEvent::Quit));
        }
        changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

private:
    void run() {
        QEventLoop events; // first: the thread's event dispatcher, which the server's sockets need
        SingleInstance instance(folder_);
        QObject::connect(&instance, &SingleInstance::messageReceived, &instance, [this](const QString &message) {
            std::lock_guard lock(mutex_);
            messages_.append(message);
        });
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return listenAsked_ || stopping_; });
            if (stopping_)
                return;
        }
        const bool ok = instance.start(QStringLiteral("first"), 5000) == SingleInstance::Role::Running;
        {
            std::lock_guard lock(mutex_);
            listening_ = ok;
            instance_ = &instance;
            loop_ = &events;
            if (stopping_)
                return;
        }
        changed_.notify_all();
        events.exec();
        std::lock_guard lock(mutex_);
        loop_ = nullptr;
        instance_ = nullptr;
    }

    QString folder_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool listenAsked_ = false;
    bool stopping_ = false;
    std::optional<bool> listening_;
    bool stalled_ = false;
    SingleInstance *instance_ = nullptr;
    QEventLoop *loop_ = nullptr;
    QStringList messages_;
    std::thread thread_;
};

class SingleInstanceTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        folder = QString::fromStdString(dir.file("data"));
        path = SingleInstance(folder).socketPath();
        first = std::make_unique<FirstInstance>(folder);
    }
    // Sends `bytes` and waits until the first instance hangs up, confirming an answer it gets
    // (which it gives a message it takes); or hangs up itself.
    void sendRaw(const QByteArray &bytes, bool waitForHangUp = true) {
        QLocalSocket socket;
        socket.connectToServer(path);
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(bytes);
        socket.waitForBytesWritten(5000);
        if (!waitForHangUp)
            return socket.disconnectFromServer();
        if (socket.waitForReadyRead(5000) && socket.read(1) == QByteArray(1, '\x01')) {
            socket.write(QByteArray(1, '\x02'));
            socket.waitForBytesWritten(5000);
        }
        EXPECT_TRUE(socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(5000));
    }
    static QByteArray framed(quint32 length, const QByteArray &text) {
        char header[4];
        qToBigEndian(length, header);
        return QByteArray(header, 4) + text;
    }
    SingleInstance::Role secondStart(const QString &message, int timeoutMs) {
        return SingleInstance(folder).start(message, timeoutMs);
    }

    // The data folder the first instance guards.
    QString folder;
    // The socket's path, the same for every instance on the folder.
    QString path;
    std::unique_ptr<FirstInstance> first;
};

TEST_F(SingleInstanceTest, ASecondStartsMessageReachesTheFirstOfItsProgramFile) {
    SingleInstance second(folder);
    EXPECT_FALSE(second.sendMessage(QStringLiteral("Wake up!"), 5000)); // nobody listens yet
    ASSERT_TRUE(first->listen());
    EXPECT_TRUE(path.startsWith(folder + QLatin1Char('/')));
    EXPECT_EQ(
        (QFile::permissions(path) & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup)),
        QFile::Permissions());
    EXPECT_TRUE(second.sendMessage(QStringLiteral("Wake up!"), 5000));
    EXPECT_TRUE(second.sendMessage(QString(SingleInstance::kMaxMessageBytes, QLatin1Char('x')), 5000));
    EXPECT_FALSE(second.sendMessage(QString(SingleInstance::kMaxMessageBytes + 1, QLatin1Char('x')), 5000));
    EXPECT_TRUE(vemo_test::eventually([this] { return first->received().size() == 2; }));
    EXPECT_EQ(first->received().value(0), QStringLiteral("Wake up!"));

    // The program's file, reached by another path, is the same program; another file is another
    // program, and runs beside it.
    const fs::path program = QCoreApplication::applicationFilePath().toStdString();
    const fs::path linked = dir.path() / "linked";
    fs::create_symlink(program, linked);
    EXPECT_EQ(SingleInstance(folder, QString::fromStdString(linked.string())).lockPath(),
              SingleInstance(folder).lockPath());
    const QString other = QString::fromStdString((program.parent_path() / "another program").string());
    SingleInstance another(folder, other);
    EXPECT_NE(another.lockPath(), SingleInstance(folder).lockPath());
    EXPECT_EQ(another.start(QStringLiteral("Wake up!"), 5000), SingleInstance::Role::Running);
    EXPECT_EQ(SingleInstance(folder, other).start(QStringLiteral("Wake up!"), 300), SingleInstance::Role::NoAnswer)
        << "no event loop answers here, but the other program's lock is held";
}

// Reached through the folder as it was opened: a path longer than a socket's name may be, and
// a folder renamed while it runs.
TEST_F(SingleInstanceTest, ALongPathOrARenamedFolderStillReachesTheFirst) {
    const QString deep = folder + QLatin1Char('/') + QString(120, QLatin1Char('d'));
    FirstInstance longFirst(deep);
    ASSERT_TRUE(longFirst.listen());
    EXPECT_EQ(SingleInstance(deep).start(QStringLiteral("long"), 5000), SingleInstance::Role::Handed);
    EXPECT_TRUE(vemo_test::eventually([&] { return longFirst.received() == QStringList{QStringLiteral("long")}; }));

    ASSERT_TRUE(first->listen());
    SingleInstance second(folder); // the folder open before the rename
    const QString moved = QString::fromStdString(dir.file("moved"));
    ASSERT_TRUE(QDir().rename(folder, moved));
    EXPECT_TRUE(second.sendMessage(QStringLiteral("renamed"), 5000));
    EXPECT_EQ(SingleInstance(moved).start(QStringLiteral("by the new name"), 5000), SingleInstance::Role::Handed);
    EXPECT_TRUE(vemo_test::eventually([this] { return first->received().size() == 2; }));
}

TEST_F(SingleInstanceTest, HostileMessagesAreDropped) {
    ASSERT_TRUE(first->listen());
    sendRaw(framed(0xFFFFFFFFu, "x"));                                  // a length past the cap
    sendRaw(framed(2, "abc"));                                          // more than it says
    sendRaw(framed(5, "ab"), false);                                    // less, then gone
    sendRaw(QByteArray(SingleInstance::kMaxMessageBytes + 64, '\xff')); // no frame at all
    sendRaw(framed(4, QByteArray("\xff\xfe\x00\x01", 4)));              // not UTF-8, still a message
    sendRaw(framed(3, "abc") + QByteArray(1, '\x02'));                  // confirmed before it was answered
    SingleInstance second(folder);
    EXPECT_TRUE(second.sendMessage(QStringLiteral("after"), 5000));
    EXPECT_TRUE(vemo_test::eventually([this] { return first->received().size() == 2; }));
    EXPECT_EQ(first->received().value(1), QStringLiteral("after"));
}

// Senders that connect and say nothing cost the first instance a bounded number of
// descriptors, and a second start still gets through them.
TEST_F(SingleInstanceTest, IdleSendersNeitherPileUpNorKeepAStartOut) {
    ASSERT_TRUE(first->listen());
    const auto openDescriptors = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    const auto before = openDescriptors();
    constexpr int idleSenders = 200;
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < idleSenders; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(path);
        ASSERT_TRUE(idle.back()->waitForConnected(5000));
    }
    // Taken after every idle sender: the instance has seen them all by then.
    EXPECT_TRUE(SingleInstance(folder).sendMessage(QStringLiteral("Wake up!"), 5000));
    EXPECT_TRUE(vemo_test::eventually([this] { return first->received().size() == 1; }));
    EXPECT_LE(openDescriptors() - before, idleSenders + SingleInstance::kMaxConnections + 4);
}

// No running instance holds the lock: what is at the socket's name was left behind, even a
// socket something still listens on, and the start takes the name over.
TEST_F(SingleInstanceTest, ASocketNoHolderOfTheLockOwnsIsTakenOver) {
    QDir().mkpath(folder);
    const struct {
        const char *name;
        std::function<std::unique_ptr<QObject>(const QString &path)> leave;
    } cases[] = {
        {"a file",
         [](const QString &path) {
             QFile leftover(path);
             EXPECT_TRUE(leftover.open(QIODevice::WriteOnly));
             return std::unique_ptr<QObject>();
         }},
        {"a socket that is listened on",
         [](const QString &path) {
             auto server = std::make_unique<QLocalServer>();
             EXPECT_TRUE(server->listen(path));
             return std::unique_ptr<QObject>(std::move(server));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QObject> stale = c.leave(path);
        SingleInstance taker(folder);
        ASSERT_EQ(taker.start(QStringLiteral("Wake up!"), 5000), SingleInstance::Role::Running);
        const QString lock = taker.lockPath();
        EXPECT_EQ(QFileInfo(lock).path(), folder);
        struct stat status {};
        ASSERT_EQ(::lstat(QFile::encodeName(lock).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        // The name is the new holder's now: a later start hands its message there (unanswered
        // here, where no event loop runs) and takes nothing over.
        EXPECT_EQ(secondStart(QStringLiteral("Wake up!"), 200), SingleInstance::Role::NoAnswer);
    }
    ASSERT_TRUE(first->listen());
    EXPECT_TRUE(SingleInstance(folder).sendMessage(QStringLiteral("Wake up!"), 5000));
}

// Whatever another process put at the lock's name, or left there, is no lock a run holds: the
// first start runs, and a second one is handed to it.
TEST_F(SingleInstanceTest, WhateverSitsAtTheLocksNameOneInstanceRuns) {
    const fs::path outside = dir.path() / "outside";
    vemo_test::write_file(outside, "not ours");
    const struct {
        const char *name;
        std::function<void(const fs::path &lock)> put;
    } cases[] = {
        {"nothing", [](const fs::path &) {}},
        {"the lock file of a run that ended", [](const fs::path &lock) { vemo_test::write_file(lock, ""); }},
        {"an empty folder", [](const fs::path &lock) { fs::create_directory(lock); }},
        {"a folder with files",
         [](const fs::path &lock) {
             fs::create_directory(lock);
             vemo_test::write_file(lock / "inside", "x");
         }},
        {"a FIFO", [](const fs::path &lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }},
        {"a link to a file elsewhere", [&outside](const fs::path &lock) { fs::create_symlink(outside, lock); }},
        {"a link to nothing", [this](const fs::path &lock) { fs::create_symlink(dir.path() / "none", lock); }},
    };
    int round = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString caseFolder = folder + QString::number(++round);
        QDir().mkpath(caseFolder);
        c.put(QFile::encodeName(SingleInstance(caseFolder).lockPath()).toStdString());
        FirstInstance running(caseFolder);
        ASSERT_TRUE(running.listen());
        EXPECT_EQ(SingleInstance(caseFolder).start(QStringLiteral("second"), 5000), SingleInstance::Role::Handed);
        EXPECT_TRUE(vemo_test::eventually([&] { return running.received() == QStringList{QStringLiteral("second")}; }));
        struct stat lock {};
        ASSERT_EQ(::lstat(QFile::encodeName(SingleInstance(caseFolder).lockPath()).constData(), &lock), 0);
        EXPECT_TRUE(S_ISREG(lock.st_mode));
    }
    EXPECT_EQ(vemo_test::read_file(outside), "not ours");
}

// The lock's name removed or moved away during the run (a clean-up of the folder) leads to the
// running instance's lock again soon after: a later start is handed to it, not run beside it.
TEST_F(SingleInstanceTest, ALockNameTakenAwayDuringTheRunIsPutBack) {
    ASSERT_TRUE(first->listen());
    const QByteArray lock = QFile::encodeName(SingleInstance(folder).lockPath());
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved away" : "removed");
        struct stat before {};
        ASSERT_EQ(::lstat(lock.constData(), &before), 0);
        if (moved)
            ASSERT_EQ(::rename(lock.constData(), (lock + ".moved").constData()), 0);
        else
            ASSERT_EQ(::unlink(lock.constData()), 0);
        EXPECT_TRUE(vemo_test::eventually([&] {
            struct stat now {};
            return ::lstat(lock.constData(), &now) == 0 && now.st_ino != before.st_ino;
        })) << "the name was not put back";
        EXPECT_EQ(secondStart(QStringLiteral("after"), 5000), SingleInstance::Role::Handed);
    }
    EXPECT_TRUE(vemo_test::eventually([this] { return first->received().size() == 2; }));
}

// A running instance that answers late (a long draw, a stopped process, a quit that waits) or
// not at all still runs: a second start ends failed with one line, and leaves its socket alone.
// The message of a start that gave up is not acted on when the first comes back.
TEST_F(SingleInstanceTest, AnInstanceThatHoldsTheLockIsNeverTakenOver) {
    ASSERT_TRUE(first->listen());
    struct stat before {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);
    first->stall();
    {
        LogCapture log;
        EXPECT_EQ(secondStart(QStringLiteral("gave up"), 300), SingleInstance::Role::NoAnswer);
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines()[0].contains(QStringLiteral("runs already but did not answer within 300 ms")));
        // A message too long to hand over ends the start the same way, at once.
        EXPECT_EQ(secondStart(QString(SingleInstance::kMaxMessageBytes + 1, QLatin1Char('x')), 60000),
                  SingleInstance::Role::NoAnswer);
    }
    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the running instance's socket was replaced";
    first->resume();
    EXPECT_EQ(secondStart(QStringLiteral("again"), 5000), SingleInstance::Role::Handed);
    EXPECT_TRUE(vemo_test::eventually([this] { return first->received().contains(QStringLiteral("again")); }));
    EXPECT_EQ(first->received(), QStringList{QStringLiteral("again")}) << "a start that gave up was acted on";

    // A holder whose socket is gone cannot be reached either, and is not replaced.
    QFile::remove(path);
    EXPECT_EQ(secondStart(QStringLiteral("Wake up!"), 300), SingleInstance::Role::NoAnswer);
    EXPECT_FALSE(QFileInfo::exists(path));
}

// An instance that quits takes no message: a start made meanwhile is not answered by it, waits
// for the lock, and runs once the quitting one has gone.
TEST_F(SingleInstanceTest, AStartWhileTheFirstQuitsRunsOnceItHasGone) {
    ASSERT_TRUE(first->listen());
    first->call([](SingleInstance &instance) { instance.stopTakingMessages(); });
    EXPECT_FALSE(SingleInstance(folder).sendMessage(QStringLiteral("taken?"), 1000));
    auto later = std::async(std::launch::async, [this] {
        QEventLoop events; // the thread's event dispatcher, which the instance's sockets need
        SingleInstance second(folder);
        return second.start(QStringLiteral("Wake up!"), 60000);
    });
    first->end();
    EXPECT_EQ(later.get(), SingleInstance::Role::Running);
    EXPECT_TRUE(first->received().isEmpty());
}

// The folder cannot hold the lock: the start ends, and its one line says where and what to do.
TEST_F(SingleInstanceTest, AFolderThatTakesNoLockEndsTheStart) {
    vemo_test::write_file(dir.path() / "file", "a file where the folder belongs");
    for (const QString &unusable :
         {QString::fromStdString(dir.file("file")) + QStringLiteral("/config"), QStringLiteral("relative/config")}) {
        SCOPED_TRACE(unusable.toStdString());
        LogCapture log;
        EXPECT_EQ(SingleInstance(unusable).start(QStringLiteral("Wake up!"), 300), SingleInstance::Role::Refused);
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines()[0].contains(unusable + QStringLiteral("/.vemo-instance-")));
        EXPECT_TRUE(log.lines()[0].contains(QStringLiteral("XDG_CONFIG_HOME")));
    }
}

// The file system answers as another one would. One without hard links and without modes of its
// own (FAT, exFAT, SMB without Unix extensions) takes the lock as any other: a start runs, and a
// second one finds the lock held, whether the first made it or found one a run left with the
// mode the mount gives every file. Elsewhere such a lock is made its owner's alone. A file system
// that cannot make the lock or lock it ends the start, and every later one, with a line that
// names the cause and what to do: no start runs without the lock.
TEST_F(SingleInstanceTest, WhereTheFileSystemTakesALockOneInstanceRunsAndElsewhereNone) {
    const auto failing = [](int error) {
        return [error](auto &&...) {
            errno = error;
            return -1;
        };
    };
    const auto creating = [](int error) {
        return [error](int folder, const char *name, int flags, mode_t mode) {
            if (flags & O_CREAT) {
                errno = error;
                return -1;
            }
            return ::openat(folder, name, flags, mode);
        };
    };
    const SingleInstance::FileCalls noLinksNorModes{.fchmod = failing(EPERM), .renameat2 = failing(EINVAL)};
    const struct {
        const char *name;
        SingleInstance::FileCalls calls;
        mode_t left;      // a lock a run left at the name with this mode; 0: none
        const char *said; // empty: one instance runs
        mode_t mode;      // the lock's then
    } cases[] = {
        {"a lock left readable by others", {}, 0644, "", 0600},
        {"no hard links, no modes of its own", noLinksNorModes, 0, "", 0600},
        {"no hard links, no modes of its own, a lock left", noLinksNorModes, 0644, "", 0644},
        {"no room left", {.openat = creating(ENOSPC)}, 0, "cannot be made (No space left on device)", 0},
        {"over quota", {.openat = creating(EDQUOT)}, 0, "cannot be made (Disk quota exceeded)", 0},
        {"no locks", {.flock = failing(ENOLCK)}, 0, "cannot be locked (No locks available)", 0},
    };
    int round = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString caseFolder = folder + QString::number(++round);
        QDir().mkpath(caseFolder);
        const QByteArray lock = QFile::encodeName(SingleInstance(caseFolder).lockPath());
        if (c.left) {
            vemo_test::write_file(lock.toStdString(), "");
            ASSERT_EQ(::chmod(lock.constData(), c.left), 0);
        }
        LogCapture log;
        SingleInstance running(caseFolder, QString(), c.calls);
        const SingleInstance::Role role = running.start(QStringLiteral("first"), 300);
        const SingleInstance::Role second =
            SingleInstance(caseFolder, QString(), c.calls).start(QStringLiteral("second"), 300);
        if (!*c.said) {
            EXPECT_EQ(role, SingleInstance::Role::Running);
            EXPECT_EQ(second, SingleInstance::Role::NoAnswer) << "no event loop answers here, but the lock is held";
            struct stat status {};
            ASSERT_EQ(::lstat(lock.constData(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, c.mode);
            continue;
        }
        EXPECT_EQ(role, SingleInstance::Role::Refused);
        EXPECT_EQ(second, SingleInstance::Role::Refused);
        ASSERT_EQ(log.lines().size(), 2) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines()[0].contains(QString::fromLatin1(c.said))) << log.lines()[0].toStdString();
        EXPECT_TRUE(log.lines()[0].contains(QStringLiteral("XDG_CONFIG_HOME"))) << log.lines()[0].toStdString();
    }
}

// Another user's lock file at the name (a run of theirs with this configuration folder, as under
// sudo) is never taken: a start that finds it says whose it is, whether their instance runs, and
// what to do, and ends. The user's own lock is beyond their reach: they cannot open it to hold it.
TEST_F(SingleInstanceTest, AnotherUsersLockIsNeverTakenAndOursIsBeyondTheirs) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to act as another user";
    constexpr uid_t kOther = 65534; // "nobody"
    // The other user reaches the folder.
    fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);
    QDir().mkpath(folder);
    fs::permissions(folder.toStdString(), fs::perms::others_exec, fs::perm_options::add);
    const QByteArray lock = QFile::encodeName(SingleInstance(folder).lockPath());
    // A child that, as the other user, opens `path` and holds its lock until told to end; it
    // answers "held", or "refused" when it could not.
    const auto holdAsOther = [](const QByteArray &path, int fromParent, int toParent) {
        if (::setgid(kOther) != 0 || ::setuid(kOther) != 0)
            ::_exit(2);
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        const bool held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const char answer = held ? 'h' : 'r';
        if (::write(toParent, &answer, 1) != 1)
            ::_exit(3);
        char end = 0;
        ::read(fromParent, &end, 1);
        ::_exit(0);
    };
    const auto startChild = [&](const QByteArray &path, int &tell, int &hear) {
        int down[2], up[2];
        EXPECT_EQ(::pipe2(down, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(up, O_CLOEXEC), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The parent's ends go, so that the parent's close of its end tells the child to end.
            ::close(down[1]);
            ::close(up[0]);
            holdAsOther(path, down[0], up[1]);
        }
        ::close(down[0]);
        ::close(up[1]);
        tell = down[1];
        hear = up[0];
        return pid;
    };
    const auto endChild = [](pid_t pid, int tell, int hear) {
        ::close(tell);
        ::close(hear);
        int status = 0;
        ::waitpid(pid, &status, 0);
    };

    // Their lock, readable, held by their instance; then left by it.
    vemo_test::write_file(lock.toStdString(), "");
    ASSERT_EQ(::chown(lock.constData(), kOther, kOther), 0);
    ASSERT_EQ(::chmod(lock.constData(), 0644), 0);
    int tell = -1, hear = -1;
    pid_t holder = startChild(lock, tell, hear);
    char answer = 0;
    ASSERT_EQ(::read(hear, &answer, 1), 1);
    ASSERT_EQ(answer, 'h');
    {
        LogCapture log;
        EXPECT_EQ(secondStart(QStringLiteral("Wake up!"), 300), SingleInstance::Role::Refused);
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines()[0].contains(QStringLiteral("is held by an instance of another user (uid 65534)")))
            << log.lines()[0].toStdString();
        EXPECT_TRUE(log.lines()[0].contains(QStringLiteral("end that instance first"))) << log.lines()[0].toStdString();
    }
    endChild(holder, tell, hear);
    {
        LogCapture log;
        EXPECT_EQ(secondStart(QStringLiteral("Wake up!"), 300), SingleInstance::Role::Refused);
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines()[0].contains(QStringLiteral("belongs to another user (uid 65534)")))
            << log.lines()[0].toStdString();
        EXPECT_TRUE(log.lines()[0].contains(QStringLiteral("remove it"))) << log.lines()[0].toStdString();
    }

    // Removed, the lock is ours, and stays at its name once our run has ended: the other user
    // cannot hold it then, which would keep every later start of ours out.
    ASSERT_EQ(::unlink(lock.constData()), 0);
    ASSERT_TRUE(first->listen());
    first->end();
    holder = startChild(lock, tell, hear);
    ASSERT_EQ(::read(hear, &answer, 1), 1);
    EXPECT_EQ(answer, 'r');
    EXPECT_EQ(secondStart(QStringLiteral("Wake up!"), 300), SingleInstance::Role::Running);
    endChild(holder, tell, hear);
}

} // namespace
