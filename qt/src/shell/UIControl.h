// The central controller of the user interface: it owns the engine bridge, the main window with
// the full-screen view and the eight view controls, keeps the stack of views shown, receives
// every user request as an Action and carries out what the view on screen left: view changes,
// playback, scans, recording and time-shift requests, window modes, quitting in order.
//
// It starts in two phases: init builds everything that needs no engine plug-in; slot_start,
// 100 ms after the event loop began, shows the maintenance view and loads the plug-ins. Until
// slot_start ends (and while a window mode changes, a second start brings the window back or a
// screen change is applied) it is busy and drops every action but the scan and the quit.
// Everything runs on the GUI thread; the empty slot_recordingDeactivating also runs on the
// recorder's thread.
//
// init, slot_start, stop() and the window modes run nested event loops, where keys, signals,
// the window's close and second starts' messages arrive. A step is a busy one or one inside
// such a loop; no quit and no second start or screen change runs inside a step. A quit from any
// source (key, window, signal, the update notifier) that comes during a step is held and runs
// once, when the step is through; second starts and screen changes wait the same way, one of
// each kind at most, and run one at a time from the event loop. The quit's question about
// running recordings waits for its answer without an event loop of its own: what comes
// meanwhile waits too and runs if the user cancels, in the order it came. Once the quit runs
// nothing more is acted on, and the engine's reports that arrive then start nothing.
#pragma once

#include <memory>
#include <vector>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QString>
#include <QUrl>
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
    // The process ends under the controller with no way back to the event loop (exit(): the
    // display server went away). What a quit keeps is kept without the loop and the display:
    // the settings are saved, playback stops, the engine closes with its plug-ins and core, and
    // the theme's caches are freed.
    // Recordings under way keep what they wrote and their metadata, and stay scheduled: they go
    // on at the next start while their time lasts. Nothing once a quit has closed the engine.
    void endRunAtExit();

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void slot_start();
    void slot_quit();
    // The session ends the program (a signal): the quit runs as the user's, without asking, and
    // recordings are stopped as when the user confirms. A question about them that is open gets
    // that answer. During a step the quit waits for its end.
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
    // The run ends: nothing that comes from now on is acted on.
    void signal_quitting();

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
    // The way out and what waits for a step, beside the busy and initialised flags.
    enum class Exit {
        None,     // no quit asked for
        Held,     // a quit came during a step: it runs once the step is through
        Asking,   // the quit asks about running recordings; what comes meanwhile waits for the answer
        Quitting, // the quit runs or ran: nothing more is acted on
    };
    // Inputs that wait for the quit's answer, and run if it is cancelled; the first two also
    // wait for the end of a step.
    enum Waiting : unsigned {
        SecondStartWaits = 1,    // a second start's message (any number of them)
        ScreenChangeWaits = 2,   // a change of a screen's geometry (any number of them)
        ServicesUpdateWaits = 4, // the channel content changed
        ReceiverWaitEnds = 8,    // the wait for a receiver ran out
        PlaybackStartWaits = 16  // the current media is to start playing
    };
    struct Flow {
        Exit exit = Exit::None;
        bool quitAsks = true; // Held: the user's quit asks about recordings, the session's does not
        QUrl package;         // Held, Asking: what the quit hands to the desktop once it has run
        std::vector<Waiting> waiting; // in the order they came, each kind once
        int loops = 0; // the nested event loops of ours that run now
    };
    // Every change of the flow goes through here.
    void setFlow(Flow next);
    // Busy, or inside one of our nested event loops: the step goes on after what comes now.
    bool inStep() const { return busy_ || flow_.loops > 0; }
    // On the way out (a quit waits, asks or runs): nothing new is started.
    bool leaving() const { return flow_.exit != Exit::None; }
    // Every quit comes here; `ask`: the user confirms first when recordings run.
    void requestQuit(bool ask, const QUrl &package);
    // The package a quit action hands on: only the one the update notifier verified, and only
    // when the notifier asks for it.
    QUrl quitPackage(const Action *action) const;
    void beginQuit(bool ask, const QUrl &package);
    void answerQuitQuestion(bool confirmed);
    // Stops running recordings, saves the settings, quits and hands the package on.
    void endRun(const QUrl &package);
    // Runs the input now, or keeps it for the step under way or the quit's answer.
    void takeOutsideInput(Waiting kind);
    void runOutsideInput(Waiting kind);
    // The end of a busy step: what waited for it runs now, unless a nested event loop still runs.
    void leaveBusy();
    // QCoreApplication::processEvents, as a nested event loop (Flow::loops).
    void processEvents();
    void leaveNestedLoop();
    // Runs the quit that waited, else posts one of the inputs that wait; nothing inside a step.
    void runWaiting();
    void runOneWaiting();
    // Says, over the window and without waiting for an answer, that settings, channels and
    // recordings last only as long as the run.
    void showStorageNotice();
    // Names the running recordings in the quit's question: what an OK stops.
    void nameRecordingsIn(MessageCard *question, RecorderHandler *recorder);
    void receiverWaitEnded();
    void openUrl(const QUrl &url);
    // The caches of the theme, its pictures, translations and fonts, freed at the end of a run.
    void releaseLooks();
    bool isPlaybackControl(AbstractViewControl *control) const;

    bool initialised_ = false;
    bool playing_ = false;
    bool contentStale_ = false;
    bool broadcastPluginPresent_ = false;
    bool clipFallback_ = false;
    bool windowed_ = false;
    bool busy_ = true;
    Flow flow_;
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
    // The question about running recordings while a quit asks it (a child of the main window).
    QPointer<MessageCard> quitQuestion_;
};
