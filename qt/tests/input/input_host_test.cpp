#include "input/InputPluginHandler.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include "engine_test/fakes.h"
#include "input/NtfInputEventImpl.h"
#include "log_capture.h"
#include "shell/shell_fixture.h"
#include "theme_fixture.h"

namespace {

using engine_test::FakeInputPlugin;

class NotAnInputPlugin : public Plugin {
public:
    void close() override {}
    PluginType getType() override { return PLUGIN_TYPE_STREAMING; }
    std::string getName() override { return "streaming"; }
    std::string getId() override { return "streaming"; }
    bool init() override { return true; }
    bool init(const char *, const char *) override { return true; }
    void update() override {}
    void flush() override {}
};

// One action as the notifier's receiver saw it.
struct Received {
    int code;
    QVariant param;
    bool onGuiThread;
};

// A host over a fake remote whose thread reports, with the theme in a folder of the test's own.
class InputHostTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        host = std::make_unique<InputPluginHandler>("data-folder", "library-folder");
        listen(*host);
    }
    void listen(InputPluginHandler &h) {
        auto *notifier = qobject_cast<NtfInputEvent *>(h.getNotifiers()->value(0));
        ASSERT_NE(notifier, nullptr);
        QObject::connect(notifier, &NtfInputEvent::signal_handleAction, [this, notifier](Action *a) {
            const bool gui = QThread::currentThread() == qApp->thread() && a->thread() == qApp->thread();
            EXPECT_EQ(a->parent(), notifier);
            received.push_back({a->getAction(), a->getParam(), gui});
            delete a;
        });
    }
    // Lets the remote's thread hand over everything pushed so far, then the GUI thread map it.
    void deliver(FakeInputPlugin &plugin) {
        plugin.drain();
        QCoreApplication::sendPostedEvents();
    }
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const Received &r : received)
            out.push_back(r.code);
        return out;
    }

    FakeInputPlugin remote;
    std::unique_ptr<InputPluginHandler> host;
    std::vector<Received> received;
};

TEST_F(InputHostTest, EveryEventOfAReportBecomesAnActionInOrderOnTheGuiThread) {
    ASSERT_EQ(host->init(&remote), 0);
    ASSERT_TRUE(host->start(0));
    EXPECT_EQ(remote.initDataFolder, "data-folder");
    EXPECT_EQ(remote.initLibraryFolder, "library-folder");
    EXPECT_NE(remote.senderThread(), std::this_thread::get_id());

    remote.push({INPUT_EVENT_CHANNEL_UP, INPUT_EVENT_CHANNEL_DOWN, INPUT_EVENT_DIGIT_0});
    remote.push({InputPluginEvent(32), InputPluginEvent(0), InputPluginEvent(41), InputPluginEvent(-7)});
    remote.push({});
    remote.push({INPUT_EVENT_RECORD});
    deliver(remote);
    EXPECT_EQ(codes(), (std::vector<int>{15, 16, 34, 34, 0}));
    ASSERT_EQ(received.size(), 5u);
    EXPECT_EQ(received[2].param, QVariant(0));
    EXPECT_EQ(received[3].param, QVariant(1));
    for (const Received &r : received)
        EXPECT_TRUE(r.onGuiThread);
}

TEST_F(InputHostTest, NothingArrivesBeforeStartOrAfterQuit) {
    ASSERT_EQ(host->init(&remote), 0);
    remote.push({INPUT_EVENT_UP});
    deliver(remote);
    EXPECT_TRUE(received.empty()) << "before start";

    ASSERT_TRUE(host->start(0));
    remote.push({INPUT_EVENT_UP});
    remote.drain();
    host->quit(); // the report is queued, not yet mapped
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(received.empty()) << "queued before quit";

    EXPECT_EQ(remote.listenerCount(), 0u);
    const int calls = remote.deliveredCalls();
    remote.push({INPUT_EVENT_UP});
    deliver(remote);
    EXPECT_EQ(remote.deliveredCalls(), calls) << "the host no longer listens";
    EXPECT_TRUE(received.empty());
}

