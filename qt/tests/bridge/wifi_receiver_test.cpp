// Network receivers: discovery through a fake mDNS adapter that reports from a thread of its
// own, the remembered receiver (connected to only where it was), the settings, and the
// requests to the receiver, whose key is never kept.
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QThread>

#include <mutex>

#include "bridge/BroadCastPluginHandler.h"
#include "bridge/NtfReceiverImpl.h"
#include "bridge/NtfWifiReceiverImpl.h"
#include "bridge/WifiReceiverHandler.h"
#include "bridge/device_bench.h"
#include "log_capture.h"
#include "vemo_test/temp_dir.h"

namespace wifi_receiver_test {
namespace {

// The mDNS adapter: one per process, as the library is.
struct FakeMdns {
    // Guards the fields below, because services are reported from another thread than the one that
    // starts and stops discovery.
    std::mutex lock;
    std::vector<std::string> calls;
    haldor_service_added_cb added = nullptr;
    void *context = nullptr;
    // Set between a successful initialize() and deinitialize(). A second initialize() in that time
    // fails, so a handler that forgot to clean up would be noticed by the next one.
    bool busy = false;

    // The adapter is a set of plain function pointers with no object of their own, so the static
    // functions need one shared instance to find their state.
    static FakeMdns &instance() {
        static FakeMdns fake;
        return fake;
    }
    static int initialize(haldor_service_added_cb added, haldor_service_removed_cb, void *context) {
        std::lock_guard guard(instance().lock);
        // Recorded before the busy check, so a refused call shows up in the list as well.
        instance().calls.push_back("init");
        if (instance().busy)
            return -1;
        instance().busy = true;
        instance().added = added;
        instance().context = context;
        return 0;
    }
    static int start(const char *type) {
        std::lock_guard guard(instance().lock);
        instance().calls.push_back(std::string("start:") + type);
        return 0;
    }
    static int stop() {
        std::lock_guard guard(instance().lock);
        instance().calls.push_back("stop");
        return 0;
    }
    static int deinitialize() {
        std::lock_guard guard(instance().lock);
        instance().calls.push_back("deinit");
        instance().busy = false;
        // With the callback gone, a later fire() reaches nobody, even if the handler that
        // registered it has been destroyed.
        instance().added = nullptr;
        instance().context = nullptr;
        return 0;
    }
    // Reports a service from the adapter's thread; nothing once de-initialised.
    static void fire(std::vector<unsigned char> ip, unsigned short port, std::string name) {
        // The lock is held during the callback and is not recursive, so the handler must not call
        // the adapter from inside it. The address and name are copies that die with the thread:
        // what the handler needs later it has to copy during the call.
        std::thread([=]() mutable {
            std::lock_guard guard(instance().lock);
            if (instance().added)
                instance().added(ip.data(), port, name.data(), instance().context);
        }).join();
        QCoreApplication::processEvents();
    }
    static std::vector<std::string> takeCalls() {
        std::lock_guard guard(instance().lock);
        // Taking the calls empties the list, so each expectation covers only what happened since
        // the one before.
        return std::exchange(instance().calls, {});
    }
};

class NetworkReceiver : public DeviceBench {
protected:
    void SetUp() override {
        DeviceBench::SetUp();
        // The adapter outlives the single test, so calls recorded by an earlier one are dropped
        // here.
        FakeMdns::takeCalls();
        iniPath = QString::fromStdString(dir.file("settings.ini"));
    }
    void TearDown() override {
        // The control was opened with the handler as its listener and is closed while the handler
        // still exists. The notifier goes before the handler, whose pointer it was given. A test
        // that has already closed the control resets the handler, which skips a second close.
        if (handler)
            device->closeWifiReceiverControl(control);
        notifier.reset();
        handler.reset();
        DeviceBench::TearDown();
    }

    void remember(const QString &name, const QString &address, int port) {
        // The local object writes the file when it goes out of scope, so the values are there when
        // the handler opens its own settings. Call this before make().
        QSettings store(iniPath, QSettings::IniFormat);
        store.setValue(WifiReceiverHandler::RECEIVER_NAME, name);
        store.setValue(WifiReceiverHandler::RECEIVER_ADDRESS, address);
        store.setValue(WifiReceiverHandler::RECEIVER_PORT, port);
    }
    // Opens the file anew for each question, so the answer is what the handler stored and not a
    // value held by the test.
    QVariant stored(const char *key) { return QSettings(iniPath, QSettings::IniFormat).value(key); }

