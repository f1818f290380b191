// The program's controller over the live engine: on a data folder where the receiver's channels
// were scanned, a start plays the first of them, and a quit stops the engine. A first start quits
// cleanly whenever Esc comes, and a home where nothing can be kept still gives television, also
// where no private folder can be made.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QKeyEvent>
#include <QScopeGuard>

#include "bridge/NtfScan.h"
#include "cards/MessageCard.h"
#include "morvane/ContentEngine.h"
#include "morvane/Option.h"
#include "vemo_test/environment.h"
#include "vemo_test/live_engine.h"
#include "vemo_test/qt_render.h"

namespace shell_end_to_end_test {
namespace {

class ShellEndToEndTest : public vemo_test::LiveEngineTest {
protected:
    void useDataFolder(const std::filesystem::path &folder) { options[1] = QString::fromStdString(folder.string()); }
};

TEST_F(ShellEndToEndTest, AStartOnScannedChannelsPlaysTheFirstAndAQuitClosesTheEngine) {
    ASSERT_TRUE(scanned());
    UIControl *control = startShell();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(ticking([&] { return shellPlays(QStringLiteral("Vemo One")); })) << "the first channel does not play";
    EXPECT_EQ(channelTitles(), vemo_test::kLiveChannels);

    CeHandler *engineBridge = engine();
    control->quit();
    EXPECT_TRUE(engineBridge->isClosing());
}

// A first start on a home without channels: the receiver reports none and the shell hands a scan
// to the plug-in, stopping playback on the way, which runs the event loop. Esc is typed at one
// pass of the event loop per run: right after the start, then at each pass from the receiver's
// report on, nested ones included, until it comes after the scan has begun. Every run quits
// whole, and nothing starts or reaches into the engine after the quit has closed it (the
// sanitizer's build aborts on a freed plug-in).
TEST_F(ShellEndToEndTest, EscAtEveryMomentOfAFirstStartQuitsCleanly) {
#if defined(__SANITIZE_THREAD__)
    // What this hunts is a freed plug-in, which the address sanitizer's build finds; under the
    // thread sanitizer the dozens of engine starts on a busy machine exhausted its runtime's
    // memory map once.
    GTEST_SKIP() << "run in the address sanitizer's build";
#endif
    bool afterTheScanBegan = false;
    for (int moment = 0; !afterTheScanBegan; ++moment) {
        ASSERT_LT(moment, 100) << "the scan never began";
        SCOPED_TRACE(moment);
        useDataFolder(dir.path() / ("home-" + std::to_string(moment)));
        ASSERT_NE(startShell(), nullptr);
        auto *statistics = notifier<NtfBroadcastStatistics>(AbstractPluginCfgObject::BROADCAST,
                                                            AbstractNotifier::BROADCAST_STATISTICS);
        auto *scans = notifier<NtfScan>(AbstractPluginCfgObject::BROADCAST, AbstractNotifier::SCAN);
        ASSERT_TRUE(statistics && scans);

        bool scanBegan = false;
        bool scanBeganAfterTheQuit = false;
        QObject::connect(
            scans, &NtfScan::signal_scanningStarted, scans,
            [&] {
                scanBegan = true;
                scanBeganAfterTheQuit = scanBeganAfterTheQuit || UIControlProbe::quitting(*shell);
            },
            Qt::DirectConnection);
        bool typed = false;
        int passes = 0;
        // The quit waits for the core's threads, whose own waits run on the core clock: time goes
        // on meanwhile, as it does for the program, from the key until the quit is through. An Esc
        // typed inside a step's nested event loop is only taken once that step is through, so the
        // quit may run well after the key.
        std::atomic<bool> quitReturned{false};
        std::thread time;
        const auto stopTime = [&] {
            quitReturned = true;
            if (time.joinable())
                time.join();
        };
        const auto stopTimeOnFailure = qScopeGuard(stopTime);
        auto typeEsc = [&] {
            typed = true;
            afterTheScanBegan = scanBegan;
            time = std::thread([&] { clock->creep([&] { return quitReturned.load(); }, std::chrono::seconds(120)); });
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(UIControlProbe::window(*shell), &esc);
        };
        const QMetaObject::Connection watch =
            QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] {
                if (typed || statistics->getPluginStatus() != Plugin::PLUGIN_STATE_NO_SERVICES)
                    return;
                if (++passes == moment)
                    typeEsc();
            });
        if (moment == 0)
            typeEsc();
        EXPECT_TRUE(ticking([&] { return engine()->isClosing(); })) << "no quit after " << passes << " passes";
        QObject::disconnect(watch);
        stopTime();
        EXPECT_TRUE(UIControlProbe::quitting(*shell));
        EXPECT_FALSE(scanBeganAfterTheQuit);
        stopShell();
    }
}

