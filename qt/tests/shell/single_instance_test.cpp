// One program per user: a second start's message reaches the first; hostile or oversized
// messages are dropped; a socket a crashed instance left behind is taken over.
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QMutex>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

#include "shell/SingleInstance.h"
#include "vemo_test/clock.h"
#include "vemo_test/temp_dir.h"

namespace {

// The listening instance runs in a thread of its own, as the first program would: the sender
// waits for its answer.
class SingleInstanceTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        runtime = QString::fromStdString(dir.file("run"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        thread.start();
        first = new SingleInstance(QStringLiteral("program"));
        first->moveToThread(&thread);
        QObject::connect(first, &SingleInstance::messageReceived, first, [this](const QString &message) {
            QMutexLocker lock(&mutex);
            messages.append(message);
        });
    }
    void TearDown() override {
        QMetaObject::invokeMethod(
            first, [this] { delete first; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    bool listen() {
        bool listening = false;
        QMetaObject::invokeMethod(
            first, [&] { listening = first->listen(); }, Qt::BlockingQueuedConnection);
        return listening;
    }
    QStringList received() {
        QMutexLocker lock(&mutex);
        return messages;
    }
    // Sends `bytes` and waits until the first instance hangs up (it answers a message it takes
    // with one byte first), or hangs up itself.
    void sendRaw(const QByteArray &bytes, bool waitForHangUp = true) {
        QLocalSocket socket;
        socket.connectToServer(first->socketPath());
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
    QThread thread;
    SingleInstance *first = nullptr;
    QMutex mutex;
    QStringList messages;
};

TEST_F(SingleInstanceTest, ASecondStartsMessageReachesTheFirstInTheUsersRuntimeFolder) {
    SingleInstance second(QStringLiteral("program"));
    EXPECT_FALSE(second.sendMessage(QStringLiteral("Wake up!"), 5000)); // nobody listens yet
    ASSERT_TRUE(listen());
    EXPECT_TRUE(first->socketPath().startsWith(runtime + QLatin1Char('/')));
    EXPECT_EQ((QFile::permissions(first->socketPath()) &
               (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup)),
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

TEST_F(SingleInstanceTest, ASocketLeftBehindIsTakenOver) {
    QFile leftover(first->socketPath());
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    ASSERT_TRUE(listen());
    EXPECT_TRUE(SingleInstance(QStringLiteral("program")).sendMessage(QStringLiteral("Wake up!"), 5000));
}

} // namespace
