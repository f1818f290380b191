#define VEMO_LOG_SOURCE "src/RecorderHandler"
#include "bridge/RecorderHandler.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/LoopHandOver.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgTool.h"
#include "Utils/UiClock.h"
#include "bridge/NtfRecorderImpl.h"
#include "model/ClipObject.h"
#include "model/PlaylistGroup.h"
#include "model/PlaylistObject.h"
#include "model/ZRServices.h"
#include "morvane/Clip.h"
#include "morvane/Playlist.h"
#include "morvane/Program.h"
#include "morvane/Service.h"

namespace {

// Keys of the texts the handler shows; the recorder's own error keys come from it.
const char *const timerSettingFailed = QT_TRANSLATE_NOOP("RecorderHandler", "recording.timer.setting.failed.heading");
const char *const noProgram = QT_TRANSLATE_NOOP("RecorderHandler", "recording.timer.setting.failed.no.program");
const char *const timerRemoveFailed = QT_TRANSLATE_NOOP("RecorderHandler", "recording.timer.remove.failed.heading");
const char *const timerNotFound =
    QT_TRANSLATE_NOOP("RecorderHandler", "recording.timer.remove.failed.recording.not.found");
const char *const removeFailed = QT_TRANSLATE_NOOP("RecorderHandler", "recording.remove.failed.heading");
const char *const recordingNotFound = QT_TRANSLATE_NOOP("RecorderHandler", "recording.remove.failed.recording.not.found");
const char *const deviceFull = QT_TRANSLATE_NOOP("RecorderHandler", "recording.devicefull.heading");
const char *const insufficientSpace = QT_TRANSLATE_NOOP("RecorderHandler", "recorder.error.insufficientdiskspace");
[[maybe_unused]] const char *const recorderErrors[] = {
    QT_TRANSLATE_NOOP("RecorderHandler", "recorder.error.conflictingtimer"),
    QT_TRANSLATE_NOOP("RecorderHandler", "recorder.error.invalidtime"),
    QT_TRANSLATE_NOOP("RecorderHandler", "recorder.error.init"),
    QT_TRANSLATE_NOOP("RecorderHandler", "recorder.error.internal"),
};

Program *programOf(AvContent *content) {
    return content && content->getAvType() == AvContent::AV_TYPE_PROGRAM ? static_cast<Program *>(content) : nullptr;
}

Recording *recordingOf(AvContent *content) {
    return content && content->getAvType() == AvContent::AV_TYPE_RECORDING ? static_cast<Recording *>(content)
                                                                            : nullptr;
}

// A copy: the recorder hands its list out without a lock.
std::vector<AvContent *> targetPrograms(Scheduling *scheduling) {
    const std::vector<AvContent *> *programs = scheduling->getTargetPrograms();
    return programs ? *programs : std::vector<AvContent *>();
}

QString translated(const char *key) { return key && *key ? RecorderHandler::tr(key) : QString(); }

} // namespace

RecorderHandler::RecorderHandler(QObject *parent)
    : QObject(parent),
      recordings_(new PlaylistGroup),
      schedulings_(new PlaylistGroup),
      notifier_(new NtfRecorderImpl(this)),
      eventLoop_(new LoopHandOver(this)),
      refreshTimer_(new UiTimer(this)) {
    qRegisterMetaType<std::vector<Clip *>>("ClipMetaType");
    if (Properties *general = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("general.properties")))
        timeshiftSeconds_ = general->getInt("timeshift_duration", defaultTimeshiftSeconds, theme_range::seconds);
    notifiers_.append(notifier_);
    recordings_->setType(MediaObject::TYPE_GROUP_RECORDINGS);
    schedulings_->setType(MediaObject::TYPE_GROUP_SCHEDULINGS);
    pictures::keepShown(this, QStringLiteral("default logo"), [this] {
        defaultLogo_ = SvgTool::getInstance()->getDefaultChannelIcon(AvContent::AV_TYPE_RECORDING, 0, 0);
        recordings_->MediaList::setDefaultLogo(defaultLogo_);
        schedulings_->MediaList::setDefaultLogo(defaultLogo_);
    });
    recordings_->setTitle(QStringLiteral("RecordingsGroup"));
    schedulings_->setTitle(QStringLiteral("SchedulingsGroup"));
    recordings_->setDefaultRole(PlaylistObject::ROLE_RECORDINGS);
    schedulings_->setDefaultRole(PlaylistObject::ROLE_SCHEDULED);
    refreshTimer_->setInterval(refreshIntervalMs);
    connect(refreshTimer_, &UiTimer::timeout, this, &RecorderHandler::slot_refreshTimeout);
}

