/*
 * Measures what pictures cost a process and lets a benchmark wait for them without spinning. A
 * row's process first gets its application and a running decoder, then reads processor time and
 * memory from the system clocks, getrusage and /proc. Waits run the Qt event loop on the calling
 * thread, ended by a callback or a timer. The processor times and decoder figures are totals since
 * the start of the process or thread, so a span is the difference of two readings.
 */
#include "pictures/PictureStore.h"
#include "pictures/ThemePictures.h"
#include "bench_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QFile>
#include <QTimer>

#include "pictures/PictureDecoder.h"
#include "pictures/SvgTool.h"
#include "Utils/ThemeFiles.h"
#include "vemo_test/hostile_pictures.h"

#include <sys/resource.h>
#include <time.h>

namespace bench {

QApplication *ownApplication(char **argv, const QString &runtime, const char *scale) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The environment has to be complete before the application is made, as Qt reads it while
    // starting up.
    if (scale)
        ::setenv("QT_SCALE_FACTOR", scale, 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit().constData(), 1);
    // QApplication keeps a reference to the count, so it must outlive this call. With 1, Qt sees
    // the program name and none of the benchmark's own options.
    static int oneArgument = 1;
    return new QApplication(oneArgument, argv);
}

void startDecoder() { picture_decoder::decode(QStringLiteral("a first picture"), vemo_test::emptyPng({1, 1})); }

QString rowFile(const QString &folder, const QString &name, const QByteArray &bytes) {
    const QString path = folder + QLatin1Char('/') + name;
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    out.close();
    startDecoder();
    return path;
}

double programCpuMs() {
    timespec used{};
    // This clock covers all threads of the process but not its children; decoderUse adds those up.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return used.tv_sec * 1e3 + used.tv_nsec / 1e6;
}

double threadCpuMs() {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return used.tv_sec * 1e3 + used.tv_nsec / 1e6;
}

std::optional<Memory> memoryOf(long long pid) {
    std::ifstream in("/proc/" + (pid ? std::to_string(pid) : std::string("self")) + "/smaps_rollup");
    if (!in)
        return std::nullopt;
    Memory memory;
    // Each line is a name and a value in kB, and atof stops at the unit: "Private_Dirty: 2048 kB"
    // adds 2 MB. Lines with other names, the address range at the top among them, are read and
    // passed over.
    for (std::string name, rest; in >> name && std::getline(in, rest);) {
        const double mb = std::atof(rest.c_str()) / 1024;
        if (name == "Rss:")
            memory.residentMb = mb;
        else if (name == "Private_Clean:" || name == "Private_Dirty:")
            memory.privateMb += mb;
    }
    return memory;
}

DecoderUse decoderUse() {
    rusage ended{};
    // This covers just the children that have ended and been waited for; ru_maxrss is the peak of
    // the largest one, in kB, not a sum. Those still running are added below.
    getrusage(RUSAGE_CHILDREN, &ended);
    DecoderUse use{(ended.ru_utime.tv_sec + ended.ru_stime.tv_sec) * 1e3 +
                       (ended.ru_utime.tv_usec + ended.ru_stime.tv_usec) / 1e3,
                   ended.ru_maxrss / 1024.0};
    // Each thread lists the processes it started: the decoders are started by the module's threads.
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream children(task.path() / "children");
        for (pid_t child = 0; children >> child;) {
            clockid_t clock;
            timespec used{};
            // A child may end between the listing and this call; its time is then left out instead
            // of failing the reading.
            if (clock_getcpuclockid(child, &clock) == 0 && clock_gettime(clock, &used) == 0)
                use.cpuMs += used.tv_sec * 1e3 + used.tv_nsec / 1e6;
            std::ifstream status("/proc/" + std::to_string(child) + "/status");
            // VmHWM is the peak resident size in kB; the 6 skips the label. The largest peak is
            // kept, while the times are summed.
            for (std::string line; std::getline(status, line);)
                if (line.rfind("VmHWM:", 0) == 0)
                    use.peakMb = std::max(use.peakMb, std::atof(line.c_str() + 6) / 1024);
        }
    }
    return use;
}

XServer::XServer() {
    // With -displayfd 1 the server picks a free display number itself and writes it to its
    // standard output, so servers running side by side do not collide.
    server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                           QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-br"),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QElapsedTimer since;
    since.start();
    // Ends with a name, after about 30 s, or as soon as the process is gone, as when Xvfb is not
    // installed. Only a whole line is taken, so "12" is not read as "1"; it becomes ":12".
    while (name_.empty() && since.elapsed() < 30000 && server_.state() != QProcess::NotRunning) {
        server_.waitForReadyRead(500);
        if (server_.canReadLine())
            name_ = server_.readLine().trimmed().prepend(':').toStdString();
    }
}

XServer::~XServer() {
    server_.terminate();
    if (!server_.waitForFinished(5000))
        server_.kill();
    // After a kill the process still has to be waited for, since a QProcess should not be
    // destroyed while its program runs.
    server_.waitForFinished(5000);
}

Heartbeat::Heartbeat() {
    beat_.start();
    timer_.setInterval(5);
    // Each tick measures the time since the one before, so an idle thread shows about 5 ms, not 0.
    QObject::connect(&timer_, &UiTimer::timeout, [this] { longest_ = std::max(longest_, beat_.restart() * 1.0); });
    timer_.start();
}

// The gap still open counts too: after 80 ms of blocking, the tick that would note it has not run
// yet.
double Heartbeat::longestGapMs() const { return std::max(longest_, beat_.elapsed() * 1.0); }

void Awaited::done() {
    // The flag is needed besides the quit, which does nothing to a loop that has not started. It
    // is never reset, so one object serves one event.
    done_ = true;
    loop_.quit();
}

bool Awaited::wait(int boundMs) {
    if (done_)
        return true;
    UiTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &UiTimer::timeout, &loop_, &QEventLoop::quit);
    guard.start(boundMs);
    loop_.exec();
    return done_;
}

Asked askPixmap(const QString &path, int boundMs) {
    Asked asked;
    Awaited shown;
    QObject asker;
    QElapsedTimer since;
    since.start();
    // The callback may run inside this call; wait then returns at once. If nothing comes in time,
    // `came` stays false and shownMs 0, which tells a late picture from a null one handed over.
    pictures::askPixmap(&asker, path, [&](const QPixmap &pixmap) {
        asked.pixmap = pixmap;
        asked.came = true;
        asked.shownMs = double(since.nsecsElapsed()) / 1e6;
        shown.done();
    });
    asked.heldMs = double(since.nsecsElapsed()) / 1e6;
    shown.wait(boundMs);
    return asked;
}

void takeEventsFor(int ms) {
    QEventLoop loop;
    UiTimer::singleShot(ms, &loop, [&loop] { loop.quit(); });
    loop.exec();
}

bool takeEventsWhilePicturesCome() {
    const auto coming = [] { return pictures::coming() > 0; };
    // False means that nothing was coming at the call; true, that something was and has now come,
    // on which untilSettled asks again.
    if (!coming())
        return false;
    // Qt takes no wait for more events when given a time: a timer wakes the wait instead, so that
    // the program's processor time counts no polling.
    QTimer wake;
    wake.start(50);
    // There is no time limit: this returns only when the count of coming pictures reaches 0.
    while (coming())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return true;
}

} // namespace bench
