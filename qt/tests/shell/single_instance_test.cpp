// One program per user: a second start's message reaches the first; hostile or oversized
// messages are dropped; the lock decides which process runs, so that a socket nobody holds is
// taken over and a running instance that answers late is never.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

#include <sys/stat.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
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

// The listening instance runs in a thread of its own, as the first program would: the sender
// waits for its answer. The instance is made, listens, runs and is deleted on that thread; all
// the test and the thread share goes through `mutex`.
class SingleInstanceTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        runtime = QString::fromStdString(dir.file("run"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        path = SingleInstance(QStringLiteral("program")).socketPath();
        thread = std::thread([this] { run(); });
    }
    void TearDown() override {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            if (loop)
                QCoreApplication::postEvent(loop, new QEvent(QEvent::Quit));
        }
        changed.notify_all();
        thread.join();
    }
    // The first instance starts: true when it holds the lock (and listens).
    bool listen() {
        std::unique_lock lock(mutex);
        listenAsked = true;
        changed.notify_all();
        changed.wait(lock, [this] { return listening.has_value(); });
        return *listening;
    }
    // The first instance's event loop stops until resume(), as a long draw or a stopped process
    // stops it: it answers no message meanwhile.
    void stall() {
        std::unique_lock lock(mutex);
        QMetaObject::invokeMethod(
            first,
            [this] {
                std::unique_lock inside(mutex);
                stalled = true;
                changed.notify_all();
                changed.wait(inside, [this] { return !stalled || stopping; });
            },
            Qt::QueuedConnection);
        changed.wait(lock, [this] { return stalled; });
    }
    void resume() {
        {
            std::lock_guard lock(mutex);
            stalled = false;
        }
        changed.notify_all();
    }
    QStringList received() {
        std::lock_guard lock(mutex);
        return messages;
    }
    // Sends `bytes` and waits until the first instance hangs up (it answers a message it takes
    // with one byte first), or hangs up itself.
    void sendRaw(const QByteArray &bytes, bool waitForHangUp = true) {
        QLocalSocket socket;
        socket.connectToServer(path);
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(bytes);
        socket.waitForBytesWritten(5000);
        if (!waitForHangUp)
            return socket.disconnectFromServer();
        EXPECT_TRUE(socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(5000));
    }
    static QByteArray framed(quint32 length, const QByteArray &text) {
        char header[4];
        qToBigEndian(length, header);
        return QByteArray(header, 4) + text;
    }

    QString runtime;
    // The socket's path, the same for every instance of the program.
    QString path;

private:
    void run() {
        QEventLoop events; // first: the thread's event dispatcher, which the server's sockets need
        SingleInstance instance(QStringLiteral("program"));
        QObject::connect(&instance, &SingleInstance::messageReceived, &instance, [this](const QString &message) {
            std::lock_guard lock(mutex);
            messages.append(message);
        });
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return listenAsked || stopping; });
            if (stopping)
                return;
        }
        const bool ok = instance.start(QStringLiteral("first"), 5000) == SingleInstance::Role::Running;
        {
            std::lock_guard lock(mutex);
            listening = ok;
            first = &instance;
            loop = &events;
            if (stopping)
                return;
        }
        changed.notify_all();
        events.exec();
        std::lock_guard lock(mutex);
        loop = nullptr;
        first = nullptr;
    }

    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    bool listenAsked = false;
    bool stopping = false;
    std::optional<bool> listening;
    bool stalled = false;
    SingleInstance *first = nullptr;
    QEventLoop *loop = nullptr;
    QStringList messages;
};

TEST_F(SingleInstanceTest, ASecondStartsMessageReachesTheFirstInTheUsersRuntimeFolder) {
    SingleInstance second(QStringLiteral("program"));
    EXPECT_FALSE(second.sendMessage(QStringLiteral("Wake up!"), 5000)); // nobody listens yet
    ASSERT_TRUE(listen());
    EXPECT_TRUE(path.startsWith(runtime + QLatin1Char('/')));
    EXPECT_EQ(
        (QFile::permissions(path) & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup)),
        QFile::Permissions());
    EXPECT_TRUE(second.sendMessage(QStringLiteral("Wake up!"), 5000));
    EXPECT_TRUE(second.sendMessage(QString(SingleInstance::kMaxMessageBytes, QLatin1Char('x')), 5000));
    EXPECT_FALSE(second.sendMessage(QString(SingleInstance::kMaxMessageBytes + 1, QLatin1Char('x')), 5000));
    EXPECT_TRUE(vemo_test::eventually([this] { return received().size() == 2; }));
    EXPECT_EQ(received().value(0), QStringLiteral("Wake up!"));
    // Another program file is another program.
    EXPECT_FALSE(SingleInstance(QStringLiteral("other")).sendMessage(QStringLiteral("Wake up!"), 5000));
}