// A home where the data folder cannot be made (below a regular file): the program runs on a
// private folder of its own, or, where not even that can be made (no temporary folder), on none
// at all, keeping everything in memory. Either way it tells the user that nothing is kept, scans
// through the real plug-in and plays; nothing is written outside the private folder, which goes
// with the program.
TEST_F(ShellEndToEndTest, AHomeThatKeepsNothingStillGivesTelevision) {
    namespace fs = std::filesystem;
    const fs::path file = dir.path() / "file";
    vemo_test::write_file(file, "a file where the home's folders belong");
    useDataFolder(file / "share" / "Vemo" / "VemoMTV");
    const fs::path working = dir.path() / "working";
    fs::create_directories(working);
    const fs::path started = fs::current_path();
    fs::current_path(working);
    const auto back = qScopeGuard([&] { fs::current_path(started); });
    const struct {
        const char *name;
        fs::path temporary;
        bool privateFolder;
    } cases[] = {{"a private folder", dir.path() / "tmp", true}, {"none at all", dir.path() / "no-tmp", false}};
    fs::create_directories(cases[0].temporary);
    std::set<fs::path> atRoot;
    for (const auto &entry : fs::directory_iterator("/"))
        atRoot.insert(entry.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const vemo_test::EnvironmentVariable temporary("TMPDIR", c.temporary.string());
        UIControl *control = startShell();
        ASSERT_NE(control, nullptr);

        MessageCard *notice = UIControlProbe::storageNotice(*control);
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isVisible());
        if (c.privateFolder) {
            EXPECT_FALSE(
                vemo_test::savePng(notice->grab().toImage(), QStringLiteral("storage-not-kept.png")).isEmpty());
        }
        const fs::path own = ContentEngine::getInstance()->getSystemProperty("system.data_directory");
        if (c.privateFolder) {
            EXPECT_EQ(own.parent_path(), c.temporary);
            EXPECT_TRUE(fs::is_directory(own));
        } else {
            EXPECT_TRUE(own.empty()) << own;
        }

        // The country the user would choose in the introduction; the shell's own scan, which the
        // receiver's report of no channels starts, takes it.
        OptionGroup *broadcastOptions = nullptr;
        for (OptionGroup *group : *ContentEngine::getInstance()->getOptions())
            if (group->getId() == "BC_PLUGIN_OPTIONS")
                broadcastOptions = group;
        ASSERT_NE(broadcastOptions, nullptr);
        Option *location = broadcastOptions->getOption("settings.option.id.location");
        ASSERT_NE(location, nullptr);
        ASSERT_TRUE(location->setValue(std::string("Twoland")));

        EXPECT_TRUE(
            ticking([&] { return channelTitles() == vemo_test::kLiveChannels; }, std::chrono::seconds(60), true))
            << "no channels";
        EXPECT_TRUE(ticking([&] { return shellPlays(QStringLiteral("Vemo One")); })) << "no television";
        EXPECT_TRUE(fs::is_regular_file(file));

        stopShell();
        EXPECT_TRUE(c.privateFolder ? fs::is_empty(c.temporary) : !fs::exists(c.temporary));
        EXPECT_TRUE(fs::is_empty(working));
        std::set<fs::path> nowAtRoot;
        for (const auto &entry : fs::directory_iterator("/"))
            nowAtRoot.insert(entry.path());
        EXPECT_EQ(nowAtRoot, atRoot);
    }
}

} // namespace
} // namespace shell_end_to_end_test
