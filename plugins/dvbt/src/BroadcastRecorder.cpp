#include "BroadcastRecorder.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "BroadcastRecorderPlaylist.h"
#include "BroadcastRecording.h"
#include "BroadcastScheduling.h"
#include "RecorderCalendar.h"
#include "RecorderMetadata.h"
#include "ServiceImpl.h"
#include "morvane/BroadcastPlugin.h"
#include "morvane/Program.h"
#include "morvane/Service.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"

namespace tessar {
namespace {

// An object the library handed out, freed when it goes out of scope.
struct LibraryObject {
    vemo_esg_object *object = nullptr;
    ~LibraryObject() { mibu_mem_free(object); }
};

struct LibraryList {
    vemo_esg_object *objects = nullptr;
    uint32_t count = 0;
    ~LibraryList() { mibu_mem_free(objects); }
};

int64_t now() { return mibu_time_get_system_time(); }

bool startsLater(BroadcastScheduling *first, BroadcastScheduling *second) {
    return first->getStartTimeT() > second->getStartTimeT();
}

template <typename T> bool contains(const std::vector<T *> &list, const void *item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

constexpr const char *scheduling_playlist_names_day[] = {
    "schedulings.playlist.sunday",    "schedulings.playlist.monday",   "schedulings.playlist.tuesday",
    "schedulings.playlist.wednesday", "schedulings.playlist.thursday", "schedulings.playlist.friday",
    "schedulings.playlist.saturday",
};
constexpr const char *recording_playlist_names_week[] = {
    "recordings.playlist.weeks.this",  "recordings.playlist.weeks.one",  "recordings.playlist.weeks.two",
    "recordings.playlist.weeks.three", "recordings.playlist.weeks.four", "recordings.playlist.weeks.five",
};
constexpr const char *recording_playlist_names_month[] = {
    "recordings.playlist.month.january", "recordings.playlist.month.february", "recordings.playlist.month.march",
    "recordings.playlist.month.april",   "recordings.playlist.month.may",      "recordings.playlist.month.june",
    "recordings.playlist.month.july",    "recordings.playlist.month.august",   "recordings.playlist.month.september",
    "recordings.playlist.month.october", "recordings.playlist.month.november", "recordings.playlist.month.december",
};
// Library answers beyond its named results.
constexpr int kNoRoom = 8;

constexpr const char *kAllSchedulingsName = "schedulings.playlist.all";
constexpr const char *kOlderRecordingsName = "recordings.playlist.older";
constexpr int kDayPlaylists = 7;
constexpr unsigned int kAllSchedulingsNumber = 7;
// Week playlists and placeholders fill the first five places at least; then come the months.
constexpr int kWeekPlaces = 5;
constexpr int kMonthPlaylists = 11;

} // namespace

std::string cutUtf8(const std::string &text, size_t bytes) {
    if (text.size() <= bytes)
        return text;
    size_t end = bytes;
    // Back over continuation bytes to the first byte of the character that would be split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// ---- Timer callbacks.

template <void (BroadcastRecorder::*handle)(const vemo_event_timer &)>
void BroadcastRecorder::MwListener::forward(vemo_event_data *event, void *user) {
    auto *self = static_cast<MwListener *>(user);
    if (event && self && self->recorder_)
        (self->recorder_->*handle)(event->timer);
}

void BroadcastRecorder::MwListener::callback_timer_activating(vemo_event_data *event, void *user) {
    forward<&BroadcastRecorder::timerActivating>(event, user);
}

void BroadcastRecorder::MwListener::callback_timer_active(vemo_event_data *event, void *user) {
    forward<&BroadcastRecorder::timerActive>(event, user);
}

void BroadcastRecorder::MwListener::callback_timer_deactive(vemo_event_data *event, void *user) {
    forward<&BroadcastRecorder::timerDeactive>(event, user);
}

void BroadcastRecorder::MwListener::callback_recorder_device_full(vemo_event_data *event, void *user) {
    forward<&BroadcastRecorder::deviceFull>(event, user);
}

const BroadcastRecorder::MwListener::Callback BroadcastRecorder::MwListener::callbacks[4] = {
    {VEMO_EVENT_TIMER_ACTIVATING, &callback_timer_activating},
    {VEMO_EVENT_TIMER_ACTIVE, &callback_timer_active},
    {VEMO_EVENT_TIMER_DEACTIVE, &callback_timer_deactive},
    {VEMO_EVENT_DEVICE_FULL, &callback_recorder_device_full},
};

BroadcastRecorder::MwListener::MwListener(BroadcastRecorder *recorder, vemo_handle *core)
    : recorder_(recorder),
      core_(core) {
    for (const Callback &c : callbacks)
        vemo_callback_add(core_, c.type, c.handler, this);
}

BroadcastRecorder::MwListener::~MwListener() {
    for (const Callback &c : callbacks)
        vemo_callback_remove(core_, c.type, c.handler);
}

// ---- Life.

BroadcastRecorder::BroadcastRecorder(BroadcastPlugin *plugin, vemo_handle *core)
    : Recorder(plugin),
      broadcast_(plugin),
      core_(core) {
    broadcast_->addListener(this);
    mwListener_ = std::make_unique<MwListener>(this, core);
    created_ = vemo_recorder_create(&recorder_) == VEMO_RC_OK && recorder_;
    if (!created_) {
        recorder_ = nullptr;
        lastError_ = ERROR_INIT;
        mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "broadcast: the recorder could not be created");
    }
}

BroadcastRecorder::~BroadcastRecorder() {
    broadcast_->removeListener(this);
    mwListener_.reset();
    // What the last operations queued; they ran on threads that have left by now.
    deliver();
    {
        std::lock_guard guard(listLock_);
        if (timeshift_ && created_ && vemo_recorder_remove_recording(recorder_, timeshift_->getHandle()) != VEMO_RC_OK)
            mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE,
                           "broadcast: the time-shift recording could not be removed at close");
        if (created_)
            vemo_recorder_close(recorder_);
        delete timeshift_;
        // Playlists let go of their clips before the clips go.
        for (auto *list : {&schedulingPlaylists_, &recordingPlaylists_, &retiredPlaylists_})
            for (BroadcastRecorderPlaylist *playlist : *list) {
                playlist->releaseClips();
                delete playlist;
            }
        dropEndedSchedulings();
        for (BroadcastScheduling *scheduling : schedulings_)
            delete scheduling;
        for (BroadcastRecording *recording : recordings_) {
            if (favorites_)
                favorites_->removeClip(recording);
            delete recording;
        }
    }
    deliver();
}

bool BroadcastRecorder::init() {
    Delivery delivery(this);
    if (!created_ || available_)
        return available_;
    Playlist *favorites = nullptr;
    {
        std::lock_guard guard(listLock_);
        if (!recordingsLoaded_) {
            loadRecordings();
            recordingsLoaded_ = true;
            buildPlaylists();
        }
        available_ = true;
        favorites = favorites_;
    }
    if (favorites)
        updateFavoritePlaylist(favorites);
    return true;
}

void BroadcastRecorder::activate(vemo_handle *core, const vemo_provider *provider) {
    Delivery delivery(this);
    if (active_ || !provider)
        return;
    std::lock_guard guard(listLock_);
    provider_ = *provider;
    hasProvider_ = true;
    core_ = core;
    if (!created_ || vemo_recorder_activate(recorder_, &provider_) != VEMO_RC_OK) {
        lastError_ = ERROR_INIT;
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: the recorder could not be activated");
        return;
    }
    loadSchedulings();
    timersLoaded_ = true;
    buildPlaylists();
    updateScheduledPrograms();
    checkImmediatelyStartingRecordings();
    if (favorites_)
        updateFavoritePlaylist(favorites_);
    active_ = true;
}

void BroadcastRecorder::deactivate() {
    Delivery delivery(this);
    std::lock_guard guard(listLock_);
    if (timeshift_)
        endTimeshift(timeshift_);
    if (!created_ || !hasProvider_ || vemo_recorder_deactivate(recorder_, &provider_) != VEMO_RC_OK)
        return;
    for (BroadcastRecorderPlaylist *playlist : schedulingPlaylists_) {
        playlist->releaseClips();
        retire(playlist);
    }
    schedulingPlaylists_.clear();
    dropEndedSchedulings();
    for (BroadcastScheduling *scheduling : schedulings_)
        retire(scheduling);
    schedulings_.clear();
    active_ = false;
    timersLoaded_ = false;
}

// ---- Notifications.

BroadcastRecorder::Delivery::Delivery(BroadcastRecorder *recorder) : recorder_(recorder) {
    std::lock_guard guard(recorder_->pendingLock_);
    if (recorder_->depths_[std::this_thread::get_id()]++ == 0)
        ++recorder_->operating_;
}

BroadcastRecorder::Delivery::~Delivery() {
    {
        std::lock_guard guard(recorder_->pendingLock_);
        const auto depth = recorder_->depths_.find(std::this_thread::get_id());
        if (--depth->second != 0)
            return;
        recorder_->depths_.erase(depth);
        --recorder_->operating_;
    }
    recorder_->deliver();
}

void BroadcastRecorder::queue(std::function<void()> call) {
    std::lock_guard guard(pendingLock_);
    pending_.push_back(std::move(call));
}

template <typename T> void BroadcastRecorder::retire(T *object) {
    queue([object] { delete object; });
}

void BroadcastRecorder::deliver() {
    std::unique_lock guard(pendingLock_);
    if (delivering_)
        return;
    delivering_ = true;
    for (;;) {
        // Only what is queued now: reports that other threads keep adding meanwhile must not
        // hold this thread here for as long as they go on.
        for (size_t batch = pending_.size(); batch > 0; --batch) {
            std::function<void()> call = std::move(pending_.front());
            pending_.pop_front();
            guard.unlock();
            {
                std::lock_guard notifying(notifyLock_);
                call();
            }
            guard.lock();
        }
        // An operation still running delivers what is left once it ends; with none running,
        // what is left came from operations that found this delivery busy, and is delivered here.
        if (pending_.empty() || operating_ > 0)
            break;
    }
    delivering_ = false;
}

void BroadcastRecorder::addRecorderListener(RecorderListener *listener) {
    std::lock_guard guard(notifyLock_);
    Recorder::addRecorderListener(listener);
}

void BroadcastRecorder::removeRecorderListener(RecorderListener *listener) {
    std::lock_guard guard(notifyLock_);
    Recorder::removeRecorderListener(listener);
}

void BroadcastRecorder::sendNotifyScheduledRecordingUpdated(Scheduling *scheduling) {
    queue([this, scheduling] { Recorder::sendNotifyScheduledRecordingUpdated(scheduling); });
}

void BroadcastRecorder::sendNotifyRecordingActive(Scheduling *scheduling) {
    queue([this, scheduling] { Recorder::sendNotifyRecordingActive(scheduling); });
}

void BroadcastRecorder::sendNotifyRecordingActivating(Scheduling *scheduling, unsigned int seconds,
                                                      std::vector<Scheduling *> conflicts) {
    queue([this, scheduling, seconds, conflicts] {
        Recorder::sendNotifyRecordingActivating(scheduling, seconds, conflicts);
    });
}

void BroadcastRecorder::sendNotifyRecordingDeactive(Scheduling *scheduling) {
    queue([this, scheduling] { Recorder::sendNotifyRecordingDeactive(scheduling); });
}

void BroadcastRecorder::sendNotifyDeviceFull(Scheduling *scheduling) {
    queue([this, scheduling] { Recorder::sendNotifyDeviceFull(scheduling); });
}

void BroadcastRecorder::sendNotifyPlaylistUpdated(Playlist *playlist, std::vector<Clip *> clips) {
    queue([this, playlist, clips] { Recorder::sendNotifyPlaylistUpdated(playlist, clips); });
}

// ---- Errors.

std::string BroadcastRecorder::getLastError() {
    std::lock_guard guard(listLock_);
    return std::exchange(lastError_, std::string());
}

void BroadcastRecorder::setLastError(const char *key) {
    std::lock_guard guard(listLock_);
    lastError_ = key;
}

void BroadcastRecorder::setLastError(int code) {
    switch (code) {
    case kNoRoom:
        setLastError(ERROR_INSUFFICIENT_DISK_SPACE);
        break;
    case VEMO_RC_TIMER_CONFLICT:
        setLastError(ERROR_TIMER_CONFLICT);
        break;
    default:
        setLastError(ERROR_INIT);
        break;
    }
}

bool BroadcastRecorder::requestsAllowed() {
    if (available_ && active_ && hasProvider_)
        return true;
    setLastError(ERROR_INIT);
    return false;
}

// ---- Loading.

void BroadcastRecorder::loadRecordings() {
    LibraryList list;
    if (vemo_recorder_list_recordings(recorder_, &list.objects, &list.count) != VEMO_RC_OK || !list.objects)
        return;
    for (uint32_t i = 0; i < list.count; ++i) {
        if (recordingWithId(list.objects[i].id))
            continue;
        auto *recording = new BroadcastRecording(list.objects[i], broadcast_);
        recording->fillMetadata();
        recordings_.push_back(recording);
    }
}

void BroadcastRecorder::loadSchedulings() {
    LibraryList list;
    if (vemo_recorder_list_timers(recorder_, &list.objects, &list.count) != VEMO_RC_OK || !list.objects)
        return;
    for (uint32_t i = 0; i < list.count; ++i) {
        if (findTimer(list.objects[i].id))
            continue;
        BroadcastScheduling *scheduling = makeScheduling(&list.objects[i]);
        const std::string serviceName =
            BroadcastPluginImpl::getStringAttribute(list.objects[i], VEMO_ATTRIBUTE_SERVICE_NAME);
        if (Service *service = serviceNamed(serviceName)) {
            scheduling->setTargetService(service);
            scheduling->setTargetServiceName(serviceName);
        }
        schedulings_.push_back(scheduling);
    }
    sortSchedulings();
}

Service *BroadcastRecorder::serviceNamed(const std::string &name) {
    if (name.empty())
        return nullptr;
    for (Service *service : broadcast_->getServices())
        if (service->getName() == name)
            return service;
    return nullptr;
}

BroadcastScheduling *BroadcastRecorder::makeScheduling(const vemo_esg_object *timer) {
    auto *scheduling = new BroadcastScheduling(*timer, broadcast_);
    scheduling->fillMetadata();
    return scheduling;
}

BroadcastScheduling *BroadcastRecorder::findTimer(int32_t id) {
    for (BroadcastScheduling *scheduling : schedulings_)
        if (scheduling->getContentId() == static_cast<unsigned int>(id))
            return scheduling;
    return nullptr;
}

BroadcastRecording *BroadcastRecorder::recordingWithId(int32_t id) {
    for (BroadcastRecording *recording : recordings_)
        if (recording->getContentId() == static_cast<unsigned int>(id))
            return recording;
    return nullptr;
}

BroadcastRecording *BroadcastRecorder::recordingOfTimer(BroadcastScheduling *scheduling, bool create) {
    LibraryObject stored;
    if (vemo_recorder_get_recording(recorder_, scheduling->getHandle(), &stored.object) != VEMO_RC_OK || !stored.object)
        return nullptr;
    BroadcastRecording *recording = recordingWithId(stored.object->id);
    if (!recording && create) {
        recording = new BroadcastRecording(*stored.object, broadcast_);
        recording->fillMetadata();
        recordings_.push_back(recording);
    }
    return recording;
}

// ---- Requests.

Scheduling *BroadcastRecorder::record(Program *program) {
    Delivery delivery(this);
    std::lock_guard guard(listLock_);
    if (!requestsAllowed() || !program || !program->getService())
        return nullptr;
    auto *service = dynamic_cast<ServiceImpl *>(program->getService());
    if (!service) {
        setLastError(ERROR_INTERNAL);
        return nullptr;
    }
    const std::string name = cutUtf8(program->getTitle(), maxNameBytes);
    const long start = program->getStartTimeT();
    long end = program->getEndTimeT();
    if (end == 0)
        end = start + program->getDuration();
    const int64_t time = now();
    if (start <= 0 || end <= time) {
        setLastError(end < time ? ERROR_INVALID_RECORD_TIME : ERROR_INTERNAL);
        return nullptr;
    }
    LibraryObject timer;
    const int code = vemo_recorder_add_timer(recorder_, provider_.id, service->getDataPtr(), VEMO_TIMER_RECORDING,
                                             static_cast<int32_t>(start), static_cast<int32_t>(end), leadSeconds,
                                             name.c_str(), &timer.object);
    if (code != VEMO_RC_OK || !timer.object) {
        setLastError(code);
        return nullptr;
    }
    program->setScheduledForRecording(true);
    program->addTag(recordedTag_);
    BroadcastScheduling *scheduling = makeScheduling(timer.object);
    scheduling->setTargetService(service);
    scheduling->addTargetProgram(program);
    addScheduling(scheduling);
    return scheduling;
}

Scheduling *BroadcastRecorder::record(Service *service, int start, int end) {
    Delivery delivery(this);
    std::lock_guard guard(listLock_);
    if (!requestsAllowed() || !service)
        return nullptr;
    auto *owned = dynamic_cast<ServiceImpl *>(service);
    if (!owned) {
        setLastError(ERROR_INTERNAL);
        return nullptr;
    }
    const std::string name = cutUtf8(service->getName(), maxNameBytes);
    LibraryObject timer;
    const int code = vemo_recorder_add_timer(recorder_, provider_.id, owned->getDataPtr(), VEMO_TIMER_RECORDING, start,
                                             end, leadSeconds, name.c_str(), &timer.object);
    if (code != VEMO_RC_OK || !timer.object) {
        setLastError(code);
        return nullptr;
    }
    service->addTag(recordedTag_);
    BroadcastScheduling *scheduling = makeScheduling(timer.object);
    scheduling->setTargetService(service);
    for (Program *program : service->getPrograms(false)) {
        const long from = program->getStartTimeT();
        const long to = program->getEndTimeT();
        const bool overlaps =
            (from <= start && to > start) || (from < end && to >= end) || (from >= start && to <= end);
        if (!overlaps) {
            if (from > end)
                break;
            continue;
        }
        program->setScheduledForRecording(true);
        program->addTag(recordedTag_);
        scheduling->addTargetProgram(program);
    }
    addScheduling(scheduling);
    return scheduling;
}

void BroadcastRecorder::addScheduling(BroadcastScheduling *scheduling) {
    schedulings_.push_back(scheduling);
    sortSchedulings();
    updatePlaylists(scheduling);
}

Recording *BroadcastRecorder::timeshift(Service *service, int seconds) {
    Delivery delivery(this);
    std::lock_guard guard(listLock_);
    if (!requestsAllowed() || !service)
        return nullptr;
    auto *owned = dynamic_cast<ServiceImpl *>(service);
    if (!owned) {
        setLastError(ERROR_INTERNAL);
        return nullptr;
    }
    if (timeshift_ && !endTimeshift(timeshift_))
        return nullptr;
    const int64_t end = seconds > 0 ? now() + seconds : seconds;
    const std::string name = cutUtf8(service->getName(), maxNameBytes);
    LibraryObject object;
    const int code = vemo_recorder_add_timer(recorder_, provider_.id, owned->getDataPtr(), VEMO_TIMER_TIMESHIFT, 0,
                                             static_cast<int32_t>(end), 0, name.c_str(), &object.object);
    if (code != VEMO_RC_OK || !object.object) {
        setLastError(code);
        return nullptr;
    }
    timeshift_ = new BroadcastRecording(*object.object, broadcast_);
    timeshift_->setTargetService(service);
    return timeshift_;
}

bool BroadcastRecorder::endTimeshift(Recording *recording) {
    Delivery delivery(this);
    std::lock_guard guard(listLock_);
    if (!requestsAllowed())
        return false;
    // Any other recording is listed and shown: ending it here would leave it behind deleted.
    if (!recording || recording != timeshift_) {
        setLastError(ERROR_INTERNAL);
        return false;
    }
    if (vemo_recorder_remove_recording(recorder_, timeshift_->getHandle()) != VEMO_RC_OK) {
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: the time-shift recording could not be removed");
        return false;
    }
    retire(timeshift_);
    timeshift_ = nullptr;
    return true;
}

Recording *BroadcastRecorder::getTimeshiftRecording() {
    std::lock_guard guard(listLock_);
    return timeshift_;
}

bool BroadcastRecorder::cancelScheduling(Scheduling *cancelled) {
    Delivery delivery(this);
    std::lock_guard guard(listLock_);
    auto *scheduling = static_cast<BroadcastScheduling *>(cancelled);
    if (!cancelled || !contains(schedulings_, cancelled))
        return false;
    if (!created_ || vemo_recorder_remove_timer(recorder_, scheduling->getHandle()) != VEMO_RC_OK)
        return false;
    for (AvContent *program : *scheduling->getTargetPrograms())
        if (program->getAvType() == AvContent::AV_TYPE_PROGRAM)
            markProgram(program, false, false);
    std::erase(schedulings_, scheduling);
    sortSchedulings();
    scheduling->setActive(false);
    updatePlayableStatus();
    if (Recording *recording = scheduling->getTargetRecording()) {
        recording->fillMetadata();
        recording->setActive(false);
        recording->removeTag(activeTag_);
    }
    sendNotifyRecordingDeactive(scheduling);
    removeScheduling(scheduling);
    retire(scheduling);
    return true;
}

bool BroadcastRecorder::deleteRecording(Recording *deleted) {
    Delivery delivery(this);
    if (!available_) {
        setLastError(ERROR_INIT);
        return false;
    }
    if (!deleted) {
        setLastError(ERROR_INTERNAL);
        return false;
    }
    std::lock_guard guard(listLock_);
    if (deleted == timeshift_)
        return endTimeshift(deleted);
    if (!contains(recordings_, deleted)) {
        setLastError(ERROR_INTERNAL);
        return false;
    }
    auto *recording = static_cast<BroadcastRecording *>(deleted);
    if (recording->isActive())
        return false;
    if (!created_ || vemo_recorder_remove_recording(recorder_, recording->getHandle()) != VEMO_RC_OK)
        return false;
    if (recording->isFavorite())
        recording->setFavorite(false, 0);
    if (favorites_)
        favorites_->removeClip(recording);
    std::erase(recordings_, recording);
    for (BroadcastRecorderPlaylist *playlist : recordingPlaylists_)
        playlist->removeClip(recording);
    retire(recording);
    return true;
}

Scheduling *BroadcastRecorder::getSchedulingForProgram(Program *program) {
    if (!program)
        return nullptr;
    std::lock_guard guard(listLock_);
    Scheduling *found = nullptr;
    for (BroadcastScheduling *scheduling : schedulings_)
        if (contains(*scheduling->getTargetPrograms(), program))
            found = scheduling;
    return found;
}

std::vector<Playlist *> BroadcastRecorder::getRecordings() {
    std::lock_guard guard(listLock_);
    return {recordingPlaylists_.begin(), recordingPlaylists_.end()};
}

std::vector<Playlist *> BroadcastRecorder::getSchedulings() {
    std::lock_guard guard(listLock_);
    return {schedulingPlaylists_.begin(), schedulingPlaylists_.end()};
}

std::vector<Recording *> BroadcastRecorder::getRecorded() {
    std::lock_guard guard(listLock_);
    return {recordings_.begin(), recordings_.end()};
}

std::vector<Scheduling *> BroadcastRecorder::getScheduled() {
    std::lock_guard guard(listLock_);
    return {schedulings_.begin(), schedulings_.end()};
}

Playlist *BroadcastRecorder::updateFavoritePlaylist(Playlist *playlist) {
    Delivery delivery(this);
    if (!playlist)
        return nullptr;
    std::lock_guard guard(listLock_);
    favorites_ = playlist;
    if (!available_) {
        setLastError(ERROR_INIT);
        return playlist;
    }
    for (BroadcastRecording *recording : recordings_)
        if (recording->isFavorite())
            playlist->addClip(recording);
    return playlist;
}

bool BroadcastRecorder::setRecordingDirectory(std::string folder) {
    vemo_handle *core = core_;
    return core && vemo_property_set(core, VEMO_PROPERTY_RECORDINGS_FOLDER, folder.c_str()) == 0;
}

std::string BroadcastRecorder::getRecordingDirectory() {
    char *text = nullptr;
    std::string folder;
    vemo_handle *core = core_;
    if (core && vemo_property_get(core, VEMO_PROPERTY_RECORDINGS_FOLDER, &text) == 0 && text)
        folder = text;
    mibu_mem_free(text);
    return folder;
}

// ---- Programmes of schedulings.

void BroadcastRecorder::markProgram(AvContent *program, bool scheduled, bool active) {
    if (auto *p = dynamic_cast<Program *>(program))
        p->setScheduledForRecording(scheduled);
    if (scheduled) {
        program->addTag(recordedTag_);
    } else {
        program->removeTag(recordedTag_);
        program->removeTag(activeTag_);
    }
    if (active)
        program->addTag(activeTag_);
}

void BroadcastRecorder::notifyProgramUpdate(Plugin *, Service *service, std::vector<Program *> *) {
    Delivery delivery(this);
    if (!service)
        return;
    std::lock_guard guard(listLock_);
    const std::string name = service->getName();
    for (BroadcastScheduling *scheduling : schedulings_) {
        AvContent *target = scheduling->getTargetService();
        if (target && scheduling->getTargetPrograms()->empty() && target->getName() == name)
            setIfScheduled(service->getPrograms(false), scheduling);
    }
}

void BroadcastRecorder::updateScheduledPrograms() {
    for (BroadcastScheduling *scheduling : schedulings_)
        if (auto *service = dynamic_cast<Service *>(scheduling->getTargetService()))
            setIfScheduled(service->getPrograms(false), scheduling);
}

void BroadcastRecorder::setIfScheduled(const std::vector<Program *> &programs, BroadcastScheduling *scheduling) {
    bool covered = false;
    for (Program *program : programs) {
        if (program->getStartTimeT() < scheduling->getStartTimeT() ||
            program->getEndTimeT() > scheduling->getEndTimeT())
            continue;
        program->setScheduledForRecording(true);
        scheduling->addTargetProgram(program);
        program->addTag(recordedTag_);
        covered = true;
    }
    if (covered)
        sendNotifyScheduledRecordingUpdated(scheduling);
}

void BroadcastRecorder::checkImmediatelyStartingRecordings() {
    const int64_t time = now();
    for (BroadcastScheduling *scheduling : schedulings_) {
        auto *service = dynamic_cast<Service *>(scheduling->getTargetService());
        if (!service || scheduling->getStartTimeT() > time || time > scheduling->getEndTimeT())
            continue;
        broadcast_->setPlayableStatus(service);
        scheduling->setActive(true);
        for (AvContent *program : *scheduling->getTargetPrograms())
            if (auto *p = dynamic_cast<Program *>(program))
                p->setScheduledForRecording(true);
        if (BroadcastRecording *recording = recordingOfTimer(scheduling, false))
            scheduling->setTargetRecording(recording);
        sendNotifyRecordingActive(scheduling);
    }
}

void BroadcastRecorder::sortSchedulings() { std::stable_sort(schedulings_.begin(), schedulings_.end(), startsLater); }

// The first active scheduling in list order keeps the active tag and decides which services
// stay playable; the others lose the tag.
void BroadcastRecorder::updatePlayableStatus() {
    broadcast_->setPlayableStatus(nullptr);
    for (BroadcastScheduling *scheduling : schedulings_) {
        if (!scheduling->isActive()) {
            scheduling->removeTag(activeTag_);
            continue;
        }
        scheduling->addTag(activeTag_);
        if (auto *service = dynamic_cast<Service *>(scheduling->getTargetService()))
            broadcast_->setPlayableStatus(service);
        break;
    }
}

// ---- Timer events.

void BroadcastRecorder::dropEndedSchedulings() {
    for (BroadcastScheduling *scheduling : ended_)
        retire(scheduling);
    ended_.clear();
}

void BroadcastRecorder::timerActivating(const vemo_event_timer &event) {
    Delivery delivery(this);
    std::lock_guard guard(listLock_);
    dropEndedSchedulings();
    BroadcastScheduling *scheduling = findTimer(event.handle);
    if (!scheduling)
        return;
    std::vector<Scheduling *> conflicts;
    if (event.handles)
        for (int32_t i = 0; i < event.count; ++i)
            if (BroadcastScheduling *conflict = findTimer(event.handles[i]))
                conflicts.push_back(conflict);
    sendNotifyRecordingActivating(scheduling, static_cast<unsigned int>(event.alarm), conflicts);
}

void BroadcastRecorder::timerActive(const vemo_event_timer &event) {
    Delivery delivery(this);
    std::lock_guard guard(listLock_);
    dropEndedSchedulings();
    BroadcastScheduling *scheduling = findTimer(event.handle);
    if (!scheduling)
        return;
    BroadcastRecording *recording = recordingOfTimer(scheduling, true);
    if (!recording)
        return;
    if (!scheduling->getStartTime().empty())
        recording->setStartTime(scheduling->getStartTime());
    if (scheduling->getStartTimeT() > 0)
        recording->setStartTimeT(scheduling->getStartTimeT());
    if (scheduling->getEndTimeT() > 0)
        recording->setEndTimeT(scheduling->getEndTimeT());
    if (!scheduling->getEndTime().empty())
        recording->setEndTime(scheduling->getEndTime());
    recording->addTag(activeTag_);
    scheduling->setTargetRecording(recording);
    scheduling->setActive(true);
    scheduling->addTag(activeTag_);
    recording->setActive(true);
    broadcast_->setPlayableStatus(nullptr);
    for (BroadcastScheduling *running : schedulings_) {
        if (!running->isActive() || !running->getTargetService())
            continue;
        if (auto *service = dynamic_cast<Service *>(running->getTargetService()))
            broadcast_->setPlayableStatus(service);
        break;
    }
    for (AvContent *program : *scheduling->getTargetPrograms())
        markProgram(program, true, true);
    updatePlaylists(recording);
    sendNotifyRecordingActive(scheduling);
}

void BroadcastRecorder::timerDeactive(const vemo_event_timer &event) {
    Delivery delivery(this);
    std::lock_guard guard(listLock_);
    dropEndedSchedulings();
    BroadcastScheduling *scheduling = findTimer(event.handle);
    if (!scheduling)
        return;
    for (AvContent *program : *scheduling->getTargetPrograms())
        markProgram(program, false, false);
    if (BroadcastRecording *recording = recordingOfTimer(scheduling, false)) {
        recording->setActive(false);
        recording->removeTag(activeTag_);
    }
    std::erase(schedulings_, scheduling);
    sortSchedulings();
    sendNotifyRecordingDeactive(scheduling);
    handleSchedulingEnd(scheduling);
    ended_.push_back(scheduling);
}

void BroadcastRecorder::deviceFull(const vemo_event_timer &event) {
    Delivery delivery(this);
    std::lock_guard guard(listLock_);
    // The library ends a recording cut short before it reports the full device.
    for (BroadcastScheduling *ended : ended_)
        if (ended->getContentId() == static_cast<unsigned int>(event.handle)) {
            sendNotifyDeviceFull(ended);
            return;
        }
    BroadcastScheduling *scheduling = findTimer(event.handle);
    if (!scheduling)
        return;
    std::erase(schedulings_, scheduling);
    handleSchedulingEnd(scheduling);
    sendNotifyDeviceFull(scheduling);
    retire(scheduling);
}

void BroadcastRecorder::handleSchedulingEnd(BroadcastScheduling *scheduling) {
    scheduling->setActive(false);
    sortSchedulings();
    for (AvContent *program : *scheduling->getTargetPrograms()) {
        if (auto *p = dynamic_cast<Program *>(program))
            p->setScheduledForRecording(false);
        program->removeTag(recordedTag_);
    }
    updatePlayableStatus();
    if (Recording *recording = scheduling->getTargetRecording())
        recording->fillMetadata();
    removeScheduling(scheduling);
}

// ---- Playlists.

BroadcastRecorderPlaylist *BroadcastRecorder::newPlaylist(int32_t start, int32_t end) {
    return new BroadcastRecorderPlaylist(static_cast<unsigned int>(++nextPlaylistId_), broadcast_, start, end);
}

void BroadcastRecorder::getDayPlaylist(BroadcastRecorderPlaylist *playlist, int day) {
    const int64_t start = calendar::getStartOfDay(now(), day);
    playlist->setStartTime(static_cast<int32_t>(start));
    playlist->setEndTime(static_cast<int32_t>(calendar::getStartOfDay(start, 1)));
    playlist->setName(scheduling_playlist_names_day[calendar::weekday(start)]);
}

void BroadcastRecorder::getWeekPlaylist(BroadcastRecorderPlaylist *playlist, int week) {
    const int64_t start = calendar::getStartOfWeek(now(), week);
    playlist->setStartTime(static_cast<int32_t>(start));
    playlist->setEndTime(static_cast<int32_t>(calendar::getStartOfWeek(start, 1)));
    playlist->setName(recording_playlist_names_week[std::abs(week)]);
    playlist->addTag(recordedTag_);
}

void BroadcastRecorder::getMonthPlaylist(BroadcastRecorderPlaylist *playlist, int month) {
    const int64_t start = calendar::getStartOfMonth(now(), month);
    playlist->setStartTime(static_cast<int32_t>(start));
    playlist->setEndTime(static_cast<int32_t>(
        start + calendar::calculateSecondsInMonths(calendar::month(start), 0, calendar::year(start))));
    playlist->setName(recording_playlist_names_month[calendar::month(start)]);
    playlist->addTag(recordedTag_);
}

// W week playlists (this week first), placeholders up to five, eleven months back, then the
// older ones. A month with a sixth week takes one playlist more; the list grows or shrinks at
// the end of the week places, so the playlists keep their meaning where they can.
void BroadcastRecorder::layRecordingPlaylists() {
    const int weeks = calendar::getWeeksThisMonth(now());
    const int weekPlaces = std::max(weeks, kWeekPlaces);
    const size_t wanted = static_cast<size_t>(weekPlaces + kMonthPlaylists + 1);
    while (recordingPlaylists_.size() > wanted) {
        auto surplus = recordingPlaylists_.begin() + weekPlaces;
        (*surplus)->releaseClips();
        retiredPlaylists_.push_back(*surplus);
        recordingPlaylists_.erase(surplus);
    }
    const bool building = recordingPlaylists_.empty();
    while (recordingPlaylists_.size() < wanted) {
        if (building)
            recordingPlaylists_.push_back(newPlaylist(-1, -1));
        else
            recordingPlaylists_.insert(recordingPlaylists_.begin() + (weeks - 1), newPlaylist(-1, -1));
    }
    for (int i = 0; i < weekPlaces; ++i) {
        BroadcastRecorderPlaylist *playlist = recordingPlaylists_[static_cast<size_t>(i)];
        if (i < weeks) {
            getWeekPlaylist(playlist, -i);
        } else {
            playlist->setStartTime(-1);
            playlist->setEndTime(-1);
            playlist->setName("");
            playlist->addTag(recordedTag_);
        }
    }
    for (int m = 1; m <= kMonthPlaylists; ++m)
        getMonthPlaylist(recordingPlaylists_[static_cast<size_t>(weekPlaces + m - 1)], -m);
    BroadcastRecorderPlaylist *older = recordingPlaylists_.back();
    older->setStartTime(recordingPlaylists_[recordingPlaylists_.size() - 2]->getStartTime() - 1);
    older->setEndTime(0);
    older->setName(kOlderRecordingsName);
    older->addTag(recordedTag_);
}

void BroadcastRecorder::buildRecordingPlaylists() {
    layRecordingPlaylists();
    for (BroadcastRecording *recording : recordings_)
        updatePlaylists(recording);
}

// Each set is built once what it lists is loaded: the recording playlists with the recordings,
// the scheduling playlists with the timers of an activation.
void BroadcastRecorder::buildPlaylists() {
    if (recordingsLoaded_ && recordingPlaylists_.empty())
        buildRecordingPlaylists();
    if (timersLoaded_ && schedulingPlaylists_.empty())
        buildSchedulingPlaylists();
}

void BroadcastRecorder::buildSchedulingPlaylists() {
    BroadcastRecorderPlaylist *all = newPlaylist(0, 0);
    all->setName(kAllSchedulingsName);
    all->setChannelNumber(kAllSchedulingsNumber);
    schedulingPlaylists_.push_back(all);
    for (int day = 0; day < kDayPlaylists; ++day) {
        BroadcastRecorderPlaylist *playlist = newPlaylist(0, 0);
        getDayPlaylist(playlist, day);
        playlist->setChannelNumber(static_cast<unsigned int>(day));
        schedulingPlaylists_.push_back(playlist);
    }
    sortSchedulings();
    for (BroadcastScheduling *scheduling : schedulings_)
        updatePlaylists(scheduling);
}

void BroadcastRecorder::updatePlaylists(Recording *recording) {
    for (BroadcastRecorderPlaylist *playlist : recordingPlaylists_) {
        if (!playlist->belongsToThis(recording))
            continue;
        playlist->addClip(recording);
        sendNotifyPlaylistUpdated(playlist, {recording});
        return;
    }
}

void BroadcastRecorder::updatePlaylists(Scheduling *scheduling) {
    for (BroadcastRecorderPlaylist *playlist : schedulingPlaylists_) {
        if (!playlist->belongsToThis(scheduling))
            continue;
        playlist->addClip(scheduling);
        playlist->sortClips(Playlist::SORT_NONE);
        sendNotifyPlaylistUpdated(playlist, {scheduling});
    }
}

void BroadcastRecorder::removeScheduling(Scheduling *scheduling) {
    for (BroadcastRecorderPlaylist *playlist : schedulingPlaylists_) {
        if (playlist->indexOf(scheduling) < 0)
            continue;
        playlist->removeClip(scheduling);
        playlist->sortClips(Playlist::SORT_NONE);
        sendNotifyPlaylistUpdated(playlist, {});
    }
}

void BroadcastRecorder::refresh() {
    Delivery delivery(this);
    std::lock_guard guard(listLock_);
    int day = 0;
    for (BroadcastRecorderPlaylist *playlist : schedulingPlaylists_) {
        if (playlist->getName() == kAllSchedulingsName)
            continue;
        getDayPlaylist(playlist, day++);
        playlist->releaseClips();
        sendNotifyPlaylistUpdated(playlist, {});
    }
    sortSchedulings();
    for (BroadcastScheduling *scheduling : schedulings_)
        updatePlaylists(scheduling);
    if (recordingsLoaded_) {
        for (BroadcastRecorderPlaylist *playlist : recordingPlaylists_) {
            playlist->releaseClips();
            sendNotifyPlaylistUpdated(playlist, {});
        }
        const size_t before = recordingPlaylists_.size();
        layRecordingPlaylists();
        if (recordingPlaylists_.size() != before)
            for (BroadcastRecorderPlaylist *playlist : recordingPlaylists_)
                sendNotifyPlaylistUpdated(playlist, {});
        for (BroadcastRecording *recording : recordings_)
            updatePlaylists(recording);
    }
    checkImmediatelyStartingRecordings();
}

} // namespace tessar
