#include "vemo_test/ui_fakes.h"

#include <QMetaObject>

#include "bridge/UIOptionGroup.h"
#include "cards/CtxNotificationCard.h"
#include "morvane/Option.h"
#include "morvane/Service.h"
#include "widgets/ButtonBase.h"

namespace vemo_test {

QStringList CallLog::matching(const QString &prefix) const {
    QStringList found;
    for (const QString &call : calls)
        if (call.startsWith(prefix))
            found.append(call);
    return found;
}

// ---- player control, recorder, notifiers

FakePlayerControl::~FakePlayerControl() { delete surface; }

PlaybackWidget *FakePlayerControl::getWidget() {
    if (surface)
        surface->deleteLater();
    surface = new PlaybackWidget;
    return surface;
}

void FakePlayerControl::play(MediaObject *media) {
    log_->add(QStringLiteral("player.play:%1").arg(media ? media->getId() : -1));
}

void FakePlayerControl::seek(int value, SeekType type) {
    log_->add(QStringLiteral("player.seek:%1:%2").arg(value).arg(int(type)));
}

void FakePlayerControl::setVolume(int value) {
    volume = value;
    log_->add(QStringLiteral("player.setVolume:%1").arg(value));
}

void FakePlayerControl::mute(bool on) {
    muted = on;
    log_->add(QStringLiteral("player.mute:%1").arg(int(on)));
}

bool FakeRecorderHandler::stopActiveRecordings() {
    if (stopAccepted)
        recordings.clear();
    log_->add(QStringLiteral("recorder.stopActiveRecordings"));
    return stopAccepted;
}

bool FakeRecorderHandler::record(MediaList *list, MediaObject *object) {
    log_->add(
        QStringLiteral("recorder.record:%1:%2").arg(list ? list->getId() : -1).arg(object ? object->getId() : -1));
    return recordAccepted;
}

bool FakeRecorderHandler::stopRecording(MediaList *, MediaObject *object) {
    log_->add(QStringLiteral("recorder.stopRecording:%1").arg(object ? object->getId() : -1));
    return true;
}

ClipObject *FakeRecorderHandler::timeshift(MediaObject *object) {
    log_->add(QStringLiteral("recorder.timeshift:%1").arg(object ? object->getId() : -1));
    return timeShiftMedia;
}

void FakeNtfRecorder::record(MediaList *list, MediaObject *object) { handler_->requestRecord(list, object); }

void FakeNtfRecorder::removeRecording(MediaList *list, MediaObject *object) {
    handler_->requestStopRecording(list, object);
}

void FakeNtfRecorder::timeshift(MediaObject *object) {
    log_->add(QStringLiteral("recorderNotifier.timeshift:%1").arg(object ? object->getId() : -1));
    handler_->requestTimeshift(object);
}

void FakeNtfUpdate::requestInstall(const QUrl &package) {
    emit signal_handleAction(new Action(this, Action::CLOSE_ZORBI, package));
}

// ---- bridge

FakeCeHandler::FakeCeHandler(CallLog *log)
    : channels(new FakeChannelList(this)),
      playlists(new FakePlaylistGroup(this)),
      content{channels, playlists},
      player(std::make_unique<FakePlayerControl>(log)),
      updateNotifier(std::make_unique<FakeNtfUpdate>(log)),
      log_(log) {}

FakeCeHandler::~FakeCeHandler() { qDeleteAll(groups_); }

bool FakeCeHandler::initialize(QList<UIOptionGroup *> groups) {
    log_->add(QStringLiteral("bridge.initialize"));
    groups_ = groups;
    for (UIOptionGroup *group : groups) {
        for (auto it = storedOptions.cbegin(); it != storedOptions.cend(); ++it) {
            Option *option = group->getOptionGroup()->getOption(it.key().toStdString());
            if (!option)
                continue;
            if (it.value().typeId() == QMetaType::Bool)
                option->setValue(it.value().toBool());
            else
                option->setValue(it.value().toString().toStdString());
        }
    }
    return initializeResult;
}

bool FakeCeHandler::loadPlugins() {
    log_->add(QStringLiteral("bridge.loadPlugins"));
    pluginsLoaded = loadPluginsResult;
    return loadPluginsResult;
}

int FakeCeHandler::getPluginState(Plugin::PluginType type) {
    return type == Plugin::PLUGIN_TYPE_BROADCAST ? broadcastState : Plugin::PLUGIN_STATE_FAILED;
}

AbstractPlayerControl *FakeCeHandler::getPlayerControl(MediaObject *) {
    return noPlayerControl ? nullptr : player.get();
}

void FakeCeHandler::setLastShownService(MediaObject *channel) {
    lastShown = channel ? dynamic_cast<Service *>(channel->getAvContent()) : nullptr;
    log_->add(QStringLiteral("bridge.setLastShownService:%1").arg(channel ? channel->getId() : -1));
}

void FakeCeHandler::setIsDiscovering(bool discovering) {
    CeHandler::setIsDiscovering(discovering);
    log_->add(QStringLiteral("bridge.setIsDiscovering:%1").arg(int(discovering)));
}

bool FakeCeHandler::discover(std::string location) {
    log_->add(QStringLiteral("bridge.discover:") + QString::fromStdString(location));
    return true;
}

void FakeCeHandler::quit() {
    log_->add(QStringLiteral("bridge.quit"));
    CeHandler::quit();
}

void FakeCeHandler::addBroadcastPlugin() {
    recorder = std::make_unique<FakeRecorderHandler>(log_);
    recorderNotifier = std::make_unique<FakeNtfRecorder>(log_, recorder.get());
    broadcastStatus = std::make_unique<NtfPlayerStatus>();
    publish(AbstractPluginCfgObject::BROADCAST, {broadcastStatus.get(), recorderNotifier.get()});
}

void FakeCeHandler::addStreamingPlugin() {
    streamingStatus = std::make_unique<NtfPlayerStatus>();
    publish(AbstractPluginCfgObject::STREAMING, {streamingStatus.get()});
}

void FakeCeHandler::publish(AbstractPluginCfgObject::PluginType type, const QList<AbstractNotifier *> &notifiers) {
    auto configuration = std::make_unique<BasePluginCfgObject>();
    configuration->setPluginType(type);
    for (AbstractNotifier *notifier : notifiers)
        configuration->addNotifier(notifier);
    configurations.append(configuration.get());
    ownedConfigurations_.push_back(std::move(configuration));
}

InputPluginHandler *FakeCeHandler::addInputPlugin(Plugin *plugin) {
    return createInputPluginHandler(int(configurations.size()), plugin, "data-folder", "library-folder", 0);
}

namespace {
// A channel's content: the bridge hands out channels as engine services.
class FakeServiceContent : public Service {
public:
    explicit FakeServiceContent(unsigned int id) : Service(id, nullptr) {}
    std::vector<Program *> getPrograms(bool) override { return {}; }
};
} // namespace

AvContent *FakeCeHandler::newContent(AvContent::AvType type) {
    const auto id = unsigned(contents_.size() + 1);
    if (type == AvContent::AV_TYPE_SERVICE)
        contents_.push_back(std::make_unique<FakeServiceContent>(id));
    else
        contents_.push_back(std::make_unique<AvContent>(id, nullptr, type));
    return contents_.back().get();
}

FakeChannel *FakeCeHandler::addChannel(bool playable) {
    auto *channel = new FakeChannel(this);
    channel->type = MediaObject::TYPE_SERVICE;
    channel->id = channels->getSize() + 1;
    channel->playable = playable;
    channel->content = newContent(AvContent::AV_TYPE_SERVICE);
    channel->parent = channels;
    channels->items.append(channel);
    return channel;
}

FakePlaylist *FakeCeHandler::addPlaylist(int clips) {
    auto *playlist = new FakePlaylist(this);
    playlist->type = MediaObject::TYPE_PLAYLIST;
    playlist->id = 100 * (playlists->getSize() + 1);
    playlist->content = newContent();
    playlist->parent = playlists;
    for (int i = 0; i < clips; ++i) {
        FakeMediaObject *clip = makeMedia(MediaObject::TYPE_CLIP, playlist);
        clip->id = playlist->id + i + 1;
        playlist->items.append(clip);
    }
    playlists->items.append(playlist);
    return playlist;
}

FakeClipObject *FakeCeHandler::makeTimeShift() {
    auto *clip = new FakeClipObject(this);
    clip->type = MediaObject::TYPE_CLIP;
    clip->content = newContent();
    clip->timeShift = true;
    return clip;
}

FakeMediaObject *FakeCeHandler::makeMedia(int type, MediaObject *parent) {
    auto *media = new FakeMediaObject(this);
    media->type = type;
    media->content = newContent();
    media->parent = parent;
    return media;
}

// ---- message card and factory

void FakeMessageCard::setContent(QString header, QString subheader, QString message, bool showCancel, bool showOk,
                                 bool showIcon, QString, QString) {
    log_->add(QStringLiteral("card.setContent:%1|%2|%3|%4%5%6")
                  .arg(header, subheader, message)
                  .arg(int(showCancel))
                  .arg(int(showOk))
                  .arg(int(showIcon)));
}

void FakeMessageCard::open() {
    log_->add(QStringLiteral("card.open"));
    if (later_)
        QMetaObject::invokeMethod(
            this, [this] { done(answer_); }, Qt::QueuedConnection);
    else
        done(answer_);
}

CeHandler *FakeUIFactory::createCeHandler() {
    bridge = new FakeCeHandler(log_);
    if (setUpBridge)
        setUpBridge(bridge);
    return bridge;
}

TvViewControl *FakeUIFactory::createTvViewControl() { return tv = new FakeTvControl(log_, QStringLiteral("tv")); }

PlaybackViewControl *FakeUIFactory::createPlaybackViewControl() {
    return playback = new FakePlaybackControl(log_, QStringLiteral("playback"));
}

ESGViewControl *FakeUIFactory::createESGViewControl() {
    return guide = new LoggingControl<ESGViewControl>(log_, QStringLiteral("guide"));
}

SettingsViewControl *FakeUIFactory::createSettingsViewControl() {
    return settings = new FakeSettingsControl(log_, QStringLiteral("settings"));
}

MaintenanceViewControl *FakeUIFactory::createMaintenanceViewControl() {
    return maintenance = new FakeMaintenanceControl(log_, QStringLiteral("maintenance"));
}

ExtrasViewControl *FakeUIFactory::createExtrasViewControl() {
    return extras = new FakeExtrasControl(log_, QStringLiteral("extras"));
}

SearchViewControl *FakeUIFactory::createSearchViewControl() {
    return search = new LoggingControl<SearchViewControl>(log_, QStringLiteral("search"));
}

RecViewControl *FakeUIFactory::createRecViewControl() {
    return recordings = new FakeRecControl(log_, QStringLiteral("recordings"));
}

MessageCard *FakeUIFactory::createMessageCard() {
    if (!realMessageCard)
        return new FakeMessageCard(log_, messageCardAnswer, messageCardAnswersLater);
    auto *card = new MessageCard;
    QMetaObject::invokeMethod(
        card,
        [card, ok = messageCardAnswer != 0] {
            (ok ? card->getCard()->getOkButton() : card->getCard()->getCancelButton())->click();
        },
        Qt::QueuedConnection);
    return card;
}

} // namespace vemo_test