RecorderHandler::~RecorderHandler() {
    // Once removed, the recorder calls the handler no more.
    if (Recorder *recorder = recorder_)
        recorder->removeRecorderListener(this);
    refreshTimer_->stop();
    recordings_->waitForUpdaterStop();
    schedulings_->waitForUpdaterStop();
    // A group leaves its members to whoever made them: here, the handler.
    recordings_->clearList();
    schedulings_->clearList();
    delete recordings_;
    delete schedulings_;
    if (services_)
        disconnect(services_, nullptr, this, nullptr);
    delete notifier_;
}

void RecorderHandler::init(Recorder *recorder, int pluginId) {
    pluginId_ = pluginId;
    if (!recorder)
        return;
    recorder_ = recorder;
    initialised_ = true;
    recorder->addRecorderListener(this);
    recorder->init();
    loadPlaylists();
    loadScheduled();
}

void RecorderHandler::setZRServicesGroup(ZRServices *group) {
    if (services_)
        disconnect(services_, nullptr, this, nullptr);
    services_ = group;
    if (group) {
        connect(group, &MediaListGroup::signal_containedListUpdated, this, &RecorderHandler::slot_containedListUpdated);
        connect(group, &MediaList::signal_listUpdated, this, &RecorderHandler::slot_serviceUpdated);
    }
}

void RecorderHandler::setFavoritePlaylist(PlaylistObject *playlist) { favorites_ = playlist; }

bool RecorderHandler::recorderAvailable() {
    Recorder *recorder = recorder_;
    return recorder && recorder->isAvailable();
}

bool RecorderHandler::isRecording() {
    QMutexLocker state(&stateMutex_);
    return !activeRecordings_.isEmpty();
}

std::vector<QString> RecorderHandler::getActiveRecordingsNames() {
    QMutexLocker state(&stateMutex_);
    std::vector<QString> names;
    for (Recording *recording : activeRecordings_.uniqueKeys()) {
        if (recording && recording->isActive())
            names.push_back(QString::fromStdString(recording->getName()));
    }
    return names;
}

std::vector<QString> RecorderHandler::getActiveRecordingsNamesWithServiceNames() {
    QMutexLocker state(&stateMutex_);
    std::vector<QString> names;
    for (Recording *recording : activeRecordings_.uniqueKeys()) {
        if (recording && recording->isActive())
            names.push_back(QString::fromStdString(recording->getTargetServiceName()) + QStringLiteral(": ") +
                            QString::fromStdString(recording->getName()));
    }
    return names;
}

void RecorderHandler::report(const char *heading, const QString &subheading, const char *text) {
    report(heading, subheading, translated(text));
}

void RecorderHandler::report(const char *heading, const QString &subheading, const QString &text) {
    notifier_->output_error(translated(heading), subheading, text);
}

MediaList *RecorderHandler::channelItem(Scheduling *scheduling) {
    ZRServices *services = services_;
    if (!services || !scheduling)
        return nullptr;
    return qobject_cast<MediaList *>(services->getOwningMediaObject(scheduling->getTargetService()));
}

MediaObject *RecorderHandler::mappedObject(Scheduling *scheduling) {
    const QList<ObjectRef> objects = schedulingObjects_.values(scheduling);
    for (const ObjectRef &object : objects) { // newest first
        if (object)
            return object;
    }
    return nullptr;
}

