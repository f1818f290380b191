// Runs the television interface: builds the windows and view controls, turns actions into view
// changes and player calls, and ends the program in order. Actions reach handleAction, which shows
// them to the current view and then acts itself; a chosen medium passes through play(), a short
// timer and startPlay(). Many steps run nested event loops, so input from outside can arrive in
// the middle of one. flow_ therefore records a pending quit, the depth of those loops and the
// inputs that wait, and runWaiting() picks them up afterwards. init() must succeed before
// slot_start() is called.
#define VEMO_LOG_SOURCE "src/UIControl.cpp"
#include "shell/UIControl.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QApplication>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>
#include <QUrl>
#include <QUuid>

#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "Utils/SettingsStore.h"
#include "pictures/SvgTool.h"
#include "bridge/AbstractPluginCfgObject.h"
#include "bridge/CeHandler.h"
#include "bridge/NtfPlayerStatus.h"
#include "bridge/NtfRecorder.h"
#include "bridge/NtfUpdate.h"
#include "bridge/PlaybackWidget.h"
#include "bridge/RecorderHandler.h"
#include "bridge/UIOption.h"
#include "bridge/UIOptionGroup.h"
#include "cards/MessageCard.h"
#include "extras/ExtrasViewControl.h"
#include "extras/MMGViewControl.h"
#include "extras/SearchViewControl.h"
#include "guide/ESGViewControl.h"
#include "input/NtfInputEvent.h"
#include "maintenance/MaintenanceViewControl.h"
#include "model/ClipObject.h"
#include "model/PlaylistGroup.h"
#include "model/PlaylistObject.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "recordings/RecViewControl.h"
#include "settings/SettingsViewControl.h"
#include "shell/BackgroundWidget.h"
#include "shell/FullScreenView.h"
#include "shell/UIFactory.h"
#include "shell/ZorbiMainWindow.h"
#include "tv/PlaybackViewControl.h"
#include "tv/TvViewControl.h"

namespace {
const QString UIOptionOwnerId = QStringLiteral("UI_OPTION");
// createOptions gives the two options these ids, and slot_optionChanged compares against them to
// find out what to apply, so both places have to use the same constants.
const QString OPTION_ID_UI_LANGUAGE = QStringLiteral("settings.option.id.ui.language");
const QString OPTION_DESCRIPTION_UI_LANGUAGE = QStringLiteral("settings.option.id.description.language");
const QString OPTION_ID_UI_COMPOSITING_ENABLED = QStringLiteral("settings.option.id.compositing.enabled");
const QString OPTION_DESCRIPTION_UI_COMPOSITING_ENABLED =
    QStringLiteral("settings.option.description.compositing.enabled");
const QString kUuidKey = QStringLiteral("application/general/uuid");
// Read with false as the default, so a settings store without this key counts as not accepted and
// slot_start shows the introduction.
const QString kEulaKey = QStringLiteral("application/general/eula-accepted");
constexpr int kUpdateCheckDelay = 30000;
// Milliseconds in which a further full-screen toggle is ignored, counted from the last one that
// was let through.
constexpr int kFullScreenToggleGuard = 1000;
// Added or taken away per volume key and then clamped: from 98 one step up gives 103, set as 100;
// from 3 one step down gives -2, set as 0.
constexpr int kVolumeStep = 5;

Properties *themeFile(const char *name) { return ThemeHandler::getInstance()->getPropertiesFile(QLatin1String(name)); }

// The type is tested as a bit mask, so one test covers the several types that share the bit. A
// null medium is neither broadcast nor clip, which lets callers pass currentMedia_ unchecked.
bool isBroadcast(MediaObject *media) { return media && (media->getType() & MediaObject::BROADCAST); }
bool isClip(MediaObject *media) { return media && (media->getType() & MediaObject::CLIP); }
} // namespace

// A null factory is replaced by the plain UIFactory, so factory_ can be used unchecked later. The
// scope is kept beside the opened settings because the end of the run saves by scope. Windows and
// controls come later, in init().
UIControl::UIControl(QSettings::Scope scope, std::unique_ptr<UIFactory> factory)
    : factory_(factory ? std::move(factory) : std::make_unique<UIFactory>()),
      settings_(settings_store::open(scope)),
      settingsScope_(scope) {}

// The windows go first, while the controls whose scenes they show still exist.
UIControl::~UIControl() { mainWindow_.reset(); }

// ---- construction and initialisation

bool UIControl::init(std::unique_ptr<DictionaryHandler> dictionary) {
    dictionary_ = std::move(dictionary);
    // Ends init before a window or control exists. initialised_ is then not set, so slot_quit
    // leaves with EXIT_FAILURE and endRunAtExit does nothing, instead of both reaching for
    // controls that were not created.
    if (!dictionary_ || dictionary_->getTranslations().isEmpty()) {
        VEMO_ERR("Could not load any translation files!");
        return false;
    }
    dictionary_->setLanguage(dictionary_->getDefaultLanguage());

    ceHandler_.reset(factory_->createCeHandler());
    // createOptions reads the default language and the translations from dictionary_, so the
    // dictionary has to be in place by now. The result is kept because no window exists yet to
    // report it in; slot_start shows the notice later.
    storageKept_ = ceHandler_->initialize(createOptions());
    if (!storageKept_)
        VEMO_ERR("settings, channels and recordings are not kept after this run");

    Properties *general = themeFile("general.properties");
    playbackStartDelay_ = general->getInt("playback_start_delay", 500, theme_range::milliseconds);
    // Zero or a negative value from the theme becomes 10 ms: play() relies on a real delay, during
    // which a newer choice can replace the older one.
    if (playbackStartDelay_ < 1)
        playbackStartDelay_ = 10;
    receiverWaitTime_ = general->getInt("receiver_wait", 1000, theme_range::milliseconds);
    playbackStartTimer_.setInterval(playbackStartDelay_);
    // Single shot, because play() starts the timer anew for each choice; a repeating timer would
    // start the same medium over and over.
    playbackStartTimer_.setSingleShot(true);
    connect(&playbackStartTimer_, &UiTimer::timeout, this, &UIControl::slot_startPlayback);
    receiverWaitTimer_.setSingleShot(true);
    updateCheckTimer_.setSingleShot(true);
    fullScreenToggleGuard_.setSingleShot(true);
    fullScreenToggleGuard_.setInterval(kFullScreenToggleGuard);

    mainWindow_ = std::make_unique<ZorbiMainWindow>();
    mainWindow_->setWindowTitle(tr("Zorbi"));
    mainWindow_->setDefaultSize(QSize(640, 480));
    connect(mainWindow_.get(), &ZorbiMainWindow::signal_handleAction, this, &UIControl::slot_actionReceived);
    connect(mainWindow_.get(), &ZorbiMainWindow::signal_saveSettings, this, &UIControl::slot_saveSettings);

    // Needs mainWindow_, whose screen is the one measured. The size it returns is used for the
    // window here and for the full-screen view further down.
    const QSize screen = applyScreenGeometry();

    centralStack_ = new QStackedWidget;
    backgroundWidget_ = new BackgroundWidget;
    // The first page put into a QStackedWidget becomes its current one, so the background shows
    // until showSurface() brings a player's surface to the front.
    centralStack_->addWidget(backgroundWidget_);
    mainWindow_->setCentralWidget(centralStack_);
    mainWindow_->resize(screen);
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->setWindowState(Qt::WindowFullScreen | Qt::WindowActive);
    mainWindow_->showFullScreen();
    processEvents();

    fullScreenView_ = new FullScreenView(mainWindow_.get());
    fullScreenView_->setWindowTitle(tr("Zorbi"));
    // Installed once the full-screen view exists, because eventFilter hands the main window's keys
    // to that view. From here on, keys that land on the main window work as if the view had the
    // focus.
    mainWindow_->installEventFilter(this);
    processEvents();
    placeFullScreenView(screen);
    processEvents();
    mainWindow_->setFocusProxy(fullScreenView_);
    processEvents();

    // Creating the controls takes a while, so events are handled between them. Input that arrives
    // in these loops finds initialised_ unset, and runOutsideInput drops it rather than touch
    // controls that do not exist yet.
    tvControl_.reset(factory_->createTvViewControl());
    processEvents();
    playbackControl_.reset(factory_->createPlaybackViewControl());
    processEvents();
    guideControl_.reset(factory_->createESGViewControl());
    processEvents();
    processEvents(); // the video catalogue's turn: it is not created
    settingsControl_.reset(factory_->createSettingsViewControl());
    processEvents();
    maintenanceControl_.reset(factory_->createMaintenanceViewControl());
    processEvents();
    extrasControl_.reset(factory_->createExtrasViewControl());
    processEvents();
    searchControl_.reset(factory_->createSearchViewControl());
    processEvents();
    recordingsControl_.reset(factory_->createRecViewControl());
    processEvents();

    viewStack_.clear();
    // Plain pointers to controls that the members own, so the list holds good only as long as
    // those members are not reset. The catalogue is not among them; its uses elsewhere test for
    // null. Theme set-up, content, resizing and settings go through this list, so a new control
    // has to be added here to get them.
    allViewControls_ = {tvControl_.get(),       playbackControl_.get(),    guideControl_.get(),
                        settingsControl_.get(), maintenanceControl_.get(), extrasControl_.get(),
                        searchControl_.get(),   recordingsControl_.get()};
    ThemeHandler::getInstance()->setThemeConfigurations(allViewControls_);
    for (AbstractViewControl *control : allViewControls_)
        connect(control, &AbstractViewControl::signal_saveSettings, this, &UIControl::slot_saveSettings);

    CeHandler *bridge = ceHandler_.get();
    // Direct, so the slot runs inside the emit and is through before the emitter goes on. It
    // passes the update to takeOutsideInput, which carries it out there and then unless a quit is
    // pending.
    connect(bridge, &CeHandler::signal_pluginContentUpdated, this, &UIControl::slot_pluginServicesUpdated,
            Qt::DirectConnection);
    connect(bridge, &CeHandler::signal_stop, this, &UIControl::slot_stop);
    connect(bridge, &CeHandler::signal_pluginConfigurationsUpdated, this, &UIControl::slot_pluginConfigurationsUpdated);
    connect(bridge, &CeHandler::signal_streamingPlaybackStopped, this, &UIControl::slot_streamingPlaybackStopped);
    connect(bridge, &CeHandler::signal_startReceiverWaitTimer, this, &UIControl::slot_startReceiverWaitTimer);
    connect(bridge, &CeHandler::signal_stopReceiverWaitTimer, this, &UIControl::slot_stopReceiverWaitTimer);
    connect(bridge, &CeHandler::signal_startScan, this, &UIControl::slot_startScan);
    connect(bridge, &CeHandler::signal_showLocationPage, this, &UIControl::slot_showLocationPage);
    connect(bridge, &CeHandler::signal_pluginActiveNoDB, this, &UIControl::slot_pluginActiveNoDB);

    connect(tvControl_.get(), &AbstractViewControl::signal_handleAction, this, &UIControl::slot_actionReceived);
    connect(&receiverWaitTimer_, &UiTimer::timeout, this, &UIControl::slot_receiverWaitTimeout);
    connect(this, &UIControl::signal_receiverWaitTimeout, maintenanceControl_.get(),
            &MaintenanceViewControl::slot_receiverWait);
    connect(maintenanceControl_.get(), &MaintenanceViewControl::signal_introductionFinished, this,
            &UIControl::slot_introFinished);
    for (AbstractViewControl *control : {static_cast<AbstractViewControl *>(playbackControl_.get()),
                                         static_cast<AbstractViewControl *>(guideControl_.get()),
                                         static_cast<AbstractViewControl *>(maintenanceControl_.get()),
                                         static_cast<AbstractViewControl *>(extrasControl_.get()),
                                         static_cast<AbstractViewControl *>(searchControl_.get()),
                                         static_cast<AbstractViewControl *>(recordingsControl_.get())})
        connect(control, &AbstractViewControl::signal_handleAction, this, &UIControl::slot_actionReceived);
    // Screens present now are connected here and those plugged in later through screenAdded, so
    // both kinds report a change of geometry in the same way.
    for (QScreen *each : QGuiApplication::screens())
        connectScreen(each);
    connect(qApp, &QGuiApplication::screenAdded, this, &UIControl::connectScreen);
    const bool settingsConnected = connect(settingsControl_.get(), &AbstractViewControl::signal_handleAction, this,
                                           &UIControl::slot_actionReceived);
    VEMO_DEBUG("settings control connected: %d", int(settingsConnected));
    connect(fullScreenView_, &FullScreenView::signal_keyAction, this, &UIControl::slot_actionReceived,
            Qt::DirectConnection);

    // Runs after the connections above, so that an action or a setting a control signals from
    // initView already reaches its slot.
    for (AbstractViewControl *control : allViewControls_) {
        control->initView();
        processEvents();
    }

    // A transparent window of one pixel that takes the keyboard focus in windowed mode, where the
    // full-screen view is hidden. Its keys pass through eventFilter to that view's handlers, so
    // the keys keep working without the view being on screen.
    keyFocusWindow_ = std::make_unique<QWidget>();
    keyFocusWindow_->setAttribute(Qt::WA_TranslucentBackground);
    keyFocusWindow_->setStyleSheet(QStringLiteral("background: transparent"));
    keyFocusWindow_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    keyFocusWindow_->setContentsMargins(0, 0, 0, 0);
    keyFocusWindow_->setFocusPolicy(Qt::WheelFocus);
    keyFocusWindow_->resize(1, 1);
    keyFocusWindow_->hide();
    keyFocusWindow_->installEventFilter(this);

    // Set last: slot_quit, endRunAtExit and runOutsideInput take it as the sign that the controls,
    // windows and engine they use have been made.
    initialised_ = true;
    return true;
}

