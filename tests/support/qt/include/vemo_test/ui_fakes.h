// Fakes of the user interface's neighbours, for tests of the application shell and the views:
// a scriptable engine bridge (plug-in states, channels, playlists, recorder), a player control
// and its surfaces, notifiers, view controls that log their calls, a message card that answers
// at once, and the factory that hands them to the central controller. Media objects and lists
// are set up field by field. All of it lives on the GUI thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include "Utils/UiClock.h"
#include "bridge/AbstractPlayerControl.h"
#include "bridge/AbstractPluginCfgObject.h"
#include "bridge/BasePluginCfgObject.h"
#include "bridge/CeHandler.h"
#include "bridge/NtfPlayerStatus.h"
#include "bridge/NtfRecorder.h"
#include "bridge/NtfUpdate.h"
#include "bridge/PlaybackWidget.h"
#include "bridge/RecorderHandler.h"
#include "cards/MessageCard.h"
#include "extras/ExtrasViewControl.h"
#include "extras/SearchViewControl.h"
#include "guide/ESGViewControl.h"
#include "maintenance/MaintenanceViewControl.h"
#include "model/ClipObject.h"
#include "model/MediaList.h"
#include "model/PlaylistGroup.h"
#include "model/PlaylistObject.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "morvane/AvContent.h"
#include "recordings/RecViewControl.h"
#include "settings/SettingsViewControl.h"
#include "shell/UIFactory.h"
#include "tv/PlaybackViewControl.h"
#include "tv/TvViewControl.h"
#include "vemo_test/clock.h"
#include "widgets/Action.h"

namespace vemo_test {

// The core clock stopped, and the user interface's timers moved with it.
class ManualUiClock : public ManualClock {
public:
    using ManualClock::ManualClock;
    void advance(int64_t ms) { UiClock::advance(ms); }
};

// What the fakes were asked, in order: "<who>.<operation>[:<argument>]".
struct CallLog {
    QStringList calls;
    void add(const QString &call) { calls.append(call); }
    int count(const QString &call) const { return int(calls.count(call)); }
    // Position of the first entry equal to `call`, -1 when absent.
    int indexOf(const QString &call) const { return int(calls.indexOf(call)); }
    // The entries that begin with `prefix`, in order.
    QStringList matching(const QString &prefix) const;
    void clear() { calls.clear(); }
};

// ---- media

template <class Base> class FakeMedia : public Base {
public:
    explicit FakeMedia(QObject *parent = nullptr) : Base(parent) {}
    int getId() override { return id; }
    int getType() const override { return type; }
    bool isPlayable() override { return playable; }
    bool isBlockedByParentalControl() override { return blocked; }
    bool isTimeShift() override { return timeShift; }
    AvContent *getAvContent() const override { return content; }
    MediaObject *getParent() const override { return parent; }

    int id = -1;
    int type = Base::getType();
    bool playable = true;
    bool blocked = false;
    bool timeShift = false;
    AvContent *content = nullptr;
    MediaObject *parent = nullptr;
};

// A list whose entries are whatever the test puts into `items`, found by position, id and
// content address.
template <class Base> class FakeList : public FakeMedia<Base> {
public:
    using FakeMedia<Base>::FakeMedia;
    MediaObject *getObjectAt(int index) override { return index >= 0 && index < items.size() ? items[index] : nullptr; }
    int getSize() override { return int(items.size()); }
    bool contains(int id) override { return getObjectWithId(id) != nullptr; }
    MediaObject *getObjectWithId(int id) override {
        for (MediaObject *item : std::as_const(items))
            if (item->getId() == id)
                return item;
        return nullptr;
    }
    MediaObject *getOwningMediaObject(AvContent *content) override {
        for (MediaObject *item : std::as_const(items))
            if (content && item->getAvContent() == content)
                return item;
        return nullptr;
    }
    int indexOf(MediaObject *object) override { return int(items.indexOf(object)); }
    MediaObject *getNextObject(MediaObject *object) override {
        const int at = indexOf(object);
        return at < 0 ? nullptr : getObjectAt(at + 1);
    }
    MediaObject *getPreviousObject(MediaObject *object) override {
        const int at = indexOf(object);
        return at < 1 ? nullptr : getObjectAt(at - 1);
    }
    QList<MediaObject *> items;
};

using FakeMediaObject = FakeMedia<MediaObject>;
using FakeClipObject = FakeMedia<ClipObject>;
// A channel is a media list (of its programmes).
using FakeChannel = FakeList<ZRService>;
using FakePlaylist = FakeList<PlaylistObject>;
using FakeChannelList = FakeList<ZRServices>;
using FakePlaylistGroup = FakeList<PlaylistGroup>;

// ---- engine bridge

class FakePlayerControl : public AbstractPlayerControl {
    Q_OBJECT
public:
    explicit FakePlayerControl(CallLog *log) : log_(log) {}
    ~FakePlayerControl() override;
    // A new surface for every playback; the one before goes through the event loop.
    PlaybackWidget *getWidget() override;
    void play(MediaObject *media) override;
    void pause() override { log_->add(QStringLiteral("player.pause")); }
    void resume() override { log_->add(QStringLiteral("player.resume")); }
    void stop() override { log_->add(QStringLiteral("player.stop")); }
    void seek(int value, SeekType type) override;
    void setVolume(int value) override;
    int getVolume() override { return volume; }
    void mute(bool on) override;
    bool isMuted() override { return muted; }
    bool isStarted() override { return started; }
    int getPlayerType() const override { return BROADCAST; }
    NtfPlayerStatus *getPlayerNotifier() override { return &status; }