QList<Scheduling *> RecorderHandler::knownSchedulings() { return schedulingObjects_.uniqueKeys() + unresolved_; }

Scheduling *RecorderHandler::schedulingHolding(MediaObject *object) {
    for (auto it = schedulingObjects_.cbegin(); it != schedulingObjects_.cend(); ++it) {
        if (it.value() == object)
            return it.key();
    }
    return nullptr;
}

bool RecorderHandler::activeRecordingOf(AvContent *service) {
    if (!service)
        return false;
    for (Recording *recording : activeRecordings_.uniqueKeys()) {
        if (recording && recording->isActive() && recording->getTargetService() == service)
            return true;
    }
    return false;
}

void RecorderHandler::addUnresolved(Scheduling *scheduling) {
    if (!unresolved_.contains(scheduling))
        unresolved_.append(scheduling);
}

void RecorderHandler::mark(MediaObject *object, bool recorded) {
    if (auto *list = object ? qobject_cast<MediaList *>(object->getParent()) : nullptr)
        list->setRecorded(object, recorded);
}

void RecorderHandler::unmark(MediaObject *object, MediaList *shownIn) {
    const bool channel = object->getType() == MediaObject::TYPE_SERVICE;
    {
        QMutexLocker state(&stateMutex_);
        if (schedulingHolding(object) || (channel && activeRecordingOf(object->getAvContent())))
            return;
    }
    mark(object, false);
    if (shownIn && shownIn != object->getParent())
        shownIn->setRecorded(object, false);
    if (ZRServices *services = services_; services && channel && services != shownIn)
        services->setRecorded(object, false);
}

bool RecorderHandler::discard(MediaObject *object) {
    auto *list = object ? qobject_cast<MediaList *>(object->getParent()) : nullptr;
    if (!list || !list->removeObject(object))
        return false;
    object->deleteLater();
    return true;
}

bool RecorderHandler::record(MediaList *list, MediaObject *object) {
    if (!initialised_)
        VEMO_ERR("RecorderHandler not initialized!");
    Recorder *recorder = recorder_;
    if (!list || !object || !recorder) {
        VEMO_ERR("New Recording start failed!");
        report(timerSettingFailed, translated(noProgram), QString());
        return false;
    }
    if (!(object->getType() & 0x10))
        return false;
    Program *program = programOf(object->getAvContent());
    if (!program) {
        VEMO_ERR("Recorded item is not a Program!");
        report(timerSettingFailed, object->getTitle(), noProgram);
        return false;
    }
    // No lock of ours while the recorder works: it reports back on this thread.
    if (Scheduling *scheduling = recorder->record(program)) {
        {
            QMutexLocker state(&stateMutex_);
            schedulingObjects_.insert(scheduling, object);
        }
        list->setRecorded(object, true);
        return true;
    }
    report(timerSettingFailed, object->getTitle(), translated(recorder->getLastError().c_str()));
    return false;
}