// Measures the screen the main window is on and passes the sizes on to the layout helper. The
// theme's own width and height fall back to the real size, so with a 1920 by 1080 screen and no
// such entries the theme size is 1920 by 1080 too. It is called again on each change to full
// screen, since the window may have moved to another screen.
QSize UIControl::applyScreenGeometry() {
    const QScreen *screen = mainWindow_->screen();
    const QSize size = screen ? screen->geometry().size() : QSize();
    ScreenGeometryUtils::setScreenSize(size);
    Properties *metrics = themeFile("screen.properties");
    ScreenGeometryUtils::setThemeScreenSize(QSize(metrics->getInt("width", size.width(), theme_range::length),
                                                  metrics->getInt("height", size.height(), theme_range::length)));
    ScreenGeometryUtils::calculateDefaultUnitWidth(
        metrics->getInt("margin-width", 24, theme_range::length),
        metrics->getInt("minimum-default-unit-width", 240, theme_range::length),
        metrics->getInt("spacer", 4, theme_range::length));
    return ScreenGeometryUtils::getScreenSize();
}

void UIControl::connectScreen(QScreen *screen) {
    // The number is looked up when the signal comes, not when connecting, because a screen's place
    // in the list shifts as others come and go. The captured pointer stays good as long as it is
    // used: the connection ends with the screen that sends the signal.
    connect(screen, &QScreen::geometryChanged, this,
            [this, screen] { slot_screenResolutionChanged(int(QGuiApplication::screens().indexOf(screen))); });
}

void UIControl::placeFullScreenView(QSize size) {
    // Callers raise the main window, and in startPlay the player's surface, before they call this.
    // Raised after those, the view lies on top again, where it draws the controls and takes the
    // keys.
    fullScreenView_->resize(size);
    fullScreenView_->show();
    fullScreenView_->raise();
    fullScreenView_->move(0, 0);
    fullScreenView_->show();
}

void UIControl::slot_pluginConfigurationsUpdated() {
    QList<AbstractPluginCfgObject *> *configurations = ceHandler_->getPluginConfigurations();
    for (AbstractViewControl *control : allViewControls_)
        control->configurationUpdated(configurations);
    bool broadcastFound = false;
    bool streamingFound = false;
    // The plug-in configurations can be reported again and again in one run. Notifiers already
    // connected are remembered and skipped, because a second connection would run the slot twice
    // for one signal. A cast that fails gives null and is skipped by the same test.
    auto isNew = [this](AbstractNotifier *notifier) { return notifier && !connectedNotifiers_.contains(notifier); };
    for (AbstractPluginCfgObject *configuration : *configurations) {
        if (!configuration)
            continue;
        switch (configuration->getPluginType()) {
        case AbstractPluginCfgObject::BROADCAST: {
            broadcastFound = true;
            auto *recorder = qobject_cast<NtfRecorder *>(configuration->getNotifier(AbstractNotifier::RECORDER));
            if (isNew(recorder)) {
                connect(recorder, &NtfRecorder::signal_recordingActivating, this, &UIControl::slot_recordingActivating);
                // Queued, so that the recorder's emit returns first. The slot may call playNow(),
                // which stops the running playback and starts another, and that should not happen
                // in the middle of the recorder's own call.
                connect(recorder, &NtfRecorder::signal_recordingActive, this, &UIControl::slot_recordingActive,
                        Qt::QueuedConnection);
                connect(recorder, &NtfRecorder::signal_recordingDeactivating, this,
                        &UIControl::slot_recordingDeactivating, Qt::DirectConnection);
                recorderNotifier_ = recorder;
                connectedNotifiers_.append(recorder);
            }
            auto *status = qobject_cast<NtfPlayerStatus *>(configuration->getNotifier(AbstractNotifier::PLAYER_STATUS));
            if (isNew(status)) {
                connect(status, &NtfPlayerStatus::signal_playbackBlocked, this, &UIControl::slot_playbackBlocked);
                connect(status, &NtfPlayerStatus::signal_playbackUnblocked, this, &UIControl::slot_playbackUnblocked);
                connect(status, &NtfPlayerStatus::signal_playbackStarted, this, &UIControl::slot_bcastPlaybackStarted);
                connectedNotifiers_.append(status);
            }
            break;
        }
        case AbstractPluginCfgObject::STREAMING: {
            streamingFound = true;
            auto *status = qobject_cast<NtfPlayerStatus *>(configuration->getNotifier(AbstractNotifier::PLAYER_STATUS));
            if (isNew(status)) {
                connect(status, &NtfPlayerStatus::signal_playbackStarted, this, &UIControl::slot_playbackStarted);
                connectedNotifiers_.append(status);
            }
            break;
        }
        case AbstractPluginCfgObject::INPUT: {
            auto *input = qobject_cast<NtfInputEvent *>(configuration->getNotifier(AbstractNotifier::INPUT_EVENT));
            if (isNew(input)) {
                connect(input, &NtfInputEvent::signal_handleAction, this, &UIControl::slot_actionReceived);
                connectedNotifiers_.append(input);
            }
            break;
        }
        default:
            break;
        }
    }
    broadcastPluginPresent_ = broadcastFound;
    // Without a broadcast plug-in there is no receiver to wait for on the maintenance page, so
    // with streaming present the playback view takes its place. A page other than the maintenance
    // one stays as it is.
    if (!broadcastFound && currentViewControl_ == maintenanceControl_.get() && streamingFound)
        setNewViewControl(playbackControl_.get());
}

