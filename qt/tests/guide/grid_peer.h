// A second, plain form of the guide grid for comparison: slot by slot, every programme of every
// channel is tested against the slot. Slow (slots x programmes) but obviously right.
#pragma once

#include <QList>
#include <QVector>

#include "guide/ESGTable.h"
#include "guide/ESGTableProcessThread.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"

namespace guide_test {

using Grid = QVector<QVector<_PRIME_TIME_INDEX>>;

inline Grid peerGrid(ZRServices *services, const QList<_PRIME_TIME> &primes) {
    const int channels = services->count();
    Grid grid(channels);
    for (int i = 0; i < primes.size(); ++i) {
        Grid slot(channels);
        qsizetype rows = 0;
        for (int c = 0; c < channels; ++c) {
            ZRService *service = services->getService(c);
            for (int j = 0; service && j < service->count(); ++j) {
                const ZRProgram *program = service->getProgram(j);
                if (program && primes[i].contains(program->getStartDateTime().toLocalTime()))
                    slot[c].append(_PRIME_TIME_INDEX(j, primes[i].start));
            }
            rows = qMax(rows, slot[c].size());
        }
        for (int c = 0; c < channels; ++c) {
            slot[c].resize(rows, _PRIME_TIME_INDEX(-1, primes[i].start));
            if (rows == 0)
                continue;
            slot[c].first().topPrime = true;
            if (i + 1 < primes.size()) {
                slot[c].last().bottomPrime = true;
                slot[c].last().time.setPrimeTime(primes[i + 1].start);
            }
            grid[c] += slot[c];
        }
    }
    return grid;
}

inline Grid builtGrid(ESGTableProcessThread &builder) {
    Grid grid(builder.columnCount());
    for (int c = 0; c < builder.columnCount(); ++c)
        for (int r = 0; r < builder.rowCount(); ++r)
            grid[c].append(builder.getPrimeIndexOfProgram(r, c));
    return grid;
}

} // namespace guide_test