bool RecorderHandler::stopRecording(MediaList *list, MediaObject *object) {
    if (!initialised_)
        VEMO_ERR("RecorderHandler not initialized!");
    Recorder *recorder = recorder_;
    if (!list || !object || !recorder) {
        VEMO_ERR("New Recording stop failed!");
        return false;
    }
    AvContent *content = object->getAvContent();
    Scheduling *scheduling = nullptr;
    if (object->isRecording()) {
        if (!object->isActiveRecording())
            return deleteRecording(list, object);
        QMutexLocker lists(&listMutex_);
        QMutexLocker state(&stateMutex_);
        for (Scheduling *candidate : knownSchedulings()) {
            if (candidate->getTargetRecording() == content) {
                scheduling = candidate;
                break;
            }
        }
    } else if (content && content->getAvType() == AvContent::AV_TYPE_SCHEDULING) {
        scheduling = static_cast<Scheduling *>(content);
    }
    if (!scheduling) {
        QMutexLocker state(&stateMutex_);
        scheduling = schedulingHolding(object);
    }
    if (!scheduling) {
        unmark(object, list);
        report(timerRemoveFailed, QString(), timerNotFound);
        return false;
    }

    QList<ObjectRef> items;
    for (MediaObject *item : schedulings_->findOwningMediaObject(scheduling))
        items.append(item);
    // Cancelled first, without a lock of ours: the recorder reports the deactivation back on this
    // thread, and then deletes the scheduling. Refused, everything stays as it was.
    if (!recorder->cancelScheduling(scheduling)) {
        const std::string error = recorder->getLastError();
        report(timerRemoveFailed, object->getTitle(), error.empty() ? translated(timerNotFound) : translated(error.c_str()));
        return false;
    }
    {
        QMutexLocker state(&stateMutex_);
        schedulingObjects_.remove(scheduling);
    }
    unmark(object, list);
    for (const ObjectRef &item : items) {
        if (item && item != object) {
            mark(item, false);
            discard(item);
        }
    }
    {
        QMutexLocker lists(&listMutex_);
        unresolved_.removeAll(scheduling);
    }
    return true;
}

bool RecorderHandler::deleteRecording(MediaList *list, MediaObject *object) {
    if (!object) {
        VEMO_ERR("Error, object is NULL");
        return false;
    }
    if (!list) {
        VEMO_ERR("Error, list is NULL");
        return false;
    }
    AvContent *content = object->getAvContent();
    {
        QMutexLocker lists(&listMutex_);
        QMutexLocker state(&stateMutex_);
        for (Scheduling *scheduling : knownSchedulings()) {
            if (scheduling->getTargetRecording() == content && scheduling->isActive())
                return false; // being written
        }
    }
    Recording *recording = recordingOf(content);
    Recorder *recorder = recorder_;
    if (!recording || !recorder) {
        report(removeFailed, object->getTitle(), recordingNotFound);
        return false;
    }
    // The items are found now and go only once the recorder has deleted the recording.
    QList<ObjectRef> items;
    for (MediaObject *item : recordings_->findOwningMediaObject(recording))
        items.append(item);
    ObjectRef favourite;
    if (PlaylistObject *favorites = favorites_; favorites && object->isFavorite())
        favourite = favorites->getOwningMediaObject(recording);
    if (!recorder->deleteRecording(recording)) {
        const std::string error = recorder->getLastError();
        report(removeFailed, object->getTitle(),
               error.empty() ? translated(recordingNotFound) : translated(error.c_str()));
        return false;
    }
    {
        QMutexLocker state(&stateMutex_);
        activeRecordings_.remove(recording);
    }
    if (favourite)
        discard(favourite);
    for (const ObjectRef &item : items) {
        if (item && item != object)
            discard(item);
    }
    if (list->removeObject(object))
        object->deleteLater();
    return true;
}

ClipObject *RecorderHandler::timeshift(MediaObject *object) {
    if (!initialised_) {
        VEMO_ERR("RecorderHandler not initialized!");
        return nullptr;
    }
    stopTimeShifting();
    Recorder *recorder = recorder_;
    if (!object || !recorder)
        return nullptr;
    AvContent *content = object->getAvContent();
    Service *service = nullptr;
    if (object->getType() == MediaObject::TYPE_SERVICE && content &&
        content->getAvType() == AvContent::AV_TYPE_SERVICE)
        service = static_cast<Service *>(content);
    else if ((object->getType() & 0x10) && programOf(content))
        service = programOf(content)->getService();
    if (!service)
        return nullptr;
    Recording *recording = recorder->timeshift(service, timeshiftSeconds_);
    if (!recording)
        return nullptr;
    auto *clip = new ClipObject;
    clip->init(recording, pluginId_);
    clip->setTimeShift(true);
    QMutexLocker state(&stateMutex_);
    timeShift_ = clip;
    return clip;
}