void UIControl::findContentPointers() {
    // The groups are found by type, not by position. Either pointer may still be null afterwards,
    // when no group of its type is in the content, so the code that uses them has to test first.
    for (MediaListGroup *group : *ceHandler_->getContent()) {
        if (!group)
            continue;
        if (group->getType() == MediaObject::TYPE_GROUP_CHANNELS)
            channelList_ = qobject_cast<ZRServices *>(group);
        else if (group->getType() == MediaObject::TYPE_GROUP_PLAYLISTS)
            playlists_ = qobject_cast<PlaylistGroup *>(group);
    }
}

// Watches the main window, the key focus window and, in windowed mode, the player's surface. Keys
// are handed straight to the full-screen view's handlers. The result is false throughout, so the
// watched widget still gets its event as well.
bool UIControl::eventFilter(QObject *, QEvent *event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (fullScreenView_)
            fullScreenView_->keyPressEvent(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::KeyRelease:
        if (fullScreenView_) {
            fullScreenView_->update();
            fullScreenView_->activateWindow();
            fullScreenView_->setFocus(Qt::OtherFocusReason);
            fullScreenView_->keyReleaseEvent(static_cast<QKeyEvent *>(event));
        }
        break;
    case QEvent::FocusIn:
        // Sends the focus on to the widget that takes keys in the present mode: the small key
        // window when windowed, the full-screen view otherwise. windowed_ therefore has to be
        // right before a window is shown or raised.
        if (windowed_ && keyFocusWindow_)
            keyFocusWindow_->setFocus();
        else if (!windowed_ && fullScreenView_)
            fullScreenView_->setFocus();
        break;
    default:
        break;
    }
    return false;
}

// ---- start and shut-down

void UIControl::slot_start() {
    // The maintenance page is entered by hand as the first view, so that something is on screen
    // while the plug-ins load. It has to be the current view before setFullScreen(), which resizes
    // the controls and starts the current one again.
    maintenanceControl_->start(fullScreenView_, false);
    currentViewControl_ = maintenanceControl_.get();
    viewStack_.append(currentViewControl_);

    fullScreenView_->update();
    setFullScreen();
    processEvents();
    if (!storageKept_)
        showStorageNotice();

    maintenanceControl_->setVersionString(ceHandler_->getVersionString());
    // True when a new identifier had to be made, which is taken as the sign of a first start and
    // handed to the introduction.
    const bool firstStart = checkCreateUUID(settings_.get());
    agreementAccepted_ = settings_->value(kEulaKey, false).toBool();
    // Until the first services update has filled the views, the content counts as stale: the guide
    // key leads to the maintenance page, and updateViewContents() rebuilds the other views once.
    contentStale_ = true;
    if (!agreementAccepted_)
        maintenanceControl_->startIntroView(firstStart);

    if (ceHandler_->loadPlugins()) {
        // The channel list and playlists are looked up before the views get the content, since
        // channel stepping and playback reach them through these pointers.
        findContentPointers();
        for (AbstractViewControl *control : allViewControls_)
            control->initContent(ceHandler_->getContent());
        updateNotifier_ = ceHandler_->getUpdateNotifier();
        if (updateNotifier_) {
            updateNotifier_->provideSettings(settings_.get());
            connect(updateNotifier_, &NtfUpdate::signal_handleAction, this, &UIControl::slot_actionReceived);
            tvControl_->setUpdateNotifier(updateNotifier_);
            playbackControl_->setUpdateNotifier(updateNotifier_);
        }
        updateCheckTimer_.setInterval(kUpdateCheckDelay);
        // The unique connection keeps the check from running twice per time-out if this slot is
        // run again.
        connect(&updateCheckTimer_, &UiTimer::timeout, this, &UIControl::slot_updateTimeoutCheck, Qt::UniqueConnection);
        updateCheckTimer_.start();
    }

    // Called directly, not left to the engine's signal, because it sets broadcastPluginPresent_,
    // which the next test reads.
    slot_pluginConfigurationsUpdated();

    // Gives the receiver time to come up; when the time is over, receiverWaitEnded() looks at the
    // plug-in's state. The wait is not started during the introduction, which would otherwise be
    // covered by the page shown for a closed receiver.
    if (broadcastPluginPresent_ && !maintenanceControl_->isShowingIntro())
        receiverWaitTimer_.start(receiverWaitTime_);

    recorderHandler_ = ceHandler_->getRecorderHandler();
    if (recorderHandler_) {
        connect(recorderHandler_, &RecorderHandler::signal_recordRequested, this, &UIControl::slot_recordRequested);
        connect(recorderHandler_, &RecorderHandler::signal_timeShiftRequested, this,
                &UIControl::slot_timeShiftRequested);
        connect(recorderHandler_, &RecorderHandler::signal_recordStopRequested, this,
                &UIControl::slot_recordStopRequested);
    }
    // Lets a quit or an input that was kept during the start run now, when the content and
    // handlers it needs are set up.
    leaveBusy();
}

void UIControl::showStorageNotice() {
    MessageCard *notice = factory_->createMessageCard();
    // A window of its own that stays over the main window.
    notice->setParent(mainWindow_.get(), notice->windowFlags() | Qt::Dialog);
    // Not modal, so the start goes on while the notice is open. It deletes itself when closed, and
    // quit() closes it if it is still there.
    notice->setWindowModality(Qt::NonModal);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setContent(tr("storage.notkept.title"), tr("storage.notkept.subtitle"), tr("storage.notkept.info"), false,
                       true, true, QString(), QString());
    notice->show();
    notice->raise();
    storageNotice_ = notice;
}

void UIControl::slot_introFinished() {
    // Carries out the update that updateViewContents() put off while the introduction was showing.
    // If none came in that time there is nothing to catch up on.
    if (updateDeferred_)
        updateViewContents();
}

// The text of the second start is not used. Its arrival alone brings the window back in its
// present mode and turns the sound on again.
void UIControl::slot_activateUrl(const QString &) { takeOutsideInput(SecondStartWaits); }

void UIControl::slot_screenResolutionChanged(int) { takeOutsideInput(ScreenChangeWaits); }

void UIControl::slot_quit() {
    // A controller that could not initialise has nothing to stop; the program ends failed.
    if (!initialised_) {
        QCoreApplication::exit(EXIT_FAILURE);
        return;
    }
    // handleAction takes the action over and deletes it. Going that way, this quit is treated like
    // the quit key: it is held during a step, and it asks first when recordings are running.
    handleAction(new Action(this, Action::CLOSE_ZORBI));
}

// Asks nothing, even when recordings are running, and has no package to open.
void UIControl::slot_quitBySignal() { requestQuit(false, QUrl()); }

// The one place where flow_ is written. Callers copy it, change the copy and hand it back, so that
// the fields that belong together change in one go and each change of the quit state is logged.
void UIControl::setFlow(Flow next) {
    if (next.exit != flow_.exit)
        VEMO_DEBUG("quit %d -> %d", int(flow_.exit), int(next.exit));
    flow_ = std::move(next);
}

// A quit begins at once when no step is running and is otherwise held until the step is through.
// Further requests are merged into the first: with the question open, one that asks nothing
// answers it with OK, and one that asks changes nothing. Once the end has begun, requests are
// ignored.
void UIControl::requestQuit(bool ask, const QUrl &package) {
    Flow next = flow_;
    switch (flow_.exit) {
    case Exit::None:
        if (!inStep()) {
            beginQuit(ask, package);
            return;
        }
        next.exit = Exit::Held;
        next.quitAsks = ask;
        next.package = package;
        break;
    case Exit::Held:
        // One quit: the session's asks nothing, and the first package stays.
        next.quitAsks = flow_.quitAsks && ask;
        if (next.package.isEmpty())
            next.package = package;
        break;
    case Exit::Asking:
        // The session's quit answers the open question as the user's OK does.
        if (!ask && quitQuestion_)
            quitQuestion_->slot_okButtonClicked();
        return;
    case Exit::Quitting:
        return;
    }
    setFlow(std::move(next));
}

// A package is opened after the quit only if the parameter is a URL, the update notifier sent the
// action, and the URL equals the one that notifier reports as verified. In other cases the result
// is empty and the quit goes ahead without a package.
QUrl UIControl::quitPackage(const Action *action) const {
    const QVariant param = action->getParam();
    if (param.typeId() != QMetaType::QUrl)
        return {};
    const QUrl url = param.toUrl();
    if (updateNotifier_ && action->getSender() == updateNotifier_ && !url.isEmpty() &&
        url == updateNotifier_->getVerifiedPackage())
        return url;
    VEMO_ERR("quit URL refused: %s", qUtf8Printable(url.toString()));
    return {};
}

void UIControl::beginQuit(bool ask, const QUrl &package) {
    // With no recorder, no running recording or no need to ask, the run ends here. Otherwise this
    // returns with the question open, and answerQuitQuestion() goes on from there.
    RecorderHandler *recorder = ceHandler_->getRecorderHandler();
    if (!ask || !recorder || !recorder->isRecording()) {
        endRun(package);
        return;
    }
    MessageCard *card = factory_->createMessageCard();
    // The main window's child, modal to it; deleted once answered.
    card->setParent(mainWindow_.get(), card->windowFlags() | Qt::Dialog);
    nameRecordingsIn(card, recorder);
    // The card is still inside its own signal, so it is deleted later, not at once. The comparison
    // lets an answer count only while this card is the open question.
    connect(card, &QDialog::finished, this, [this, card](int answer) {
        card->deleteLater();
        if (card == quitQuestion_)
            answerQuitQuestion(answer != 0);
    });
    // The pointer, the state and the package all have to be set before open(): an answer that
    // comes at once finds them through answerQuitQuestion(), and with the pointer unset it would
    // be ignored.
    quitQuestion_ = card;
    Flow next = flow_;
    next.exit = Exit::Asking;
    next.package = package;
    setFlow(std::move(next));
    // The answer comes through the signal, maybe at once.
    card->open();
}

