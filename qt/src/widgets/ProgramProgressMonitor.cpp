#define VEMO_LOG_SOURCE "src/ProgramProgressMonitor"
#include "widgets/ProgramProgressMonitor.h"

#include "Utils/ErrorLog.h"
#include "Utils/UiClock.h"
#include "widgets/ProgramTimes.h"

ProgramProgressMonitor::ProgramProgressMonitor() : timer_(new UiTimer(this)) {
    timer_->setInterval(1000);
    connect(timer_, &UiTimer::timeout, this, &ProgramProgressMonitor::slot_timeout);
}

ProgramProgressMonitor::~ProgramProgressMonitor() { timer_->stop(); }

void ProgramProgressMonitor::monitorProgram(ProgramTimes *program) {
    if (!program) {
        VEMO_ERR("monitorProgram() - invalid program");
        return;
    }
    timer_->stop();
    programs_.append(program);
    timer_->start();
}

void ProgramProgressMonitor::removeProgram(ProgramTimes *program) {
    if (!program) {
        VEMO_ERR("removeProgram() - invalid program");
        return;
    }
    programs_.removeOne(program);
}

void ProgramProgressMonitor::reset() {
    timer_->stop();
    programs_.clear();
}

void ProgramProgressMonitor::slot_timeout() {
    const QDateTime now = UiClock::now();
    // A receiver may remove programmes or reset the monitor while the pass runs: walk a copy and
    // skip what is no longer watched.
    const QList<ProgramTimes *> programs = programs_;
    for (ProgramTimes *program : programs)
        if (programs_.contains(program))
            calculateProgress(program, now);
}

void ProgramProgressMonitor::calculateProgress(ProgramTimes *program, const QDateTime &now) {
    const QDateTime start = program->getStartDateTime();
    const QDateTime end = program->getEndDateTime();
    if (start <= now && end > now) {
        const qint64 total = start.secsTo(end);
        const qint64 left = now.secsTo(end);
        const double remaining = qBound(0.0, double(left) / double(total) * 100.0, 100.0);
        emit signal_programProgress(program, Running, int(left), int(100.0 - remaining));
    } else if (now < start) {
        // Not by the end: at its end instant a programme has ended, it is not to come.
        emit signal_programProgress(program, Upcoming, int(start.toSecsSinceEpoch() - now.toSecsSinceEpoch()), -1);
    } else {
        emit signal_programProgress(program, Ended, 0, -1);
    }
}
