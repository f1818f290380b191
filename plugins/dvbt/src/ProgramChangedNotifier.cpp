/*
 * Runs a small state machine for each watched service. update adds a watch and arms the timer;
 * when the time-out arrives, timerExpired finds the watch by its key, lets advance collect the due
 * reports and arm the next moment, and then sends the reports. lock_ is released before sending,
 * while sendLock_ spans the look-up and the sending. Where both are held, sendLock_ is taken
 * first.
 */
#include "ProgramChangedNotifier.h"

#include <algorithm>
#include <mutex>

#include "ProgramImpl.h"
#include "ServiceImpl.h"
#include "morvane/BroadcastPlugin.h"
#include "vemo/mibu_os.h"

namespace tessar {

ProgramChangedNotifier::~ProgramChangedNotifier() { stop(); }

// The old watch goes first, so a service whose plug-in is not ready, or which has neither
// programme, ends up unwatched.
void ProgramChangedNotifier::update(ServiceImpl *service) {
    removeTimer(service);
    Plugin *plugin = service->getPlugin();
    if (!plugin || plugin->getState() != Plugin::PLUGIN_STATE_READY)
        return;
    auto *current = static_cast<ProgramImpl *>(service->getCurrentProgram());
    auto *next = static_cast<ProgramImpl *>(service->getNextProgram());
    if (!current && !next)
        return;
    std::lock_guard guard(lock_);
    ProgramChangedInfo watch{service, current ? current : next, current ? reportCurrent : awaitStart, 0};
    const int64_t now = mibu_time_get_system_time();
    // The current programme is reported from the timer's thread, where no lock of the guide pass
    // is held.
    arm(watch, current ? now + 1 : std::max<int64_t>(next->getStartTimeT(), now + 1));
    // Stored after arming so that the copy carries its key; lock_ keeps an early time-out from
    // searching before it is there.
    watches_.push_back(watch);
}

void ProgramChangedNotifier::removeTimer(ServiceImpl *service) {
    std::lock_guard guard(lock_);
    // Its pending time-out finds no watch and is ignored.
    const auto found = std::find_if(watches_.begin(), watches_.end(),
                                    [&](const ProgramChangedInfo &w) { return w.service == service; });
    if (found != watches_.end())
        watches_.erase(found);
}

void ProgramChangedNotifier::clear() {
    {
        std::lock_guard guard(lock_);
        watches_.clear();
    }
    timer_.clear();
    // Taken only to wait for a batch of reports under way. lock_ must be free by now, because
    // timerExpired takes it while holding sendLock_.
    std::lock_guard sending(sendLock_);
}

void ProgramChangedNotifier::stop() {
    // Called without lock_, which a time-out in progress needs to finish.
    timer_.stop();
    std::lock_guard guard(lock_);
    watches_.clear();
}

void ProgramChangedNotifier::arm(ProgramChangedInfo &watch, int64_t when) {
    // A fresh key makes earlier time-outs of this watch miss. It travels as a pointer value and is
    // never dereferenced.
    watch.key = ++lastKey_;
    // A moment the clock passed meanwhile is refused by the timer: the next second then.
    if (timer_.addTimeout(when, this, reinterpret_cast<void *>(watch.key)) != 0)
        timer_.addTimeout(mibu_time_get_system_time() + 1, this, reinterpret_cast<void *>(watch.key));
}

void ProgramChangedNotifier::advance(ProgramChangedInfo &watch, int64_t now, std::vector<Report> &reports) {
    // Loops until a moment lies ahead. If A runs from 100 to 200 and B from 200 to 300, a call at
    // 200 reports A ended and B started, then arms for 300.
    for (;;) {
        switch (watch.phase) {
        case reportCurrent:
            reports.push_back({reportCurrent, watch.service, watch.program});
            watch.phase = awaitEnd;
            break;
        case awaitEnd:
            if (watch.program->getEndTimeT() > now)
                return arm(watch, watch.program->getEndTimeT());
            reports.push_back({awaitEnd, watch.service, watch.program});
            watch.program = watch.program->getNextProgram();
            watch.phase = awaitStart;
            // The watch stays listed without a programme or a pending time-out, so it rests until
            // update replaces it or it is removed.
            if (!watch.program)
                return;
            break;
        case awaitStart:
            // A programme starting the second its predecessor ended is due at once: the timer
            // takes no time-out for a second already reached.
            if (watch.program->getStartTimeT() > now)
                return arm(watch, watch.program->getStartTimeT());
            reports.push_back({awaitStart, watch.service, watch.program});
            watch.phase = awaitEnd;
            break;
        }
    }
}

void ProgramChangedNotifier::timerExpired(CeTimer *, void *data) {
    std::lock_guard sending(sendLock_);
    std::vector<Report> reports;
    {
        std::lock_guard guard(lock_);
        const auto key = reinterpret_cast<uintptr_t>(data);
        const auto found =
            std::find_if(watches_.begin(), watches_.end(), [&](const ProgramChangedInfo &w) { return w.key == key; });
        if (found == watches_.end())
            return;
        advance(*found, mibu_time_get_system_time(), reports);
    }
    for (const Report &report : reports) {
        auto *plugin = static_cast<BroadcastPlugin *>(report.service->getPlugin());
        switch (report.phase) {
        case reportCurrent:
            plugin->sendNotifyCurrentProgram(plugin, report.service, report.program);
            break;
        case awaitStart:
            plugin->sendNotifyProgramStarted(plugin, report.service, report.program);
            break;
        case awaitEnd:
            plugin->sendNotifyProgramEnded(plugin, report.service, report.program);
            break;
        }
    }
}

} // namespace tessar