    void make() {
        const WifiReceiverHandler::MdnsAdapter fake{FakeMdns::initialize, FakeMdns::start, FakeMdns::stop,
                                                    FakeMdns::deinitialize};
        // The handler gets a factory and not a settings object. Each use notes the thread it was
        // called on, which a later test compares with the GUI thread.
        handler = std::make_unique<WifiReceiverHandler>(fake, [this] {
            settingsThreads.push_back(QThread::currentThread());
            return std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
        });
        notifier = std::make_unique<NtfWifiReceiverImpl>(handler.get());
        // Notifier and handler are tied together before the control is opened, so nothing the
        // device reports through the control can arrive without a receiver for it.
        handler->init(notifier.get());
        control = device->openWifiReceiverControl(handler.get());
        ASSERT_NE(control, nullptr);
        handler->setWifiReceiverControl(control);
        offers = std::make_unique<QSignalSpy>(notifier.get(), &NtfReceiver::signal_wifiReceiverSelect);
    }
    // The receiver's answer naming the service type starts discovery.
    void discover() {
        // The answer comes from the engine's thread, but the adapter must have been initialised
        // and started, in that order, by the time this returns. Checking the calls also removes
        // them, so later expectations see only the end of discovery.
        fromEngineThread([&] { handler->notifyServiceDiscoveryInfo(WifiServiceDiscoveryMethod(1), "_vemo._tcp"); });
        ASSERT_EQ(FakeMdns::takeCalls(), (std::vector<std::string>{"init", "start:_vemo._tcp"}));
    }
    std::vector<std::string> addressesSet() {
        std::vector<std::string> sent;
        for (const auto &payload : requests(1)) {
            uint16_t port = 0;
            std::memcpy(&port, payload.data() + 48, sizeof port);
            sent.push_back(text(payload, 0, 48) + ":" + std::to_string(port));
        }
        return sent;
    }
    // One entry for each emission, so the result shows both how often an offer was made and what
    // it held.
    QList<QStringList> offered() {
        QList<QStringList> lists;
        for (const auto &arguments : *offers)
            lists.append(arguments[0].toStringList());
        return lists;
    }

