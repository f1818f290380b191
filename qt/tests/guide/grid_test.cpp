// The guide's grid table and its builder: slot lists by build time and across a change of
// daylight-saving time, which slot a programme lands in, the rows and prime flags of the grid,
// the row to scroll to for a slot, date changes, and input the builder must survive.
#include "guide/ESGTable.h"
#include "guide/ESGTableProcessThread.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "guide/grid_peer.h"
#include "guide/guide_fixture.h"
#include "model/ZRProgram.h"

namespace grid_test {
namespace {

using guide_test::local;
using guide_test::Slot;

// Columns compared as lists of strings read as text in failures.
std::string text(const QStringList &rows) { return rows.join(" | ").toStdString(); }

// A column of the visible grid as "<index><T|B|TB|-> dd.MM hh:mm" per row.
QStringList column(ESGTableProcessThread &builder, int c) {
    QStringList rows;
    for (int r = 0; r < builder.rowCount(); ++r) {
        const _PRIME_TIME_INDEX cell = builder.getPrimeIndexOfProgram(r, c);
        const QString flags = cell.topPrime || cell.bottomPrime
                                  ? QString(cell.topPrime ? "T" : "") + QString(cell.bottomPrime ? "B" : "")
                                  : QStringLiteral("-");
        rows.append(QStringLiteral("%1%2 %3").arg(cell.index).arg(flags, cell.getDateTime().toString("dd.MM hh:mm")));
    }
    return rows;
}

TEST(ESGTableTest, OperationsKeepCellsFlagsAndBounds) {
    ESGTable table(QStringLiteral("t"));
    const QDateTime t = local(2026, 6, 1, 12, 34, 56);
    EXPECT_EQ(table.columnCount(), 0);
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_TRUE(table.checkSquare());
    EXPECT_EQ(table.getPrimeIndexOfCell(0, 0), _PRIME_TIME_INDEX());
    EXPECT_EQ(table.getIndexOfCell(0, 0), -1);
    EXPECT_TRUE(table.getRow(0).isEmpty());
    EXPECT_EQ(table.matchRowCount(t), 0);

    // The date-time is kept to the minute; no date is an invalid date at 00:00.
    _PRIME_TIME_INDEX cell(40000, t); // an index past 16 bits stays whole
    EXPECT_EQ(cell.getDateTime(), local(2026, 6, 1, 12, 34));
    EXPECT_FALSE(_PRIME_TIME_INDEX().getDateTime().date().isValid());
    EXPECT_EQ(_PRIME_TIME_INDEX().getDateTime().time(), QTime(0, 0));

    table.setColumnCount(3);
    table.append(0, cell);
    table.append(0, _PRIME_TIME_INDEX(7, t));
    table.addIndex(2, _PRIME_TIME_INDEX(1, t));
    table.insert(2, 0, _PRIME_TIME_INDEX(-1, t));
    table.insert(2, 2, _PRIME_TIME_INDEX(3, t));
    // Outside the table: nothing touched.
    table.append(3, cell);
    table.insert(1, 5, cell);
    table.setIndexOfCell(9, 0, 1);
    table.setTopPrimeOfCell(-1, 0, true, t);
    EXPECT_FALSE(table.checkSquare());
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.getIndexOfCell(0, 0), 40000);
    EXPECT_EQ(table.getIndexOfCell(2, 2), 3);
    for (const auto &[r, c] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {0, 1}, {3, 2}, {0, 3}})
        EXPECT_EQ(table.getPrimeIndexOfCell(r, c), _PRIME_TIME_INDEX()) << r << "," << c;

    // Padding: columns of 2, 0 and 3 cells get 1 and 3 empty cells carrying the date-time.
    EXPECT_EQ(table.matchRowCount(local(2026, 6, 1, 9)), 3);
    EXPECT_TRUE(table.checkSquare());
    EXPECT_EQ(table.getPrimeIndexOfCell(2, 0), _PRIME_TIME_INDEX(-1, local(2026, 6, 1, 9)));
    EXPECT_EQ(table.getPrimeIndexOfCell(0, 1), _PRIME_TIME_INDEX(-1, local(2026, 6, 1, 9)));

    // Both flag setters also set the date-time: the last one given stays.
    table.setTopPrimeOfCell(1, 1, true, local(2026, 6, 1, 0));
    table.setBottomPrimeOfCell(1, 1, true, local(2026, 6, 1, 3));
    _PRIME_TIME_INDEX both = table.getPrimeIndexOfCell(1, 1);
    EXPECT_TRUE(both.topPrime && both.bottomPrime);
    EXPECT_EQ(both.getDateTime(), local(2026, 6, 1, 3));

