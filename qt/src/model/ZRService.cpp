#define VEMO_LOG_SOURCE "src/ZRService"
#include "model/ZRService.h"

#include <algorithm>

#include "Utils/ErrorLog.h"
#include "pictures/SvgTool.h"
#include "model/ZRProgram.h"
#include "morvane/Program.h"
#include "morvane/Service.h"

ZRService::ZRService(QObject *parent) : MediaList(parent) {}

ZRService::~ZRService() = default;

bool ZRService::init(AvContent *content, int pluginId) {
    auto *service = dynamic_cast<Service *>(content);
    if (!service || content->getAvType() != AvContent::AV_TYPE_SERVICE) {
        VEMO_ERR("ERROR in ZRService::init : wrong content Type Given! ");
        return false;
    }
    MediaObject::init(content, pluginId);
    service_ = service;
    return true;
}

Service *ZRService::getService() { return service_; }

int ZRService::getServiceId() {
    if (!service_) {
        VEMO_ERR("getServiceId() - No Service is set!");
        return -1;
    }
    return service_->getObjectId();
}

int ZRService::getChannelNumber() { return int(service_->getChannelNumber()); }

int ZRService::getOrderNumber() const {
    // Numbers beyond the radio offset (broadcast data) are cut, so that radio stays last.
    const int number = int(std::min(service_->getChannelNumber(), unsigned(kRadioKey - 1)));
    const int key = service_->getStreamType() == AvContent::STREAM_TYPE_RADIO ? number + kRadioKey : number;
    return key == 0 ? kRadioKey : key;
}

QString ZRService::getTitle() { return service_ ? QString::fromStdString(service_->getName()) : QString(); }

bool ZRService::lessThan(MediaObject *a, MediaObject *b) {
    auto *first = qobject_cast<ZRService *>(a);
    auto *second = qobject_cast<ZRService *>(b);
    if (first && second && a->getType() == TYPE_SERVICE && b->getType() == TYPE_SERVICE)
        return first->getOrderNumber() < second->getOrderNumber();
    return std::less<MediaObject *>()(a, b);
}

bool ZRService::createProgram(Program *program) {
    if (!program)
        return false;
    if (contains(program->getObjectId()))
        return isContentUpdated();
    auto *made = new ZRProgram(this);
    if (!made->init(program, getPluginId())) {
        delete made;
        return false;
    }
    made->setParent(this);
    insertObject(made);
    return true;
}

bool ZRService::createPrograms() {
    if (!service_)
        return false;
    bool added = false;
    for (Program *program : service_->getPrograms(false))
        added = createProgram(program) || added;
    return added;
}

bool ZRService::updateList() {
    if (!createPrograms())
        return false;
    lock();
    std::sort(getList()->begin(), getList()->end(), ZRProgram::lessThan);
    unlock();
    emit signal_listUpdated(this);
    return true;
}

void ZRService::insertObject(MediaObject *object) {
    if (!object) {
        VEMO_ERR("insertObject trying to insert NULL object");
        return;
    }
    insertEntry(object, lowerBound(ZRProgram::lessThan), true, false);
}

QList<ZRProgram *> ZRService::programs() {
    QList<ZRProgram *> found;
    lock();
    for (MediaObject *entry : std::as_const(*getList()))
        if (auto *program = qobject_cast<ZRProgram *>(entry))
            found.append(program);
    unlock();
    return found;
}

ZRProgram *ZRService::getProgram(int index) { return qobject_cast<ZRProgram *>(at(index)); }

ZRProgram *ZRService::getProgramWithId(int id) {
    MediaObject *entry = getObjectWithId(id);
    return entry && (entry->getType() & BROADCAST) ? qobject_cast<ZRProgram *>(entry) : nullptr;
}

ZRProgram *ZRService::getProgramAtDateTime(QDateTime at) {
    for (ZRProgram *program : programs())
        if (const QDateTime start = program->getStartDateTime(), end = program->getEndDateTime();
            start.isValid() && end.isValid() && start <= at && at <= end)
            return program;
    return nullptr;
}

int ZRService::getCountOfProgramsAtDate(QDate date) {
    const QList<ZRProgram *> all = programs();
    return int(std::count_if(all.begin(), all.end(), [&](ZRProgram *p) { return p->getStartDate() == date; }));
}

void ZRService::getProgramsStartingAtDate(QList<ZRProgram *> *&list, QDate date) {
    if (!list)
        return;
    for (ZRProgram *program : programs())
        if (program->getStartDate() == date)
            list->append(program);
}

void ZRService::getProgramsStartingAtDate(QList<ZRProgram *> *&list, QDate date, QTime time) {
    if (!list)
        return;
    for (ZRProgram *program : programs()) {
        if (program->getStartDate() != date)
            continue;
        const QTime start = program->getStartTime();
        const bool running = start <= time && program->getEndTime() >= time;
        if (running || start >= time)
            list->append(program);
    }
}

void ZRService::setNextDay(QDate *date) {
    if (date)
        *date = date->addDays(1);
}

void ZRService::clearSelectedPrograms() {
    for (ZRProgram *program : programs())
        setSelected(program, false);
}

void ZRService::updateCurrentProgram() {
    Program *onAir = service_ ? service_->getCurrentProgram() : nullptr;
    if (!onAir || !contains(onAir->getObjectId()))
        return;
    MediaObject *program = getOwningMediaObject(onAir);
    if (!program || program == MediaList::getCurrentObject())
        return;
    setCurrentObject(program);
    emit signal_listUpdated(this);
}

MediaObject *ZRService::getCurrentObject() {
    if (MediaObject *current = MediaList::getCurrentObject())
        return current;
    return getObjectAt(0);
}

bool ZRService::isRecorded() {
    if (MediaObject *current = getCurrentObject()) {
        if (current->isRecorded())
            return true;
        MediaObject *next = getNextObject(current);
        return next && next->isRecorded();
    }
    return MediaObject::isRecorded();
}

bool ZRService::isBlockedByParentalControl() {
    Program *onAir = service_ ? service_->getCurrentProgram() : nullptr;
    return onAir && onAir->isBlockedByParentalControl();
}

void ZRService::setRecorded(MediaObject *object, bool recorded) {
    if (!object) {
        VEMO_ERR("setRecorded obj is NULL");
        return;
    }
    if (holds(object))
        emit signal_objectStateChanged(this, object);
    if (object == this)
        MediaObject::setRecorded(recorded);
}

QPixmap ZRService::loadLogo(MediaObject *object, int width, int height) const {
    if (!object) {
        VEMO_ERR("getLogo() - invalid service");
        return {};
    }
    return SvgTool::getInstance()->getChannelIcon(object->getAvContent(), width, height);
}
