#define VEMO_LOG_SOURCE "src/ZRServices"
#include "model/ZRServices.h"

#include <unordered_set>
#include <utility>

#include "Utils/ErrorLog.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgTool.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "morvane/Program.h"
#include "morvane/Service.h"

ZRServices::ZRServices(QObject *parent) : MediaListGroup(parent) {
    setTitle(QStringLiteral("ZRServices"));
    connect(this, &ZRServices::signal_setLogo, this, &ZRServices::slot_setLogo);
    connect(this, &ZRServices::signal_setDefaultLogos, this, &ZRServices::slot_setDefaultLogos);
}

ZRServices::~ZRServices() { clearList(); }

int ZRServices::getType() const { return TYPE_GROUP_CHANNELS; }

bool ZRServices::updateContent(std::vector<Service *> services, std::vector<Service *> *, int pluginId) {
    // The plug-in may delete a service that left its list: no channel stays over it.
    dropVanished(pluginId, services);
    servicesByPlugin_[pluginId] = std::move(services);
    if (!defaultLogosLoaded_)
        emit signal_setDefaultLogos();
    startListUpdates();
    return false;
}

bool ZRServices::updateList() {
    bool changed = false;
    // A copy: a slot of the signals below may feed the group again.
    const QHash<int, std::vector<Service *>> stored = servicesByPlugin_;
    for (auto entry = stored.begin(); entry != stored.end(); ++entry) {
        std::vector<Service *> services = entry.value();
        changed = createServices(&services, entry.key()) || changed;
    }
    updateCurrentPrograms();
    return changed;
}

bool ZRServices::dropVanished(int pluginId, const std::vector<Service *> &services) {
    std::unordered_set<int> wanted;
    for (Service *service : services)
        if (service)
            wanted.insert(service->getObjectId());
    const QList<MediaObject *> gone = takeWhere(
        [&](MediaObject *entry) { return entry->getPluginId() == pluginId && !wanted.count(entry->getId()); });
    if (gone.isEmpty())
        return false;
    discard(gone);
    return true;
}

bool ZRServices::createServices(std::vector<Service *> *services, int pluginId) {
    auto stored = servicesByPlugin_.find(pluginId);
    if (stored == servicesByPlugin_.end())
        stored = servicesByPlugin_.insert(pluginId, services ? *services : std::vector<Service *>());
    // A copy: making a channel signals, and a slot may store a new list.
    const std::vector<Service *> wanted = stored.value();
    bool changed = dropVanished(pluginId, wanted);
    for (Service *service : wanted)
        if (service && !contains(service->getObjectId())) {
            createService(service, pluginId);
            changed = true;
        }
    return changed;
}

void ZRServices::createService(Service *service, int pluginId) {
    if (!service)
        return;
    auto *channel = new ZRService(this);
    if (!channel->init(service, pluginId)) {
        delete channel;
        return;
    }
    channel->setContentUpdated(true);
    connect(channel, &MediaList::signal_objectStateChanged, this, &ZRServices::slot_programStateChanged);
    insertObject(channel);
    emit signal_setLogo(channel);
}

void ZRServices::insertObject(MediaObject *object) {
    if (!object) {
        VEMO_ERR("insertObject trying to insert NULL object");
        return;
    }
    insertEntry(object, lowerBound(ZRService::lessThan), false, false);
}

QList<ZRService *> ZRServices::channels() {
    QList<ZRService *> found;
    lock();
    for (MediaObject *entry : std::as_const(*getList()))
        if (auto *channel = qobject_cast<ZRService *>(entry); channel && entry->getType() == TYPE_SERVICE)
            found.append(channel);
    unlock();
    return found;
}

void ZRServices::updateCurrentPrograms() {
    // Signals go out for each channel, so not under the group's lock.
    for (ZRService *channel : channels())
        channel->updateCurrentProgram();
}

ZRService *ZRServices::getService(int index) {
    MediaObject *entry = getObjectAt(index);
    return entry && entry->getType() == TYPE_SERVICE ? qobject_cast<ZRService *>(entry) : nullptr;
}

ZRService *ZRServices::getService(Service *service) {
    MediaObject *entry = getOwningMediaObject(service);
    return entry && entry->getType() == TYPE_SERVICE ? qobject_cast<ZRService *>(entry) : nullptr;
}

ZRService *ZRServices::getCurrentService() {
    MediaObject *current = getCurrentObject();
    return current && current->getType() == TYPE_SERVICE ? qobject_cast<ZRService *>(current) : nullptr;
}