TEST_F(InputHostTest, AfterAFailedStartTheHostListensNoMoreAndMayGo) {
    remote.initResult = false;
    ASSERT_EQ(host->init(&remote), 0);
    EXPECT_EQ(remote.listenerCount(), 1u);
    EXPECT_FALSE(host->start(0));
    EXPECT_FALSE(host->isStarted());
    EXPECT_EQ(remote.listenerCount(), 0u);
    host.reset();
    remote.push({INPUT_EVENT_UP});
    deliver(remote);
    EXPECT_EQ(remote.deliveredCalls(), 0) << "no call reaches the deleted host";
}

TEST_F(InputHostTest, AReportQueuedWhenTheHostGoesIsDropped) {
    ASSERT_EQ(host->init(&remote), 0);
    ASSERT_TRUE(host->start(0));
    remote.push({INPUT_EVENT_UP});
    remote.drain();
    host.reset();
    EXPECT_EQ(remote.listenerCount(), 0u);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(received.empty());
}

TEST_F(InputHostTest, OnlyASafePlugInNameBecomesTheEventFileName) {
    struct Case {
        const char *name;
        const char *file; // "" for none
    };
    const Case cases[] = {
        {"remote", "remote_events.properties"},
        {"IR-Receiver_2.v1", "IR-Receiver_2.v1_events.properties"},
        {"a/../b", ""},
        {"../theme", ""},
        {"/etc/passwd", ""},
        {".hidden", ""},
        {"a b", ""},
        {"a\\b", ""},
        {"line\nbreak", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeInputPlugin plugin(c.name);
        InputPluginHandler h("d", "l");
        ASSERT_EQ(h.init(&plugin), 0);
        LogCapture log;
        EXPECT_EQ(h.getPropertyFileName(&plugin), QString::fromLatin1(c.file));
        EXPECT_EQ(log.lines().size(), *c.file ? 0 : 1) << log.lines().join('\n').toStdString();
        h.quit();
    }
    LogCapture log;
    EXPECT_EQ(host->getPropertyFileName(&remote), QString()) << "a plug-in that was not added";
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(InputHostTest, EachPlugInMapsThroughItsOwnEventFile) {
    write("remote_events.properties", "string:next_channel:input_up\n");
    write("a_events.properties", "string:mute:input_up\n");
    FakeInputPlugin unsafe("../a");
    ASSERT_EQ(host->init(&remote), 0);
    ASSERT_EQ(host->init(&unsafe), 1);
    ASSERT_TRUE(host->start(0));
    ASSERT_TRUE(host->start(1));
    EXPECT_EQ(host->getPlugins(), (std::vector<InputPlugin *>{&remote, &unsafe}));
    remote.push({INPUT_EVENT_UP, INPUT_EVENT_CHANNEL_UP});
    deliver(remote);
    unsafe.push({INPUT_EVENT_UP, INPUT_EVENT_MUTE});
    deliver(unsafe);
    EXPECT_EQ(codes(), std::vector<int>{15}) << "the unsafe name reads no file and binds nothing";
    host->quit();
}

TEST_F(InputHostTest, BadArgumentsChangeNothing) {
    NotAnInputPlugin notInput;
    EXPECT_EQ(host->init(nullptr), -1);
    EXPECT_EQ(host->init(&notInput), -1);
    EXPECT_TRUE(host->getPlugins().empty());
    ASSERT_EQ(host->init(&remote), 0);
    EXPECT_FALSE(host->start(1));
    EXPECT_EQ(remote.initCalls, 0);
    EXPECT_FALSE(host->isStarted());

    auto *notifier = static_cast<NtfInputEventImpl *>(host->getNotifiers()->value(0));
    EXPECT_EQ(notifier->getName(), QStringLiteral("NtfInputEvent"));
    EXPECT_EQ(notifier->getType(), AbstractNotifier::INPUT_EVENT);
    EXPECT_FALSE(notifier->output_loadEventMappings(nullptr));
    int other = 0;
    notifier->output_inputEventReceived(&other, {INPUT_EVENT_UP}); // a plug-in without a mapping
    EXPECT_TRUE(received.empty());

    NtfInputEventImpl hostless(nullptr);
    EXPECT_FALSE(hostless.enableEvents(&remote));
    EXPECT_FALSE(hostless.disableEvents(&remote));
}

TEST_F(InputHostTest, EventsCanBeSwitchedOffAndAPlugInIsListenedToOnce) {
    ASSERT_EQ(host->init(&remote), 0);
    auto *notifier = static_cast<NtfInputEventImpl *>(host->getNotifiers()->value(0));
    EXPECT_TRUE(notifier->enableEvents(&remote));
    EXPECT_TRUE(notifier->enableEvents(&remote));
    EXPECT_EQ(remote.listenerCount(), 1u);
    ASSERT_TRUE(host->start(0));
    EXPECT_TRUE(notifier->disableEvents(&remote));
    EXPECT_EQ(remote.listenerCount(), 0u);
    remote.push({INPUT_EVENT_UP});
    deliver(remote);
    EXPECT_TRUE(received.empty());
}

// ---- through the bridge to the central controller

class InputShellTest : public ShellTest {
protected:
    FakeInputPlugin remote;
    FakeInputPlugin failing{"failing", "fake.failing"};
};

TEST_F(InputShellTest, ARemoteChangesTheChannelThroughTheController) {
    started([this](vemo_test::FakeCeHandler *b) {
        broadcastWith(3)(b);
        ASSERT_NE(b->addInputPlugin(&remote), nullptr);
    });
    QList<AbstractPluginCfgObject *> inputs;
    for (AbstractPluginCfgObject *configuration : bridge().configurations)
        if (configuration->getPluginType() == AbstractPluginCfgObject::INPUT)
            inputs << configuration;
    ASSERT_EQ(inputs.size(), 1);
    auto *published = qobject_cast<BasePluginCfgObject *>(inputs[0]);
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->getName(), QStringLiteral("remote"));
    EXPECT_EQ(published->getPluginId(), QStringLiteral("fake.input"));
    EXPECT_NE(qobject_cast<NtfInputEvent *>(published->getNotifier(AbstractNotifier::INPUT_EVENT)), nullptr);

    playNow(bridge().channels->items[0]);
    log.clear();
    remote.push({INPUT_EVENT_CHANNEL_UP});
    remote.drain();
    QCoreApplication::sendPostedEvents();
    clock.advance(startDelay);
    EXPECT_EQ(log.matching(QStringLiteral("player.play")), QStringList{QStringLiteral("player.play:2")});

    // Configurations handed over again connect nothing twice.
    controller->slot_pluginConfigurationsUpdated();
    log.clear();
    remote.push({INPUT_EVENT_CHANNEL_UP});
    remote.drain();
    QCoreApplication::sendPostedEvents();
    clock.advance(startDelay);
    EXPECT_EQ(log.matching(QStringLiteral("player.play")), QStringList{QStringLiteral("player.play:3")});

    bridge().quit();
    EXPECT_EQ(remote.listenerCount(), 0u) << "the bridge's quit lets the host go of its plug-ins";
}

TEST_F(InputShellTest, APlugInThatFailsLaterLeavesTheHostToTheOthers) {
    failing.initResult = false;
    InputPluginHandler *first = nullptr;
    started([&](vemo_test::FakeCeHandler *b) {
        broadcastWith(3)(b);
        first = b->addInputPlugin(&remote);
        EXPECT_EQ(b->addInputPlugin(&failing), nullptr);
    });
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isStarted());
    EXPECT_EQ(failing.listenerCount(), 0u);
    playNow(bridge().channels->items[0]);
    log.clear();
    remote.push({INPUT_EVENT_CHANNEL_UP});
    remote.drain();
    QCoreApplication::sendPostedEvents();
    clock.advance(startDelay);
    EXPECT_EQ(log.matching(QStringLiteral("player.play")), QStringList{QStringLiteral("player.play:2")});
}

TEST_F(InputShellTest, AFirstPlugInThatFailsLeavesNoHost) {
    failing.initResult = false;
    make([&](vemo_test::FakeCeHandler *b) {
        EXPECT_EQ(b->addInputPlugin(&failing), nullptr);
        EXPECT_TRUE(b->configurations.isEmpty());
        EXPECT_EQ(failing.listenerCount(), 0u);
        EXPECT_NE(b->addInputPlugin(&remote), nullptr) << "a later one gets a new host";
        EXPECT_EQ(b->configurations.size(), 1);
    });
}

} // namespace
