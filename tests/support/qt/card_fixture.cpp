#include "vemo_test/card_fixture.h"

#include <string>
#include <vector>

#include <QCoreApplication>
#include <QPainter>

#include "Utils/UiClock.h"
#include "bridge/NtfRecorder.h"
#include "bridge/NtfSocialMediaStatus.h"
#include "bridge/RecorderHandler.h"
#include "bridge/SocialMediaPluginHandler.h"
#include "engine_test/fakes.h"
#include "model/ClipObject.h"
#include "model/PlaylistObject.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "morvane/ContentEngine.h"
#include "morvane/Tag.h"
#include "widgets/Action.h"

namespace vemo_test {

namespace {

constexpr int kPluginId = 4;
const char *const kChannelNames[] = {"Kanal Eins", "Kanal Zwei", "Kanal Drei"};

std::string isoText(int64_t secondsSinceEpoch) {
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC).toString(Qt::ISODate).toStdString();
}

} // namespace

// The engine side first: the model objects refer to it, so they go before it.
struct CardContent::Engine {
    engine_test::FakeBroadcastPlugin broadcast;
    engine_test::FakeStreamingPlugin streaming;
    std::vector<engine_test::FakeService *> services;
    std::unique_ptr<engine_test::FakeRecording> recording;
    std::unique_ptr<engine_test::FakeRecording> activeRecording;
    std::unique_ptr<engine_test::FakeScheduling> scheduling;
    std::vector<std::unique_ptr<engine_test::FakePlaylist>> playlists;

    std::unique_ptr<ZRServices> channels = std::make_unique<ZRServices>();
    std::vector<std::unique_ptr<PlaylistObject>> lists;

    PlaylistObject *playlist(PlaylistObject::PlaylistRole role, const std::vector<Clip *> &clips) {
        playlists.push_back(std::make_unique<engine_test::FakePlaylist>(100 + unsigned(playlists.size()), &streaming));
        engine_test::FakePlaylist *engineList = playlists.back().get();
        engineList->setChannelNumber(unsigned(playlists.size()));
        engineList->addClips(clips);
        lists.push_back(std::make_unique<PlaylistObject>());
        PlaylistObject *list = lists.back().get();
        list->init(engineList, kPluginId);
        list->setPlaylistRole(role);
        list->slot_updateClips();
        return list;
    }
};

CardContent::CardContent() : engine_(std::make_unique<Engine>()) {
    Engine &e = *engine_;
    const int64_t now = UiClock::now().toSecsSinceEpoch();
    unsigned int id = 1000;
    std::vector<Service *> services;
    for (unsigned int number = 1; number <= 3; ++number) {
        const std::string name = kChannelNames[number - 1];
        engine_test::FakeService *service = e.broadcast.addService(number, name, number);
        service->setPlayable(number != 2);
        for (int i = 0; i < 3; ++i) {
            const int64_t start = now - 1800 + i * 3600;
            Program *program = e.broadcast.addProgram(service, ++id, name + " " + std::to_string(i), int32_t(start),
                                                      int32_t(start + 3600));
            if (i == 0)
                service->onAir = program;
        }
        e.services.push_back(service);
        services.push_back(service);
    }
    e.channels->updateContent(services, nullptr, kPluginId);
    e.channels->waitForUpdaterStop();

    Clip *clip = e.streaming.makeClip("clip-1", "Clip");
    e.recording = std::make_unique<engine_test::FakeRecording>(&e.streaming, 501);
    e.recording->setName("Recording");
    e.recording->setStartTime(isoText(now - 86400));
    e.activeRecording = std::make_unique<engine_test::FakeRecording>(&e.streaming, 502);
    e.activeRecording->setName("Active recording");
    e.activeRecording->setStartTime(isoText(now - 600));
    e.activeRecording->addTag(Tag("IsActiveRecording", "IsActiveRecording"));
    e.scheduling = std::make_unique<engine_test::FakeScheduling>(&e.streaming, 503);
    e.scheduling->setName("Scheduling");
    e.scheduling->setStartTime(isoText(now + 86400));
    e.playlist(PlaylistObject::ROLE_FAVORITES, {clip});
    e.playlist(PlaylistObject::ROLE_RECORDINGS, {e.recording.get(), e.activeRecording.get()});
    e.playlist(PlaylistObject::ROLE_SCHEDULED, {e.scheduling.get()});
    QCoreApplication::sendPostedEvents();
}