void RecorderHandler::stopTimeShifting() {
    QPointer<MediaObject> clip;
    {
        QMutexLocker state(&stateMutex_);
        clip = timeShift_;
        timeShift_ = nullptr;
    }
    Recorder *recorder = recorder_;
    if (!clip || !recorder)
        return;
    if (Recording *recording = recordingOf(clip->getAvContent()))
        recorder->endTimeshift(recording);
    clip->deleteLater();
}

bool RecorderHandler::stopActiveRecordings() {
    QList<Scheduling *> active;
    {
        QMutexLocker lists(&listMutex_);
        QMutexLocker state(&stateMutex_);
        for (Scheduling *scheduling : knownSchedulings()) {
            if (activeRecordings_.contains(scheduling->getTargetRecording()) && !active.contains(scheduling))
                active.append(scheduling);
        }
    }
    Recorder *recorder = recorder_;
    if (!recorder)
        return active.isEmpty();
    // A refusal stops none of the others.
    bool allStopped = true;
    for (Scheduling *scheduling : active) {
        if (!recorder->cancelScheduling(scheduling)) {
            VEMO_ERR("Recording not stopped: %s", recorder->getLastError().c_str());
            allStopped = false;
        }
    }
    return allStopped;
}

void RecorderHandler::requestRecord(MediaList *list, MediaObject *object) { emit signal_recordRequested(list, object); }

void RecorderHandler::requestStopRecording(MediaList *list, MediaObject *object) {
    emit signal_recordStopRequested(list, object);
}

void RecorderHandler::requestTimeshift(MediaObject *object) { emit signal_timeShiftRequested(object); }

void RecorderHandler::reset() {
    {
        QMutexLocker lists(&listMutex_);
        {
            QMutexLocker state(&stateMutex_);
            schedulingObjects_.clear();
        }
        unresolved_.clear();
    }
    schedulings_->clearList();
}

void RecorderHandler::quit() {
    if (services_)
        disconnect(services_, &MediaList::signal_listUpdated, this, &RecorderHandler::slot_serviceUpdated);
    // While the plug-in is still there: no report reaches the handler afterwards, and requests
    // find no recorder.
    if (Recorder *recorder = recorder_.exchange(nullptr))
        recorder->removeRecorderListener(this);
    initialised_ = false;
    QMutexLocker lists(&listMutex_);
    QMutexLocker state(&stateMutex_);
    schedulingObjects_.clear();
    unresolved_.clear();
}

void RecorderHandler::loadPlaylists() {
    std::vector<Playlist *> recordings;
    std::vector<Playlist *> schedulings;
    // Asked without a lock of ours: the recorder may be reporting into the handler meanwhile.
    if (Recorder *recorder = recorder_) {
        recordings = recorder->getRecordings();
        schedulings = recorder->getSchedulings();
    }
    QMutexLocker lists(&listMutex_);
    recordings_->updateContent(recordings, pluginId_);
    schedulings_->updateContent(schedulings, pluginId_);
    recordings_->updateList();
    schedulings_->updateList();
}

void RecorderHandler::loadScheduled() {
    std::vector<Scheduling *> scheduled;
    if (Recorder *recorder = recorder_)
        scheduled = recorder->getScheduled();
    QMutexLocker lists(&listMutex_);
    for (Scheduling *scheduling : scheduled) {
        MediaList *channel = channelItem(scheduling);
        if (!channel)
            continue;
        bool tied = false;
        for (AvContent *program : targetPrograms(scheduling)) {
            if (MediaObject *item = channel->getOwningMediaObject(program)) {
                QMutexLocker state(&stateMutex_);
                schedulingObjects_.insert(scheduling, item);
                tied = true;
            }
        }
        if (!tied)
            addUnresolved(scheduling);
    }
}

