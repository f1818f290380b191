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

// Slot i alone: per channel the programmes that start in it, padded to the longest column,
// with the slot's first and last rows flagged.
inline Grid peerSlot(ZRServices *services, const QList<_PRIME_TIME> &primes, int i) {
    const int channels = services->count();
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
    for (int c = 0; c < channels && rows > 0; ++c) {
        slot[c].resize(rows, _PRIME_TIME_INDEX(-1, primes[i].start));
        slot[c].first().topPrime = true;
        if (i + 1 < primes.size()) {
            slot[c].last().bottomPrime = true;
            slot[c].last().time.setPrimeTime(primes[i + 1].start);
        }
    }
    return slot;
}

// The slots stacked.
inline Grid peerGrid(ZRServices *services, const QList<_PRIME_TIME> &primes) {
    Grid grid(services->count());
    for (int i = 0; i < primes.size(); ++i) {
        const Grid slot = peerSlot(services, primes, i);
        for (int c = 0; c < slot.size(); ++c)
            grid[c] += slot[c];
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

inline Grid tableGrid(const ESGTable &table) {
    Grid grid(table.columnCount());
    for (int c = 0; c < table.columnCount(); ++c)
        grid[c] = table.getRow(c);
    return grid;
}

} // namespace guide_test
