// Start to first picture: the real program of this build tree on an X server of its own (Xvfb
// at 1920 x 1080, black root) with a home of its own: a data folder where the demo multiplexes
// were scanned (once, through the engine bridge, before the runs) and the agreement accepted.
// Each iteration starts the program and watches its window through the X server: window_ms is
// the time until it first draws, first_picture_ms until the video area shows a decoded picture
// of the first channel. resident_mb and private_mb (Private_Clean + Private_Dirty of
// /proc/<pid>/smaps_rollup, the memory no other process shares) are the most the program held
// while it then played for 3 s, and decoder_private_mb what its picture decoder held then. Each
// counter is the median over the iterations but first_start_ms: the first iteration's
// first_picture_ms, the only start whose data folder holds no measures of the theme's sheets yet.
//
// With START_BENCH_AGAINST naming another build folder (its bin/VemoMTV, its theme, its modules),
// BM_FirstPictureAgainst starts this build's program (A) and that one's (B) in turn on the same X
// server, each on a copy of the scanned home of its own, after one start of each that is not
// counted: START_BENCH_ROUNDS rounds (4 unless said) of A B B A, so that each is started first in
// a pair as often as the other. It prints each start, and counts for each build the median
// first_picture_ms, and that median for the starts that came first in their pair and second.
#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QProcess>

#include "ThemeReader/VariableHandler.h"
#include "bench_support.h"
#include "bridge_scan.h"
#include "vemo_test/library_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Where the video shows with nothing over it: left of the cards, below the view's title.
constexpr int kVideoX = 100, kVideoY = 150, kVideoWidth = 1100, kVideoHeight = 600;
constexpr int kSampleRows = 12;
// The mean grey of the video area above which it shows the channel's picture: the views'
// backgrounds stay below it.
constexpr int kPictureGrey = 80;
constexpr auto kWatching = 3s;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A build's program as a start runs it: its binary and theme, and the home it runs in (library
// folder, data folder, runtime folder, settings store and its XDG data folder).
struct Program {
    std::string binary, theme, lib, data, run, config, xdgData;
};

// The program's home: a library folder whose country "Twoland" lists the demo multiplexes, the
// simulated stick with them, the data folder scanned through the engine bridge, and the settings
// store with the agreement accepted. For another build (against()), a copy of the scanned home
// beside it, with a library folder of that build's modules.
class Home {
public:
    Home() {
        char pattern[] = "/tmp/vemo-start-XXXXXX";
        root_ = mkdtemp(pattern);
        const fs::path stick = path("stick");
        layOut(path("lib"), [](const char *module) { return std::string(module); });
        fs::create_directories(stick);
        for (const char *multiplex : {"474000000.ts", "482000000.ts", "490000000.ts"})
            fs::create_symlink(fs::path(VEMO_DEMO_DIR) / multiplex, stick / multiplex);
        for (const char *folder : {"data", "run", "xdg-data", "config/Vemo Technologies"})
            fs::create_directories(path(folder));
        fs::permissions(path("run"), fs::perms::owner_all, fs::perm_options::replace);
        std::ofstream(path("config/Vemo Technologies/VemoMTV.conf")) << "[application]\ngeneral\\eula-accepted=true\n";
        setenv("VEMO_SIM_STICK_DIR", stick.c_str(), 1);
        scanned_ = scan();
    }
    ~Home() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    bool scanned() const { return scanned_; }
    std::string path(const std::string &name) const { return (root_ / name).string(); }

    Program program() const {
        return {VEMO_PROGRAM, VEMO_PROGRAM_THEME, path("lib"), path("data"), path("run"), path("config"), path("xdg-data")};
    }
    // The program of the build folder `build` in a copy of this home as it is now.
    Program against(const fs::path &build) const {
        const fs::path ours = fs::path(VEMO_PROGRAM).parent_path().parent_path();
        const auto theirs = [&](const std::string &file) { return (build / fs::relative(file, ours)).string(); };
        const std::string copy = "other-" + std::to_string(copies_++);
        layOut(path(copy + "/lib"), theirs);
        for (const char *folder : {"data", "run", "xdg-data", "config"})
            fs::copy(path(folder), path(copy + "/" + folder), fs::copy_options::recursive);
        const auto in = [&](const char *folder) { return path(copy + "/" + folder); };
        return {theirs(VEMO_PROGRAM), theirs(VEMO_PROGRAM_THEME), in("lib"), in("data"), in("run"), in("config"),
                in("xdg-data")};
    }

private:
    template <typename Module>
    static void layOut(const fs::path &lib, const Module &module) {
        const std::string tessar = module(TESSAR_MODULE), kiru = module(KIRU_MODULE), dunmere = module(DUNMERE_MODULE),
                          brelan = module(BRELAN_LIBRARY), quorry = module(QUORRY_MODULE);
        vemo_test::layOutLibrary(lib, {{tessar.c_str(), "libtessar.so"},
                                       {kiru.c_str(), "libkiru.so"},
                                       {dunmere.c_str(), "libdunmere.so"},
                                       {brelan.c_str(), "libbrelan.so"},
                                       {quorry.c_str(), "libquorry.so"}});
        vemo_test::writeLocation(lib, "twoland.txt", "Twoland", {474000000, 482000000, 490000000});
    }

