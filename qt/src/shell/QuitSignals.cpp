#define VEMO_LOG_SOURCE "src/QuitSignals"
#include "shell/QuitSignals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <limits>

#include <QScopeGuard>
#include <QSocketNotifier>

#include "Utils/ErrorLog.h"
#include "Utils/UiClock.h"

namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int64_t kNoSignal = std::numeric_limits<int64_t>::min();

// The handler's state: only what it may touch, and only in ways that are safe there.
int wakeRead = -1;
int wakeWrite = -1;
// When the first signal came; any thread may take a signal, so the first is decided by exchange.
std::atomic<int64_t> firstSignalMs{kNoSignal};
static_assert(std::atomic<int64_t>::is_always_lock_free);
struct sigaction previous[std::size(kQuitSignals)];
bool handled[std::size(kQuitSignals)];

// A signal after the first: the same request within the grace time, else the end.
void onRepeatedSignal(int number, int64_t now, int64_t first) {
    if (now - first < QuitSignals::kGraceMs)
        return;
    // The signal is blocked while its handler runs: raised with the default action back in
    // place, it ends the process as soon as the handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(number, &fallback, nullptr);
    raise(number);
}

void onQuitSignal(int number) {
    // The clock's tick is an atomic read or the monotonic clock: both safe in a handler.
    const int64_t now = UiClock::nowMs();
    int64_t first = kNoSignal;
    if (firstSignalMs.compare_exchange_strong(first, now)) {
        const int saved = errno;
        const char byte = char(number);
        [[maybe_unused]] const ssize_t written = write(wakeWrite, &byte, 1);
        errno = saved;
        return;
    }
    onRepeatedSignal(number, now, first);
}

// Once the object is gone after a quit was asked for: the run is ending as that quit.
void onSignalAfterTheQuit(int number) { onRepeatedSignal(number, UiClock::nowMs(), firstSignalMs.load()); }

void maskQuitSignals(int how) {
    sigset_t set;
    sigemptyset(&set);
    for (const int number : kQuitSignals)
        sigaddset(&set, number);
    pthread_sigmask(how, &set, nullptr);
}

} // namespace

void QuitSignals::hold() { maskQuitSignals(SIG_BLOCK); }

QuitSignals::QuitSignals(QObject *parent) : QObject(parent) {
    // Last, with or without handlers: what waited is taken now.
    const auto letThrough = qScopeGuard([] { maskQuitSignals(SIG_UNBLOCK); });
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        VEMO_ERR("no pipe for the quit signals: SIGTERM, SIGINT and SIGHUP end the program at once");
        return;
    }
    wakeRead = ends[0];
    wakeWrite = ends[1];
    firstSignalMs = kNoSignal;
    // The clock's state is made here, not first in a handler.
    UiClock::nowMs();
    notifier_ = new QSocketNotifier(wakeRead, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (read(wakeRead, bytes, sizeof bytes) > 0) {
        }
        notifier_->setEnabled(false);
        emit signal_quitRequested();
    });
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted calls start again: the rest of the program need not expect EINTR from them.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kQuitSignals); ++i) {
        sigaction(kQuitSignals[i], nullptr, &previous[i]);
        handled[i] = previous[i].sa_handler != SIG_IGN;
        if (handled[i])
            sigaction(kQuitSignals[i], &action, nullptr);
    }
}

QuitSignals::~QuitSignals() {
    if (!notifier_)
        return;
    struct sigaction afterTheQuit {};
    afterTheQuit.sa_handler = onSignalAfterTheQuit;
    sigemptyset(&afterTheQuit.sa_mask);
    afterTheQuit.sa_flags = SA_RESTART;
    const bool quitAskedFor = firstSignalMs.load() != kNoSignal;
    for (size_t i = 0; i < std::size(kQuitSignals); ++i)
        if (handled[i])
            sigaction(kQuitSignals[i], quitAskedFor ? &afterTheQuit : &previous[i], nullptr);
    delete notifier_;
    close(wakeRead);
    close(wakeWrite);
    wakeRead = wakeWrite = -1;
}