    vemo_test::TempDir dir;
    QString iniPath;
    std::vector<QThread *> settingsThreads;
    std::unique_ptr<WifiReceiverHandler> handler;
    std::unique_ptr<NtfWifiReceiverImpl> notifier;
    // Opened and closed through the device. The pointer is not cleared on closing; whether it is
    // still open is told by the handler being set.
    WifiReceiverControl *control = nullptr;
    std::unique_ptr<QSignalSpy> offers;
};

TEST_F(NetworkReceiver, OffersEachReceiverFoundOnceWithThoseFoundBefore) {
    make();
    discover();
    FakeMdns::fire({10, 0, 0, 12}, 8000, "A");
    FakeMdns::fire({192, 168, 1, 2}, 8001, "B");
    FakeMdns::fire({10, 0, 0, 12}, 8000, "A");
    FakeMdns::fire({10, 0, 0, 99}, 8000, "a");
    // Four reports make three offers. The repeated "A" at the same address adds nothing, while "a"
    // counts as a receiver of its own because names are compared with case. Each offer repeats the
    // earlier names, so a view can simply replace its list.
    EXPECT_EQ(offered(), (QList<QStringList>{{"A"}, {"A", "B"}, {"A", "B", "a"}}));
    EXPECT_TRUE(requests(1).empty());

    // The choice connects, is remembered, ends discovery and the offers.
    EXPECT_FALSE(notifier->selectReceiver("C"));
    // "C" was never found, so choosing it fails and sends nothing; the single address checked next
    // belongs to "B".
    EXPECT_TRUE(notifier->selectReceiver("B"));
    EXPECT_EQ(addressesSet(), std::vector<std::string>{"192.168.1.2:8001"});
    // A choice ends discovery at once, without waiting for the receiver to confirm the address.
    // For a remembered receiver it is the confirmation that ends it.
    EXPECT_EQ(FakeMdns::takeCalls(), (std::vector<std::string>{"stop", "deinit"}));
    EXPECT_EQ(stored(WifiReceiverHandler::RECEIVER_NAME).toString(), "B");
    EXPECT_EQ(stored(WifiReceiverHandler::RECEIVER_ADDRESS).toString(), "192.168.1.2");
    EXPECT_EQ(stored(WifiReceiverHandler::RECEIVER_PORT).toInt(), 8001);
    EXPECT_EQ(notifier->getReceiverName(), "B");

    // Discovery again: only the chosen receiver, where it was, counts.
    notifier->startMdns();
    FakeMdns::takeCalls();
    FakeMdns::fire({10, 0, 0, 7}, 8000, "D");
    // The count stays at the three offers made before the choice: with a receiver chosen, a
    // stranger such as "D" is neither offered nor connected to.
    EXPECT_EQ(offers->size(), 3);
    FakeMdns::fire({192, 168, 1, 2}, 8001, "B");
    // The chosen receiver turning up at its stored address is connected to again, which makes a
    // second address request beside the one sent by the choice.
    EXPECT_EQ(addressesSet().size(), 2u);
}

TEST_F(NetworkReceiver, ConnectsToTheRememberedReceiverOnlyWhereItWas) {
    struct Case {
        std::vector<unsigned char> ip;
        unsigned short port;
        // A name is easily taken by another device, so it is not enough: address and port must
        // both match what was stored. One differing byte or port number turns the find into an
        // ordinary offer that the user has to choose.
        bool connects;
    } cases[] = {
        {{10, 0, 0, 12}, 8000, true},
        {{10, 0, 0, 13}, 8000, false},
        {{10, 0, 0, 12}, 8001, false},
    };
    for (const Case &c : cases) {
        // Stored before make(), and again in each round, so that every handler starts out with the
        // same remembered receiver.
        remember("Living room", "10.0.0.12", 8000);
        make();
        discover();
        FakeMdns::fire(c.ip, c.port, "Living room");
        if (c.connects) {
            EXPECT_EQ(addressesSet(), std::vector<std::string>{"10.0.0.12:8000"});
            EXPECT_TRUE(offered().isEmpty());
            // The receiver's confirmation ends discovery.
            QSignalSpy set(notifier.get(), &NtfReceiver::signal_addressSet);
            fromEngineThread([&] { handler->notifyAddressSet(true); });
            EXPECT_EQ(set.size(), 1);
            EXPECT_EQ(FakeMdns::takeCalls(), (std::vector<std::string>{"stop", "deinit"}));
        } else {
            EXPECT_TRUE(requests(1).empty()) << int(c.ip[3]) << ":" << c.port;
            EXPECT_EQ(offered(), QList<QStringList>{{"Living room"}});
        }
        // Closed by hand while its handler still exists. With the handler then reset, the
        // TearDown() below does not close the control a second time.
        device->closeWifiReceiverControl(control);
        handler.reset();
        FakeMdns::takeCalls();
        // Runs the whole fixture cycle inside the loop, so the next row starts with a fresh bench
        // and no requests from this one. The test framework's own TearDown() then finds the last
        // SetUp() without a handler.
        TearDown();
        SetUp();
    }
}

TEST_F(NetworkReceiver, IgnoresUnusableAddressesAndNames) {
    make();
    discover();
    // Addresses that cannot belong to a single receiver come first: unspecified, multicast and
    // broadcast. Then follow a port of zero, an empty name and a name with a control character.
    FakeMdns::fire({0, 0, 0, 0}, 8000, "Zero");
    FakeMdns::fire({224, 0, 0, 251}, 8000, "Multicast");
    FakeMdns::fire({255, 255, 255, 255}, 8000, "Broadcast");
    FakeMdns::fire({10, 0, 0, 1}, 0, "No port");
    FakeMdns::fire({10, 0, 0, 1}, 80, "");
    FakeMdns::fire({10, 0, 0, 1}, 80, "Bell\a");
    EXPECT_TRUE(offered().isEmpty());
    // Same address and port as the two reports before, so only the name made the difference, and a
    // refused report does not block a later good one. Umlauts, commas and spaces are allowed.
    FakeMdns::fire({10, 0, 0, 1}, 80, "Küche, 2. Stock");
    EXPECT_EQ(offered(), QList<QStringList>{{"Küche, 2. Stock"}});
}

TEST_F(NetworkReceiver, KeepsStateAndSettingsOnTheGuiThread) {
    remember("Old", "10.0.0.5", 9000);
    make();
    discover();
    FakeMdns::fire({10, 0, 0, 5}, 9000, "Old");
    // The calls from here come from the engine's thread and are there to tempt the handler into
    // opening its settings on that thread. The receiver has to be remembered and found first, so
    // that there is something to replace.
    fromEngineThread([&] { handler->notifyConfiguration(WifiMode(1), "", WifiEncryptionMethod(0), {{"X"}, {"Y"}}); });
    fromEngineThread([&] { handler->pluginActive(); });
    // Without this the loop below would pass even if the factory had never been called.
    ASSERT_FALSE(settingsThreads.empty());
    for (QThread *thread : settingsThreads)
        EXPECT_EQ(thread, QCoreApplication::instance()->thread());
    // The configuration in mode 1 names the receiver and emits nothing.
    EXPECT_EQ(notifier->getReceiverName(), "X");
    // The name from the configuration replaces the remembered "Old" in the settings too, not only
    // in memory.
    EXPECT_EQ(stored(WifiReceiverHandler::RECEIVER_NAME).toString(), "X");

    QSignalSpy configured(notifier.get(), &NtfReceiver::signal_configuredNetworksFound);
    WifiApInfo secured{"Y", {0, 3, 0, 0}};
    fromEngineThread([&] { handler->notifyConfiguration(WifiMode(2), "", WifiEncryptionMethod(0), {{"X"}, secured}); });
    ASSERT_EQ(configured.size(), 1);
    EXPECT_EQ(configured[0][0].toString(), "X");
    EXPECT_EQ(configured[0][1].toStringList(), QStringList({"X", "Y"}));
    // One number for each network, in the order of the names: the default for "X" gives 0, and the
    // four values 0, 3, 0, 0 for "Y" give 3.
    EXPECT_EQ(configured[0][2].value<QList<int>>(), QList<int>({0, 3}));
}

TEST_F(NetworkReceiver, TheDiscoveryAnswerStartsDiscoveryOnceAndDeletingStopsIt) {
    make();
    // An empty service type cannot be searched for, yet this still counts as the first answer, so
    // the one automatic start is used up.
    fromEngineThread([&] { handler->notifyServiceDiscoveryInfo(WifiServiceDiscoveryMethod(1), ""); });
    EXPECT_TRUE(FakeMdns::takeCalls().empty()) << "no service type yet";
    fromEngineThread([&] { handler->notifyServiceDiscoveryInfo(WifiServiceDiscoveryMethod(1), "_vemo._tcp"); });
    EXPECT_TRUE(FakeMdns::takeCalls().empty()) << "only the first answer starts discovery";
    // The type from the second answer was kept even though it started nothing, and a start by hand
    // now uses it. A further start while discovery is running does nothing.
    notifier->startMdns();
    EXPECT_EQ(FakeMdns::takeCalls(), (std::vector<std::string>{"init", "start:_vemo._tcp"}));
    notifier->startMdns();
    EXPECT_TRUE(FakeMdns::takeCalls().empty());

    device->closeWifiReceiverControl(control);
    // Destroying the handler has to end a running discovery, stop before deinit, since the adapter
    // would otherwise keep a pointer to a handler that no longer exists.
    handler.reset();
    EXPECT_EQ(FakeMdns::takeCalls(), (std::vector<std::string>{"stop", "deinit"}));
    FakeMdns::fire({10, 0, 0, 1}, 80, "Late");
    EXPECT_TRUE(offered().isEmpty());
}

TEST_F(NetworkReceiver, ForgettingTheReceiverClearsTheSettings) {
    remember("Old", "10.0.0.5", 9000);
    make();
    // An empty name is the way to forget the receiver. The result is false because nothing was
    // connected to, but the stored name is cleared all the same.
    EXPECT_FALSE(notifier->selectReceiver(""));
    EXPECT_EQ(notifier->getReceiverName(), "");
    EXPECT_EQ(stored(WifiReceiverHandler::RECEIVER_NAME).toString(), "");
    EXPECT_TRUE(requests(1).empty()) << "the device is sent no empty address";
}

TEST_F(NetworkReceiver, SendsTheKeyToTheReceiverOnlyAndRefusesWhatDoesNotFit) {
    make();
    LogCapture log;
    QSignalSpy added(notifier.get(), &NtfReceiver::signal_accessPointAdded);
    const QString key = "correct horse battery staple";
    notifier->addAccessPoint("Home", 2, key);
    const auto sent = requests(5);
    ASSERT_EQ(sent.size(), 1u);
    // Request 5 holds the network name in 32 bytes, a number at offset 32 and the key in 64 bytes
    // from offset 36. Those sizes are the limits tried below.
    EXPECT_EQ(text(sent[0], 0, 32), "Home");
    EXPECT_EQ(number(sent[0], 32), 2);
    EXPECT_EQ(text(sent[0], 36, 64), key.toStdString());

    // A name of 33 and a key of 65 characters are each one too long for their field. They are
    // refused rather than cut, since a shortened name or key would be a different one.
    notifier->addAccessPoint(QString(33, 's'), 2, key);
    notifier->addAccessPoint("Home", 2, QString(65, 'k'));
    notifier->addAccessPoint("", 2, key);
    EXPECT_EQ(requests(5).size(), 1u);
    // Three answers for four calls: refusals are answered at once, while the request that was sent
    // waits for the receiver's own answer.
    ASSERT_EQ(added.size(), 3);
    for (const auto &answer : added)
        EXPECT_FALSE(answer[0].toBool());
    EXPECT_EQ(log.lines().size(), 3);
    // Each refusal leaves one log line, and none may show a key. "horse" stands for the valid key
    // and "kkkk" for the one that was too long.
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains("horse") || line.contains("kkkk")) << line.toStdString();
    QFile file(iniPath);
    // The file need not exist, since nothing here had to be stored; if it does, the key must not
    // be in it.
    if (file.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(file.readAll().contains("horse"));
    }

