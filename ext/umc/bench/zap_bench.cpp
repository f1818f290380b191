// Zapping on the simulated stick: the time from starting a player for a new service to its
// first decoded picture, and within it the wait for the stream's first random-access point
// after the service's packets began to arrive. That wait depends on the stream's GOP, not on
// us; rest_ms is everything else (feeds, tuning, tables, decoder start, first picture out), of
// which first_packet_ms passes before the service's first video packet reaches the player and
// key_picture_ms while the key picture itself is transmitted (from its first packet to the
// start of the next picture: the stream's pace again). lock_ms is the tuner's wait from a tune to
// its lock, taken as each zap tunes (from the receiver's tune request until it returns with the
// lock; lock_delay_ms is what the simulated stick is set to): a tuner's cost like the wait for a
// random-access point. A zap across multiplexes retunes, one within a multiplex does not.
// ours_ms is what remains of rest_ms.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "brelan/vemo_player.h"
#include "garvo/umc_session.h"
#include "smsctrl/smsctrl.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo/modules/receiver.h"
#include "vemo/vemo_api.h"
#include "vemo/vemo_surface.h"
#include "vemo_test/zap_marks.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The stick's lock delay, set in its settings so that the figure is the bench's own.
constexpr int kLockDelayMs = 100;

bool wait_for(const std::function<bool()> &done, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

using vemo_test::ZapMarks;
using vemo_test::TuneWatch;
using vemo_test::zapNowUs;
using vemo_test::ZapService;

class Stack {
public:
    Stack() {
        char pattern[] = "/tmp/vemo-zap-XXXXXX";
        folder_ = mkdtemp(pattern);
        fs::create_directories(folder_ / "lib");
        fs::create_directories(folder_ / "data");
        fs::create_symlink(BRELAN_LIBRARY, folder_ / "lib" / "libbrelan.so");
        fs::create_symlink(DUNMERE_MODULE, folder_ / "lib" / "libdunmere.so");
        fs::create_symlink(KIRU_MODULE, folder_ / "lib" / "libkiru.so");
        fs::create_symlink(QUORRY_MODULE, folder_ / "lib" / "libquorry.so");
        umc_audio_set_output("null");
        const fs::path stick = folder_ / "stick";
        fs::create_directories(stick);
        for (const auto &entry : fs::directory_iterator(VEMO_TS_FIXTURE_DIR))
            if (entry.path().extension() == ".ts")
                fs::create_symlink(entry.path(), stick / entry.path().filename());
        std::ofstream(stick / "stick.conf") << "lock_delay_ms = " << kLockDelayMs << "\n";
        SmsLiteSim_SetFolder(stick.c_str());
        SmsLiteSim_SetPaced(1);
        const vemo_event_handler handlers[] = {{VEMO_EVENT_SCAN_FINISHED, scan_finished}};
        ok_ = vemo_init(&handle_, 0, (folder_ / "data").c_str(), (folder_ / "lib").c_str(), handlers, 1, this) == 0;
        ok_ = ok_ && vemo_player_init() == 0;
        vemo_scan_configuration plan{};
        for (int32_t f : {474000000, 482000000})
            plan.entries[plan.count++] = {f, 8000000, 0, 0};
        ok_ = ok_ && wait_for([&] { return vemo_discover_start(handle_, &plan, 0) == 0; }) && wait_for([&] { return scanned_.load(); });
        vemo_provider *providers = nullptr;
        uint32_t count = 0;
        ok_ = ok_ && vemo_providers_get(handle_, &providers, &count) == 0 && count == 1;
        if (ok_)
            provider_ = providers[0];
        mibu_mem_free(providers);
        ok_ = ok_ && vemo_provider_mount(&provider_) == 0 && vemo_provider_activate(&provider_) == 0;
        void **tables = nullptr;
        if (ok_ && mibu_manager_get_interfaces(VEMO_INTERFACE_TS_PUSH_SOURCE, &tables, &count) == 0 && count)
            push_ = static_cast<vemo_push_source_interface *>(tables[0]);
        mibu_mem_free(tables);
        surface_ = vemo_surface_register(ZapMarks::picture, &marks_);
        tunes_ = std::make_unique<TuneWatch>();
    }
    ~Stack() {
        stop();
        tunes_.reset();
        vemo_surface_unregister(surface_);
        if (handle_) {
            vemo_player_deinit();
            vemo_deinit(handle_);
        }
        SmsLiteSim_SetFolder(nullptr);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    bool ok() const { return ok_ && push_ && tunes_->ok(); }

    bool find(ZapService &s) { return vemo_test::findZapService(provider_, s); }

    // Starts a player for the service and waits for its first picture. False when none came.
    bool zap(const ZapService &s) {
        stop();
        marks_.reset(static_cast<uint16_t>(s.pid), s.h264);
        feed_ = static_cast<uint32_t>(s.video.id);
        push_->attach_push_callback(&feed_, 1, ZapMarks::packet, &marks_);
        start_us_ = zapNowUs();
        const vemo_render_data render{VEMO_RENDER_NATIVE_WINDOW, surface_, 0, 0};
        vemo_player_create(&player_, &render, 1);
        vemo_player_feed_add(player_, &s.video);
        if (s.audio.id)
            vemo_player_feed_add(player_, &s.audio);
        vemo_player_start(player_, 0);
        return wait_for([&] { return marks_.first_picture != 0; }, std::chrono::seconds(10));
    }
    double total_ms() const { return (marks_.first_picture - start_us_) / 1000.0; }
    double key_picture_ms() const { return marks_.key_picture_ms(); }
    double first_packet_ms() const { return marks_.first_packet_ms(start_us_); }
    double rap_wait_ms() const { return marks_.rap_wait_ms(); }
    double lock_ms() const { return TuneWatch::lock_ms(start_us_); }

private:
    static void scan_finished(vemo_event_data *, void *user) { static_cast<Stack *>(user)->scanned_ = true; }
    void stop() {
        if (!player_)
            return;
        push_->detach_push_callback(&feed_, 1, ZapMarks::packet, &marks_);
        vemo_player_stop(player_);
        vemo_player_destroy(player_);
        player_ = nullptr;
    }

    fs::path folder_;
    vemo_handle *handle_ = nullptr;
    vemo_provider provider_{};
    vemo_push_source_interface *push_ = nullptr;
    bool ok_ = false;
    std::atomic<bool> scanned_{false};
    uintptr_t surface_ = 0;
    ZapMarks marks_;
    vemo_player player_ = nullptr;
    uint32_t feed_ = 0;
    int64_t start_us_ = 0;
    std::unique_ptr<TuneWatch> tunes_;
};

// Zaps back and forth between two services; arg 0: both on one multiplex (MPEG-2), arg 1:
// across multiplexes (MPEG-2 and H.264, with a retune each time).
void BM_Zap(benchmark::State &state) {
    Stack stack;
    if (!stack.ok()) {
        state.SkipWithError("the core, the modules or the scan did not come up");
        return;
    }
    ZapService a{"Vemo One"}, b{state.range(0) == 0 ? "Vemo Two" : "Vemo HD"};
    b.h264 = state.range(0) == 1;
    if (!stack.find(a) || !stack.find(b)) {
        state.SkipWithError("services not found");
        return;
    }
    stack.zap(a);
    double total = 0, rap = 0, flowing = 0, key = 0, lock = 0;
    int64_t zaps = 0, missed = 0;
    for (auto _ : state) {
        const ZapService &to = zaps % 2 == 0 ? b : a;
        if (!stack.zap(to)) {
            ++missed;
            continue;
        }
        state.SetIterationTime(stack.total_ms() / 1000.0);
        total += stack.total_ms();
        rap += stack.rap_wait_ms();
        flowing += stack.first_packet_ms();
        key += stack.key_picture_ms();
        lock += stack.lock_ms();
        ++zaps;
    }
    const double n = zaps ? static_cast<double>(zaps) : 1;
    state.counters["total_ms"] = total / n;
    state.counters["rap_wait_ms"] = rap / n;
    state.counters["rest_ms"] = (total - rap) / n;
    state.counters["first_packet_ms"] = flowing / n;
    state.counters["key_picture_ms"] = key / n;
    state.counters["lock_ms"] = lock / n;
    state.counters["lock_delay_ms"] = kLockDelayMs;
    state.counters["ours_ms"] = (total - rap - key - lock) / n;
    state.counters["missed"] = static_cast<double>(missed);
    state.SetLabel(state.range(0) == 0 ? "Vemo One <-> Vemo Two" : "Vemo One <-> Vemo HD");
}

BENCHMARK(BM_Zap)->Arg(0)->Arg(1)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