    bool scan() {
        VariableHandler::createInstance({QStringLiteral("VemoMTV"), QStringLiteral("-T"),
                                         QStringLiteral(VEMO_PROGRAM_THEME), QStringLiteral("-D"),
                                         QString::fromStdString(path("data")), QStringLiteral("-L"),
                                         QString::fromStdString(path("lib"))});
        CeHandler bridge;
        bridge.initialize({});
        const bool done = bench::scanThroughBridge(bridge, "Twoland", 3);
        bridge.quit();
        return done;
    }

    fs::path root_;
    bool scanned_ = false;
    mutable int copies_ = 0;
};

// An X server of its own, and a connection to it that reads the screen.
class Display {
public:
    Display() {
        if (!server_.name().empty())
            connection_ = xcb_connect(server_.name().c_str(), nullptr);
        if (connection_ && !xcb_connection_has_error(connection_))
            root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~Display() {
        if (connection_)
            xcb_disconnect(connection_);
    }
    bool ok() const { return root_ != 0; }
    const std::string &name() const { return server_.name(); }

    // The mean grey of rows spread over the video area; -1 when the screen cannot be read.
    int videoGrey() const {
        int64_t sum = 0, count = 0;
        for (int row = 0; row < kSampleRows; ++row) {
            const int y = kVideoY + row * kVideoHeight / kSampleRows;
            xcb_get_image_reply_t *image = xcb_get_image_reply(
                connection_,
                xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, kVideoX, y, kVideoWidth, 1, ~0u),
                nullptr);
            if (!image)
                return -1;
            const uint8_t *p = xcb_get_image_data(image);
            const int bytes = xcb_get_image_data_length(image);
            for (int at = 0; at + 3 < bytes; at += 16, ++count) // every fourth pixel, blue green red
                sum += (p[at] * 11 + p[at + 1] * 16 + p[at + 2] * 5) / 32;
            free(image);
        }
        return count ? static_cast<int>(sum / count) : -1;
    }

private:
    bench::XServer server_;
    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = 0;
};

// The private memory of the processes `pid` started (its picture decoder).
double childrenPrivateMb(qint64 pid) {
    double mb = 0;
    std::error_code error;
    for (const auto &task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream children(task.path() / "children");
        for (qint64 child = 0; children >> child;)
            if (const std::optional<bench::Memory> memory = bench::memoryOf(child))
                mb += memory->privateMb;
    }
    return mb;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One start of `program` on `display`: when its window first drew, when the video area showed a
// picture (none within 30 s: the start missed), and the most memory it and its decoder held
// while it then played.
struct Start {
    std::optional<double> drawn, shown;
    bench::Memory most;
    double decoderMost = 0;
};

Start startOnce(const Program &program, const Display &display) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display.name()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(program.run));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(program.config));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(program.xdgData));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QString::fromStdString((fs::path(program.data).parent_path() / "program.log").string()),
                                  QIODevice::Append);
    process.setProcessChannelMode(QProcess::MergedChannels);
    Start result;
    const auto start = Clock::now();
    process.start(QString::fromStdString(program.binary),
                  {QStringLiteral("-t"), QString::fromStdString(program.theme), QStringLiteral("-d"),
                   QString::fromStdString(program.data), QStringLiteral("-l"), QString::fromStdString(program.lib)});
    while (!result.shown && msSince(start) < 30000 && process.state() != QProcess::NotRunning) {
        const int grey = display.videoGrey();
        if (!result.drawn && grey > 0)
            result.drawn = msSince(start);
        if (grey > kPictureGrey)
            result.shown = msSince(start);
        else
            std::this_thread::sleep_for(2ms);
    }
    if (result.shown) {
        for (const auto end = Clock::now() + kWatching; Clock::now() < end;) {
            std::this_thread::sleep_for(250ms);
            if (const std::optional<bench::Memory> now = bench::memoryOf(process.processId())) {
                result.most.residentMb = std::max(result.most.residentMb, now->residentMb);
                result.most.privateMb = std::max(result.most.privateMb, now->privateMb);
            }
            result.decoderMost = std::max(result.decoderMost, childrenPrivateMb(process.processId()));
        }
    }
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(10000);
    }
    return result;
}

