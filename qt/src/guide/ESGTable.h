// The programme guide's grid: time cut into three-hour slots ("primes"), and the table of cells
// in which the grid builder lays out the programmes, one column per channel. A cell does not
// hold a programme: it holds the programme's position in its channel's programme list, the
// start of the slot the cell belongs to and whether it is the first or the last row of its slot.
#pragma once

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QVector>

// A local date and time to the minute; all fields 0 is no date.
struct _PRIME_DATE_TIME {
    qint16 minute = 0;
    qint16 hour = 0;
    qint16 day = 0;
    qint16 month = 0;
    qint16 year = 0;

    // Takes the local date and time as they are; seconds are dropped.
    void setPrimeTime(const QDateTime &dateTime);
    QDateTime getDateTime() const;
};

// One slot: from `start` (included) to `end` (excluded, the next slot's start). Null dates: no
// slot.
struct _PRIME_TIME {
    _PRIME_TIME() = default;
    _PRIME_TIME(QDateTime start, QDateTime end) : start(std::move(start)), end(std::move(end)) {}

    bool isNull() const { return start.isNull(); }
    bool contains(const QDateTime &dateTime) const { return start <= dateTime && dateTime < end; }

    QDateTime start;
    QDateTime end;
};

// One grid cell. `index` -1: no programme, whatever the other fields say.
struct _PRIME_TIME_INDEX {
    _PRIME_TIME_INDEX() = default;
    _PRIME_TIME_INDEX(int index, const QDateTime &dateTime);

    QDateTime getDateTime() const { return time.getDateTime(); }
    bool operator==(const _PRIME_TIME_INDEX &other) const;

    // The start of the cell's slot; on the last row of a slot the start of the next one.
    _PRIME_DATE_TIME time;
    int index = -1;
    bool topPrime = false;    // first row of its slot
    bool bottomPrime = false; // last row of its slot, and a slot follows
};

// Columns of cells. The cell readers and copyTable hold the table's (non-recursive) mutex, so a
// reader sees either the grid before a copy or the one after it; the other operations lock
// nothing. Rows count in column 0. Writers given a cell outside the table do nothing.
class ESGTable {
public:
    explicit ESGTable(QString name);
    ESGTable(const ESGTable &) = delete;
    ESGTable &operator=(const ESGTable &) = delete;

    int columnCount() const { return int(columns_.size()); }
    int rowCount() const { return columns_.isEmpty() ? 0 : int(columns_.first().size()); }
    // Empties the existing columns, then keeps exactly n (new ones empty).
    void setColumnCount(int n);
    // Every column exactly n empty cells.
    void setRowCount(int n);
    void clearRows();
    void clear();

    // Column first, then row, for these three.
    void append(int column, const _PRIME_TIME_INDEX &cell);
    void addIndex(int column, const _PRIME_TIME_INDEX &cell) { append(column, cell); }
    void insert(int column, int position, const _PRIME_TIME_INDEX &cell);

    void setIndexOfCell(int row, int column, int index);
    void setPrimeIndexOfCell(int row, int column, const _PRIME_TIME_INDEX &cell);
    // Set the flag, then the cell's date-time.
    void setTopPrimeOfCell(int row, int column, bool flag, const QDateTime &dateTime);
    void setBottomPrimeOfCell(int row, int column, bool flag, const QDateTime &dateTime);

    // -1 outside the table. Locks.
    int getIndexOfCell(int row, int column);
    // The empty cell outside the table. Locks.
    _PRIME_TIME_INDEX getPrimeIndexOfCell(int row, int column);
    // The cell's index, and the cell removed; -1 and nothing removed outside the table.
    int popIndexOfCell(int row, int column);
    void deleteEmptyCells();
    bool checkSquare() const;
    // A copy of column `column` (empty outside).
    QVector<_PRIME_TIME_INDEX> getRow(int column) const;
    // Pads every column to the longest with empty cells carrying the date-time; the row count.
    int matchRowCount(const QDateTime &dateTime);
    // Appends the other table's rows (as many as its column 0 holds) below this one's, column
    // by column; columns the other lacks stay as they are, columns this one lacks are not made.
    void appendTable(ESGTable *other);
    // This table becomes a copy of `source` (another table), under this table's mutex.
    void copyTable(ESGTable *source);

    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }

private:
    _PRIME_TIME_INDEX *cell(int row, int column);

    QVector<QVector<_PRIME_TIME_INDEX>> columns_;
    QMutex mutex_;
    QString name_;
};