TEST_F(SingleInstanceTest, HostileMessagesAreDropped) {
    ASSERT_TRUE(listen());
    sendRaw(framed(0xFFFFFFFFu, "x"));                                  // a length past the cap
    sendRaw(framed(2, "abc"));                                          // more than it says
    sendRaw(framed(5, "ab"), false);                                    // less, then gone
    sendRaw(QByteArray(SingleInstance::kMaxMessageBytes + 64, '\xff')); // no frame at all
    sendRaw(framed(4, QByteArray("\xff\xfe\x00\x01", 4)));              // not UTF-8, still a message
    SingleInstance second(QStringLiteral("program"));
    EXPECT_TRUE(second.sendMessage(QStringLiteral("after"), 5000));
    EXPECT_TRUE(vemo_test::eventually([this] { return received().size() == 2; }));
    EXPECT_EQ(received().value(1), QStringLiteral("after"));
}

// Senders that connect and say nothing cost the first instance a bounded number of
// descriptors, and a second start still gets through them.
TEST_F(SingleInstanceTest, IdleSendersNeitherPileUpNorKeepAStartOut) {
    ASSERT_TRUE(listen());
    const auto openDescriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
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
    EXPECT_TRUE(SingleInstance(QStringLiteral("program")).sendMessage(QStringLiteral("Wake up!"), 5000));
    EXPECT_TRUE(vemo_test::eventually([this] { return received().size() == 1; }));
    EXPECT_LE(openDescriptors() - before, idleSenders + SingleInstance::kMaxConnections + 4);
}

// No running instance holds the lock: what is at the socket's name was left behind, even a
// socket something still listens on, and the start takes the name over.
TEST_F(SingleInstanceTest, ASocketNoHolderOfTheLockOwnsIsTakenOver) {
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
        SingleInstance taker(QStringLiteral("program"));
        ASSERT_EQ(taker.start(QStringLiteral("Wake up!"), 5000), SingleInstance::Role::Running);
        const QString lock = taker.lockPath();
        EXPECT_EQ(QFileInfo(lock).path(), runtime);
        EXPECT_EQ(QFile::permissions(lock) &
                      ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                  QFile::Permissions());
        // The name is the new holder's now: a later start hands its message there (unanswered
        // here, where no event loop runs) and takes nothing over.
        SingleInstance second(QStringLiteral("program"));
        EXPECT_EQ(second.start(QStringLiteral("Wake up!"), 200), SingleInstance::Role::NoAnswer);
    }
    ASSERT_TRUE(listen());
    EXPECT_TRUE(SingleInstance(QStringLiteral("program")).sendMessage(QStringLiteral("Wake up!"), 5000));
}

// A running instance that answers late (a long draw, a stopped process, a quit that waits) or
// not at all still runs: a second start ends failed with one line, and leaves its socket alone.
TEST_F(SingleInstanceTest, AnInstanceThatHoldsTheLockIsNeverTakenOver) {
    ASSERT_TRUE(listen());
    struct stat before {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);
    stall();
    {
        LogCapture log;
        SingleInstance second(QStringLiteral("program"));
        EXPECT_EQ(second.start(QStringLiteral("Wake up!"), 300), SingleInstance::Role::NoAnswer);
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines()[0].contains(QStringLiteral("runs already but did not answer within 300 ms")));
        // A message too long to hand over ends the start the same way, at once.
        EXPECT_EQ(second.start(QString(SingleInstance::kMaxMessageBytes + 1, QLatin1Char('x')), 60000),
                  SingleInstance::Role::NoAnswer);
    }
    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the running instance's socket was replaced";
    resume();
    EXPECT_EQ(SingleInstance(QStringLiteral("program")).start(QStringLiteral("again"), 5000),
              SingleInstance::Role::Handed);
    EXPECT_TRUE(vemo_test::eventually([this] { return received().contains(QStringLiteral("again")); }));

    // A holder whose socket is gone cannot be reached either, and is not replaced.
    QFile::remove(path);
    EXPECT_EQ(SingleInstance(QStringLiteral("program")).start(QStringLiteral("Wake up!"), 300),
              SingleInstance::Role::NoAnswer);
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