// Fills the question when it is made, and again from slot_recordRequested when a recording starts
// while it is open. One name goes on each line after an empty one: the names A and B give a line
// break, A, a line break, B and a line break.
void UIControl::nameRecordingsIn(MessageCard *question, RecorderHandler *recorder) {
    QString message = QStringLiteral("\n");
    for (const QString &name : recorder->getActiveRecordingsNamesWithServiceNames())
        message += name + QLatin1Char('\n');
    question->setContent(tr("messagecard.question.ongoing.recordings"),
                         tr("messagecard.confirm.following.recordings.stop"), message, true, true, true, QString(),
                         QString());
}

void UIControl::answerQuitQuestion(bool confirmed) {
    quitQuestion_ = nullptr;
    Flow next = flow_;
    if (!confirmed) {
        next.exit = Exit::None;
        // Forgotten together with the quit, so that a later quit for another reason does not open
        // the package of this cancelled one. The inputs kept while the question was open then run.
        next.package = QUrl();
        setFlow(std::move(next));
        runWaiting();
    } else if (inStep()) {
        // Answered inside a step's event loop: the quit runs once the step is through.
        next.exit = Exit::Held;
        // The question has been answered. Without this, beginQuit() would put it a second time
        // when the held quit runs.
        next.quitAsks = false;
        setFlow(std::move(next));
    } else {
        endRun(next.package);
    }
}

void UIControl::endRun(const QUrl &package) {
    // The state changes before anything else is done, so that whatever the steps below set off is
    // refused: new actions are dropped, outside input is ignored and a second quit returns at
    // once. Kept inputs are thrown away.
    Flow next = flow_;
    next.exit = Exit::Quitting;
    next.waiting.clear();
    next.package = QUrl();
    setFlow(std::move(next));
    emit signal_quitting();
    // The user chose to quit: a recording the recorder would not stop does not keep the program.
    if (RecorderHandler *recorder = ceHandler_->getRecorderHandler(); recorder && recorder->isRecording())
        if (!recorder->stopActiveRecordings())
            VEMO_ERR("Quitting with recordings the recorder did not stop");
    // The engine is already shutting down, so saving and stopping are not gone through a second
    // time.
    if (ceHandler_->isClosing())
        return;
    // Saved while the engine and the controls still stand, before quit() takes them down.
    settings_store::save(settingsScope_);
    quit();
    // Handed only to the desktop, which opens it the way the user's system opens packages.
    if (!package.isEmpty())
        QDesktopServices::openUrl(package);
}

// The short way out, for a program that ends without going through quit(). It runs no event loop
// and leaves views and windows alone, so it stops the player directly instead of calling stop().
// If the engine is already closing, as after a quit, it does nothing.
void UIControl::endRunAtExit() {
    if (!initialised_ || ceHandler_->isClosing())
        return;
    Flow next = flow_;
    next.exit = Exit::Quitting;
    next.waiting.clear();
    setFlow(std::move(next));
    settings_store::save(settingsScope_);
    ceHandler_->setIsDiscovering(true);
    // The player goes before the engine, as in quit(); the view is left as it is.
    playing_ = false;
    if (playerControl_)
        playerControl_->stop();
    ceHandler_->prepareQuit();
    ceHandler_->quit();
    releaseLooks();
}

// The gate for input that comes from timers, the engine, a second start or the screen. Without a
// pending quit, a second start and a screen change wait until the running step is through, since
// they change the window mode themselves; the other kinds run at once, even inside a step. With a
// quit held or its question open, everything waits; once the end has begun, it is dropped.
void UIControl::takeOutsideInput(Waiting kind) {
    Flow next = flow_;
    switch (flow_.exit) {
    case Exit::None:
        if (!inStep() || !(kind & (SecondStartWaits | ScreenChangeWaits))) {
            runOutsideInput(kind);
            return;
        }
        break;
    case Exit::Held:
    case Exit::Asking:
        // Kept: it runs if the quit is cancelled.
        break;
    case Exit::Quitting:
        return;
    }
    // One entry for each kind: three screen changes during one step leave a single entry, and one
    // run afterwards takes up the newest geometry.
    if (std::find(next.waiting.begin(), next.waiting.end(), kind) == next.waiting.end())
        next.waiting.push_back(kind);
    setFlow(std::move(next));
}

void UIControl::runOutsideInput(Waiting kind) {
    if (!initialised_)
        return;
    // These kinds call runWaiting() after their work, because it posts just one input at a time;
    // without that call the next one would stay in the list.
    switch (kind) {
    case ServicesUpdateWaits:
        updateViewContents();
        return runWaiting();
    case ReceiverWaitEnds:
        receiverWaitEnded();
        return runWaiting();
    case PlaybackStartWaits:
        startPlay(windowed_);
        return runWaiting();
    default:
        break;
    }
    // Busy like a change of window mode.
    busy_ = true;
    if (kind == SecondStartWaits) {
        if (windowed_)
            setWindowed();
        else
            setFullScreen();
        if (playerControl_ && playerControl_->isMuted())
            playerControl_->mute(false);
    } else {
        // In full screen the new geometry has to be measured and passed to the views. In windowed
        // mode the main window alone is told, and the views get their size at the next change to
        // full screen.
        if (!windowed_)
            setFullScreen();
        mainWindow_->screenResolutionChanged();
    }
    leaveBusy();
}

void UIControl::leaveBusy() {
    // The steps that set busy_ end here, not by clearing the flag themselves: a quit or an input
    // held meanwhile would otherwise be left lying until something else called runWaiting().
    busy_ = false;
    runWaiting();
}

// Used in this class instead of Qt's function of that name, so that code run from inside the loop
// can tell that a step is still under way beneath it. Loops may nest: the count goes 0, 1, 2 and
// back, and what waits is released at the outermost one.
void UIControl::processEvents() {
    Flow next = flow_;
    ++next.loops;
    setFlow(std::move(next));
    QCoreApplication::processEvents();
    leaveNestedLoop();
}

void UIControl::leaveNestedLoop() {
    // A fresh copy, not the one made before the loop: a quit or an input that came while the loop
    // ran has changed flow_, and the old copy would wipe it out.
    Flow next = flow_;
    --next.loops;
    setFlow(std::move(next));
    // The step that ran the loop goes on after it: what waits runs from the event loop.
    if (!inStep() && (flow_.exit == Exit::Held || !flow_.waiting.empty()))
        QMetaObject::invokeMethod(this, &UIControl::runWaiting, Qt::QueuedConnection);
}

// A held quit goes before waiting inputs. Those are posted one by one: with two in the list,
// runOneWaiting() takes the first, and the end of its run calls this again for the second.
void UIControl::runWaiting() {
    if (inStep())
        return;
    switch (flow_.exit) {
    case Exit::None:
        // One input at a time, from the event loop: those that come while it runs wait again.
        if (!flow_.waiting.empty())
            QMetaObject::invokeMethod(this, &UIControl::runOneWaiting, Qt::QueuedConnection);
        return;
    case Exit::Held:
        beginQuit(flow_.quitAsks, flow_.package);
        return;
    case Exit::Asking:
    case Exit::Quitting:
        return;
    }
}

void UIControl::runOneWaiting() {
    // Tested again, because a step or a quit may have begun between posting and running, and
    // because several posted calls may meet a list that is already empty.
    if (inStep() || flow_.exit != Exit::None || flow_.waiting.empty())
        return;
    Flow next = flow_;
    const Waiting kind = next.waiting.front();
    // Taken out before it runs, so that the same kind can be put in the list again while it is
    // being carried out.
    next.waiting.erase(next.waiting.begin());
    setFlow(std::move(next));
    runOutsideInput(kind);
}

void UIControl::quit() {
    // Delivers what was posted earlier while the controls and the engine still exist. After that
    // the order runs from user to supplier: player, views, engine, and last the windows and the
    // theme.
    QCoreApplication::sendPostedEvents();
    ceHandler_->setIsDiscovering(true);
    stopPlayback();
    stop();
    ceHandler_->prepareQuit();
    // These views stop and let go of the engine's content before the engine quits. The casts give
    // the list one element type; the catalogue may be null and is skipped.
    for (AbstractViewControl *control : {static_cast<AbstractViewControl *>(tvControl_.get()),
                                         static_cast<AbstractViewControl *>(playbackControl_.get()),
                                         static_cast<AbstractViewControl *>(catalogueControl_),
                                         static_cast<AbstractViewControl *>(guideControl_.get()),
                                         static_cast<AbstractViewControl *>(searchControl_.get()),
                                         static_cast<AbstractViewControl *>(recordingsControl_.get())}) {
        if (!control)
            continue;
        control->stop();
        control->clearContent();
    }
    ceHandler_->quit();
    if (storageNotice_)
        storageNotice_->close();
    // Their close events only ask for the quit running here.
    fullScreenView_->hide();
    mainWindow_->hide();
    releaseLooks();
    QCoreApplication::quit();
}

void UIControl::releaseLooks() {
    // The last step before the program ends, since theme files, fonts and translations are gone
    // after it. slot_optionChanged tests dictionary_, so a language change that comes later has no
    // effect.
    SvgTool::getInstance()->cleanup();
    ThemeHandler::cleanup();
    dictionary_.reset();
    QFontDatabase::removeAllApplicationFonts();
}

