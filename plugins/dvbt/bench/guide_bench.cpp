// The guide pass of the broadcast plug-in over the demo multiplexes: from the moment the
// plug-in is ready after a start until every programme event stored by the core (the demo
// services with a day of guide each) is a programme in its service's list. Each iteration
// starts the engine afresh, so the pass reads every event; the start itself is not timed.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "morvane/BroadcastPlugin.h"
#include "morvane/ContentEngine.h"
#include "morvane/Service.h"
#include "smsctrl/smsctrl.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo/vemo_api.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// One service of each demo multiplex that carries a guide: tuning it brings the multiplex's
// whole schedule.
const char *const kTuners[] = {"Vemo One", "Vemo HD"};

class StateWatch : public PluginListener {
public:
    void pluginStateChanged(Plugin *, Plugin::PluginState, Plugin::PluginState now) override {
        if (now == Plugin::PLUGIN_STATE_READY)
            readyAt = Clock::now();
        state = now;
    }
    std::atomic<int> state{-1};
    std::atomic<Clock::time_point> readyAt{};
};

bool waitFor(const std::function<bool()> &condition, std::chrono::seconds limit = 60s) {
    const auto end = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

std::string text(const vemo_esg_object &object, int32_t attribute) {
    char *value = nullptr;
    std::string out = vemo_attribute_get_str(&object, attribute, &value) == 0 && value ? value : "";
    mibu_mem_free(value);
    return out;
}

// Events of every service of the first provider, as the core lists them.
size_t storedEvents() {
    vemo_provider *providers = nullptr;
    uint32_t count = 0;
    size_t events = 0;
    if (mibu_manager_get_providers(&providers, &count) != 0 || count == 0)
        return 0;
    vemo_esg_object *services = nullptr;
    uint32_t n = 0;
    if (vemo_services_get(&providers[0], &services, &n) == 0)
        for (uint32_t i = 0; i < n; ++i) {
            vemo_esg_object *list = nullptr;
            uint32_t k = 0;
            if (vemo_program_events_get(&services[i], &list, &k) == 0)
                events += k;
            mibu_mem_free(list);
        }
    std::free(services);
    mibu_mem_free(providers);
    return events;
}

vemo_provider firstProvider() {
    vemo_provider *providers = nullptr;
    uint32_t count = 0;
    vemo_provider first{};
    if (mibu_manager_get_providers(&providers, &count) == 0 && count > 0)
        first = providers[0];
    mibu_mem_free(providers);
    return first;
}

vemo_esg_object videoOf(const std::string &name) {
    const vemo_provider provider = firstProvider();
    vemo_esg_object *services = nullptr;
    uint32_t n = 0;
    vemo_esg_object video{};
    if (vemo_services_get(&provider, &services, &n) != 0)
        return video;
    for (uint32_t i = 0; i < n && !video.id; ++i) {
        if (text(services[i], VEMO_ATTRIBUTE_NAME) != name)
            continue;
        vemo_esg_object *feeds = nullptr;
        uint32_t k = 0;
        if (vemo_esg_object_feeds_get(&services[i], &feeds, &k) == 0)
            for (uint32_t f = 0; f < k && !video.id; ++f) {
                int64_t type = 0;
                if (vemo_attribute_get_int(&feeds[f], VEMO_ATTRIBUTE_FEED_TYPE, &type) == 0 && type == VEMO_FEED_VIDEO)
                    video = feeds[f];
            }
        mibu_mem_free(feeds);
    }
    std::free(services);
    return video;
}

// Tunes each multiplex in turn until the number of stored events stays put for two seconds.
void fillGuide() {
    for (const char *name : kTuners) {
        vemo_esg_object video = videoOf(name);
        if (!video.id || vemo_feeds_open(&video, 1, 1) != 0) {
            std::fprintf(stderr, "guide bench: %s could not be tuned\n", name);
            continue;
        }
        size_t last = 0;
        int steady = 0;
        waitFor([&] {
            std::this_thread::sleep_for(200ms);
            const size_t now = storedEvents();
            steady = now == last ? steady + 1 : 0;
            last = now;
            return steady >= 10;
        });
        vemo_feeds_close(&video, 1, 1);
    }
}

struct Setup {
    fs::path root, lib, data;
    size_t events = 0;
    size_t services = 0;
    bool ok = false;
};

BroadcastPlugin *startEngine(const Setup &setup, StateWatch &watch) {
    ContentEngine *engine = ContentEngine::getInstance(setup.lib.c_str(), setup.data.c_str());
    const std::vector<Plugin *> broadcast = engine->getPluginsOfType(Plugin::PLUGIN_TYPE_BROADCAST);
    if (broadcast.size() != 1)
        return nullptr;
    auto *plugin = static_cast<BroadcastPlugin *>(broadcast.front());
    plugin->addListener(&watch);
    plugin->init(setup.data.c_str(), setup.lib.c_str());
    return plugin;
}

void stopEngine() {
    ContentEngine::getInstance()->close();
    ContentEngine::freeInstance();
}

// Scans the demo multiplexes once and lets the core store their guide.
const Setup &setup() {
    static const Setup made = [] {
        Setup s;
        char pattern[] = "/tmp/guide_bench.XXXXXX";
        if (!mkdtemp(pattern))
            return s;
        s.root = pattern;
        s.lib = s.root / "lib";
        s.data = s.root / "data";
        fs::create_directories(s.lib / "locations");
        fs::create_directories(s.data);
        fs::create_symlink(TESSAR_MODULE, s.lib / "libtessar.so");
        fs::create_symlink(KIRU_MODULE, s.lib / "libkiru.so");
        fs::create_symlink(DUNMERE_MODULE, s.lib / "libdunmere.so");
        fs::copy_file(TESSAR_LIBRARY_DATA "/scan_conf.txt", s.lib / "scan_conf.txt");
        std::ofstream(s.lib / "locations" / "demoland.txt")
            << "COUNTRY Demoland\nFLAG Demoland.png\n474000000 8000000\n482000000 8000000\n";
        SmsLiteSim_SetFolder(TESSAR_DEMO_DIR);
        SmsLiteSim_SetPaced(0);
        StateWatch watch;
        BroadcastPlugin *plugin = startEngine(s, watch);
        if (plugin && waitFor([&] { return watch.state == Plugin::PLUGIN_STATE_NO_SERVICES; }) &&
            plugin->requestDiscover("Demoland", true) &&
            waitFor([&] { return watch.state == Plugin::PLUGIN_STATE_READY; })) {
            fillGuide();
            s.events = storedEvents();
            s.services = plugin->getServices().size();
            s.ok = s.events > 0;
        }
        stopEngine();
        return s;
    }();
    return made;
}

void BM_GuidePass(benchmark::State &state) {
    const Setup &s = setup();
    if (!s.ok) {
        state.SkipWithError("the demo guide could not be stored");
        return;
    }
    for (auto _ : state) {
        StateWatch watch;
        BroadcastPlugin *plugin = startEngine(s, watch);
        if (!plugin || !waitFor([&] { return watch.state == Plugin::PLUGIN_STATE_READY; })) {
            state.SkipWithError("the plug-in did not come up");
            break;
        }
        if (!waitFor([&] { return plugin->getPrograms().size() >= s.events; })) {
            state.SkipWithError("the guide pass did not read every event");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - watch.readyAt.load()).count());
        stopEngine();
    }
    state.counters["services"] = static_cast<double>(s.services);
    state.counters["programmes"] = static_cast<double>(s.events);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * s.events));
}

BENCHMARK(BM_GuidePass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
