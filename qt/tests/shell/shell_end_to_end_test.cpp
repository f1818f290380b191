// The program's controller over the live engine: on a data folder where the receiver's channels
// were scanned, a start plays the first of them, and a quit stops the engine. A first start quits
// cleanly whenever Esc comes.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QAbstractEventDispatcher>
#include <QKeyEvent>
#include <QScopeGuard>

#include "bridge/NtfScan.h"
#include "vemo_test/live_engine.h"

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
        // on meanwhile, as it does for the program.
        auto typeEsc = [&] {
            typed = true;
            afterTheScanBegan = scanBegan;
            std::atomic<bool> quitReturned{false};
            std::thread time([&] { clock->creep([&] { return quitReturned.load(); }, std::chrono::seconds(120)); });
            const auto join = qScopeGuard([&] {
                quitReturned = true;
                time.join();
            });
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
        EXPECT_TRUE(UIControlProbe::quitting(*shell));
        EXPECT_FALSE(scanBeganAfterTheQuit);
        stopShell();
    }
}

} // namespace
} // namespace shell_end_to_end_test