// ---- interface options and settings

QList<UIOptionGroup *> UIControl::createOptions() {
    UIOptionGroup *group = UIOptionGroup::createUIOptionGroup(QStringLiteral("UI_options"), QString());

    UIOption *language = UIOption::createUIOption(UIOption::TYPE_LANGUAGE, UIOption::CATEGORY_LANGUAGE,
                                                  OPTION_ID_UI_LANGUAGE, OPTION_DESCRIPTION_UI_LANGUAGE, false);
    // Connected directly and before the value is set, so that a change signalled by setValue is
    // applied at once through slot_optionChanged.
    connect(language, &UIOption::signal_optionChanged, this, &UIControl::slot_optionChanged, Qt::DirectConnection);
    language->setValue(dictionary_->getDefaultLanguage());
    language->setPossibleStringValues(dictionary_->getTranslations());
    group->addOption(language);

    UIOption *compositing =
        UIOption::createUIOption(UIOption::TYPE_BOOLEAN, UIOption::CATEGORY_GENERAL, OPTION_ID_UI_COMPOSITING_ENABLED,
                                 OPTION_DESCRIPTION_UI_COMPOSITING_ENABLED, false);
    connect(compositing, &UIOption::signal_optionChanged, this, &UIControl::slot_optionChanged, Qt::DirectConnection);
    compositing->setValue(true);
    group->addOption(compositing);
    return {group};
}

void UIControl::slot_optionChanged(UIOption *option) {
    const QString id = option->getId();
    if (id == OPTION_ID_UI_LANGUAGE) {
        if (dictionary_)
            dictionary_->setLanguage(option->getValue());
    } else if (id == OPTION_ID_UI_COMPOSITING_ENABLED) {
        // Starts as false, so that a value which cannot be read turns compositing off. The result
        // is put into the theme's properties as 1 or 0.
        bool on = false;
        option->getValue(&on);
        themeFile("general.properties")->setIntValue("composite_rendering", on ? 1 : 0);
    }
}

void UIControl::restoreSettings(const QString &, const QString &) {
    mainWindow_->restoreSettings(settings_.get());
    for (AbstractViewControl *control : allViewControls_)
        control->restoreSettings(settings_.get());
}

void UIControl::slot_saveSettings(const QString &key, const QVariant &value) {
    // An invalid or null value does not remove the key: the stored value stays as it was.
    if (value.isValid() && !value.isNull())
        settings_->setValue(key, value);
}

bool UIControl::checkCreateUUID(QSettings *settings) {
    // A text that is no valid identifier gives a null QUuid, just as an absent key does. A damaged
    // entry is therefore replaced and reported as a first start too.
    if (!QUuid(settings->value(kUuidKey, QString()).toString()).isNull())
        return false;
    slot_saveSettings(kUuidKey, QUuid::createUuid().toString());
    return true;
}

void UIControl::slot_updateTimeoutCheck() {
    if (updateNotifier_)
        updateNotifier_->checkForUpdatePeriodic();
}

// ---- action dispatch and view stack

void UIControl::slot_actionReceived(Action *action) { handleAction(action); }

bool UIControl::allowAction(Action *action) {
    // Applies in windowed mode alone. The refused codes are written as numbers, for example 9 and
    // 11 are refused while 10 passes, so they follow the values in Action's list: renumbering that
    // list changes what is refused here.
    if (!windowed_)
        return true;
    const int code = action->getAction();
    const bool refused = (code >= 0 && code <= 9) || code == 11 || (code >= 20 && code <= 28) ||
                         (code >= 30 && code <= 33) || code == 35;
    return !refused;
}

void UIControl::handleAction(Action *action) {
    if (!action)
        return;
    // Takes the action over whatever happens next, so each return below deletes it. Senders must
    // neither delete it nor use it afterwards.
    std::unique_ptr<Action> owned(action);
    if (!allowAction(action))
        return;
    // A quit is held during a step, and nothing else is started on the way out.
    if (action->getAction() == Action::CLOSE_ZORBI && (busy_ || leaving())) {
        requestQuit(true, quitPackage(action));
        return;
    }
    if (leaving())
        return;
    // During a step actions are dropped, not kept for later; a scan is the exception and goes
    // ahead. A quit has already been dealt with above.
    if (busy_) {
        if (action->getAction() == Action::START_SCAN)
            startScan();
        return;
    }
    // The view sees the action first but does not use it up: the switch below acts on it too.
    if (currentViewControl_)
        currentViewControl_->handleAction(action);

    const QVariant param = action->getParam();
    switch (action->getAction()) {
    case Action::PLAY:
        play(action->getMediaObject());
        break;
    case Action::STOP:
        stop();
        break;
    case Action::SET_VOLUME:
        if (playerControl_)
            playerControl_->setVolume(std::clamp(param.toInt(), 0, 100));
        break;
    case Action::INCREASE_VOLUME:
    case Action::DECREASE_VOLUME:
        // The player controls ignore a volume outside 0 to 100: clamped, the keys reach both ends.
        if (playerControl_) {
            const int step = action->getAction() == Action::INCREASE_VOLUME ? kVolumeStep : -kVolumeStep;
            playerControl_->setVolume(std::clamp(playerControl_->getVolume() + step, 0, 100));
        }
        break;
    case Action::NEXT_CHANNEL:
        playNextChannel();
        break;
    case Action::PREV_CHANNEL:
        playPrevChannel();
        break;
    case Action::MUTE:
        // The mute key carries no parameter: it toggles.
        if (playerControl_)
            playerControl_->mute(param.isValid() ? param.toBool() : !playerControl_->isMuted());
        break;
    case Action::SHOW_ESG:
        // The guide's content is to be rebuilt, so the maintenance page comes up instead until a
        // services update has filled the views again.
        if (contentStale_) {
            stop();
            setNewViewControl(maintenanceControl_.get());
        } else if (currentViewControl_ != guideControl_.get()) {
            setNewViewControl(guideControl_.get());
        }
        break;
    case Action::SHOW_MMG:
        if (catalogueControl_)
            setNewViewControl(catalogueControl_);
        break;
    case Action::SHOW_SETTINGS:
        if (currentViewControl_ != settingsControl_.get())
            setNewViewControl(settingsControl_.get());
        else
            setPreviousView();
        break;
    case Action::SHOW_EXTRAS:
        if (currentViewControl_ != extrasControl_.get()) {
            // Given before the switch, because setNewViewControl() starts the view, which needs
            // the object by then.
            extrasControl_->setMediaObject(action->getMediaObject());
            setNewViewControl(extrasControl_.get());
        }
        break;
    case Action::SHOW_SEARCH:
        // Put off to the event loop, so that the view which sent the action has finished handling
        // it before it is stopped.
        UiTimer::singleShot(1, this, [this] { slot_showSearch(); });
        break;
    case Action::PREVIOUS_VIEW:
        setPreviousView();
        break;
    case Action::CLOSE_ZORBI:
        requestQuit(true, quitPackage(action));
        break;
    case Action::START_SCAN:
        startScan();
        break;
    case Action::CANCEL_SCAN:
        ceHandler_->discoverCancel();
        break;
    case Action::PLAY_LAST_CONTENT:
        playLastContent(Action::ContentType(param.toInt()));
        break;
    case Action::PAUSE:
        if (paused_)
            resume();
        else
            pause();
        break;
    case Action::RESUME:
        resume();
        break;
    case Action::REWIND:
    case Action::FAST_FORWARD:
        // Every change of direction turns back with half the last jump, never less than 5 s.
        if (playing_) {
            // From 30 forward, rewinding gives -15, forward again 7, then -3, which is raised to
            // -5, then 2, which is raised to 5. A second jump in the same direction goes back to
            // the full baseSeekStep_. With no jump before, the first one is 5.
            if (action->getAction() == Action::FAST_FORWARD) {
                seekStep_ = seekStep_ > 0 ? baseSeekStep_ : int(std::trunc(seekStep_ / -2.0));
                if (seekStep_ <= 4)
                    seekStep_ = 5;
            } else {
                seekStep_ = seekStep_ < 0 ? -baseSeekStep_ : int(std::trunc(seekStep_ / -2.0));
                if (seekStep_ >= -4)
                    seekStep_ = -5;
            }
            seek(seekStep_, AbstractPlayerControl::SEEK_RELATIVE);
        }
        break;
    case Action::SEEK_DRAG:
    case Action::SEEK: {
        bool ok = false;
        const int value = param.toInt(&ok);
        // A parameter that is no number is ignored; it would otherwise read as 0 and jump to the
        // beginning.
        if (ok)
            seek(value, action->getAction() == Action::SEEK ? AbstractPlayerControl::SEEK_ABSOLUTE
                                                            : AbstractPlayerControl::SEEK_DRAG);
        break;
    }
    case Action::SET_WINDOWED:
    case Action::SET_FULLSCREEN:
        busy_ = true;
        if (action->getAction() == Action::SET_WINDOWED)
            setWindowed();
        else
            setFullScreen();
        leaveBusy();
        break;
    case Action::TOGGLE_FULLSCREEN:
        // A key held down sends toggles in quick succession, and each one changes windows through
        // nested event loops. After one toggle the others are ignored until the guard has run out.
        // The guard also starts when the current view is not a playback view and nothing was
        // switched.
        if (!fullScreenToggleGuard_.isActive()) {
            if (isPlaybackControl(currentViewControl_)) {
                busy_ = true;
                if (windowed_)
                    setFullScreen();
                else
                    setWindowed();
                leaveBusy();
            }
            fullScreenToggleGuard_.start();
        }
        break;
    case Action::RECORD:
        if (recorderNotifier_)
            recorderNotifier_->record(qobject_cast<MediaList *>(action->getMediaList()), action->getMediaObject());
        break;
    case Action::REMOVE_RECORDING:
        if (recorderNotifier_)
            recorderNotifier_->removeRecording(qobject_cast<MediaList *>(action->getMediaList()),
                                               action->getMediaObject());
        break;
    case Action::SHOW_RECORDINGS:
    case Action::SHOW_SCHEDULINGS:
        if (currentViewControl_ != recordingsControl_.get()) {
            setNewViewControl(recordingsControl_.get());
            recordingsControl_->setRecordingViewMode(action->getAction() == Action::SHOW_SCHEDULINGS);
        }
        break;
    case Action::LAUNCH_APPLICATION:
        if (param.typeId() == QMetaType::QUrl)
            openUrl(QUrl(param.toUrl().toString()));
        break;
    default:
        break;
    }
}