    int volume = 50;
    bool muted = false;
    bool started = true;
    QPointer<PlaybackWidget> surface;
    NtfPlayerStatus status;

private:
    CallLog *log_;
};

class FakeRecorderHandler : public RecorderHandler {
    Q_OBJECT
public:
    explicit FakeRecorderHandler(CallLog *log) : log_(log) {}
    bool isRecording() override { return !recordings.empty(); }
    std::vector<QString> getActiveRecordingsNamesWithServiceNames() override { return recordings; }
    bool stopActiveRecordings() override;
    bool record(MediaList *list, MediaObject *object) override;
    bool stopRecording(MediaList *list, MediaObject *object) override;
    ClipObject *timeshift(MediaObject *object) override;
    void stopTimeShifting() override { log_->add(QStringLiteral("recorder.stopTimeShifting")); }

    std::vector<QString> recordings; // the active ones, by name
    bool recordAccepted = true;
    bool stopAccepted = true;             // what stopActiveRecordings answers
    ClipObject *timeShiftMedia = nullptr; // what timeshift hands back

private:
    CallLog *log_;
};

class FakeNtfRecorder : public NtfRecorder {
    Q_OBJECT
public:
    FakeNtfRecorder(CallLog *log, RecorderHandler *handler) : log_(log), handler_(handler) {}
    void record(MediaList *list, MediaObject *object) override;
    void removeRecording(MediaList *list, MediaObject *object) override;
    void timeshift(MediaObject *object) override;

private:
    CallLog *log_;
    RecorderHandler *handler_;
};

class FakeNtfUpdate : public NtfUpdate {
    Q_OBJECT
public:
    explicit FakeNtfUpdate(CallLog *log) : log_(log) {}
    void provideSettings(QSettings *store) override { settings = store; }
    void checkForUpdatePeriodic() override { log_->add(QStringLiteral("update.check")); }
    void checkForUpdate() override {}
    void downloadAvailableUpdate() override {}
    void cancelDownload() override {}
    void launchInstaller() override {}
    UpdateState currentState() override { return state; }
    void setState(UpdateState s) override { state = s; }
    QUrl getVerifiedPackage() override { return verified; }
    // Asks for the quit that hands `package` on, as the notifier does once it has one.
    void requestInstall(const QUrl &package);

    QSettings *settings = nullptr;
    QUrl verified;
    UpdateState state = IDLE;

private:
    CallLog *log_;
};

// The bridge as a test sets it up: addBroadcastPlugin and addStreamingPlugin publish
// configuration objects with notifiers (the broadcast one with a recorder), addChannel and
// addPlaylist fill the content groups. Every media object belongs to the bridge.
class FakeCeHandler : public CeHandler {
    Q_OBJECT
public:
    explicit FakeCeHandler(CallLog *log);
    ~FakeCeHandler() override;

