// The guide's grid builder: turns the channel list into the grid the guide view reads. Columns
// are the channels in list order; rows are the programmes grouped by the three-hour slot in
// which they start, slots without programmes left out. A build runs in the calling (GUI)
// thread; `finished()` comes before startUpdates() returns.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QList>
#include <QObject>
#include <QPointer>

#include "guide/ESGTable.h"

class ZRServices;

class ESGTableProcessThread : public QObject {
    Q_OBJECT
public:
    static constexpr int kSlotHours = 3;
    static constexpr int kSlotsPerDay = 24 / kSlotHours;

    explicit ESGTableProcessThread(QObject *parent = nullptr);
    ~ESGTableProcessThread() override;

    // Not owned; null allowed. The caller clears it (clearContent) before the list goes.
    void setServices(ZRServices *services);
    // Clears a stop, builds and emits finished(), also when a build is already under way (from
    // a receiver inside it), which then builds nothing more.
    void startUpdates();
    // A build under way (only code inside it can ask) is abandoned at its next check.
    void stopUpdates();
    // Empties the work and the visible table.
    void clearContent();

    bool isDefaultDataAvailable() const { return defaultDataAvailable_; }
    int columnCount() const { return esgTable_->columnCount(); }
    int rowCount() const { return esgTable_->rowCount(); }
    _PRIME_TIME_INDEX getPrimeIndexOfProgram(int row, int column) {
        return esgTable_->getPrimeIndexOfCell(row, column);
    }
    int getIndexOfProgram(int row, int column) { return esgTable_->getIndexOfCell(row, column); }
    // The slot holding the date-time; the null slot outside the list.
    _PRIME_TIME getPrimeTime(const QDateTime &dateTime) const;
    // The row to show at the top for a slot: the row before the first top-prime cell of column
    // 0 that lies in the slot (0 when that is row 0); -1 when none does.
    int getRowIndexOfPrime(const _PRIME_TIME &slot);
    const QList<_PRIME_TIME> &primeTimes() const { return primeTimeList_; }
    // The table of the programmes that start in a slot, as the last build left it; null
    // outside the slot list.
    const ESGTable *primeTimeTable(int slot) const;

    // The slots from `first` (a local date, at midnight) to the last one that starts before
    // `limit`: local midnight and every three hours of the wall clock, each ending where the
    // next starts, also across a change of daylight-saving time.
    static QList<_PRIME_TIME> slotList(const QDate &first, const QDateTime &limit);

signals:
    void finished();
    // The slot list was rebuilt because the date changed.
    void signal_primeTimeDateChanged();

private:
    void run();
    void createPrimeTimeList();
    // The slot a local start falls in, -1 outside the list.
    int slotOf(const QDateTime &start) const;
    // Sorts every programme of the channel list into the slot it starts in, in one pass.
    void sortStartsIntoSlots();
    // Rebuilds the slot's table from the programmes sorted into it.
    void createPrimeTimeTable(int slot);
    void markPrimes(ESGTable *table, int slot);

    QPointer<ZRServices> services_;
    std::unique_ptr<ESGTable> esgTable_;
    std::unique_ptr<ESGTable> processTable_;
    QList<_PRIME_TIME> primeTimeList_;
    std::vector<std::unique_ptr<ESGTable>> primeTimeTables_;
    // Per slot, the column and the list position of each programme that starts in it, in
    // column order and, within a column, in list order.
    std::vector<std::vector<std::pair<int, int>>> slotStarts_;
    int primeDayCount_ = 8;
    bool stopped_ = false;
    bool defaultDataAvailable_ = false;
    bool busy_ = false;
};
