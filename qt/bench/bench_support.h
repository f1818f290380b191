// What the picture benchmarks share: each row in a process of its own, the row's file written and
// the decoder started before anything is measured, the processor time of the program, of its
// interface's thread and of its decoders, a process's private memory, the interface's longest
// gap, waits for what comes later that take the events without spinning, and an X server for
// the benchmarks that start the program (start_bench too).
#pragma once

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "pictures/ThemePictures.h"
#include "Utils/UiClock.h"
#include "vemo_test/child_process.h"

class QApplication;

namespace bench {

// Makes the application of a row's process, on the offscreen platform with the runtime folder
// `runtime` and Qt's scale factor `scale` (none: Qt's own). It is never destroyed: the process
// ends with its decoders' threads still running.
QApplication *ownApplication(char **argv, const QString &runtime, const char *scale);

// What `run` returns when called in a child process with an application of its own
// (ownApplication): what one row's pictures cost, or left behind in Qt's caches and the
// decoders, says nothing of the next. Nothing when the child failed.
template <typename Result, typename Run>
std::optional<Result> inOwnProcess(char **argv, Run run, const char *scale = nullptr) {
    static_assert(std::is_trivially_copyable_v<Result>, "the result travels through a pipe as its bytes");
    std::fflush(stdout);
    const std::optional<std::string> said = vemo_test::inChild([&] {
        QTemporaryDir runtime;
        ownApplication(argv, runtime.path(), scale);
        const Result result = run();
        return std::string(reinterpret_cast<const char *>(&result), sizeof result);
    });
    if (!said || said->size() != sizeof(Result))
        return std::nullopt;
    Result result;
    std::memcpy(&result, said->data(), sizeof result);
    return result;
}

// Starts the decoder that the interface's requests go to, with a first small picture: its start
// is not what a row measures.
void startDecoder();
// Writes `bytes` to `name` in `folder` and starts the decoder. Returns the file's path.
QString rowFile(const QString &folder, const QString &name, const QByteArray &bytes);

// The processor time this process has spent, in ms; the same for the calling thread.
double programCpuMs();
double threadCpuMs();

// What a process holds in memory, from /proc/<pid>/smaps_rollup (0: this process): its resident
// set and its private part (Private_Clean + Private_Dirty, what no other process shares), in MB.
// None when the process is gone.
struct Memory {
    double residentMb = 0, privateMb = 0;
};
std::optional<Memory> memoryOf(long long pid = 0);

// What the picture decoders this process started have spent, those that ended and those that
// run (one for the interface's requests, one for outside pictures): processor time (ms) and the
// largest peak memory of one (MB).
struct DecoderUse {
    double cpuMs = 0, peakMb = 0;
};
DecoderUse decoderUse();

// An X server of its own for a program to show its window on: Xvfb at 1920 x 1080, black root.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;
    // Its display's name (":N"); empty when it did not come up.
    const std::string &name() const { return name_; }

private:
    QProcess server_;
    std::string name_;
};

// The longest the interface's thread went without taking its events, from this one's making on:
// a timer on the core clock every 5 ms notes the gaps.
class Heartbeat {
public:
    Heartbeat();
    double longestGapMs() const;

private:
    QElapsedTimer beat_;
    double longest_ = 0;
    UiTimer timer_;
};

// Something the interface's thread waits for while it takes its events: `done` (called on that
// thread) ends the wait, and so does a guard of `boundMs` on the core clock; no polling between.
class Awaited {
public:
    void done();
    // Whether `done` was called, before this or within `boundMs`.
    bool wait(int boundMs);

private:
    QEventLoop loop_;
    bool done_ = false;
};

// A theme picture as the interface asks for it (pictures::askPixmap): how long the call held
// the interface, the time until the picture was handed over, and the picture (null when left
// out, or when it did not come within `boundMs`).
struct Asked {
    QPixmap pixmap;
    double heldMs = 0, shownMs = 0;
    bool came = false;
};
Asked askPixmap(const QString &path, int boundMs);

// Takes the events that come (repaints, timers, pictures) for `ms`, and nothing else.
void takeEventsFor(int ms);

// Takes the events that come until nothing the interface asked the decoder for is still coming
// (SVG elements and pictures alike); false when something was.
bool takeEventsWhilePicturesCome();
// The interface takes what came late at a next ask: `ask` is asked again until nothing it asked
// for is still coming; its last answer.
template <typename Ask>
auto untilSettled(const Ask &ask) {
    for (;;) {
        auto answer = ask();
        if (!takeEventsWhilePicturesCome())
            return answer;
    }
}

} // namespace bench
