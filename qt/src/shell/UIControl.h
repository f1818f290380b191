// The central controller of the user interface: it owns the engine bridge, the main window with
// the full-screen view and the eight view controls, keeps the stack of views shown, receives
// every user request as an Action and carries out what the view on screen left: view changes,
// playback, scans, recording and time-shift requests, window modes, quitting in order.
//
// It starts in two phases: init builds everything that needs no engine plug-in; slot_start,
// 100 ms after the event loop began, shows the maintenance view and loads the plug-ins. Until
// slot_start ends (and while a window mode changes) it is busy and drops every action but the
// scan. Everything runs on the GUI thread; the empty slot_recordingDeactivating also runs on
// the recorder's thread.
//
// stop(), the window modes and the quit's question run nested event loops, where keys, signals,
// the window's close and second starts' messages arrive. No quit runs inside one: a quit that
// comes there waits until the step is through and then runs from the event loop (while busy, a
// quit by key or window is dropped and one by signal waits). A second start's message that
// comes while busy or inside such a loop waits too, any number of them as one; none is acted on
// once the quit has begun, and the engine's reports that arrive during the quit start nothing.
#pragma once

#include <memory>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QString>
#include <QVariant>

#include "Utils/UiClock.h"
#include "bridge/AbstractPlayerControl.h"
#include "shell/UIFactory.h"
#include "widgets/Action.h"

class AbstractNotifier;
class AbstractViewControl;
class BackgroundWidget;
class CeHandler;
class DictionaryHandler;
class ESGViewControl;
class ExtrasViewControl;
class FullScreenView;
class MMGViewControl;
class MaintenanceViewControl;
class MediaList;
class MediaObject;
class MessageCard;
class NtfRecorder;
class NtfUpdate;
class PlaybackViewControl;
class PlaybackWidget;
class PlaylistGroup;
class QScreen;
class QStackedWidget;
class RecViewControl;
class RecorderHandler;
class SearchViewControl;
class SettingsViewControl;
class TvViewControl;
class UIOption;
class UIOptionGroup;
class ZRServices;
class ZorbiMainWindow;

class UIControl : public QObject {
    Q_OBJECT
public:
    // The settings store of the application's organisation and application names is opened
    // through settings_store, which looks at the file first.
    // Without a factory the program's own neighbours are built.
    explicit UIControl(QSettings::Scope scope, std::unique_ptr<UIFactory> factory = nullptr);
    ~UIControl() override;

    // Builds the engine bridge, the options, the windows and the view controls and wires them.
    // False, with nothing built, when the dictionary holds no translation; the controller
    // keeps the dictionary either way. An engine that keeps nothing for the next start is logged
    // here, and the start slot tells the user.
    bool init(std::unique_ptr<DictionaryHandler> dictionary);
    // The main window's and the view controls' settings; the names are not used.
    void restoreSettings(const QString &organisation, const QString &application);

    // The interface's option group ("UI_options": language and compositing).
    QList<UIOptionGroup *> createOptions();
    // Creates the installation identifier when the stored one is missing or no UUID; true then.
    bool checkCreateUUID(QSettings *settings);
    void findContentPointers();

    // Dispatch: refused while quitting, by window mode, or while busy (but for the scan);
    // offered to the current view control first; deleted at the end whatever happened.
    void handleAction(Action *action);
    // Whether the action may run in the present window mode.
    bool allowAction(Action *action);
    void setNewViewControl(AbstractViewControl *control);
    void setPreviousView();
    void updateViewContents();
    void clearViewContents();

    // Playback of the media object after the playback start delay.
    void play(MediaObject *media);
    bool startPlay(bool windowed);
    void playNextChannel();
    void playPrevChannel();
    void pause();
    void resume();
    void seek(int value, AbstractPlayerControl::SeekType type);
    void stop();
    void stopPlayback();
    void playLastContent(Action::ContentType type);

    void startScan();
    void stopTimeShifting();

    void setFullScreen();
    void setWindowed();
    void quit();

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void slot_start();
    void slot_quit();
    // The session ends the program (a signal): the quit runs as the user's, without asking, and
    // recordings are stopped as when the user confirms. A question about them that is open gets
    // that answer. While the controller is busy (its start, a change of window mode) the quit
    // waits for the end of that step.
    void slot_quitBySignal();
    // A second start of the program; the text is not used. It brings the window back as a
    // change of window mode does (busy meanwhile), or once the step under way is through.
    void slot_activateUrl(const QString &url);
    void slot_introFinished();
    void slot_optionChanged(UIOption *option);
    void slot_saveSettings(const QString &key, const QVariant &value);
    void slot_updateTimeoutCheck();
    void slot_actionReceived(Action *action);
    void slot_pluginServicesUpdated(void *content);
    void slot_showSearch();
    void slot_showLocationPage();
    void slot_stop();
    void slot_startPlayback();
    void slot_playBackWidgetClicked();
    void slot_playbackStarted(bool status);
    void slot_bcastPlaybackStarted(bool status);
    void slot_playbackBlocked();
    void slot_playbackUnblocked();
    void slot_streamingPlaybackStopped();
    void slot_startScan();
    void slot_pluginActiveNoDB();
    void slot_startReceiverWaitTimer();
    void slot_stopReceiverWaitTimer();
    void slot_receiverWaitTimeout();
    void slot_recordingActivating(MediaObject *recording);
    void slot_recordingActive(MediaObject *recording);
    void slot_recordingDeactivating(MediaObject *recording);
    void slot_recordRequested(MediaList *list, MediaObject *object);
    void slot_timeShiftRequested(MediaObject *object);
    void slot_recordStopRequested(MediaList *list, MediaObject *object);
    void slot_pluginConfigurationsUpdated();
    void slot_screenResolutionChanged(int screen);

signals:
    void signal_receiverWaitTimeout();

private:
    friend struct UIControlProbe; // tests read the state