    QSignalSpy deleted(notifier.get(), &NtfReceiver::signal_accessPointDeleted);
    notifier->delAccessPoint(QString(40, 's'));
    EXPECT_TRUE(requests(6).empty());
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_FALSE(deleted[0][0].toBool());
}

TEST(NetworkReceiverWithoutDevice, AnswersAtOnceOrNotAtAll) {
    // The handler is never given a control, which is how it stands when no device grants one.
    WifiReceiverHandler handler({FakeMdns::initialize, FakeMdns::start, FakeMdns::stop, FakeMdns::deinitialize},
                                [] { return std::make_unique<QSettings>(QString(), QSettings::IniFormat); });
    NtfWifiReceiverImpl notifier(&handler);
    handler.init(&notifier);
    QSignalSpy added(&notifier, &NtfReceiver::signal_accessPointAdded);
    QSignalSpy deleted(&notifier, &NtfReceiver::signal_accessPointDeleted);
    // Both requests must be answered although nothing can be sent, or a view waiting for the
    // signal would wait forever. The calls below say the same through their return value.
    notifier.addAccessPoint("Home", 1, "secret");
    notifier.delAccessPoint("Home");
    EXPECT_EQ(added.size(), 1);
    EXPECT_EQ(deleted.size(), 1);
    EXPECT_FALSE(notifier.findNetworks());
    EXPECT_FALSE(notifier.getConfiguration());
    EXPECT_FALSE(notifier.isWifiManagedModeSupported());
    EXPECT_FALSE(notifier.isWifiUSBModeSupported());
    EXPECT_FALSE(notifier.resetReceivers());
    EXPECT_FALSE(notifier.tryAddress("a", "10.0.0.1", 1));
    notifier.setAddress("a", "10.0.0.1", 1);
    // Setting an address without a device must not leave the name "a" behind as if that receiver
    // were in use.
    EXPECT_EQ(notifier.getReceiverName(), "");

    // A notifier without any handler must stay usable too: each call has to check the pointer and
    // fall back to false, nothing or an empty name.
    NtfWifiReceiverImpl orphan(nullptr);
    EXPECT_FALSE(orphan.selectReceiver("x"));
    orphan.startMdns();
    EXPECT_EQ(orphan.getReceiverName(), "");
}

} // namespace
} // namespace wifi_receiver_test

