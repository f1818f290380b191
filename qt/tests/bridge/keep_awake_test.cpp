// Players keep the desktop awake through the session bus's screen saver: a private bus of the
// test's own, with a screen saver that counts what it is told.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

#include <QCoreApplication>
#include <QDBusConnection>

#include "bridge/KeepAwake.h"
#include "engine_test/fakes.h"
#include "morvane/ContentEngine.h"
#include "vemo_test/clock.h"
#include "vemo_test/private_bus.h"

namespace {

class ScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public slots:
    void SimulateUserActivity() { ++told; }

public:
    std::atomic<int> told{0};
};

class KeepAwakeTest : public vemo_test::TempDirTest {
protected:
    void TearDown() override {
        keep_awake::uninstall();
        bus.reset();
    }

    // A session bus of the test's own, with the screen saver on it.
    void startBus() {
        bus = std::make_unique<vemo_test::PrivateBus>();
        const QString address = QString::fromStdString(bus->address());
        ASSERT_FALSE(address.isEmpty()) << "dbus-daemon did not start: run scripts/install-deps";
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        QDBusConnection server = QDBusConnection::connectToBus(address, QStringLiteral("screen saver"));
        ASSERT_TRUE(server.isConnected());
        ASSERT_TRUE(server.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
        ASSERT_TRUE(server.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver,
                                          QDBusConnection::ExportAllSlots));
    }

    bool toldOnce() {
        return vemo_test::eventually([&] {
            QCoreApplication::processEvents();
            return saver.told == 1;
        });
    }

    std::unique_ptr<vemo_test::PrivateBus> bus;
    ScreenSaver saver;
};

TEST_F(KeepAwakeTest, EachPlayersTickTellsTheScreenSaver) {
    ASSERT_NO_FATAL_FAILURE(startBus());
    vemo_test::ManualClock clock;
    ASSERT_TRUE(keep_awake::install());
    auto player = std::make_unique<engine_test::FakePlayer>();
    clock.advance(std::chrono::seconds(Player::keepAwakeInterval));
    EXPECT_TRUE(toldOnce());

    keep_awake::uninstall();
    clock.advance(std::chrono::seconds(Player::keepAwakeInterval));
    player.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(vemo_test::eventually([&] { return saver.told > 1; }, std::chrono::milliseconds(200)));
}

TEST_F(KeepAwakeTest, WithoutASessionBusNoHookIsSet) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray("unix:path=") + dir.file("none").c_str());
    EXPECT_FALSE(keep_awake::install());
    ContentEngine::keepAwake();
}

} // namespace

#include "keep_awake_test.moc"