    // Keeps the groups, without an engine, and sets the stored values on their engine options,
    // as the engine's loading does: a bool as boolean, anything else as text.
    bool initialize(QList<UIOptionGroup *> groups) override;
    bool loadPlugins() override;
    QList<MediaListGroup *> *getContent() override { return &content; }
    QList<AbstractPluginCfgObject *> *getPluginConfigurations() override { return &configurations; }
    NtfUpdate *getUpdateNotifier() override { return pluginsLoaded ? updateNotifier.get() : nullptr; }
    RecorderHandler *getRecorderHandler() override { return recorder.get(); }
    QString getVersionString() override { return QStringLiteral("test version"); }
    int getPluginState(Plugin::PluginType type) override;
    AbstractPlayerControl *getPlayerControl(MediaObject *media) override;
    Service *getLastShownService() override { return lastShown; }
    void setLastShownService(MediaObject *channel) override;
    void setIsDiscovering(bool discovering) override;
    bool discover(std::string location) override;
    bool discoverCancel() override {
        log_->add(QStringLiteral("bridge.discoverCancel"));
        return true;
    }
    void prepareQuit() override { log_->add(QStringLiteral("bridge.prepareQuit")); }
    void quit() override;

    void addBroadcastPlugin();
    void addStreamingPlugin();
    // Hosts an engine input plug-in the way the bridge does (its configuration object joins
    // the others once it started); null when it cannot be hosted.
    InputPluginHandler *addInputPlugin(Plugin *plugin);
    FakeChannel *addChannel(bool playable = true);
    // A playlist of `clips` playable clips in the streaming group.
    FakePlaylist *addPlaylist(int clips);
    // A media object of the type, with engine content, owned by the bridge.
    FakeMediaObject *makeMedia(int type, MediaObject *parent = nullptr);
    // The clip object of a time-shift, as the recorder hands one out, owned by the bridge.
    FakeClipObject *makeTimeShift();

    bool initializeResult = true; // false: the engine keeps nothing
    bool loadPluginsResult = true;
    bool pluginsLoaded = false;
    int broadcastState = Plugin::PLUGIN_STATE_READY;
    QMap<QString, QVariant> storedOptions; // by option id
    Service *lastShown = nullptr;
    bool noPlayerControl = false;

    FakeChannelList *channels;
    FakePlaylistGroup *playlists;
    QList<MediaListGroup *> content;
    QList<AbstractPluginCfgObject *> configurations;
    std::unique_ptr<FakePlayerControl> player;
    std::unique_ptr<FakeRecorderHandler> recorder;
    std::unique_ptr<FakeNtfRecorder> recorderNotifier;
    std::unique_ptr<NtfPlayerStatus> broadcastStatus;
    std::unique_ptr<NtfPlayerStatus> streamingStatus;
    std::unique_ptr<FakeNtfUpdate> updateNotifier;

private:
    AvContent *newContent(AvContent::AvType type = AvContent::AV_TYPE_NONE);
    void publish(AbstractPluginCfgObject::PluginType type, const QList<AbstractNotifier *> &notifiers);

    CallLog *log_;
    std::vector<std::unique_ptr<AvContent>> contents_;
    std::vector<std::unique_ptr<BasePluginCfgObject>> ownedConfigurations_;
    QList<UIOptionGroup *> groups_;
};

// ---- view controls

// A view control that logs every operation as "<name>.<operation>" and consumes the action
// codes of `consume`; `onStart` runs inside start.
template <class Control> class LoggingControl : public Control {
public:
    LoggingControl(CallLog *log, QString name) : log_(log), name_(std::move(name)) {}

    void initView() override { add(QStringLiteral("initView")); }
    void initContent(QList<MediaListGroup *> *) override { add(QStringLiteral("initContent")); }
    void configurationUpdated(QList<AbstractPluginCfgObject *> *) override {
        add(QStringLiteral("configurationUpdated"));
    }
    Action *handleAction(Action *action) override {
        add(QStringLiteral("handleAction:%1").arg(int(action->getAction())));
        if (consume.contains(int(action->getAction())))
            action->setAction(Action::NONE);
        return action;
    }
    void start(QGraphicsView *, bool playing) override {
        add(QStringLiteral("start:%1").arg(int(playing)));
        if (onStart)
            onStart();
    }
    void stop() override { add(QStringLiteral("stop")); }
    void updateContent() override { add(QStringLiteral("updateContent")); }
    void clearContent() override { add(QStringLiteral("clearContent")); }
    void setPlaybackWidget(PlaybackWidget *widget) override {
        add(widget ? QStringLiteral("setPlaybackWidget") : QStringLiteral("setPlaybackWidget:null"));
    }
    void handlePlaybackStart(MediaObject *media, int volume) override {
        add(QStringLiteral("handlePlaybackStart:%1:%2").arg(media ? media->getId() : -1).arg(volume));
    }
    void resize(QSize size) override { add(QStringLiteral("resize:%1x%2").arg(size.width()).arg(size.height())); }
    void restoreSettings(QSettings *) override { add(QStringLiteral("restoreSettings")); }
    void setThemeConf(ThemeConf *) override { add(QStringLiteral("setThemeConf")); }

    QSet<int> consume;
    // Runs inside start, after the log entry.
    std::function<void()> onStart;

protected:
    void add(const QString &operation) { log_->add(name_ + QLatin1Char('.') + operation); }

private:
    CallLog *log_;
    QString name_;
};

class FakeTvControl : public LoggingControl<TvViewControl> {
public:
    using LoggingControl::LoggingControl;
    void setUpdateNotifier(NtfUpdate *) override { add(QStringLiteral("setUpdateNotifier")); }
    void showParentalControlCard() override { add(QStringLiteral("showParentalControlCard")); }
};

class FakePlaybackControl : public LoggingControl<PlaybackViewControl> {
public:
    using LoggingControl::LoggingControl;
    void setUpdateNotifier(NtfUpdate *) override { add(QStringLiteral("setUpdateNotifier")); }
};

class FakeSettingsControl : public LoggingControl<SettingsViewControl> {
public:
    using LoggingControl::LoggingControl;
};

class FakeMaintenanceControl : public LoggingControl<MaintenanceViewControl> {
public:
    using LoggingControl::LoggingControl;
    void showLocationPage() override { add(QStringLiteral("showLocationPage")); }
    bool isShowingIntro() override { return showingIntro; }
    void startIntroView(bool firstStart) override { add(QStringLiteral("startIntroView:%1").arg(int(firstStart))); }
    void setVersionString(QString version) override { add(QStringLiteral("setVersionString:") + version); }
    void slot_receiverWait() override { add(QStringLiteral("receiverWait")); }