// Only web pages and local files go to the desktop's URL handler: an action's URL may come
// from plug-in content.
void UIControl::openUrl(const QUrl &url) {
    // Compared in lower case. A local file, http and https pass; ftp, for example, is logged and
    // not opened.
    const QString scheme = url.scheme().toLower();
    if (!url.isLocalFile() && scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        VEMO_ERR("URL of scheme \"%s\" not opened", qUtf8Printable(scheme));
        return;
    }
    QDesktopServices::openUrl(url);
    // The running playback goes silent once the page has been handed over. It stays so until the
    // mute key, or a second start of the program, turns the sound on again.
    if (playerControl_ && !playerControl_->isMuted())
        playerControl_->mute(true);
}

void UIControl::setNewViewControl(AbstractViewControl *control) {
    // The view goes on the stack even if it is already on top; setPreviousView() counts on that
    // and removes the extra entry. The old view stops before the new one starts, as both use the
    // same full-screen view, and the playback widget is given before start().
    viewStack_.append(control);
    if (currentViewControl_)
        currentViewControl_->stop();
    currentViewControl_ = control;
    currentViewControl_->setPlaybackWidget(playbackWidget_);
    currentViewControl_->start(fullScreenView_, playing_);
    fullScreenView_->activateWindow();
    if (fullScreenView_->scene())
        fullScreenView_->scene()->setFocus(Qt::ShortcutFocusReason);
    QApplication::restoreOverrideCursor();
}

void UIControl::setPreviousView() {
    if (currentViewControl_)
        currentViewControl_->stop();
    // From the views TV and settings, settings is removed and TV is left to go back to. A single
    // entry stays, so going back from the first view starts that view again.
    if (viewStack_.size() > 1)
        viewStack_.removeLast();
    if (viewStack_.isEmpty()) {
        setNewViewControl(maintenanceControl_.get());
        return;
    }
    AbstractViewControl *candidate = viewStack_.last();
    MediaObject *media = currentMedia_;
    // What is playing may have changed since the view was left. With a clip running, going back to
    // the TV view leads to the playback view instead, and below, a broadcast or a time shift leads
    // from the playback view to the TV view. The stack is reduced to the view that fits.
    if (candidate == tvControl_.get() && media && playing_ && !media->isTimeShift() && isClip(media)) {
        viewStack_.clear();
        viewStack_.append(playbackControl_.get());
        candidate = playbackControl_.get();
    }
    if (candidate == playbackControl_.get() && media && playing_ && (isBroadcast(media) || media->isTimeShift())) {
        viewStack_.clear();
        viewStack_.append(tvControl_.get());
        candidate = tvControl_.get();
    }
    setNewViewControl(candidate);
    // setNewViewControl() has put the view on the stack a second time: TV, TV becomes TV again.
    // Without this the next step back would lead to the same view.
    if (!viewStack_.isEmpty())
        viewStack_.removeLast();
}

void UIControl::slot_showSearch() {
    if (currentViewControl_ == searchControl_.get())
        setPreviousView();
    else
        setNewViewControl(searchControl_.get());
}

void UIControl::slot_showLocationPage() {
    setNewViewControl(maintenanceControl_.get());
    maintenanceControl_->showLocationPage();
}

void UIControl::slot_pluginServicesUpdated(void *) { takeOutsideInput(ServicesUpdateWaits); }

void UIControl::updateViewContents() {
    AvContent *lastShown = ceHandler_->getLastShownService();
    if (currentViewControl_)
        currentViewControl_->updateContent();
    findContentPointers();
    // The introduction keeps the page to itself: the first update during it is just noted. The
    // next call goes through, be it from slot_introFinished or a further update.
    if (maintenanceControl_->isShowingIntro() && !updateDeferred_) {
        updateDeferred_ = true;
        return;
    }
    // Carried out: an introduction started later holds back its updates again.
    updateDeferred_ = false;
    if (contentStale_) {
        // The current view has already been told through updateContent() above, so it is left out
        // and not stopped under the user's eyes.
        for (AbstractViewControl *control : allViewControls_) {
            if (control == currentViewControl_)
                continue;
            control->stop();
            control->clearContent();
            control->initContent(ceHandler_->getContent());
        }
        contentStale_ = false;
    }
    // Starts television by itself once the receiver is ready and nothing is playing: with the
    // service shown last if it is still in the list and playable, otherwise with the channel
    // playNextChannel() finds.
    if (!playing_ && ceHandler_->getPluginState(Plugin::PLUGIN_TYPE_BROADCAST) == Plugin::PLUGIN_STATE_READY) {
        MediaObject *channel = lastShown && channelList_ ? channelList_->getOwningMediaObject(lastShown) : nullptr;
        if (channel && channel->isPlayable())
            play(channel);
        else
            playNextChannel();
    }
}

void UIControl::clearViewContents() {
    stop();
    guideControl_->stop();
    tvControl_->stop();
    guideControl_->clearContent();
    tvControl_->clearContent();
    recordingsControl_->stop();
    currentMedia_ = nullptr;
}

// ---- playback

void UIControl::play(MediaObject *media) {
    // Notes the choice and starts the timer; the player is not touched yet. startPlay() follows
    // after playbackStartDelay_, so stepping quickly over five channels starts just the fifth.
    if (!media) {
        VEMO_ERR("play() NULL object given");
        return;
    }
    if (!media->isPlayable())
        return;
    // The list the last clip came from must not go on marking it as current once something else
    // has been chosen.
    if (MediaObject *current = currentMedia_; current && current->getType() == MediaObject::TYPE_CLIP)
        if (auto *list = qobject_cast<MediaList *>(current->getParent()))
            list->clearCurrentObject();
    currentMedia_ = media;
    // A service is remembered twice: in the channel list, where stepping to the next channel
    // begins, and in the engine as the last shown one, which later updates and playLastContent()
    // go back to.
    if (media->getType() == MediaObject::TYPE_SERVICE) {
        if (channelList_)
            channelList_->setCurrentObject(media);
        ceHandler_->setLastShownService(media);
    }
    receiverWaitTimer_.stop();
    playbackStartTimer_.stop();
    playbackStartTimer_.start(playbackStartDelay_);
}

void UIControl::slot_startPlayback() { takeOutsideInput(PlaybackStartWaits); }

bool UIControl::isPlaybackControl(AbstractViewControl *control) const {
    return control && (control == tvControl_.get() || control == playbackControl_.get());
}

void UIControl::showSurface(PlaybackWidget *surface) {
    // Null stands for the background page. A surface is added to the stack the first time and
    // afterwards just brought to the front, since a page must not be added twice. Before the
    // background exists, a call without a surface does nothing.
    QWidget *page = surface ? static_cast<QWidget *>(surface) : static_cast<QWidget *>(backgroundWidget_);
    if (!page)
        return;
    if (centralStack_->indexOf(page) < 0)
        centralStack_->addWidget(page);
    centralStack_->setCurrentWidget(page);
}

void UIControl::forgetPlaybackWidget() {
    // The pointer is dropped and the background covers the surface. The widget itself is not
    // deleted here.
    playbackWidget_ = nullptr;
    showSurface(nullptr);
}