void ZRServices::setCurrentService(AvContent *content) {
    if (!content || content->getAvType() != AvContent::AV_TYPE_SERVICE)
        return;
    if (MediaObject *channel = getOwningMediaObject(content))
        setCurrentObject(channel);
}

int ZRServices::getIndexOfService(ZRService *service) { return service ? indexOf(service) : -1; }

int ZRServices::getIndexOfService(Service *service) {
    MediaObject *channel = getOwningMediaObject(service);
    return channel ? indexOf(channel) : -1;
}

bool ZRServices::serviceExists(Service *service) { return service && contains(service->getObjectId()); }

bool ZRServices::checkServiceId(int id) { return contains(id); }

QString ZRServices::getServiceName(int index) {
    ZRService *channel = getService(index);
    return channel ? channel->getTitle() : QString();
}

QList<ZRProgram *> ZRServices::getZRPrograms(std::vector<Program *> programs) {
    QList<ZRProgram *> found;
    for (Program *program : programs) {
        ZRService *channel = program ? getService(program->getService()) : nullptr;
        if (ZRProgram *item = channel ? channel->getProgramWithId(program->getObjectId()) : nullptr)
            found.append(item);
    }
    return found;
}

void ZRServices::clearSelected() {
    for (int i = 0; i < count(); ++i)
        if (ZRService *channel = getService(i))
            channel->setSelected(channel, false);
}

int ZRServices::getSelectedProgramsCount() { return getSelectedCount(); }

void ZRServices::clearSelectedPrograms() {
    for (ZRService *channel : channels())
        channel->clearSelectedPrograms();
}

QPixmap ZRServices::getDefaultLogo(MediaObject *object, int width, int height) {
    if (!object || !object->getAvContent() || !contains(object->getId()))
        return {};
    switch (object->getAvContent()->getStreamType()) {
    case AvContent::STREAM_TYPE_TV:
        return scaled(defaultTvLogo_, width, height);
    case AvContent::STREAM_TYPE_RADIO:
        return scaled(defaultRadioLogo_, width, height);
    default:
        return {};
    }
}

void ZRServices::slot_programStateChanged(MediaList *mediaList, MediaObject *mediaObject) {
    emit signal_programStateChanged(qobject_cast<ZRService *>(mediaList), qobject_cast<ZRProgram *>(mediaObject));
}

void ZRServices::slot_setDefaultLogos() {
    if (defaultLogosLoaded_)
        return;
    pictures::keepShown(this, QStringLiteral("default logos"), [this] {
        defaultTvLogo_ = SvgTool::getInstance()->getDefaultChannelIcon(AvContent::STREAM_TYPE_TV, 0, 0);
        defaultRadioLogo_ = SvgTool::getInstance()->getDefaultChannelIcon(AvContent::STREAM_TYPE_RADIO, 0, 0);
        // Channels given the default logo before it came (none, or its pixels still to come) take
        // it now.
        for (ZRService *channel : channels())
            if (channel->getLogo(channel, 0, 0).isNull())
                setDefaultLogoOfType(channel);
    });
    defaultLogosLoaded_ = true;
}

void ZRServices::slot_setLogo(ZRService *channel) {
    if (!channel) {
        VEMO_ERR("slot_setLogo() - invalid service");
        return;
    }
    if (!contains(channel->getId()) || !channel->getLogo(channel, 0, 0).isNull())
        return;
    // A logo still coming replaces the default the channel shows meanwhile once it came; a
    // channel with no logo file, or whose logo was left out, keeps the default.
    const int id = channel->getId();
    pictures::keepShown(this, QStringLiteral("logo %1").arg(id), [this, id] {
        auto *shown = qobject_cast<ZRService *>(getObjectWithId(id));
        if (shown && shown->getLogo(shown, 0, 0).isNull() && !takeLogo(shown))
            setDefaultLogoOfType(shown);
    });
}

void ZRServices::setDefaultLogoOfType(ZRService *channel) {
    switch (channel->getAvContent()->getStreamType()) {
    case AvContent::STREAM_TYPE_TV:
        setDefaultLogo(channel, defaultTvLogo_);
        break;
    case AvContent::STREAM_TYPE_RADIO:
        setDefaultLogo(channel, defaultRadioLogo_);
        break;
    default:
        break;
    }
}

bool ZRServices::takeLogo(ZRService *channel) {
    const QPixmap logo = channel->loadLogo(channel, 0, 0);
    if (logo.isNull())
        return false;
    // A logo that came late replaces the default the channel showed meanwhile.
    setDefaultLogo(channel, {});
    setLogo(channel, logo);
    return true;
}