    // Copy under the lock, then append below, then take cells out.
    ESGTable copy(QStringLiteral("copy"));
    copy.copyTable(&table);
    EXPECT_EQ(copy.getRow(2), table.getRow(2));
    copy.appendTable(&table);
    EXPECT_EQ(copy.rowCount(), 6);
    EXPECT_EQ(copy.getIndexOfCell(3, 0), 40000);
    EXPECT_EQ(copy.popIndexOfCell(0, 0), 40000);
    EXPECT_EQ(copy.getIndexOfCell(0, 0), 7);
    EXPECT_EQ(copy.popIndexOfCell(9, 0), -1);
    copy.deleteEmptyCells();
    EXPECT_EQ(copy.getRow(1).size(), 0);
    EXPECT_EQ(copy.getRow(2).size(), 4); // 1, 3, 1, 3
    EXPECT_EQ(copy.getIndexOfCell(3, 2), 3);

    // Rows count in column 0 only; emptying keeps the columns; clear drops them.
    copy.setRowCount(4);
    EXPECT_EQ(copy.rowCount(), 4);
    EXPECT_EQ(copy.getIndexOfCell(3, 2), -1);
    copy.setColumnCount(2);
    EXPECT_EQ(copy.columnCount(), 2);
    EXPECT_EQ(copy.rowCount(), 0);
    copy.clear();
    EXPECT_EQ(copy.columnCount(), 0);
}

class GridTest : public guide_test::GuideTest {
protected:
    // Builds the grid at the moment given.
    void build(const QDateTime &now, const std::vector<std::vector<Slot>> &programmes) {
        pinClock(now);
        builder.setServices(makeChannels(programmes));
        QSignalSpy finished(&builder, &ESGTableProcessThread::finished);
        builder.startUpdates();
        EXPECT_EQ(finished.count(), 1);
        EXPECT_TRUE(builder.isDefaultDataAvailable());
    }

    ESGTableProcessThread builder;
};

struct SlotCountCase {
    QDateTime now;
    int count;
    QDateTime last;
};

TEST_F(GridTest, SlotListStartsAtMidnightAndReachesEightDaysOnByBuildTime) {
    const std::vector<SlotCountCase> cases = {
        {local(2026, 6, 1, 0, 0, 0), 64, local(2026, 6, 8, 21)},
        {local(2026, 6, 1, 0, 0, 30), 65, local(2026, 6, 9, 0)},
        {local(2026, 6, 1, 14, 30), 69, local(2026, 6, 9, 12)},
        {local(2026, 6, 1, 21, 30), 72, local(2026, 6, 9, 21)},
    };
    for (const SlotCountCase &c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString());
        ESGTableProcessThread fresh;
        pinClock(c.now);
        fresh.setServices(makeChannels({{{c.now.addSecs(600)}}}));
        fresh.startUpdates();
        const QList<_PRIME_TIME> &list = fresh.primeTimes();
        ASSERT_EQ(list.size(), c.count);
        EXPECT_EQ(list.first().start, local(2026, 6, 1, 0));
        EXPECT_EQ(list.last().start, c.last);
        for (int i = 1; i < list.size(); ++i)
            EXPECT_EQ(list[i - 1].end, list[i].start);
    }
}

// The clocks go forward at 02:00 on 29 March 2026 and back at 03:00 on 25 October: the slots
// still start at midnight and every three hours of the wall clock.
TEST_F(GridTest, SlotsFollowTheWallClockAcrossDaylightSavingChanges) {
    for (const QDateTime &now : {local(2026, 3, 27, 10), local(2026, 10, 22, 10)}) {
        SCOPED_TRACE(now.toString().toStdString());
        const QList<_PRIME_TIME> list = ESGTableProcessThread::slotList(now.date(), now.addDays(8));
        ASSERT_EQ(list.size(), 68);
        for (int i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].start.time(), QTime((i % 8) * 3, 0)) << i;
            EXPECT_EQ(list[i].start.date(), now.date().addDays(i / 8)) << i;
        }
    }
    // A programme at 04:00 on the short day lies in the 03:00 slot.
    build(local(2026, 3, 28, 10), {{{local(2026, 3, 29, 4, 0)}}});
    EXPECT_EQ(text(column(builder, 0)), text(QStringList({"0TB 29.03 06:00"})));
}

