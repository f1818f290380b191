#include "guide/ESGTable.h"

#include <QMutexLocker>

void _PRIME_DATE_TIME::setPrimeTime(const QDateTime &dateTime) {
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    minute = qint16(time.minute());
    hour = qint16(time.hour());
    day = qint16(date.day());
    month = qint16(date.month());
    year = qint16(date.year());
}

QDateTime _PRIME_DATE_TIME::getDateTime() const {
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

_PRIME_TIME_INDEX::_PRIME_TIME_INDEX(int index, const QDateTime &dateTime) : index(index) {
    time.setPrimeTime(dateTime);
}

bool _PRIME_TIME_INDEX::operator==(const _PRIME_TIME_INDEX &other) const {
    return index == other.index && topPrime == other.topPrime && bottomPrime == other.bottomPrime &&
           time.minute == other.time.minute && time.hour == other.time.hour && time.day == other.time.day &&
           time.month == other.time.month && time.year == other.time.year;
}

ESGTable::ESGTable(QString name) : name_(std::move(name)) {}

void ESGTable::setColumnCount(int n) {
    clearRows();
    columns_.resize(qMax(0, n));
}

void ESGTable::setRowCount(int n) {
    for (auto &column : columns_)
        column = QVector<_PRIME_TIME_INDEX>(qMax(0, n));
}

void ESGTable::clearRows() {
    for (auto &column : columns_)
        column.clear();
}

void ESGTable::clear() { columns_.clear(); }

void ESGTable::append(int column, const _PRIME_TIME_INDEX &cell) {
    if (column >= 0 && column < columnCount())
        columns_[column].append(cell);
}

void ESGTable::insert(int column, int position, const _PRIME_TIME_INDEX &cell) {
    if (column >= 0 && column < columnCount() && position >= 0 && position <= columns_[column].size())
        columns_[column].insert(position, cell);
}

_PRIME_TIME_INDEX *ESGTable::cell(int row, int column) {
    if (column < 0 || column >= columnCount() || row < 0 || row >= columns_[column].size())
        return nullptr;
    return &columns_[column][row];
}

void ESGTable::setIndexOfCell(int row, int column, int index) {
    if (auto *found = cell(row, column))
        found->index = index;
}

void ESGTable::setPrimeIndexOfCell(int row, int column, const _PRIME_TIME_INDEX &value) {
    if (auto *found = cell(row, column))
        *found = value;
}

void ESGTable::setTopPrimeOfCell(int row, int column, bool flag, const QDateTime &dateTime) {
    if (auto *found = cell(row, column)) {
        found->topPrime = flag;
        found->time.setPrimeTime(dateTime);
    }
}

void ESGTable::setBottomPrimeOfCell(int row, int column, bool flag, const QDateTime &dateTime) {
    if (auto *found = cell(row, column)) {
        found->bottomPrime = flag;
        found->time.setPrimeTime(dateTime);
    }
}

int ESGTable::getIndexOfCell(int row, int column) {
    QMutexLocker locker(&mutex_);
    const auto *found = cell(row, column);
    return found ? found->index : -1;
}

_PRIME_TIME_INDEX ESGTable::getPrimeIndexOfCell(int row, int column) {
    QMutexLocker locker(&mutex_);
    const auto *found = cell(row, column);
    return found ? *found : _PRIME_TIME_INDEX();
}

int ESGTable::popIndexOfCell(int row, int column) {
    const auto *found = cell(row, column);
    if (!found)
        return -1;
    const int index = found->index;
    columns_[column].remove(row);
    return index;
}

void ESGTable::deleteEmptyCells() {
    for (auto &column : columns_)
        column.removeIf([](const _PRIME_TIME_INDEX &cell) { return cell.index == -1; });
}

bool ESGTable::checkSquare() const {
    for (const auto &column : columns_)
        if (column.size() != columns_.first().size())
            return false;
    return true;
}

QVector<_PRIME_TIME_INDEX> ESGTable::getRow(int column) const {
    return column >= 0 && column < columnCount() ? columns_[column] : QVector<_PRIME_TIME_INDEX>();
}

int ESGTable::matchRowCount(const QDateTime &dateTime) {
    qsizetype longest = 0;
    for (const auto &column : columns_)
        longest = qMax(longest, column.size());
    const _PRIME_TIME_INDEX filler(-1, dateTime);
    for (auto &column : columns_)
        if (column.size() < longest)
            column.insert(column.size(), longest - column.size(), filler);
    return rowCount();
}

void ESGTable::appendTable(ESGTable *other) {
    if (!other || other == this)
        return;
    const int rows = other->rowCount();
    if (rows <= 0)
        return;
    const int shared = qMin(other->columnCount(), columnCount());
    for (int c = 0; c < shared; ++c) {
        columns_[c].reserve(columns_[c].size() + rows);
        for (int r = 0; r < rows; ++r)
            columns_[c].append(other->getPrimeIndexOfCell(r, c));
    }
}

void ESGTable::copyTable(ESGTable *source) {
    if (!source || source == this)
        return;
    QMutexLocker locker(&mutex_);
    QMutexLocker sourceLocker(&source->mutex_);
    columns_ = source->columns_;
}