namespace wifi_receiver_test {
namespace {

// A broadcast plug-in whose one device is the bench's.
class PluginWithDevice : public engine_test::FakeBroadcastPlugin {
public:
    std::vector<Device *> getDevices() override { return {device}; }
    // Left null until a test sets it. getDevices() then returns a list with one null entry and not
    // an empty list, so the broadcast handler has to cope with that as well.
    Device *device = nullptr;
};

// The broadcast handler opens both controls of a device that grants them and publishes their
// notifiers after its own, both of type 19: views tell them apart by class.
TEST_F(NetworkReceiver, TheBroadcastHandlerPublishesBothReceiverNotifiers) {
    PluginWithDevice plugin;
    plugin.device = device.get();
    {
        BroadCastPluginHandler broadcast(&plugin, QByteArray(), QByteArray());
        ASSERT_TRUE(broadcast.init(0));
        ASSERT_TRUE(broadcast.start());
        const QList<AbstractNotifier *> notifiers = *broadcast.getNotifiers();
        // Three notifiers of the handler's own and then the two for receivers, so the casts below
        // rely on places 3 and 4.
        ASSERT_EQ(notifiers.size(), 5);
        EXPECT_EQ(notifiers[3]->getType(), AbstractNotifier::RECEIVER);
        EXPECT_EQ(notifiers[4]->getType(), AbstractNotifier::RECEIVER);
        EXPECT_NE(qobject_cast<NtfReceiverImpl *>(notifiers[3]), nullptr);
        auto *network = qobject_cast<NtfWifiReceiverImpl *>(notifiers[4]);
        ASSERT_NE(network, nullptr);
        EXPECT_EQ(requests(11).size(), 1u) << "the receiver list is asked for at once";
        // Bound before its first request: the answer to it reaches the views.
        network->getServiceDiscoveryInfo();
        EXPECT_EQ(requests(2).size(), 1u);
        EXPECT_EQ(broadcast.getRecorderHandler(), nullptr) << "no recorder, no recording bridge";
        broadcast.quit();
        // Closed: the device grants them again.
        ReceiverControlListener quiet;
        ReceiverControl *again = device->openReceiverControl(&quiet);
        EXPECT_NE(again, nullptr);
        // Closed before the listener, a local of this block, goes out of scope.
        device->closeReceiverControl(again);
    }
    EXPECT_EQ(FakeMdns::takeCalls(), std::vector<std::string>{});
}

// A device that grants no receiver control while its receiver is away: once the plug-in
// reports ready (from the engine's thread), the handler asks again and publishes both.
TEST_F(NetworkReceiver, ReceiversGrantedOnlyOnceThePlugInIsReadyAreOfferedThen) {
    PluginWithDevice plugin;
    BroadCastPluginHandler broadcast(&plugin, QByteArray(), QByteArray());
    ASSERT_TRUE(broadcast.init(0));
    ASSERT_TRUE(broadcast.start());
    // The plug-in has no device to give yet, so only the handler's own three notifiers exist after
    // the start.
    ASSERT_EQ(broadcast.getNotifiers()->size(), 3);
    QSignalSpy added(&broadcast, &BroadCastPluginHandler::signal_notifiersAdded);

    plugin.device = device.get();
    // The device has to be in place before the state is reported, because the ready state is what
    // makes the handler ask for it again.
    fromEngineThread([&] {
        broadcast.pluginStateChanged(&plugin, Plugin::PLUGIN_STATE_NO_SERVICES, Plugin::PLUGIN_STATE_READY);
    });
    const QList<AbstractNotifier *> notifiers = *broadcast.getNotifiers();
    ASSERT_EQ(notifiers.size(), 5);
    EXPECT_NE(qobject_cast<NtfReceiverImpl *>(notifiers[3]), nullptr);
    EXPECT_NE(qobject_cast<NtfWifiReceiverImpl *>(notifiers[4]), nullptr);
    ASSERT_EQ(added.size(), 1);
    // The signal carries just the two additions, in the order they have in the full list, so a
    // view can add them without going through the notifiers it already knows.
    EXPECT_EQ(added[0][0].value<QList<AbstractNotifier *>>(), notifiers.mid(3));
    EXPECT_EQ(requests(11).size(), 1u) << "the new receiver notifier asks for the list";

    // Granted once: a later ready state publishes nothing more.
    fromEngineThread([&] {
        // Comes from a different earlier state than the first time, so the handler has to remember
        // that the receivers were published and cannot go by the transition.
        broadcast.pluginStateChanged(&plugin, Plugin::PLUGIN_STATE_CLOSED, Plugin::PLUGIN_STATE_READY);
    });
    EXPECT_EQ(broadcast.getNotifiers()->size(), 5);
    EXPECT_EQ(added.size(), 1);
    broadcast.quit();
    EXPECT_EQ(FakeMdns::takeCalls(), std::vector<std::string>{});
}

} // namespace
} // namespace wifi_receiver_test