// Which slot a programme starts in: half-open slots from a wall-clock start to the next.
TEST_F(GridTest, ProgrammeLandsInTheSlotItStartsIn) {
    build(local(2026, 6, 1, 0, 30), {{{local(2026, 5, 31, 23, 0), 120}, // started yesterday: not in the grid
                                      {local(2026, 6, 1, 2, 59, 59)},
                                      {local(2026, 6, 1, 3, 0, 0), 25 * 60}, // a 25-hour event takes one cell
                                      {local(2026, 6, 9, 3, 0)},             // after the last slot
                                      {local(2026, 6, 1, 23, 0)}}});
    EXPECT_EQ(text(column(builder, 0)), text(QStringList({"1TB 01.06 03:00", "2TB 01.06 06:00", "3TB 02.06 00:00"})));
    EXPECT_EQ(builder.getPrimeTime(local(2026, 6, 1, 2, 59, 59)).start, local(2026, 6, 1, 0));
    EXPECT_EQ(builder.getPrimeTime(local(2026, 6, 1, 3)).start, local(2026, 6, 1, 3));
    EXPECT_TRUE(builder.getPrimeTime(local(2026, 5, 31, 23)).isNull());
    EXPECT_TRUE(builder.getPrimeTime(local(2026, 6, 9, 3)).isNull());
    EXPECT_TRUE(builder.getPrimeTime(QDateTime()).isNull());
}

TEST_F(GridTest, TwoChannelsShareTheRowsOfASlot) {
    build(local(2026, 6, 1, 0, 0), {{{local(2026, 6, 1, 1, 0)}, {local(2026, 6, 1, 2, 30)}, {local(2026, 6, 8, 22, 0)}},
                                    {{local(2026, 6, 1, 1, 30)}}});
    EXPECT_EQ(builder.columnCount(), 2);
    EXPECT_EQ(text(column(builder, 0)), text(QStringList({"0T 01.06 00:00", "1B 01.06 03:00", "2T 08.06 21:00"})));
    EXPECT_EQ(text(column(builder, 1)), text(QStringList({"0T 01.06 00:00", "-1B 01.06 03:00", "-1T 08.06 21:00"})));
    EXPECT_EQ(builder.getIndexOfProgram(1, 1), -1);
    EXPECT_EQ(builder.getIndexOfProgram(3, 0), -1);
    EXPECT_EQ(builder.getIndexOfProgram(0, 2), -1);
}

// The one-pass builder and the slot-by-slot scan give the same slot tables and the same grid,
// on a day with a change of daylight-saving time too.
TEST_F(GridTest, OnePassGridEqualsTheSlotBySlotScan) {
    for (const QDateTime &now : {local(2026, 6, 1, 14, 30), local(2026, 10, 24, 23, 59)}) {
        SCOPED_TRACE(now.toString().toStdString());
        std::vector<std::vector<Slot>> programmes(4);
        for (int c = 0; c < 3; ++c) // channel 3 has none
            for (QDateTime start = now.addSecs(-36 * 3600 + c * 1700); start < now.addDays(9);
                 start = start.addSecs(2400 + c * 1300))
                programmes[size_t(c)].push_back({start, 40});
        ESGTableProcessThread fresh;
        pinClock(now);
        ZRServices *channels = makeChannels(programmes);
        fresh.setServices(channels);
        fresh.startUpdates();
        const guide_test::Grid built = guide_test::builtGrid(fresh);
        EXPECT_GT(fresh.rowCount(), 100);
        EXPECT_TRUE(built == guide_test::peerGrid(channels, fresh.primeTimes()));
        for (int i = 0; i < fresh.primeTimes().size(); ++i) {
            const ESGTable *table = fresh.primeTimeTable(i);
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->columnCount(), 4) << "slot " << i;
            EXPECT_TRUE(guide_test::tableGrid(*table) == guide_test::peerSlot(channels, fresh.primeTimes(), i))
                << "slot " << i;
        }
        EXPECT_EQ(fresh.primeTimeTable(fresh.primeTimes().size()), nullptr);
    }
}

struct RowOfPrimeCase {
    QDateTime slot;
    int row;
};