void RecorderHandler::notifyScheduledRecordingUpdated(Scheduling *scheduling) {
    if (!scheduling)
        return;
    QList<ObjectRef> tied;
    {
        QMutexLocker lists(&listMutex_);
        if (ZRServices *services = services_) {
            for (AvContent *program : targetPrograms(scheduling)) {
                for (MediaObject *item : services->findOwningMediaObject(program)) {
                    QMutexLocker state(&stateMutex_);
                    schedulingObjects_.insert(scheduling, item);
                    tied.append(item);
                }
            }
        }
        if (tied.isEmpty())
            addUnresolved(scheduling);
    }
    if (!tied.isEmpty())
        eventLoop_->post([tied] {
            for (const ObjectRef &item : tied)
                mark(item, true);
        });
}

void RecorderHandler::slot_containedListUpdated(MediaListGroup *, MediaList *) {
    QMutexLocker lists(&listMutex_);
    if (unresolved_.isEmpty())
        return;
    QMultiMap<Scheduling *, MediaObject *> found;
    for (Scheduling *scheduling : unresolved_) {
        MediaList *channel = channelItem(scheduling);
        if (!channel)
            continue;
        for (AvContent *program : targetPrograms(scheduling)) {
            if (MediaObject *item = channel->getOwningMediaObject(program))
                found.insert(scheduling, item);
        }
    }
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        unresolved_.removeAll(it.key());
        QMutexLocker state(&stateMutex_);
        schedulingObjects_.insert(it.key(), it.value());
    }
}

void RecorderHandler::slot_serviceUpdated(MediaList *) {
    QList<MediaList *> recorded;
    {
        QMutexLocker lists(&listMutex_);
        for (Scheduling *scheduling : unresolved_) {
            if (!scheduling || !scheduling->isActive())
                continue;
            if (MediaList *channel = channelItem(scheduling))
                recorded.append(channel);
        }
    }
    for (MediaList *channel : recorded) {
        if (ZRServices *services = services_)
            services->setRecorded(channel, true);
        notifier_->output_recordingActive(channel);
    }
}

void RecorderHandler::notifyRecordingActivating(Scheduling *scheduling, unsigned int, std::vector<Scheduling *>) {
    if (!scheduling)
        return;
    MediaObject *item;
    {
        QMutexLocker state(&stateMutex_);
        item = mappedObject(scheduling);
    }
    if (!item)
        item = channelItem(scheduling);
    if (item)
        notifier_->output_recordingActivating(item);
    else
        VEMO_ERR_DASHED("-Recording not found!");
}

void RecorderHandler::notifyRecordingActive(Scheduling *scheduling) {
    if (!scheduling) {
        VEMO_ERR_DASHED("-Scheduling is invalid.");
        return;
    }
    // A timer whose time has come when the recorder activates is announced before the recorder
    // lists its recording: logged, and known from here on; the report that follows names it.
    Recording *recording = scheduling->getTargetRecording();
    if (!recording)
        VEMO_ERR_DASHED("-Scheduling is invalid.");
    MediaList *channel = channelItem(scheduling);
    MediaObject *item;
    {
        QMutexLocker state(&stateMutex_);
        item = mappedObject(scheduling);
    }
    if (!item && !channel) {
        // Running before the channel list holds its channel (resumed as the program starts), it
        // waits among the unresolved ones, where the quit and a stop find it, until the list's
        // update marks the channel and ties the programmes.
        QMutexLocker lists(&listMutex_);
        addUnresolved(scheduling);
        // The list may have taken the channel in, and passed the unresolved ones, meanwhile.
        channel = channelItem(scheduling);
        if (!channel)
            VEMO_ERR_DASHED("-Recording not found!");
    }
    // Not tied to an item, the recording stands for its channel, marked in the channel list too.
    const bool channelOnly = !item && channel;
    if (channelOnly)
        item = channel;
    QList<ObjectRef> programmes;
    if (ZRServices *services = services_; services && item) {
        for (AvContent *program : targetPrograms(scheduling)) {
            for (MediaObject *programme : services->findOwningMediaObject(program))
                programmes.append(programme);
        }
    }
    if (recording) {
        QMutexLocker state(&stateMutex_);
        if (!activeRecordings_.contains(recording, item))
            activeRecordings_.insert(recording, item);
    }
    eventLoop_->post([this, item = ObjectRef(item), channel = ObjectRef(channel), programmes, channelOnly] {
        if (ZRServices *services = services_; services && channelOnly && item)
            services->setRecorded(item, true);
        for (const ObjectRef &programme : programmes)
            mark(programme, true);
        mark(item, true);
        notifier_->output_recordingActive(channel);
    });
}