CardContent::~CardContent() {
    engine_->channels->waitForUpdaterStop();
    engine_->channels.reset();
    engine_->lists.clear();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine_.reset();
    ContentEngine::freeInstance();
}

ZRServices *CardContent::channels() const { return engine_->channels.get(); }

ZRService *CardContent::channel(int index) const {
    return index >= 0 && index < 3 ? engine_->channels->getService(engine_->services[size_t(index)]) : nullptr;
}

ZRProgram *CardContent::programme(int channelIndex, int index) const {
    ZRService *found = channel(channelIndex);
    return found && index >= 0 && index < 3 ? found->getProgram(index) : nullptr;
}

void CardContent::setScheduled(ZRProgram *programme, bool scheduled) {
    if (auto *program = programme ? dynamic_cast<Program *>(programme->getAvContent()) : nullptr)
        program->setScheduledForRecording(scheduled);
}

PlaylistObject *CardContent::favourites() const { return engine_->lists[0].get(); }
PlaylistObject *CardContent::recordings() const { return engine_->lists[1].get(); }
PlaylistObject *CardContent::schedulings() const { return engine_->lists[2].get(); }

ClipObject *CardContent::clip() const { return qobject_cast<ClipObject *>(favourites()->getObjectAt(0)); }

ClipObject *CardContent::recording() const {
    return qobject_cast<ClipObject *>(recordings()->getObjectWithId(int(engine_->recording->getObjectId())));
}

ClipObject *CardContent::activeRecording() const {
    return qobject_cast<ClipObject *>(recordings()->getObjectWithId(int(engine_->activeRecording->getObjectId())));
}

ClipObject *CardContent::scheduling() const { return qobject_cast<ClipObject *>(schedulings()->getObjectAt(0)); }

// ---- the logging area

LoggingArea::LoggingArea(QStringList *log, QString name, bool consume, QGraphicsObject *parent)
    : CtxCardMediaWidget(parent),
      log_(log),
      name_(std::move(name)),
      consume_(consume) {}

void LoggingArea::initializeLayout() { log_->append(name_ + QStringLiteral(".layout")); }

void LoggingArea::setMediaContent(MediaList *list, MediaObject *object) {
    list_ = list;
    object_ = object;
    log_->append(QStringLiteral("%1.content:%2").arg(name_, object ? object->getTitle() : QString()));
    update();
}

void LoggingArea::reset() { log_->append(name_ + QStringLiteral(".reset")); }

void LoggingArea::handleAction(Action *action) {
    log_->append(QStringLiteral("%1.action:%2").arg(name_).arg(int(action->getAction())));
    if (consume_)
        action->setAction(Action::NONE);
}

void LoggingArea::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    painter->fillRect(rect(), Qt::white);
    painter->setPen(Qt::black);
    painter->drawText(rect(), Qt::AlignCenter, object_ ? object_->getTitle() : QString());
}

// ---- configuration objects

CardConfiguration::CardConfiguration()
    : recorderHandler_(std::make_unique<RecorderHandler>()),
      socialHandler_(std::make_unique<SocialMediaPluginHandler>(QByteArray(), QByteArray())) {
    broadcast.addNotifier(&statistics);
    broadcast.addNotifier(recorder());
    socialMedia.addNotifier(socialMediaStatus());
    system.addNotifier(&reminder);
}

CardConfiguration::~CardConfiguration() = default;

QList<AbstractPluginCfgObject *> CardConfiguration::all() { return {&broadcast, &streaming, &socialMedia, &system}; }

NtfRecorder *CardConfiguration::recorder() const {
    return qobject_cast<NtfRecorder *>(recorderHandler_->getNotifiers()->value(0));
}

NtfSocialMediaStatus *CardConfiguration::socialMediaStatus() const {
    return qobject_cast<NtfSocialMediaStatus *>(socialHandler_->getNotifiers()->value(0));
}

} // namespace vemo_test