// Grid rows: 0 = 00:00 slot (one row), 1-2 = 06:00 slot, 3 = 12:00 slot (one row), 4 = 21:00
// slot of the last day (the last slot, one row, no bottom flag).
TEST_F(GridTest, RowOfPrimeFindsTheRowBeforeASlotsFirstRow) {
    build(local(2026, 6, 1, 0, 0), {{{local(2026, 6, 1, 1)},
                                     {local(2026, 6, 1, 7)},
                                     {local(2026, 6, 1, 8)},
                                     {local(2026, 6, 1, 13)},
                                     {local(2026, 6, 8, 22)}}});
    EXPECT_EQ(text(column(builder, 0)), text(QStringList({"0TB 01.06 03:00", "1T 01.06 06:00", "2B 01.06 09:00",
                                                          "3TB 01.06 15:00", "4T 08.06 21:00"})));
    const std::vector<RowOfPrimeCase> cases = {
        {local(2026, 6, 1, 0), -1}, // its one row carries the next slot's start
        {local(2026, 6, 1, 3), 0},  // the 00:00 slot's row, at row 0
        {local(2026, 6, 1, 6), 0},  // row 1 - 1
        {local(2026, 6, 1, 9), -1}, // no programmes and no one-row slot before it carries it
        {local(2026, 6, 1, 15), 2}, // the one-row 12:00 slot's row
        {local(2026, 6, 8, 21), 3},
    };
    for (const RowOfPrimeCase &c : cases)
        EXPECT_EQ(builder.getRowIndexOfPrime(builder.getPrimeTime(c.slot)), c.row) << c.slot.toString().toStdString();
    EXPECT_EQ(builder.getRowIndexOfPrime(_PRIME_TIME()), -1);
}

// The slot list is rebuilt when the date is another, also on the same day of another month;
// builds on one day keep it.
TEST_F(GridTest, SlotListIsRebuiltOnAnotherDate) {
    build(local(2026, 5, 3, 10), {{{local(2026, 6, 3, 10)}}});
    QSignalSpy changed(&builder, &ESGTableProcessThread::signal_primeTimeDateChanged);
    builder.startUpdates();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(builder.rowCount(), 0);

    pinClock(local(2026, 6, 3, 10));
    builder.startUpdates();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(builder.primeTimes().first().start, local(2026, 6, 3, 0));
    EXPECT_EQ(text(column(builder, 0)), text(QStringList({"0TB 03.06 12:00"})));
}

// A build asked for from inside a build (a receiver of the date change) builds nothing more,
// and finished() comes for both; a stop asked for there abandons the build.
TEST_F(GridTest, NestedStartAndStopInsideABuild) {
    build(local(2026, 5, 3, 10), {{{local(2026, 6, 3, 10)}}});
    pinClock(local(2026, 6, 3, 10));
    QSignalSpy finished(&builder, &ESGTableProcessThread::finished);
    QObject::connect(&builder, &ESGTableProcessThread::signal_primeTimeDateChanged, &builder,
                     [this] { builder.startUpdates(); });
    builder.startUpdates();
    EXPECT_EQ(finished.count(), 2);
    EXPECT_EQ(builder.rowCount(), 1);

    pinClock(local(2026, 6, 4, 10));
    QObject::disconnect(&builder, &ESGTableProcessThread::signal_primeTimeDateChanged, nullptr, nullptr);
    QObject::connect(&builder, &ESGTableProcessThread::signal_primeTimeDateChanged, &builder,
                     [this] { builder.stopUpdates(); });
    builder.startUpdates();
    EXPECT_EQ(builder.rowCount(), 1); // the old grid stays
    builder.startUpdates();           // a new start clears the stop
    EXPECT_EQ(builder.rowCount(), 0);
}

TEST_F(GridTest, NoChannelsOrClearedContentLeaveAnEmptyGrid) {
    ESGTableProcessThread empty;
    QSignalSpy finished(&empty, &ESGTableProcessThread::finished);
    empty.startUpdates(); // no channel list
    empty.setServices(makeChannels({}));
    empty.startUpdates(); // an empty one
    EXPECT_EQ(finished.count(), 2);
    EXPECT_FALSE(empty.isDefaultDataAvailable());
    EXPECT_EQ(empty.rowCount(), 0);

    build(local(2026, 6, 1, 0), {{{local(2026, 6, 1, 1)}}, {}});
    EXPECT_EQ(builder.rowCount(), 1);
    builder.clearContent();
    EXPECT_EQ(builder.rowCount(), 0);
    EXPECT_EQ(builder.columnCount(), 0);
    EXPECT_TRUE(builder.isDefaultDataAvailable());
    EXPECT_EQ(builder.getIndexOfProgram(0, 0), -1);
    // The channel list gone: nothing read from it.
    channels_.reset();
    builder.startUpdates();
    EXPECT_EQ(builder.rowCount(), 0);
}

} // namespace
} // namespace grid_test