bool UIControl::startPlay(bool windowed) {
    // The steps below run nested event loops; a time-out of the start timer inside them comes
    // back here on the same thread, so it waits for its turn instead.
    if (startingPlayback_) {
        playbackStartTimer_.start(playbackStartDelay_);
        return false;
    }
    startingPlayback_ = true;
    // The function has many ways out, and on each of them the flag has to be cleared; left set, it
    // would send later starts back to the timer for good.
    const auto done = qScopeGuard([this] { startingPlayback_ = false; });

    MediaObject *media = currentMedia_;
    // With nothing chosen, the first channel of the list is taken.
    if (!media && channelList_ && channelList_->getSize() > 0)
        media = channelList_->getObjectAt(0);
    if (media && !media->isPlayable())
        return false;
    // Has to come before playerControl_ is replaced below: the old player can be stopped only
    // through the old pointer.
    stopPlayback();
    // A time-shifted medium plays from the running time shift, so that must go on; for other
    // media, or none, it is ended.
    if (media && !media->isTimeShift())
        stopTimeShifting();
    paused_ = false;
    if (!media)
        return true;
    playerControl_ = ceHandler_->getPlayerControl(media);
    if (!playerControl_)
        return false;

    switch (media->getType()) {
    case MediaObject::TYPE_PROGRAM:
    case MediaObject::TYPE_AUDIO_PROGRAM:
    case MediaObject::TYPE_SERVICE:
        if (channelList_)
            channelList_->setCurrentService(media->getAvContent());
        if (currentViewControl_ != tvControl_.get())
            setNewViewControl(tvControl_.get());
        break;
    case MediaObject::TYPE_CLIP:
    case MediaObject::TYPE_PLAYLIST:
        if (media->isTimeShift()) {
            // A time shift begins when live television is paused, so it starts out as paused and
            // the next pause key resumes it.
            paused_ = true;
        } else if (media->getType() == MediaObject::TYPE_PLAYLIST) {
            // A playlist is played as its first entry: media and currentMedia_ change to that
            // entry, so that stepping and the end of playback see a clip with a parent list. The
            // two ids let playLastContent() find the place again; -1 stands for no entry.
            auto *playlist = qobject_cast<MediaList *>(media);
            if (playlist && playlist->getSize() > 0) {
                MediaObject *entry = playlist->getObjectAt(0);
                lastClipId_ = entry ? entry->getId() : -1;
                lastPlaylistId_ = playlist->getId();
                if (playlists_) {
                    playlists_->setCurrentObject(playlist);
                    playlists_->clearCurrentObjectsExcept(playlist);
                }
                playlist->setCurrentObject(entry);
                currentMedia_ = entry;
                media = entry;
            }
        } else {
            lastClipId_ = media->getId();
            if (playlists_) {
                playlists_->setCurrentObject(media->getParent());
                if (auto *list = qobject_cast<MediaList *>(playlists_->getCurrentObject())) {
                    lastPlaylistId_ = list->getId();
                    list->setCurrentObject(media);
                    playlists_->clearCurrentObjectsExcept(list);
                }
            }
        }
        // No change of view for a time shift, which stays in the TV view, nor when this clip was
        // chosen because the one before it failed: the user may be in another view by then.
        if (!clipFallback_ && !(media && media->isTimeShift()) && currentViewControl_ != playbackControl_.get())
            setNewViewControl(playbackControl_.get());
        break;
    default:
        return false;
    }
    if (!media || !playerControl_)
        return false;

    clipFallback_ = false;
    playing_ = true;
    playbackWidget_ = playerControl_->getWidget();
    PlaybackWidget *surface = playbackWidget_;
    if (!surface)
        return false;
    if (windowed) {
        showSurface(surface);
        surface->show();
        surface->activateWindow();
        surface->update();
        surface->raise();
        mainWindow_->show();
        mainWindow_->raise();
    } else {
        if (keyFocusWindow_->isVisible())
            keyFocusWindow_->hide();
        surface->resize(ScreenGeometryUtils::getScreenSize());
        showSurface(surface);
        surface->show();
        surface->activateWindow();
        surface->update();
        surface->raise();
        mainWindow_->show();
        mainWindow_->raise();
        mainWindow_->showFullScreen();
    }
    // A player may hand out the same surface for several starts. A second connection would handle
    // one click twice.
    connect(surface, &PlaybackWidget::signal_mousePressEvent, this, &UIControl::slot_playBackWidgetClicked,
            Qt::UniqueConnection);
    connect(surface, &PlaybackWidget::signal_mouseReleaseEvent, this, &UIControl::slot_playBackWidgetClicked,
            Qt::UniqueConnection);
    // The surface and the main window have just been raised, so the view with the controls has to
    // be put over them again.
    if (!windowed)
        placeFullScreenView(ScreenGeometryUtils::getScreenSize());
    // Read before the player starts, while the card is shown at the very end, after the view has
    // been told of the playback and would otherwise draw over it.
    const bool blocked = media->isBlockedByParentalControl();
    startPlayer(media);
    if (currentViewControl_ && playerControl_) {
        currentViewControl_->setPlaybackWidget(surface);
        currentViewControl_->handlePlaybackStart(currentMedia_, playerControl_->getVolume());
    }
    if (windowed) {
        // In windowed mode the full-screen view is hidden and cannot act as focus proxy, so the
        // surface's keys come through eventFilter instead. Installing the same filter again does
        // not double it.
        surface->installEventFilter(this);
    } else {
        surface->setFocusProxy(fullScreenView_);
        mainWindow_->setFocusProxy(fullScreenView_);
        fullScreenView_->update();
    }
    if (blocked)
        tvControl_->showParentalControlCard();
    return true;
}

void UIControl::startPlayer(MediaObject *media) {
    if (!playerControl_)
        return;
    // Blocked media go to the player even without content to play; other media need content, and
    // without it nothing is started.
    if (media->isBlockedByParentalControl() || media->getAvContent())
        playerControl_->play(media);
}

void UIControl::playNextChannel() { stepChannel(true); }

void UIControl::playPrevChannel() { stepChannel(false); }

void UIControl::stepChannel(bool forward) {
    MediaObject *media = currentMedia_;
    // Without a medium, with a service or with a time shift, the step goes through the channel
    // list; a clip steps through its playlist further down. Other types do nothing.
    if (!media || media->getType() == MediaObject::TYPE_SERVICE || media->isTimeShift()) {
        MediaObject *current = channelList_ ? channelList_->getCurrentService() : nullptr;
        auto step = [this, forward](MediaObject *from) {
            return forward ? channelList_->getNextObject(from) : channelList_->getPreviousObject(from);
        };
        MediaObject *candidate = current ? step(current) : nullptr;
        if (!candidate && channelList_) {
            MediaObject *first = channelList_->getSize() > 0 ? channelList_->getObjectAt(0) : nullptr;
            // Reached when there is no neighbour or no current channel. Forward from the last
            // channel stays on it; backward, or without a current channel, the first one is taken.
            candidate = forward && current ? current : first;
        }
        // Passes over channels that cannot be played: from A with B not playable, forward gives C.
        // Coming round to the current channel ends the search.
        while (candidate && !candidate->isPlayable()) {
            candidate = step(candidate);
            if (candidate == current)
                break;
        }
        if (candidate)
            play(candidate);
        else if (forward)
            VEMO_ERR("Service is NULL!, can't start playback!");
        return;
    }
    if (media->getType() == MediaObject::TYPE_CLIP) {
        auto *playlist = qobject_cast<PlaylistObject *>(media->getParent());
        if (!playlist)
            return;
        // Past either end the playlist's first entry is taken. A clip that fails to start comes
        // this way too, through slot_playbackStarted.
        MediaObject *entry = forward ? playlist->getNextObject(media) : playlist->getPreviousObject(media);
        if (!entry)
            entry = playlist->getObjectAt(0);
        if (entry)
            play(entry);
    }
}

void UIControl::pause() {
    if (!playing_ || !playerControl_) {
        VEMO_ERR("pause called while not playing!");
        return;
    }
    if (!isPlaybackControl(currentViewControl_))
        return;
    MediaObject *media = currentMedia_;
    // Live television cannot be halted in the player, so the recorder is asked for a time shift
    // instead; clips and a time shift already running are paused in the player. Either way paused_
    // is set, and the next pause key resumes.
    if (isBroadcast(media) && !media->isTimeShift()) {
        if (recorderNotifier_)
            recorderNotifier_->timeshift(media);
    } else {
        playerControl_->pause();
    }
    paused_ = true;
}

void UIControl::resume() {
    if (playing_ && playerControl_ && isPlaybackControl(currentViewControl_)) {
        playerControl_->resume();
        paused_ = false;
    }
}

void UIControl::seek(int value, AbstractPlayerControl::SeekType type) {
    if (playing_ && playerControl_)
        playerControl_->seek(value, type);
}

void UIControl::slot_stop() { stop(); }

void UIControl::stop() {
    // Ends playback altogether: unlike stopPlayback(), it also works when nothing is playing,
    // stops the current view and forgets the medium. It runs an event loop, so callers must expect
    // that a quit or another input has come in by the time it returns.
    receiverWaitTimer_.stop();
    if (playbackWidget_)
        playbackWidget_->disconnect();
    playing_ = false;
    if (playerControl_)
        playerControl_->stop();
    if (currentViewControl_)
        currentViewControl_->stop();
    processEvents();
    forgetPlaybackWidget();
    currentMedia_ = nullptr;
}

void UIControl::stopPlayback() {
    // Stops the player but keeps currentMedia_, because startPlay() calls this on its way to
    // playing that very medium. Without running playback it does nothing.
    if (!playing_)
        return;
    if (playerControl_) {
        if (playbackWidget_) {
            disconnect(playbackWidget_, &PlaybackWidget::signal_mousePressEvent, this,
                       &UIControl::slot_playBackWidgetClicked);
            disconnect(playbackWidget_, &PlaybackWidget::signal_mouseReleaseEvent, this,
                       &UIControl::slot_playBackWidgetClicked);
            playbackWidget_->disconnect();
        }
        playerControl_->stop();
        forgetPlaybackWidget();
    }
    playing_ = false;
}