void RecorderHandler::notifyRecordingDeactive(Scheduling *scheduling) {
    if (!scheduling)
        return;
    {
        QMutexLocker lists(&listMutex_);
        unresolved_.removeAll(scheduling);
    }
    Recording *recording = scheduling->getTargetRecording();
    MediaObject *item;
    {
        QMutexLocker state(&stateMutex_);
        item = mappedObject(scheduling);
    }
    if (!item)
        item = channelItem(scheduling);
    if (!item) {
        const QList<MediaObject *> listed = schedulings_->findOwningMediaObject(scheduling);
        item = listed.isEmpty() ? nullptr : listed.first();
    }
    {
        // The engine deletes the scheduling after this report: nothing may keep it.
        QMutexLocker state(&stateMutex_);
        schedulingObjects_.remove(scheduling);
        if (recording)
            activeRecordings_.remove(recording);
    }
    if (!item) {
        VEMO_ERR_DASHED("-Recording not found!");
        return;
    }
    QList<ObjectRef> programmes;
    if (auto *channel = qobject_cast<MediaList *>(item)) {
        for (AvContent *program : targetPrograms(scheduling)) {
            if (MediaObject *programme = channel->getOwningMediaObject(program))
                programmes.append(programme);
        }
    }
    // Decided when the marks change: what was scheduled again by then, or a channel that another
    // recording started on meanwhile, keeps its mark.
    eventLoop_->post([this, item = ObjectRef(item), programmes, ended = recording != nullptr] {
        for (const ObjectRef &programme : programmes) {
            if (programme)
                unmark(programme);
        }
        if (!item)
            return;
        unmark(item);
        if (ended)
            notifier_->output_recordingDeactivating(item);
    });
}

void RecorderHandler::notifyDeviceFull(Scheduling *scheduling) {
    if (!scheduling)
        return;
    MediaObject *item;
    {
        QMutexLocker state(&stateMutex_);
        item = mappedObject(scheduling);
    }
    if (!item)
        item = channelItem(scheduling);
    if (item) {
        notifier_->output_deviceFull(item);
        // Shown too: the recording stopped.
        report(deviceFull, item->getTitle(), insufficientSpace);
    } else {
        VEMO_ERR_DASHED("-Recording not found!");
    }
    notifyRecordingDeactive(scheduling);
}

void RecorderHandler::notifyPlaylistUpdated(Playlist *playlist, std::vector<Clip *>) {
    if (!playlist)
        return;
    bool found = false;
    for (PlaylistGroup *group : {schedulings_, recordings_}) {
        for (MediaObject *object : group->findOwningMediaObject(playlist)) {
            if (auto *member = qobject_cast<PlaylistObject *>(object)) {
                member->updateClips();
                found = true;
            }
        }
        if (found)
            break;
    }
    if (!found) {
        std::vector<Clip *> none;
        (playlist->hasTag("Recorded") ? recordings_ : schedulings_)->updateContent(playlist, &none, pluginId_);
    }
    // The timer belongs to the GUI thread.
    QMetaObject::invokeMethod(
        refreshTimer_,
        [timer = refreshTimer_] {
            if (!timer->isActive())
                timer->start();
        },
        QThread::currentThread() == refreshTimer_->thread() ? Qt::DirectConnection : Qt::QueuedConnection);
}

void RecorderHandler::slot_refreshTimeout() {
    if (!initialised_)
        return;
    if (UiClock::now().time().hour() != 0) {
        nightRefreshDone_ = false;
        return;
    }
    if (nightRefreshDone_)
        return;
    nightRefreshDone_ = true;
    if (Recorder *recorder = recorder_)
        recorder->refresh();
}
