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
#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QProcess>

#include "ThemeReader/VariableHandler.h"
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

// The program's home: a library folder whose country "Twoland" lists the demo multiplexes, the
// simulated stick with them, the data folder scanned through the engine bridge, and the settings
// store with the agreement accepted.
class Home {
public:
    Home() {
        char pattern[] = "/tmp/vemo-start-XXXXXX";
        root_ = mkdtemp(pattern);
        const fs::path lib = path("lib"), stick = path("stick");
        vemo_test::layOutLibrary(lib, {{TESSAR_MODULE, "libtessar.so"},
                                       {KIRU_MODULE, "libkiru.so"},
                                       {DUNMERE_MODULE, "libdunmere.so"},
                                       {BRELAN_LIBRARY, "libbrelan.so"},
                                       {QUORRY_MODULE, "libquorry.so"}});
        vemo_test::writeLocation(lib, "twoland.txt", "Twoland", {474000000, 482000000, 490000000});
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
    std::string path(const char *name) const { return (root_ / name).string(); }

private:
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
};

// An X server of its own, and a connection to it that reads the screen.
class Display {
public:
    Display() {
        server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                               QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-br"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
        const auto end = Clock::now() + 30s;
        while (name_.empty() && Clock::now() < end && server_.state() != QProcess::NotRunning) {
            server_.waitForReadyRead(500);
            if (server_.canReadLine())
                name_ = ":" + server_.readLine().trimmed().toStdString();
        }
        if (!name_.empty())
            connection_ = xcb_connect(name_.c_str(), nullptr);
        if (connection_ && !xcb_connection_has_error(connection_))
            root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~Display() {
        if (connection_)
            xcb_disconnect(connection_);
        server_.terminate();
        if (!server_.waitForFinished(5000))
            server_.kill();
        server_.waitForFinished(5000);
    }
    bool ok() const { return root_ != 0; }
    const std::string &name() const { return name_; }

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
    QProcess server_;
    std::string name_;
    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = 0;
};

struct Memory {
    double resident_mb = 0, private_mb = 0;
};

// From /proc/<pid>/smaps_rollup; none when the process is gone.
std::optional<Memory> memoryOf(qint64 pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    if (!in)
        return std::nullopt;
    Memory m;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        double kb = 0;
        fields >> name >> kb;
        if (name == "Rss:")
            m.resident_mb = kb / 1024;
        else if (name == "Private_Clean:" || name == "Private_Dirty:")
            m.private_mb += kb / 1024;
    }
    return m;
}

// The private memory of the processes `pid` started (its picture decoder).
double childrenPrivateMb(qint64 pid) {
    double mb = 0;
    std::error_code error;
    for (const auto &task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream children(task.path() / "children");
        for (qint64 child = 0; children >> child;)
            if (const std::optional<Memory> memory = memoryOf(child))
                mb += memory->private_mb;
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

void BM_StartToFirstPicture(benchmark::State &state) {
    static Home home;
    if (!home.scanned()) {
        state.SkipWithError("the scan of the demo multiplexes did not finish");
        return;
    }
    Display display;
    if (!display.ok()) {
        state.SkipWithError("Xvfb did not come up");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display.name()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(home.path("run")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home.path("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(home.path("xdg-data")));
    const QStringList arguments{QStringLiteral("-t"), QStringLiteral(VEMO_PROGRAM_THEME),
                                QStringLiteral("-d"), QString::fromStdString(home.path("data")),
                                QStringLiteral("-l"), QString::fromStdString(home.path("lib"))};
    std::vector<double> window, picture, resident, own, decoder;
    int64_t missed = 0;
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setStandardOutputFile(QString::fromStdString(home.path("program.log")), QIODevice::Append);
        program.setProcessChannelMode(QProcess::MergedChannels);
        const auto start = Clock::now();
        program.start(QStringLiteral(VEMO_PROGRAM), arguments);
        std::optional<double> drawn, shown;
        while (!shown && msSince(start) < 30000 && program.state() != QProcess::NotRunning) {
            const int grey = display.videoGrey();
            if (!drawn && grey > 0)
                drawn = msSince(start);
            if (grey > kPictureGrey)
                shown = msSince(start);
            else
                std::this_thread::sleep_for(2ms);
        }
        Memory most;
        double decoderMost = 0;
        if (shown) {
            for (const auto end = Clock::now() + kWatching; Clock::now() < end;) {
                std::this_thread::sleep_for(250ms);
                if (const std::optional<Memory> now = memoryOf(program.processId())) {
                    most.resident_mb = std::max(most.resident_mb, now->resident_mb);
                    most.private_mb = std::max(most.private_mb, now->private_mb);
                }
                decoderMost = std::max(decoderMost, childrenPrivateMb(program.processId()));
            }
        }
        program.terminate();
        if (!program.waitForFinished(10000)) {
            program.kill();
            program.waitForFinished(10000);
        }
        if (!shown) {
            ++missed;
            state.SetIterationTime(30);
            continue;
        }
        state.SetIterationTime(*shown / 1000);
        window.push_back(drawn.value_or(0));
        picture.push_back(*shown);
        resident.push_back(most.resident_mb);
        own.push_back(most.private_mb);
        decoder.push_back(decoderMost);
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

} // namespace

int main(int argc, char **argv) { return bench::runWithApplication(argc, argv); }
