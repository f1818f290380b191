// Zapping through the engine bridge on the simulated stick, as the program plays a channel: from
// the broadcast player control's play() to the first picture painted on its surface. Within it,
// rap_wait_ms is the wait for the stream's first random-access point after the service's video
// began to arrive, which depends on the stream's GOP, not on us; rest_ms is everything else
// (the player, feeds, tuning, decoder start, the picture's way to the GUI thread and its
// painting), whose aim is under 200 ms. Of it, lock_ms is the tuner's wait from a tune to its
// lock as each zap tunes (a zap across multiplexes retunes; lock_delay_ms is what the simulated
// stick is set to) and key_picture_ms the key picture's own
// transmission at stream pace; ours_ms is what remains.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>


#include "ThemeReader/VariableHandler.h"
#include "bridge/AbstractPlayerControl.h"
#include "bridge/BasePluginCfgObject.h"
#include "bridge/CeHandler.h"
#include "bridge/PlaybackWidget.h"
#include "model/ZRServices.h"
#include "vemo/mibu_manager.h"
#include "vemo/modules/receiver.h"
#include "vemo_test/library_folder.h"
#include "bridge_scan.h"
#include "vemo_test/zap_marks.h"

namespace {

namespace fs = std::filesystem;
using vemo_test::ZapMarks;
using vemo_test::ZapService;

constexpr int kLockDelayMs = 100;

// The program's engine side over the simulated stick, scanned once.
class Stack {
public:
    Stack() {
        char pattern[] = "/tmp/vemo-bridge-zap-XXXXXX";
        folder_ = mkdtemp(pattern);
        const fs::path lib = folder_ / "lib";
        const fs::path stick = folder_ / "stick";
        vemo_test::layOutLibrary(lib, {{TESSAR_MODULE, "libtessar.so"},
                                       {KIRU_MODULE, "libkiru.so"},
                                       {DUNMERE_MODULE, "libdunmere.so"},
                                       {BRELAN_LIBRARY, "libbrelan.so"},
                                       {QUORRY_MODULE, "libquorry.so"}});
        vemo_test::writeLocation(lib, "twoland.txt", "Twoland", {474000000, 482000000});
        fs::create_directories(stick);
        for (const char *multiplex : {"474000000.ts", "482000000.ts"})
            fs::create_symlink(fs::path(VEMO_TS_FIXTURE_DIR) / multiplex, stick / multiplex);
        std::ofstream(stick / "stick.conf") << "lock_delay_ms = " << kLockDelayMs << "\n";
        setenv("VEMO_SIM_STICK_DIR", stick.c_str(), 1);
        fs::create_directories(folder_ / "data");
        VariableHandler::createInstance({QStringLiteral("VemoMTV"), QStringLiteral("-T"),
                                         QStringLiteral(VEMO_THEME_DIR), QStringLiteral("-D"),
                                         QString::fromStdString((folder_ / "data").string()), QStringLiteral("-L"),
                                         QString::fromStdString(lib.string())});
        bridge_ = std::make_unique<CeHandler>();
        bridge_->initialize({});
        ok_ = bench::scanThroughBridge(*bridge_, "Twoland", 3);
        vemo_provider *providers = nullptr;
        uint32_t count = 0;
        ok_ = ok_ && mibu_manager_get_providers(&providers, &count) == 0 && count > 0;
        if (ok_)
            provider_ = providers[0];
        mibu_mem_free(providers);
        void **tables = nullptr;
        if (ok_ && mibu_manager_get_interfaces(VEMO_INTERFACE_TS_PUSH_SOURCE, &tables, &count) == 0 && count)
            push_ = static_cast<vemo_push_source_interface *>(tables[0]);
        mibu_mem_free(tables);
        tunes_ = std::make_unique<vemo_test::TuneWatch>();
    }
    ~Stack() {
        // The push source outlives the stack: a callback left attached would count the next
        // stack's packets twice.
        if (feed_)
            push_->detach_push_callback(&feed_, 1, ZapMarks::packet, &marks_);
        tunes_.reset();
        if (control_)
            control_->stop();
        if (bridge_)
            bridge_->quit();
        bridge_.reset();
        unsetenv("VEMO_SIM_STICK_DIR");
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    bool ok() const { return ok_ && push_ && tunes_->ok(); }
    bool find(ZapService &s) { return vemo_test::findZapService(provider_, s); }

    // Plays the channel on a new surface, as the program does, until its first picture is
    // painted. False when none was.
    bool zap(const ZapService &s) {
        MediaObject *channel = nullptr;
        ZRServices *group = bridge_->getServicesPtr();
        for (int i = 0; i < group->getSize(); ++i)
            if (group->getObjectAt(i)->getTitle() == QLatin1String(s.name))
                channel = group->getObjectAt(i);
        control_ = channel ? bridge_->getPlayerControl(channel) : nullptr;
        if (!control_)
            return false;
        PlaybackWidget *surface = control_->getWidget();
        surface->resize(320, 240);
        surface->show();
        QCoreApplication::processEvents();
        if (feed_)
            push_->detach_push_callback(&feed_, 1, ZapMarks::packet, &marks_);
        marks_.reset(static_cast<uint16_t>(s.pid), s.h264);
        feed_ = static_cast<uint32_t>(s.video.id);
        push_->attach_push_callback(&feed_, 1, ZapMarks::packet, &marks_);
        start_us_ = vemo_test::zapNowUs();
        control_->play(channel);
        const bool painted = bench::pumpUntil([&] { return surface->frameCounts().painted > 0; }, std::chrono::seconds(10));
        painted_us_ = vemo_test::zapNowUs();
        return painted;
    }
    double total_ms() const { return (painted_us_ - start_us_) / 1000.0; }
    double lock_ms() const { return vemo_test::TuneWatch::lock_ms(start_us_); }
    const ZapMarks &marks() const { return marks_; }

private:
    fs::path folder_;
    std::unique_ptr<CeHandler> bridge_;
    AbstractPlayerControl *control_ = nullptr;
    vemo_provider provider_{};
    vemo_push_source_interface *push_ = nullptr;
    bool ok_ = false;
    ZapMarks marks_;
    uint32_t feed_ = 0;
    int64_t start_us_ = 0;
    std::unique_ptr<vemo_test::TuneWatch> tunes_;
    int64_t painted_us_ = 0;
};

// Zaps back and forth between two channels; arg 0: both on one multiplex (MPEG-2), arg 1: across
// multiplexes (MPEG-2 and H.264, with a retune each time).
void BM_BridgeZap(benchmark::State &state) {
    Stack stack;
    if (!stack.ok()) {
        state.SkipWithError("the engine, the plug-in or the scan did not come up");
        return;
    }
    ZapService a{"Vemo One"}, b{state.range(0) == 0 ? "Vemo Two" : "Vemo HD"};
    b.h264 = state.range(0) == 1;
    if (!stack.find(a) || !stack.find(b)) {
        state.SkipWithError("channels not found");
        return;
    }
    stack.zap(a);
    double total = 0, rap = 0, key = 0, lock = 0;
    int64_t zaps = 0, missed = 0;
    for (auto _ : state) {
        const ZapService &to = zaps % 2 == 0 ? b : a;
        if (!stack.zap(to)) {
            ++missed;
            continue;
        }
        state.SetIterationTime(stack.total_ms() / 1000.0);
        total += stack.total_ms();
        rap += stack.marks().rap_wait_ms();
        key += stack.marks().key_picture_ms();
        lock += stack.lock_ms();
        ++zaps;
    }
    const double n = zaps ? static_cast<double>(zaps) : 1;
    state.counters["total_ms"] = total / n;
    state.counters["rap_wait_ms"] = rap / n;
    state.counters["rest_ms"] = (total - rap) / n;
    state.counters["key_picture_ms"] = key / n;
    state.counters["lock_ms"] = lock / n;
    state.counters["lock_delay_ms"] = kLockDelayMs;
    state.counters["ours_ms"] = (total - rap - key - lock) / n;
    state.counters["missed"] = static_cast<double>(missed);
    state.SetLabel(state.range(0) == 0 ? "Vemo One <-> Vemo Two" : "Vemo One <-> Vemo HD");
}

BENCHMARK(BM_BridgeZap)->Arg(0)->Arg(1)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return bench::runWithApplication(argc, argv); }