void UIControl::playLastContent(Action::ContentType type) {
    stop();
    if (type == Action::TV_CONTENT) {
        if (!broadcastPluginPresent_)
            return;
        if (contentStale_)
            setNewViewControl(maintenanceControl_.get());
        AvContent *lastShown = ceHandler_->getLastShownService();
        MediaObject *channel = lastShown && channelList_ ? channelList_->getOwningMediaObject(lastShown) : nullptr;
        if (channel) {
            play(channel);
        } else {
            stopPlayback();
            setNewViewControl(maintenanceControl_.get());
        }
    } else if (type == Action::CLIP_CONTENT) {
        if (!playlists_) {
            stopPlayback();
            setNewViewControl(playbackControl_.get());
            return;
        }
        // Looks for the clip played last by its ids, which stay usable when the lists are rebuilt
        // where pointers would not. If the clip is gone, the first entry of its playlist is taken.
        if (lastClipId_ >= 0 && lastPlaylistId_ >= 0 && playlists_->getSize() > 0) {
            if (auto *playlist = qobject_cast<PlaylistObject *>(playlists_->getObjectWithId(lastPlaylistId_))) {
                MediaObject *clip = playlist->getObjectWithId(lastClipId_);
                if (!clip && playlist->getSize() > 0)
                    clip = playlist->getObjectAt(0);
                if (clip) {
                    // play() just starts the timer, so the view is in place first and the clip
                    // begins in it after the delay.
                    play(clip);
                    stopPlayback();
                    setNewViewControl(playbackControl_.get());
                    return;
                }
            }
        }
        auto *first = qobject_cast<PlaylistObject *>(playlists_->getSize() > 0 ? playlists_->getObjectAt(0) : nullptr);
        if (first && first->getSize() > 0) {
            play(first->getObjectAt(0));
        } else {
            stopPlayback();
            setNewViewControl(playbackControl_.get());
        }
    }
}

void UIControl::slot_playbackStarted(bool status) {
    MediaObject *media = currentMedia_;
    // The clip could not be started, so the next one in its list is tried. The flag makes
    // startPlay() leave the view as it is for that one.
    if (!status && media && media->getType() == MediaObject::TYPE_CLIP) {
        clipFallback_ = true;
        playNextChannel();
    }
}

void UIControl::slot_bcastPlaybackStarted(bool) {
    // Starting the playback activated the surface's window; the key window takes the focus back,
    // so that keys still reach eventFilter.
    if (windowed_ && keyFocusWindow_) {
        keyFocusWindow_->show();
        keyFocusWindow_->activateWindow();
        keyFocusWindow_->setFocus();
    }
}

void UIControl::slot_playbackBlocked() {
    setNewViewControl(tvControl_.get());
    tvControl_->showParentalControlCard();
}

void UIControl::slot_playbackUnblocked() {
    if (channelList_)
        play(channelList_->getCurrentService());
}

void UIControl::slot_streamingPlaybackStopped() {
    currentMedia_ = nullptr;
    if (catalogueControl_)
        catalogueControl_->handlePlaybackStop();
}

void UIControl::slot_playBackWidgetClicked() {
    fullScreenView_->update();
    fullScreenView_->activateWindow();
    fullScreenView_->raise();
}

// ---- scan, receiver waiting, recording and time-shift requests

void UIControl::startScan() {
    if (leaving())
        return;
    stop();
    // stop() has run an event loop, in which a quit may have begun. The test is therefore made
    // again before the views change and the search starts.
    if (leaving())
        return;
    playing_ = false;
    ceHandler_->setIsDiscovering(true);
    // The views are emptied once, and the mark makes updateViewContents() fill them again when the
    // services come in. A second scan before that finds them already empty.
    if (!contentStale_) {
        contentStale_ = true;
        tvControl_->clearContent();
        tvControl_->stop();
        guideControl_->clearContent();
        guideControl_->stop();
        if (catalogueControl_)
            catalogueControl_->stop();
        extrasControl_->clearContent();
    }
    setNewViewControl(maintenanceControl_.get());
    if (!broadcastPluginPresent_)
        return;
    switch (ceHandler_->getPluginState(Plugin::PLUGIN_TYPE_BROADCAST)) {
    case Plugin::PLUGIN_STATE_READY:
    case Plugin::PLUGIN_STATE_NO_SERVICES:
        ceHandler_->discover("");
        break;
    case Plugin::PLUGIN_STATE_CLOSED:
        // The receiver is not open, so nothing can be searched yet. After a short wait
        // receiverWaitEnded() looks again and shows the receiver page if it is still closed.
        receiverWaitTimer_.start(playbackStartDelay_);
        break;
    default:
        break;
    }
}

void UIControl::slot_startScan() {
    receiverWaitTimer_.stop();
    startScan();
}

void UIControl::slot_pluginActiveNoDB() {
    if (leaving())
        return;
    receiverWaitTimer_.stop();
    // The receiver works but no channels are known, so the search starts by itself. During the
    // introduction it does not, since the scan would take its page away.
    if (channelList_ && channelList_->getSize() == 0 && !maintenanceControl_->isShowingIntro())
        startScan();
}

void UIControl::slot_startReceiverWaitTimer() { receiverWaitTimer_.start(receiverWaitTime_); }

void UIControl::slot_stopReceiverWaitTimer() { receiverWaitTimer_.stop(); }

void UIControl::slot_receiverWaitTimeout() { takeOutsideInput(ReceiverWaitEnds); }

void UIControl::receiverWaitEnded() {
    // The wait ran out: nothing matters if something plays by now. A closed receiver brings up its
    // page, a ready one is treated like a services update, and in other states nothing changes.
    if (playing_)
        return;
    const int state = ceHandler_->getPluginState(Plugin::PLUGIN_TYPE_BROADCAST);
    if (state == Plugin::PLUGIN_STATE_CLOSED) {
        setNewViewControl(maintenanceControl_.get());
        emit signal_receiverWaitTimeout();
    } else if (state == Plugin::PLUGIN_STATE_READY) {
        updateViewContents();
    }
}

void UIControl::playNow(MediaObject *target) {
    // Like play(), but without the start delay, and the timers are stopped so that an earlier
    // choice does not start afterwards. A null target leaves nothing chosen, and startPlay() then
    // takes the first channel.
    currentMedia_ = target;
    if (target && target->getType() == MediaObject::TYPE_SERVICE) {
        if (channelList_)
            channelList_->setCurrentObject(target);
        ceHandler_->setLastShownService(target);
    }
    receiverWaitTimer_.stop();
    playbackStartTimer_.stop();
    takeOutsideInput(PlaybackStartWaits);
}

void UIControl::slot_recordRequested(MediaList *list, MediaObject *object) {
    // Playback of a time shift ends before the time shift itself is stopped, so that the player
    // does not go on reading from it while the recorder turns to the recording.
    if (MediaObject *media = currentMedia_; media && media->isTimeShift()) {
        stopPlayback();
        stopTimeShifting();
    }
    const bool recorded = recorderHandler_ && recorderHandler_->record(list, object);
    // The question names what its OK stops, this recording too.
    if (recorded && quitQuestion_)
        nameRecordingsIn(quitQuestion_, recorderHandler_);
    // When the object just recorded is the one its list is showing now and that list is not what
    // is playing, the picture changes to it.
    if (recorded && list && list != currentMedia_ && list->getCurrentObject() == object && list->isPlayable())
        playNow(list);
}

void UIControl::slot_recordStopRequested(MediaList *list, MediaObject *object) {
    if (object == currentMedia_)
        return;
    if (recorderHandler_)
        recorderHandler_->stopRecording(list, object);
}

void UIControl::slot_timeShiftRequested(MediaObject *object) {
    // Holds only for the very medium that is playing and has really started; a request that
    // arrives after a change of channel is ignored.
    if (!object || object != currentMedia_ || !recorderHandler_ || !playerControl_ || !playing_ ||
        !playerControl_->isStarted())
        return;
    playNow(recorderHandler_->timeshift(object));
}

void UIControl::stopTimeShifting() {
    if (recorderHandler_)
        recorderHandler_->stopTimeShifting();
}

void UIControl::slot_recordingActive(MediaObject *recording) {
    MediaObject *media = currentMedia_;
    // A clip being watched is not interrupted by a recording that begins. Live television, a time
    // shift or an idle screen changes over to the recording's channel.
    if (media && !isBroadcast(media) && !media->isTimeShift())
        return;
    if (!recording)
        return;
    // The recording may be a service itself or a programme, whose parent is then taken as the
    // service. If that is already playing, nothing is restarted.
    MediaObject *channel = recording->getType() == MediaObject::TYPE_SERVICE ? recording : recording->getParent();
    auto *target = qobject_cast<MediaList *>(channel);
    if (!target || target == currentMedia_ || !target->isPlayable())
        return;
    playNow(target);
}

void UIControl::slot_recordingActivating(MediaObject *) {}

void UIControl::slot_recordingDeactivating(MediaObject *) {}

// ---- window modes

void UIControl::setWindowed() {
    fullScreenView_->hide();
    if (playbackWidget_)
        playbackWidget_->enableEvents(false);
    // Set before the windows are shown, since the focus events this causes go through eventFilter,
    // which chooses the receiver of the keys by this flag.
    windowed_ = true;
    mainWindow_->setWindowed(true);
    mainWindow_->restoreLastSizeAndPosition();
    mainWindow_->show();
    mainWindow_->raise();
    if (keyFocusWindow_ && keyFocusWindow_->isHidden())
        keyFocusWindow_->show();
}

void UIControl::setFullScreen() {
    if (keyFocusWindow_ && keyFocusWindow_->isVisible())
        keyFocusWindow_->hide();
    if (playbackWidget_)
        playbackWidget_->enableEvents(true);
    // Measured anew, because the window may have been moved to another screen while it was
    // windowed, and the sizes below all come from this result.
    const QSize screen = applyScreenGeometry();
    windowed_ = false;
    mainWindow_->setWindowed(false);
    mainWindow_->resize(screen);
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->setWindowState(Qt::WindowFullScreen | Qt::WindowActive);
    mainWindow_->showFullScreen();
    // Lets the window system carry out the change to full screen before the view is laid over the
    // window; the second call does the same for the view before the controls are resized.
    processEvents();
    placeFullScreenView(screen);
    processEvents();
    for (AbstractViewControl *control : allViewControls_) {
        control->resize(screen);
        processEvents();
    }
    if (currentViewControl_)
        currentViewControl_->start(fullScreenView_, playing_);
}
