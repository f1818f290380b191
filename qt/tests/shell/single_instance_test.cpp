// One program per user: a second start's message reaches the first; hostile or oversized
// messages are dropped; a socket a crashed instance left behind is taken over.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QtEndian>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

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
    bool listen() {
        std::unique_lock lock(mutex);
        listenAsked = true;
        changed.notify_all();
        changed.wait(lock, [this] { return listening.has_value(); });
        return *listening;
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
        SingleInstance first(QStringLiteral("program"));
        QObject::connect(&first, &SingleInstance::messageReceived, &first, [this](const QString &message) {
            std::lock_guard lock(mutex);
            messages.append(message);
        });
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return listenAsked || stopping; });
            if (stopping)
                return;
        }
        const bool ok = first.listen();
        {
            std::lock_guard lock(mutex);
            listening = ok;
            loop = &events;
            if (stopping)
                return;
        }
        changed.notify_all();
        events.exec();
        std::lock_guard lock(mutex);
        loop = nullptr;
    }

    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    bool listenAsked = false;
    bool stopping = false;
    std::optional<bool> listening;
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

TEST_F(SingleInstanceTest, ASocketLeftBehindIsTakenOver) {
    QFile leftover(path);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    ASSERT_TRUE(listen());
    EXPECT_TRUE(SingleInstance(QStringLiteral("program")).sendMessage(QStringLiteral("Wake up!"), 5000));
}

} // namespace