    // The size of the screen that holds the main window, handed to the screen metrics with the
    // theme's design size and unit grid.
    QSize applyScreenGeometry();
    void connectScreen(QScreen *screen);
    // The full-screen view covers the main window's central area.
    void placeFullScreenView(QSize size);
    // The central area shows the surface (the background when null).
    void showSurface(PlaybackWidget *surface);
    void forgetPlaybackWidget();
    // Plays `target` at once (a recording on another channel, a time-shift).
    void playNow(MediaObject *target);
    void startPlayer(MediaObject *media);
    void stepChannel(bool forward);
    // `action` (null for a quit by signal) may carry the update package to hand on; with `ask`
    // the user confirms first when recordings run.
    void quitSequence(Action *action, bool ask);
    // The end of a busy step: what waited for it runs now, unless a nested event loop still runs.
    void leaveBusy();
    // QCoreApplication::processEvents, as a nested event loop (see nestedLoops_).
    void processEvents();
    void leaveNestedLoop();
    // Runs the quit, else the second start, that waited; nothing while busy or inside a nested
    // event loop.
    void runWaiting();
    // Says, over the window and without waiting for an answer, that settings, channels and
    // recordings last only as long as the run.
    void showStorageNotice();
    void openUrl(const QUrl &url);
    bool isPlaybackControl(AbstractViewControl *control) const;

    bool quitting_ = false;
    bool initialised_ = false;
    bool playing_ = false;
    bool contentStale_ = false;
    bool broadcastPluginPresent_ = false;
    bool clipFallback_ = false;
    bool windowed_ = false;
    bool busy_ = true;
    // The nested event loops of ours that run now. Inside one, a quit or a second start only
    // waits; the end of the outermost posts what waits to the event loop, since the step that
    // ran the loop goes on after it.
    int nestedLoops_ = 0;
    bool quitBySignalWaits_ = false;
    // The user's quit (key, window) that came inside a nested event loop.
    std::unique_ptr<Action> waitingQuit_;
    bool activationWaits_ = false;
    bool paused_ = false;
    bool updateDeferred_ = false;
    // startPlay runs: a re-entry from a nested event loop only re-arms the start timer.
    bool startingPlayback_ = false;

    std::unique_ptr<UIFactory> factory_;
    std::unique_ptr<CeHandler> ceHandler_;
    QPointer<AbstractPlayerControl> playerControl_;
    ZRServices *channelList_ = nullptr;
    PlaylistGroup *playlists_ = nullptr;
    FullScreenView *fullScreenView_ = nullptr;
    // The player control may delete its surface at any time.
    QPointer<PlaybackWidget> playbackWidget_;
    std::unique_ptr<TvViewControl> tvControl_;
    std::unique_ptr<PlaybackViewControl> playbackControl_;
    std::unique_ptr<ESGViewControl> guideControl_;
    MMGViewControl *catalogueControl_ = nullptr; // never created
    std::unique_ptr<SettingsViewControl> settingsControl_;
    std::unique_ptr<MaintenanceViewControl> maintenanceControl_;
    std::unique_ptr<ExtrasViewControl> extrasControl_;
    std::unique_ptr<SearchViewControl> searchControl_;
    std::unique_ptr<RecViewControl> recordingsControl_;
    AbstractViewControl *currentViewControl_ = nullptr;
    QList<AbstractViewControl *> viewStack_;
    std::unique_ptr<ZorbiMainWindow> mainWindow_;
    // The main window's central widget: the background, and the surface while something
    // plays. Swapping pages deletes neither.
    QStackedWidget *centralStack_ = nullptr;
    QPointer<BackgroundWidget> backgroundWidget_;
    QPointer<MediaObject> currentMedia_;
    UiTimer playbackStartTimer_;
    int playbackStartDelay_ = 500;
    QList<AbstractViewControl *> allViewControls_;
    QList<AbstractNotifier *> connectedNotifiers_;
    std::unique_ptr<DictionaryHandler> dictionary_;
    std::unique_ptr<QWidget> keyFocusWindow_;
    int lastClipId_ = -1;
    int lastPlaylistId_ = -1;
    const int baseSeekStep_ = 120;
    int seekStep_ = 120;
    int receiverWaitTime_ = 1000;
    UiTimer receiverWaitTimer_;
    UiTimer updateCheckTimer_;
    UiTimer fullScreenToggleGuard_;
    std::unique_ptr<QSettings> settings_;
    QSettings::Scope settingsScope_;
    NtfUpdate *updateNotifier_ = nullptr;
    NtfRecorder *recorderNotifier_ = nullptr;
    RecorderHandler *recorderHandler_ = nullptr;
    bool agreementAccepted_ = false;
    bool storageKept_ = true;
    // A child of the main window, deleted when answered.
    QPointer<MessageCard> storageNotice_;
    // The question about running recordings while a quit asks it.
    QPointer<MessageCard> quitQuestion_;
};