    bool showingIntro = false;
};

class FakeExtrasControl : public LoggingControl<ExtrasViewControl> {
public:
    using LoggingControl::LoggingControl;
    void setMediaObject(MediaObject *media) override {
        add(QStringLiteral("setMediaObject:%1").arg(media ? media->getId() : -1));
    }
};

class FakeRecControl : public LoggingControl<RecViewControl> {
public:
    using LoggingControl::LoggingControl;
    void setRecordingViewMode(bool schedulings) override {
        add(QStringLiteral("setRecordingViewMode:%1").arg(int(schedulings)));
    }
};

// Answers at once: open() finishes with `answer` before it returns.
class FakeMessageCard : public MessageCard {
public:
    // `later`: the answer comes from the event loop, as the user's does.
    FakeMessageCard(CallLog *log, int answer, bool later) : log_(log), answer_(answer), later_(later) {}
    void setContent(QString header, QString subheader, QString message, bool showCancel, bool showOk, bool showIcon,
                    QString cancelText, QString okText) override;
    void open() override;

private:
    CallLog *log_;
    int answer_;
    bool later_;
};

// Builds the fakes above and keeps pointers to them; the central controller owns them.
class FakeUIFactory : public UIFactory {
public:
    explicit FakeUIFactory(CallLog *log) : log_(log) {}

    CeHandler *createCeHandler() override;
    TvViewControl *createTvViewControl() override;
    PlaybackViewControl *createPlaybackViewControl() override;
    ESGViewControl *createESGViewControl() override;
    SettingsViewControl *createSettingsViewControl() override;
    MaintenanceViewControl *createMaintenanceViewControl() override;
    ExtrasViewControl *createExtrasViewControl() override;
    SearchViewControl *createSearchViewControl() override;
    RecViewControl *createRecViewControl() override;
    MessageCard *createMessageCard() override;

    // How the quit question is answered: non-zero for OK.
    int messageCardAnswer = 1;
    // The real dialog in place of the fake, its OK or Cancel pressed from the event loop.
    bool realMessageCard = false;
    // The fake answers from the event loop, not inside open().
    bool messageCardAnswersLater = false;
    // Called on the bridge right after it is made, before the controller uses it.
    std::function<void(FakeCeHandler *)> setUpBridge;

    FakeCeHandler *bridge = nullptr;
    FakeTvControl *tv = nullptr;
    FakePlaybackControl *playback = nullptr;
    LoggingControl<ESGViewControl> *guide = nullptr;
    FakeSettingsControl *settings = nullptr;
    FakeMaintenanceControl *maintenance = nullptr;
    FakeExtrasControl *extras = nullptr;
    LoggingControl<SearchViewControl> *search = nullptr;
    FakeRecControl *recordings = nullptr;

private:
    CallLog *log_;
};

} // namespace vemo_test
