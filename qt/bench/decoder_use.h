// What the picture decoders a benchmark process started have spent: those it has waited for, and
// the one that runs.
#pragma once

#include <algorithm>

#include <QFile>
#include <QString>

#include "Utils/PictureDecoder.h"

#include <sys/resource.h>
#include <time.h>

namespace bench {

// Processor time (ms) and peak memory (MB).
struct DecoderUse {
    double cpuMs = 0, peakMb = 0;
};

inline DecoderUse decoderUse() {
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    DecoderUse use{(children.ru_utime.tv_sec + children.ru_stime.tv_sec) * 1e3 +
                       (children.ru_utime.tv_usec + children.ru_stime.tv_usec) / 1e3,
                   children.ru_maxrss / 1024.0};
    if (const pid_t running = pid_t(picture_decoder::decoderPid()); running > 0) {
        clockid_t clock;
        timespec used{};
        if (clock_getcpuclockid(running, &clock) == 0 && clock_gettime(clock, &used) == 0)
            use.cpuMs += used.tv_sec * 1e3 + used.tv_nsec / 1e6;
        QFile status(QStringLiteral("/proc/%1/status").arg(running));
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith("VmHWM:"))
                    use.peakMb = std::max(use.peakMb, line.mid(6).trimmed().split(' ').first().toDouble() / 1024);
    }
    return use;
}

} // namespace bench
