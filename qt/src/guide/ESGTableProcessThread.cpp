#include "guide/ESGTableProcessThread.h"

#include "Utils/UiClock.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"

ESGTableProcessThread::ESGTableProcessThread(QObject *parent)
    : QObject(parent),
      esgTable_(std::make_unique<ESGTable>(QStringLiteral("_esgTable"))),
      processTable_(std::make_unique<ESGTable>(QStringLiteral("_processTable"))) {}

ESGTableProcessThread::~ESGTableProcessThread() = default;

void ESGTableProcessThread::setServices(ZRServices *services) { services_ = services; }

void ESGTableProcessThread::startUpdates() {
    stopped_ = false;
    run();
    emit finished();
}

void ESGTableProcessThread::stopUpdates() { stopped_ = true; }

void ESGTableProcessThread::clearContent() {
    processTable_->clear();
    esgTable_->lock();
    esgTable_->clear();
    esgTable_->unlock();
}

QList<_PRIME_TIME> ESGTableProcessThread::slotList(const QDate &first, const QDateTime &limit) {
    QList<_PRIME_TIME> list;
    QDateTime start(first, QTime(0, 0), Qt::LocalTime);
    for (int i = 1; start.isValid() && start < limit; ++i) {
        const QDateTime next(first.addDays(i / kSlotsPerDay), QTime((i % kSlotsPerDay) * kSlotHours, 0), Qt::LocalTime);
        list.append(_PRIME_TIME(start, next));
        start = next;
    }
    return list;
}

void ESGTableProcessThread::createPrimeTimeList() {
    const QDateTime now = UiClock::now();
    primeTimeList_ = slotList(now.date(), now.addDays(primeDayCount_));
    primeTimeTables_.clear();
    for (const _PRIME_TIME &slot : primeTimeList_) {
        const QString format = QStringLiteral("dd.MM hh:mm:ss");
        primeTimeTables_.push_back(std::make_unique<ESGTable>(slot.start.toString(format) + QStringLiteral(" - ") +
                                                              slot.end.toString(format)));
    }
}

int ESGTableProcessThread::slotOf(const QDateTime &start) const {
    if (primeTimeList_.isEmpty() || !start.isValid())
        return -1;
    const QDateTime local = start.toLocalTime();
    const qint64 day = primeTimeList_.first().start.date().daysTo(local.date());
    if (day < 0 || day > primeTimeList_.size() / kSlotsPerDay + 1)
        return -1;
    const qint64 slot = day * kSlotsPerDay + local.time().hour() / kSlotHours;
    return slot < primeTimeList_.size() ? int(slot) : -1;
}

_PRIME_TIME ESGTableProcessThread::getPrimeTime(const QDateTime &dateTime) const {
    const int slot = slotOf(dateTime);
    return slot < 0 ? _PRIME_TIME() : primeTimeList_[slot];
}

int ESGTableProcessThread::getRowIndexOfPrime(const _PRIME_TIME &slot) {
    if (slot.isNull())
        return -1;
    const int rows = rowCount();
    for (int r = 0; r < rows; ++r) {
        const _PRIME_TIME_INDEX cell = esgTable_->getPrimeIndexOfCell(r, 0);
        if (cell.topPrime && slot.contains(cell.getDateTime()))
            return r > 0 ? r - 1 : 0;
    }
    return -1;
}

const ESGTable *ESGTableProcessThread::primeTimeTable(int slot) const {
    return slot >= 0 && size_t(slot) < primeTimeTables_.size() ? primeTimeTables_[size_t(slot)].get() : nullptr;
}

// Testing every programme against every slot would read each programme once per slot; one pass
// sorts them instead.
void ESGTableProcessThread::sortStartsIntoSlots() {
    slotStarts_.assign(size_t(primeTimeList_.size()), {});
    const int channels = services_->count();
    for (int c = 0; c < channels; ++c) {
        ZRService *service = services_->getService(c);
        if (!service)
            continue;
        const int programmes = service->count();
        for (int j = 0; j < programmes; ++j) {
            const ZRProgram *program = service->getProgram(j);
            const int slot = program ? slotOf(program->getStartDateTime()) : -1;
            if (slot >= 0)
                slotStarts_[size_t(slot)].emplace_back(c, j);
        }
    }
}

void ESGTableProcessThread::createPrimeTimeTable(int slot) {
    ESGTable *table = primeTimeTables_[size_t(slot)].get();
    const QDateTime &start = primeTimeList_[slot].start;
    table->clear();
    table->setColumnCount(services_->count());
    for (const auto &[column, index] : slotStarts_[size_t(slot)])
        table->append(column, _PRIME_TIME_INDEX(index, start));
    table->matchRowCount(start);
    markPrimes(table, slot);
}

void ESGTableProcessThread::markPrimes(ESGTable *table, int slot) {
    const int rows = table->rowCount();
    if (rows < 1)
        return;
    const bool last = slot + 1 >= primeTimeList_.size();
    for (int c = 0; c < table->columnCount(); ++c) {
        table->setTopPrimeOfCell(0, c, true, primeTimeList_[slot].start);
        if (!last)
            table->setBottomPrimeOfCell(rows - 1, c, true, primeTimeList_[slot + 1].start);
    }
}

void ESGTableProcessThread::run() {
    if (stopped_ || busy_)
        return;
    busy_ = true;
    if (!services_ || services_->count() <= 0) {
        busy_ = false;
        return;
    }
    if (primeTimeList_.isEmpty()) {
        createPrimeTimeList();
    } else if (primeTimeList_.first().start.date() != UiClock::now().date()) {
        createPrimeTimeList();
        emit signal_primeTimeDateChanged();
    }
    if (stopped_) {
        busy_ = false;
        return;
    }
    sortStartsIntoSlots();
    for (int i = 0; i < int(primeTimeTables_.size()); ++i)
        createPrimeTimeTable(i);
    processTable_->clear();
    processTable_->setColumnCount(services_->count());
    if (stopped_) {
        busy_ = false;
        return;
    }
    for (auto &table : primeTimeTables_)
        if (table->rowCount() > 0)
            processTable_->appendTable(table.get());
    defaultDataAvailable_ = false;
    if (stopped_) {
        busy_ = false;
        return;
    }
    esgTable_->copyTable(processTable_.get());
    defaultDataAvailable_ = true;
    busy_ = false;
}