// The home the demo multiplexes were scanned in, once `display` is up; none when either failed,
// the benchmark skipped with why.
Home *readyHome(benchmark::State &state, const Display &display) {
    static Home home;
    if (!home.scanned()) {
        state.SkipWithError("the scan of the demo multiplexes did not finish");
        return nullptr;
    }
    if (!display.ok()) {
        state.SkipWithError("Xvfb did not come up");
        return nullptr;
    }
    return &home;
}

void BM_StartToFirstPicture(benchmark::State &state) {
    const Display display;
    Home *home = readyHome(state, display);
    if (!home)
        return;
    const Program program = home->program();
    std::vector<double> window, picture, resident, own, decoder;
    int64_t missed = 0;
    for (auto _ : state) {
        const Start start = startOnce(program, display);
        if (!start.shown) {
            ++missed;
            state.SetIterationTime(30);
            continue;
        }
        state.SetIterationTime(*start.shown / 1000);
        window.push_back(start.drawn.value_or(0));
        picture.push_back(*start.shown);
        resident.push_back(start.most.residentMb);
        own.push_back(start.most.privateMb);
        decoder.push_back(start.decoderMost);
    }
    state.counters["window_ms"] = median(window);
    state.counters["first_picture_ms"] = median(picture);
    state.counters["resident_mb"] = median(resident);
    state.counters["private_mb"] = median(own);
    state.counters["decoder_private_mb"] = median(decoder);
    state.counters["first_start_ms"] = picture.empty() ? 0 : picture.front();
    state.counters["missed"] = static_cast<double>(missed);
}

BENCHMARK(BM_StartToFirstPicture)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstPictureAgainst(benchmark::State &state) {
    const char *against = std::getenv("START_BENCH_AGAINST");
    if (!against || !*against) {
        state.SkipWithError("START_BENCH_AGAINST names no build folder to start against");
        return;
    }
    const Display display;
    Home *home = readyHome(state, display);
    if (!home)
        return;
    const char *roundsSaid = std::getenv("START_BENCH_ROUNDS");
    const int rounds = roundsSaid && std::atoi(roundsSaid) > 0 ? std::atoi(roundsSaid) : 4;
    // Both on a copy of the scanned home, as the first start leaves it: the theme's sheets measured.
    const Program builds[] = {home->against(fs::path(VEMO_PROGRAM).parent_path().parent_path()), home->against(against)};
    for (const Program &program : builds)
        startOnce(program, display);
    // By build, and by the start's place in its pair (first, second).
    std::vector<double> pictures[2], byPlace[2][2];
    int64_t missed = 0;
    double total = 0;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            const int order[] = {0, 1, 1, 0};
            for (int at = 0; at < 4; ++at) {
                const int build = order[at], place = at % 2;
                const Start start = startOnce(builds[build], display);
                std::printf("round %d, pair %d, %s start: %s %s\n", round + 1, at / 2 + 1, place ? "second" : "first",
                            build ? "B" : "A",
                            start.shown ? (std::to_string(int(*start.shown)) + " ms").c_str() : "missed");
                std::fflush(stdout);
                if (!start.shown) {
                    ++missed;
                    continue;
                }
                total += *start.shown;
                pictures[build].push_back(*start.shown);
                byPlace[build][place].push_back(*start.shown);
            }
        }
        state.SetIterationTime(total / 1000);
    }
    for (int build = 0; build < 2; ++build) {
        const std::string name = build ? "B" : "A";
        state.counters[name + "_first_picture_ms"] = median(pictures[build]);
        state.counters[name + "_first_in_pair_ms"] = median(byPlace[build][0]);
        state.counters[name + "_second_in_pair_ms"] = median(byPlace[build][1]);
        state.counters[name + "_starts"] = double(pictures[build].size());
    }
    state.counters["A_to_B"] = median(pictures[1]) > 0 ? median(pictures[0]) / median(pictures[1]) : 0;
    state.counters["missed"] = static_cast<double>(missed);
}

BENCHMARK(BM_FirstPictureAgainst)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return bench::runWithApplication(argc, argv); }
