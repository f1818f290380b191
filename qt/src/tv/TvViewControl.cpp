#include "tv/TvViewControl.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QUrl>

#include "Utils/ScreenGeometryUtils.h"
#include "Utils/UiClock.h"
#include "bridge/AbstractPluginCfgObject.h"
#include "bridge/NtfBroadcastStatistics.h"
#include "bridge/NtfPlayerStatus.h"
#include "bridge/NtfRecorder.h"
#include "bridge/NtfReminder.h"
#include "bridge/NtfScan.h"
#include "bridge/NtfUpdate.h"
#include "bridge/PlaybackWidget.h"
#include "cards/CtxCardFactory.h"
#include "cards/CtxContextCard.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxMediaCard.h"
#include "cards/CtxNotificationCard.h"
#include "cards/ViewBarButtonFactory.h"
#include "input/DelayedInputHandler.h"
#include "input/MouseHider.h"
#include "input/MouseWheelFilter.h"
#include "model/MediaListGroup.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "strip/MediaObjectBar.h"
#include "tv/InformationDialogView.h"
#include "tv/PlayerControlBar.h"
#include "tv/Toast.h"
#include "tv/ToastCtrl.h"
#include "tv/ViewBarView.h"
#include "tv/ViewControlSupport.h"
#include "tv/VolumeBarView.h"
#include "widgets/Action.h"
#include "widgets/BackGroundGraphicsWidget.h"
#include "widgets/SwipeGesture.h"
#include "widgets/SwipeGestureRecognizer.h"
#include "widgets/TextIconButton.h"

namespace {

using Kind = CtxHubCardKind;
constexpr int kVisibilitySettleMs = 200;
constexpr int kEdgeMargin = 10;
constexpr int kFocusDelayMs = 115;
constexpr double kBackgroundZ = -100;

} // namespace

TvViewControl::TvViewControl(QObject *parent) : AbstractViewControl(parent) {
    const ThemeValues general = view_control::generalValues();
    nonComposite_ = general.number("composite_rendering", 0, theme_range::flag) != 1;
    tapAndHold_ = general.number("use_tap_and_hold_trigger", 0, theme_range::flag) == 1;
    barsWithCursor_ = general.number("show_bars_with_cursor", 0, theme_range::flag) == 1;
    batteryWarningLevel_ = general.number("battery_warning_level", 7, theme_range::percent);
    signalWarningLevel_ = general.number("signal_warning_level", 70, theme_range::percent);
    initialHideTimeoutMs_ = general.number("initial_hide_timeout", 30, theme_range::seconds) * 1000;
    minimumNotifyTimeMs_ = general.number("minimum_notify_time", 10, theme_range::seconds) * 1000;
    signalWarningDelayMs_ = general.number("signal_warning_delay", 10, theme_range::seconds) * 1000;

    visibilityTimer_ = new UiTimer(this);
    visibilityTimer_->setInterval(kVisibilitySettleMs);
    visibilityTimer_->setSingleShot(true);
    connect(visibilityTimer_, &UiTimer::timeout, this, &TvViewControl::slot_visibilityChanged);

    background_ = new BackGroundGraphicsWidget;
    cardHub_ = new CtxMainCardControl;
    strip_ = new MediaObjectBar;
    viewBar_ = new ViewBarView;
    volumeBar_ = new VolumeBarView;
    infoDialog_ = new InformationDialogView;
    mouseHider_ = new MouseHider;
    toasts_ = new ToastCtrl;
    scene_ = new QGraphicsScene;
    playerBar_ = new PlayerControlBar;

    setPlayerControlbarButtons();
    playerBar_->setPauseDisableDuration(3);
    strip_->initializeLayout();

    const int timeout = general.number("number-input-timeout", 200, theme_range::milliseconds);
    maxDigits_ = general.number("maximum-number-input-count", 3, theme_range::count);
    digits_ = new DelayedInputHandler(unsigned(std::max(timeout, 0)), maxDigits_, this);
    wheelFilter_ = new MouseWheelFilter;
    swipeRecognizer_ = new SwipeGestureRecognizer(this);
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
    setObjectName(QStringLiteral("zorbi-broadcast-playback-view-control"));
}

TvViewControl::~TvViewControl() {
    mouseHider_->stopLimits();
    strip_->stop();
    view_control::disconnectPlaybackWidget(playbackWidget_, this, swipeRecognizer_);
    disconnect(swipeRecognizer_, nullptr, this, nullptr);
    background_->removeEventFilter(swipeRecognizer_);
    // The scene deletes what it holds; the items outside it go one by one.
    const QList<QGraphicsItem *> inScene = scene_->items();
    auto deleteOutside = [&](QGraphicsItem *item) {
        if (!inScene.contains(item) && !item->parentItem())
            delete item;
    };
    deleteOutside(background_);
    deleteOutside(strip_);
    deleteOutside(viewBar_);
    deleteOutside(volumeBar_);
    deleteOutside(playerBar_);
    deleteOutside(infoDialog_);
    delete toasts_;
    delete scene_;
    delete cardHub_;
    delete mouseHider_;
    delete wheelFilter_;
}

void TvViewControl::initView() {
    background_->setAcceptTouchEvents(true);
    cardHub_->initialize(!nonComposite_);
    toasts_->initialize(!nonComposite_);
    setMenuCardButtons();
    volumeBar_->initLayout();
    mouseHider_->setListenedObject(background_);
    mouseHider_->sendMessageOnLimits(barsWithCursor_, kEdgeMargin, kEdgeMargin);
    if (!nonComposite_) {
        strip_->enableAnimations(true);
        viewBar_->enableAnimations(true);
        volumeBar_->enableAnimations(true);
        infoDialog_->enableAnimations(true);
        playerBar_->enableAnimations(true);
    }

    connect(digits_, &DelayedInputHandler::signal_inputtedText, this, &TvViewControl::slot_delayedInput,
            Qt::QueuedConnection);
    connect(digits_, &DelayedInputHandler::signal_inputEnded_Number, this, &TvViewControl::slot_inputEnded_Number,
            Qt::QueuedConnection);
    CtxContextCard *infoCard = cardHub_->getCardView(int(Kind::InfoAndMenu));
    if (infoCard) {
        connect(infoCard, &CtxContextCard::signal_wheelEvent, this, &TvViewControl::slot_wheelEvent);
        connect(infoCard, &CtxContextCard::signal_touchEvent, this, &TvViewControl::slot_touchEvent);
    }
    connect(playerBar_, &PlayerControlBar::signal_handleAction, this, &TvViewControl::slot_actionReceived);
    view_control::connectSharedWidgets(this, strip_, volumeBar_, background_, cardHub_);
    connect(mouseHider_, &MouseHider::signal_mouseIdleTimeout, this, &TvViewControl::slot_mouseIdleTimeout);
    connect(mouseHider_, &MouseHider::signal_mouseInLimit, this, &TvViewControl::slot_mouseInLimit);
    connect(mouseHider_, &MouseHider::signal_mouseMovedOut, this, &TvViewControl::slot_mouseMovedOut);
    connect(background_, &BackGroundGraphicsWidget::signal_mousePressEvent, this,
            &TvViewControl::slot_mousePressSceneEvent);
    connect(background_, &BackGroundGraphicsWidget::signal_mouseMoveEvent, this,
            &TvViewControl::slot_mouseMoveSceneEvent);
    connect(infoDialog_, &InformationDialogView::signal_visibilityChanged, this,
            &TvViewControl::slot_visibilityChanged);
    connect(toasts_, &ToastCtrl::signal_visibilityChanged, this, &TvViewControl::slot_visibilityChanged);
    connect(cardHub_, &CtxMainCardControl::signal_extrasButtonPressed, this,
            &TvViewControl::slot_menucard_extras_btn_pressed);
    connect(swipeRecognizer_, &SwipeGestureRecognizer::signal_swipeTriggered, this, &TvViewControl::slot_swipeEvent);
    connect(wheelFilter_, &MouseWheelFilter::signal_swipeTriggered, this, &TvViewControl::slot_swipeEvent);

    views_ = {strip_, viewBar_, volumeBar_, playerBar_};
    for (Kind kind : {Kind::InfoAndMenu, Kind::Recommendation, Kind::Notification})
        if (CtxContextCard *card = cardHub_->getCardView(int(kind)))
            views_ << card;
    setButtons();
    background_->disableBusyWheel();
    background_->clearBackGround();
    background_->installEventFilter(swipeRecognizer_);
    for (Kind kind : {Kind::InfoAndMenu, Kind::Recommendation, Kind::Notification})
        if (CtxContextCard *card = cardHub_->getCardView(int(kind)))
            scene_->addItem(card);
    if (toasts_->getView())
        scene_->addItem(toasts_->getView());
    scene_->addItem(infoDialog_);
}

void TvViewControl::initContent(QList<MediaListGroup *> *groups) {
    if (!groups)
        return;
    ZRServices *found = nullptr;
    for (MediaListGroup *group : *groups)
        if (group && group->getType() == MediaObject::TYPE_GROUP_CHANNELS)
            found = qobject_cast<ZRServices *>(group);
    if (!found)
        return;
    channels_ = found;
    strip_->addMediaList(found);
    toasts_->setCurrentMediaListGroup(found);
    cardHub_->setCurrentMediaListGroup(found);
}

void TvViewControl::configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) {
    if (!configurations)
        return;
    bool recorderFound = false;
    for (AbstractPluginCfgObject *configuration : *configurations) {
        if (!configuration)
            continue;
        switch (configuration->getPluginType()) {
        case AbstractPluginCfgObject::SYSTEM:
            if (auto *reminder = qobject_cast<NtfReminder *>(configuration->getNotifier(AbstractNotifier::REMINDER));
                reminder && firstConnection(reminder))
                connect(reminder, &NtfReminder::signal_reminderEvent, this, &TvViewControl::slot_reminderEvent);
            break;
        case AbstractPluginCfgObject::STREAMING:
            streamingAvailable_ = true;
            break;
        case AbstractPluginCfgObject::BROADCAST: {
            if (auto *scan = qobject_cast<NtfScan *>(configuration->getNotifier(AbstractNotifier::SCAN));
                scan && firstConnection(scan))
                connect(scan, &NtfScan::signal_scanStatusUpdate, this, &TvViewControl::slot_scanStatusUpdate);
            if (auto *recorder = qobject_cast<NtfRecorder *>(configuration->getNotifier(AbstractNotifier::RECORDER))) {
                recorderFound = true;
                if (firstConnection(recorder)) {
                    connect(recorder, &NtfRecorder::signal_recordingActivating, this,
                            &TvViewControl::slot_recordingActivating);
                    connect(recorder, &NtfRecorder::signal_recordingActive, this, &TvViewControl::slot_recordingActive);
                    connect(recorder, &NtfRecorder::signal_recordingDeactivating, this,
                            &TvViewControl::slot_recordingDeactivating);
                    connect(recorder, &NtfRecorder::signal_schedulingRemoved, this,
                            &TvViewControl::slot_schedulingRemoved);
                }
            }
            if (auto *statistics = qobject_cast<NtfBroadcastStatistics *>(
                    configuration->getNotifier(AbstractNotifier::BROADCAST_STATISTICS));
                statistics && firstConnection(statistics)) {
                connect(statistics, &NtfBroadcastStatistics::signal_statisticsUpdate, this,
                        &TvViewControl::slot_statisticsUpdate);
                connect(statistics, &NtfBroadcastStatistics::signal_pluginStatusChange, this,
                        &TvViewControl::slot_pluginStatusChange);
            }
            if (auto *player =
                    qobject_cast<NtfPlayerStatus *>(configuration->getNotifier(AbstractNotifier::PLAYER_STATUS));
                player && firstConnection(player)) {
                connect(player, &NtfPlayerStatus::signal_muteStatusChanged, this,
                        &TvViewControl::slot_mutedStatusChanged);
                connect(player, &NtfPlayerStatus::signal_playbackStarted, this, &TvViewControl::slot_playbackStarted);
                connect(player, &NtfPlayerStatus::signal_pauseStateChanged, playerBar_,
                        &PlayerControlBar::slot_pauseStateChanged);
                connect(player, &NtfPlayerStatus::signal_playbackStatus, playerBar_,
                        &PlayerControlBar::slot_updatePlayerControl);
            }
            break;
        }
        default:
            break;
        }
    }
    recorderAvailable_ = recorderFound;
    cardHub_->configurationUpdated(configurations);
    toasts_->configurationUpdated(configurations);
    setButtons();
    setMenuCardButtons();
}

bool TvViewControl::firstConnection(QObject *notifier) {
    for (const QPointer<QObject> &known : connectedNotifiers_)
        if (known == notifier)
            return false;
    connectedNotifiers_ << notifier;
    return true;
}

void TvViewControl::start(QGraphicsView *view, bool playing) {
    playing_ = playing;
    strip_->start();
    view_ = view;
    if (view_)
        mouseHider_->setListenedObject(view_);
    if (playbackWidget_)
        mouseHider_->setListenedObject(playbackWidget_);
    ensureBackgroundInScene();
    if (view_)
        view_->setScene(scene_);
    infoDialog_->show(QStringLiteral("TV"), initialHideTimeoutMs_);
    started_ = true;
    if (channels_) {
        strip_->addMediaList(channels_);
        strip_->scrollToPlaying();
    }
    if (playing_) {
        mouseHider_->stop();
        if (nonComposite_) {
            if (background_->scene() == scene_)
                scene_->removeItem(background_);
            handleMask();
        }
        if (channels_) {
            ZRService *service = channels_->getCurrentService();
            followService(service);
            if (service) {
                cardHub_->setCurrentMediaObject(service, service->getCurrentObject());
                if (service->isBlockedByParentalControl())
                    showParentalControlCard();
            }
            showNewService(service);
        }
    } else if (nonComposite_) {
        ensureBackgroundInScene();
        handleMask();
    }
    mouseHider_->startLimits();
    toasts_->start();
    repaintView();
}

void TvViewControl::stop() {
    serviceShown_ = -1;
    mouseHider_->stop();
    mouseHider_->stopLimits();
    view_control::releasePlaybackWidget(playbackWidget_, this, swipeRecognizer_, mouseHider_);
    if (started_) {
        if (view_)
            mouseHider_->unsetListenedObject(view_);
        playbackWidget_ = nullptr;
        toggleViewsAndCard();
        // From here on the mask and its timer rest until the next start.
        started_ = false;
        ensureBackgroundInScene();
        background_->disableBusyWheel();
        background_->clearBackGround();
        if (nonComposite_ && view_)
            view_->setMask(QRegion(background_->rect().toRect(), QRegion::Rectangle));
        visibilityTimer_->stop();
        maskPending_ = false;
    }
    toasts_->stop();
    started_ = false;
}

void TvViewControl::updateContent() {}

void TvViewControl::clearContent() {
    strip_->stop();
    cardHub_->clearContent();
    followService(nullptr);
    programme_ = nullptr;
    channels_ = nullptr;
    strip_->addMediaList(nullptr);
    cardHub_->setCurrentMediaObject(nullptr, nullptr);
    cardHub_->setCurrentMediaListGroup(nullptr);
}

void TvViewControl::setPlaybackWidget(PlaybackWidget *widget) {
    view_control::setPlaybackWidget(playbackWidget_, widget, this, swipeRecognizer_, mouseHider_, view_, true);
}

void TvViewControl::handlePlaybackStart(MediaObject *media, int volume) {
    if (media)
        timeShift_ = media->isTimeShift();
    serviceShown_ = UiClock::nowMs();
    playing_ = true;
    ZRService *service = channels_ ? channels_->getCurrentService() : nullptr;
    if (nonComposite_) {
        ensureBackgroundInScene();
        handleMask();
    }
    background_->setScanningBackground();
    background_->enableBusyWheel();
    background_->update();
    showWindow(strip_, false);
    followService(service);
    volumeBar_->initVolume(volume);
    volumeBar_->hide();
    showNewService(service);
    if (view_)
        view_->activateWindow();
}

void TvViewControl::resize(QSize size) {
    strip_->setOrientation(BasicBar::BasicBar_Bottom);
    strip_->updatePosition(size);
    playerBar_->setOrientation(BasicBar::BasicBar_Bottom);
    playerBar_->updatePosition(size);
    playerBar_->initLayout();
    viewBar_->updatePosition(size);
    viewBar_->setOrientation(BasicBar::BasicBar_Top);
    setButtons();
    cardHub_->updatePositions();
    toasts_->initialize(!nonComposite_);
    background_->initializeLayout();
    background_->updateLayout();
}

void TvViewControl::restoreSettings(QSettings *) {}

void TvViewControl::setUpdateNotifier(NtfUpdate *notifier) {
    if (!notifier || notifier == updateNotifier_)
        return;
    if (updateNotifier_)
        disconnect(updateNotifier_, nullptr, this, nullptr);
    updateNotifier_ = notifier;
    connect(notifier, &NtfUpdate::signal_stateChanged, this, &TvViewControl::slot_updateStateChanged);
}

bool TvViewControl::isVisibilityTimerActive() const { return visibilityTimer_->isActive(); }

ZRService *TvViewControl::currentService() const { return service_; }

MediaObject *TvViewControl::currentProgramme() const { return programme_; }

void TvViewControl::ensureBackgroundInScene() {
    if (background_->scene() != scene_)
        scene_->addItem(background_);
    background_->setZValue(kBackgroundZ);
}

void TvViewControl::repaintView() {
    if (view_)
        view_->update();
}

void TvViewControl::followService(ZRService *service) {
    if (service_)
        disconnect(service_, &MediaList::signal_listUpdated, this, &TvViewControl::slot_currentServiceUpdated);
    service_ = service;
    if (!service)
        return;
    connect(service, &MediaList::signal_listUpdated, this, &TvViewControl::slot_currentServiceUpdated,
            Qt::UniqueConnection);
    programme_ = service->getCurrentObject();
}

QList<View *> TvViewControl::views() const {
    QList<View *> list;
    for (const QPointer<View> &view : views_)
        if (view)
            list << view;
    return list;
}

bool TvViewControl::isAnyViewVisible() const {
    for (View *view : views())
        if (view->isVisible())
            return true;
    return false;
}

bool TvViewControl::showWindow(View *view, bool show) {
    if (!view)
        return false;
    if (show)
        view->show();
    else
        view->hide();
    if (view->scene() != scene_ && !view->parent() && !view->parentItem())
        scene_->addItem(view);
    if (nonComposite_) {
        handleMask();
        if (started_)
            visibilityTimer_->start();
    }
    scene_->update(QRectF());
    return true;
}

void TvViewControl::hideViews() {
    for (View *view : {static_cast<View *>(strip_), static_cast<View *>(playerBar_), static_cast<View *>(volumeBar_),
                       static_cast<View *>(viewBar_)})
        showWindow(view, false);
    cardHub_->hideCards();
    repaintView();
}

void TvViewControl::handleMask() {
    // The mask belongs to the view only while this control shows its scene there.
    if (!nonComposite_ || !started_)
        return;
    if (view_)
        QMetaObject::invokeMethod(view_, "slot_handleMask", Qt::DirectConnection, Q_ARG(bool, playing_));
    if (maskPending_) {
        maskPending_ = false;
        return;
    }
    maskPending_ = true;
    visibilityTimer_->start();
}

void TvViewControl::slot_visibilityChanged() {
    if (nonComposite_)
        handleMask();
}

void TvViewControl::slot_mouseIdleTimeout() {
    for (View *view : {static_cast<View *>(strip_), static_cast<View *>(volumeBar_), static_cast<View *>(viewBar_),
                       static_cast<View *>(playerBar_)})
        showWindow(view, false);
    repaintView();
}

void TvViewControl::slot_mouseInLimit(bool atTop) {
    if (atTop) {
        if (!viewBar_->isVisible()) {
            hideViews();
            showWindow(viewBar_, true);
        }
    } else if (!playerBar_->isVisible() && !strip_->isVisible()) {
        toggleChannelBar();
    }
}

void TvViewControl::slot_mouseMovedOut() {}

void TvViewControl::toggleViewBar() {
    const bool wasVisible = viewBar_->isVisible();
    hideViews();
    if (!wasVisible)
        showWindow(viewBar_, true);
}

void TvViewControl::toggleChannelBar() {
    if (playing_) {
        if (playerBar_->isShown()) {
            hideViews();
            showWindow(strip_, true);
            lastBarWasPlayerBar_ = false;
        } else if (strip_->isShown() || lastBarWasPlayerBar_) {
            hideViews();
            showWindow(playerBar_, true);
            lastBarWasPlayerBar_ = true;
        } else {
            hideViews();
            if (ZRService *service = channels_ ? channels_->getCurrentService() : nullptr)
                cardHub_->setCurrentMediaObject(service, service->getCurrentObject());
            showWindow(strip_, true);
            lastBarWasPlayerBar_ = false;
        }
    } else {
        const bool wasShown = strip_->isShown();
        hideViews();
        if (!wasShown)
            showWindow(strip_, true);
    }
    if (nonComposite_)
        handleMask();
}

void TvViewControl::toggleViewsAndCard() {
    if (isAnyViewVisible()) {
        hideViews();
        return;
    }
    if (channels_) {
        ZRService *service = channels_->getCurrentService();
        MediaObject *programme = service ? qobject_cast<ZRProgram *>(service->getCurrentObject()) : nullptr;
        cardHub_->setCurrentMediaObject(service, programme);
    }
    cardHub_->showCard(Kind::InfoAndMenu, -1);
    if (nonComposite_) {
        handleMask();
        repaintView();
    }
}

void TvViewControl::showVolumeBar(QPointF pos) {
    if (volumeBar_->isVisible())
        return;
    hideViews();
    volumeBar_->setTapAndHoldPos(QPoint(int(pos.x()), int(pos.y())));
    showWindow(volumeBar_, true);
}

void TvViewControl::showNewService(ZRService *service) {
    if (!service)
        return;
    serviceShown_ = UiClock::nowMs();
    lastSignalWarning_ = -1;
    if (channels_) {
        strip_->clearList();
        strip_->addMediaList(channels_);
        strip_->setPlayingObject(channels_, channels_->getCurrentObject());
    }
    cardHub_->setCurrentMediaObject(service, service->getCurrentObject());
    cardHub_->showCard(Kind::InfoAndMenu, initialHideTimeoutMs_);
    if (nonComposite_)
        handleMask();
}

void TvViewControl::showParentalControlCard() {
    ensureBackgroundInScene();
    background_->setBlockedBackground();
    background_->enableBlocked();
    background_->setVisible(true);
    scene_->update(QRectF());
    cardHub_->notify(tr("parentalcontrol.info.heading"), QString(), tr("parentalcontrol.info.text"), 0, false, false,
                     true, QString(), QString());
    repaintView();
}

void TvViewControl::setButtons() {
    viewBar_->reset();
    QList<ButtonBase *> list;
    if (TextIconButton *button = view_control::externalApplicationButton(viewBar_, &externalAppUrl_)) {
        connect(button, &ButtonBase::clicked, this, &TvViewControl::slot_launchAppButtonClicked);
        list << button;
    }
    auto add = [&](ButtonBase::ButtonType type, void (TvViewControl::*slot)(bool)) {
        TextIconButton *button = ViewBarButtonFactory::getButton(type, viewBar_);
        connect(button, &ButtonBase::clicked, this, slot);
        list << button;
    };
    if (streamingAvailable_)
        add(ButtonBase::BUTTON_TV_TO_VIDEO, &TvViewControl::slot_modeButtonClicked);
    add(ButtonBase::BUTTON_PROGRAMGUIDE, &TvViewControl::slot_esgButtonClicked);
    if (recorderAvailable_) {
        add(ButtonBase::BUTTON_RECORDINGS, &TvViewControl::slot_recordingsButtonClicked);
        add(ButtonBase::BUTTON_SCHEDULINGS, &TvViewControl::slot_schedulingsButtonClicked);
    }
    add(ButtonBase::BUTTON_SETTINGS, &TvViewControl::slot_settingsButtonClicked);
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    if (screen.width() > 1024 && screen.height() > 600)
        add(ButtonBase::BUTTON_VOLUME, &TvViewControl::slot_volumeButtonClicked);
    add(ButtonBase::BUTTON_WINDOWMODE, &TvViewControl::slot_windowButtonClicked);
    add(ButtonBase::BUTTON_EXIT, &TvViewControl::slot_exitButtonClicked);
    viewBar_->setButtons(list);
}

void TvViewControl::setPlayerControlbarButtons() {
    if (!playerBar_)
        return;
    QList<ButtonBase *> list;
    auto add = [&](ButtonBase::ButtonType type, auto slot, QObject *receiver) {
        TextIconButton *button = ViewBarButtonFactory::getButton(type, playerBar_);
        connect(button, &ButtonBase::clicked, receiver, slot);
        list << button;
    };
    add(
        ButtonBase::BUTTON_PLAYER_PAUSE, [bar = playerBar_] { bar->slot_pauseButtonClicked(); }, playerBar_);
    add(
        ButtonBase::BUTTON_PLAYER_BACKWARD, [bar = playerBar_] { bar->slot_backwardButtonClicked(); }, playerBar_);
    add(
        ButtonBase::BUTTON_PLAYER_FORWARD, [bar = playerBar_] { bar->slot_forwardButtonClicked(); }, playerBar_);
    add(
        ButtonBase::BUTTON_PLAYER_LIVE, [this] { slot_liveButtonClicked(); }, this);
    playerBar_->setButtons(list);
}

void TvViewControl::setMenuCardButtons() {
    view_control::renewMenuCards(cardHub_, menuCard_, &CtxCardFactory::createProgramMenuCard, infoCard_,
                                 &CtxCardFactory::createProgramInfoCard);
}

void TvViewControl::slot_currentServiceUpdated(MediaList *list) {
    if (!list)
        return;
    if (service_) {
        // The channel's own programmes may come after it started to play (a first scan's guide).
        if (list == service_ && list->getSize() == 0) {
            clearContent();
            return;
        }
    } else if (channels_) {
        service_ = channels_->getCurrentService();
    }
    if (!service_)
        return;
    MediaObject *programme = service_->getCurrentObject();
    if (programme != programme_) {
        programme_ = programme;
        showNewService(service_);
    }
}

// ---- user input

void TvViewControl::emitAction(int code, QVariant param, MediaObject *object, MediaObject *list) {
    auto *action = new Action(this, Action::Actions(code), std::move(param));
    action->setMediaObject(object);
    action->setMediaList(list);
    emit signal_handleAction(action);
}

void TvViewControl::slot_actionReceived(Action *action) { emit signal_handleAction(action); }

Action *TvViewControl::handleAction(Action *action) {
    if (!action)
        return action;
    mouseHider_->reset();
    const bool own = action->parent() == this;
    if (viewBar_->isVisible())
        viewBar_->handleAction(action);
    if (strip_->isVisible() && !own) {
        CtxContextCard *info = cardHub_->getCardView(int(Kind::InfoAndMenu));
        if (!info || !info->focusWidget())
            strip_->handleAction(action);
    }
    if (playerBar_->isVisible() && !own)
        playerBar_->handleAction(action);
    cardHub_->handleAction(action);

    switch (action->getAction()) {
    case Action::BACK:
        if (!own)
            hideViews();
        action->setAction(Action::NONE);
        break;
    case Action::UP:
    case Action::SHOW_CHANNELBAR:
        if (!own) {
            toggleChannelBar();
            UiTimer::singleShot(kFocusDelayMs, playerBar_, [bar = playerBar_] { bar->slot_setInitialFocusedButton(); });
        }
        action->setAction(Action::NONE);
        break;
    case Action::DOWN:
    case Action::SHOW_VIEWBAR:
        if (!own) {
            toggleViewBar();
            viewBar_->setInitialFocusedButton(ButtonBase::BUTTON_PROGRAMGUIDE);
        }
        action->setAction(Action::NONE);
        break;
    case Action::INCREASE_VOLUME:
    case Action::DECREASE_VOLUME:
        if (!own)
            showVolumeBar(QPointF());
        if (action->getAction() == Action::INCREASE_VOLUME)
            volumeBar_->volumeUp();
        else
            volumeBar_->volumeDown();
        action->setAction(Action::NONE);
        if (volumeBar_->isMuted())
            slot_mute(false);
        break;
    case Action::NEXT_CHANNEL:
        previewChannel(true);
        break;
    case Action::PREV_CHANNEL:
        previewChannel(false);
        break;
    case Action::MUTE:
        if (!own)
            showVolumeBar(QPointF());
        volumeBar_->setMuteVolume(action->getParam().toBool());
        break;
    case Action::SHOW_PLAYERCONTROLS:
        if (!playerBar_->isVisible()) {
            hideViews();
            showWindow(playerBar_, true);
            lastBarWasPlayerBar_ = true;
        }
        action->setAction(Action::NONE);
        break;
    case Action::ENTER:
    case Action::INFO:
        if (!own)
            toggleViewsAndCard();
        action->setAction(Action::NONE);
        break;
    case Action::NUMERIC_INPUT: {
        bool ok = false;
        const uint digit = action->getParam().toUInt(&ok);
        if (ok)
            digits_->numberInput(digit);
        break;
    }
    case Action::PAUSE:
        if (!own) {
            hideViews();
            showWindow(playerBar_, true);
            lastBarWasPlayerBar_ = true;
        }
        break;
    default:
        break;
    }
    return action;
}

void TvViewControl::previewChannel(bool next) {
    if (!channels_)
        return;
    MediaObject *current = channels_->getCurrentService();
    auto step = [&](MediaObject *from) {
        return next ? channels_->getNextObject(from) : channels_->getPreviousObject(from);
    };
    MediaObject *candidate = step(current);
    // Bounded by the list's length: a list that wraps without a playable channel ends too.
    for (int left = channels_->getSize(); candidate && candidate != current && !candidate->isPlayable() && left > 0;
         --left)
        candidate = step(candidate);
    if (auto *service = qobject_cast<ZRService *>(candidate)) {
        showNewService(service);
        return;
    }
    // Forward without a candidate, or backward onto something that is no channel: the current
    // channel's card again.
    const bool showCurrent = next ? !candidate : candidate != nullptr;
    if (showCurrent)
        showNewService(qobject_cast<ZRService *>(current));
}

void TvViewControl::swipeTriggered(SwipeGesture *swipe) {
    if (!swipe || swipe->state() != Qt::GestureFinished)
        return;
    const bool leftNext = ScreenGeometryUtils::getSwipeChannelsMode() == QLatin1String("LEFTNEXT");
    const bool rightNext = ScreenGeometryUtils::getSwipeChannelsMode() == QLatin1String("RIGHTNEXT");
    switch (swipe->getSwipeDirection()) {
    case SwipeGesture::Up:
        toggleChannelBar();
        break;
    case SwipeGesture::Down:
        toggleViewBar();
        viewBar_->clearButtonFocuses();
        break;
    case SwipeGesture::Left:
        emitAction(leftNext ? Action::NEXT_CHANNEL : Action::PREV_CHANNEL);
        break;
    case SwipeGesture::Right:
        emitAction(rightNext ? Action::NEXT_CHANNEL : Action::PREV_CHANNEL);
        break;
    default:
        break;
    }
}

void TvViewControl::slot_swipeEvent(SwipeGesture *gesture, QObject *target) {
    if (!gesture)
        return;
    if (target && (target == playbackWidget_ || target == background_ || target == volumeBar_)) {
        swipeTriggered(gesture);
        return;
    }
    static const Action::Actions codes[] = {Action::UP, Action::DOWN, Action::LEFT, Action::RIGHT};
    const int direction = int(gesture->getSwipeDirection());
    if (direction < 1 || direction > 4)
        return;
    Action action(target, codes[direction - 1]);
    cardHub_->handleAction(&action);
}

void TvViewControl::slot_wheelEvent(QWheelEvent *event, QObject *target) {
    if (event)
        wheelFilter_->filterMouseWheelEvent(event, target);
}

void TvViewControl::slot_touchEvent(QTouchEvent *event, QObject *target) {
    if (event)
        wheelFilter_->registerTouchEvent(event, target);
}

void TvViewControl::slot_mousePressEvent(QMouseEvent *) {}
void TvViewControl::slot_mouseMoveEvent(QMouseEvent *) {}
void TvViewControl::slot_mousePressSceneEvent(QGraphicsSceneMouseEvent *) {}
void TvViewControl::slot_mouseMoveSceneEvent(QGraphicsSceneMouseEvent *) {}

void TvViewControl::slot_mouseReleaseEvent(QMouseEvent *event) {
    if (event)
        mouseReleased(event->button(), event->position());
}

void TvViewControl::slot_mouseReleaseSceneEvent(QGraphicsSceneMouseEvent *event) {
    if (event)
        mouseReleased(event->button(), event->pos());
}

void TvViewControl::mouseReleased(Qt::MouseButton button, QPointF pos) {
    if (button == Qt::LeftButton) {
        if (tapAndHold_)
            hideViews();
        else
            toggleViewsAndCard();
    } else if (button == Qt::RightButton) {
        if (tapAndHold_)
            toggleViewsAndCard();
        else
            showVolumeBar(pos);
    }
}

void TvViewControl::slot_volumeSliderChanged(int value) {
    emitAction(Action::SET_VOLUME, QVariant(value));
    volumeBar_->setVolume(value, false);
}

void TvViewControl::slot_mute(bool) { emitAction(Action::MUTE); }

void TvViewControl::slot_volumeButtonClicked(bool) {
    if (volumeBar_->isVisible())
        showWindow(volumeBar_, false);
    else
        showVolumeBar(QPointF());
}

void TvViewControl::slot_exitButtonClicked(bool) { emitAction(Action::CLOSE_ZORBI); }
void TvViewControl::slot_windowButtonClicked(bool) { emitAction(Action::SET_WINDOWED); }
void TvViewControl::slot_settingsButtonClicked(bool) { emitAction(Action::SHOW_SETTINGS); }
void TvViewControl::slot_esgButtonClicked(bool) { emitAction(Action::SHOW_ESG); }
void TvViewControl::slot_recordingsButtonClicked(bool) { emitAction(Action::SHOW_RECORDINGS); }
void TvViewControl::slot_schedulingsButtonClicked(bool) { emitAction(Action::SHOW_SCHEDULINGS); }

void TvViewControl::slot_launchAppButtonClicked(bool) {
    const QUrl application = view_control::launchableApplication(externalAppUrl_);
    if (!application.isEmpty())
        emitAction(Action::LAUNCH_APPLICATION, QVariant(application));
}

void TvViewControl::slot_modeButtonClicked(bool) {
    if (streamingAvailable_) {
        emitAction(Action::PLAY_LAST_CONTENT, QVariant(1));
        return;
    }
    cardHub_->notify(tr("feature.info.title.notavailable"), tr("feature.info.heading.notavailable"),
                     tr("feature.info.text.notavailable"), 0, false, false, false, QString(), QString());
}

void TvViewControl::slot_liveButtonClicked() {
    if (!timeShift_ || !channels_)
        return;
    ZRService *service = channels_->getCurrentService();
    if (!service)
        return;
    service_ = service;
    auto *action = new Action(this, Action::PLAY);
    action->setMediaObject(service);
    action->setMediaList(channels_);
    toggleChannelBar();
    emit signal_handleAction(action);
}

void TvViewControl::slot_delayedInput(QString text) {
    const int count = std::max(maxDigits_, 0);
    while (text.size() < count)
        text += QLatin1Char('-');
    text.truncate(count);
    infoDialog_->show(text, initialHideTimeoutMs_);
}

void TvViewControl::slot_inputEnded_Number(uint number) {
    if (!channels_ || number == 0)
        return;
    const qint64 index = qint64(number) - 1;
    if (index >= channels_->getSize())
        return;
    if (MediaObject *object = channels_->getObjectAt(int(index)))
        emitAction(Action::PLAY, QVariant(), object);
}

void TvViewControl::slot_itemSelected(MediaList *, MediaObject *object) {
    if (!object)
        return;
    auto *service = qobject_cast<ZRService *>(object);
    if (!service)
        return;
    const bool echo = cardOriginatedSelection_ && object == cardSelection_;
    if (!echo) {
        cardHub_->setCurrentMediaObject(service, service->getCurrentObject());
        cardHub_->hideAllExcept(Kind::InfoAndMenu);
        cardHub_->showCard(Kind::InfoAndMenu, -1);
        if (nonComposite_)
            handleMask();
    }
    cardOriginatedSelection_ = false;
    cardSelection_ = nullptr;
}

void TvViewControl::slot_cardSelectionChanged(MediaList *list, MediaObject *) {
    // The card names the service it moved to as its list.
    if (!list || list == strip_->getSelectedObject()) {
        cardOriginatedSelection_ = false;
        cardSelection_ = nullptr;
        return;
    }
    cardOriginatedSelection_ = true;
    cardSelection_ = list;
    strip_->selectObject(channels_, list);
}

void TvViewControl::slot_selectedItemClicked(MediaList *, MediaObject *object) {
    if (object)
        emitAction(Action::PLAY, QVariant(), object);
}

void TvViewControl::slot_menucard_extras_btn_pressed(MediaList *, MediaObject *object) {
    emitAction(Action::SHOW_EXTRAS, QVariant(), object);
}

// ---- engine notifications

void TvViewControl::notify(const QString &header, const QString &subheader, const QString &message, int timeout,
                           bool icon) {
    cardHub_->notify(header, subheader, message, timeout, false, false, icon, QString(), QString());
}

bool TvViewControl::olderThan(int64_t stamp, int64_t limitMs) {
    return (UiClock::nowMs() - stamp) / 1000 > limitMs / 1000;
}

void TvViewControl::slot_pluginStatusChange(int state) {
    if (state == 2 || state == 1)
        notify(tr("receiver.unplugged.title"), tr("receiver.unplugged.subtitle"),
               state == 2 ? tr("receiver.unplugged.info") : tr("recorder.error.internal"), -2, true);
    else
        cardHub_->hideCards();
}

void TvViewControl::slot_scanStatusUpdate(bool isFinished, bool isSuccessful, quint32, quint32 channelCount, quint32,
                                          QStringList) {
    if (!isFinished || !isSuccessful)
        return;
    view_control::showScanResultCard(cardHub_, channelCount, "TvViewControl");
    if (nonComposite_)
        handleMask();
}

void TvViewControl::refreshStrip() {
    if (!channels_)
        return;
    strip_->clearList();
    strip_->addMediaList(channels_);
    strip_->setPlayingObject(channels_, channels_->getCurrentObject());
}

void TvViewControl::recordingNotice(MediaObject *object, const char *header, const char *message, bool refresh) {
    if (object)
        notify(tr(header), object->getTitle(), tr(message), 0, false);
    if (refresh)
        refreshStrip();
}

void TvViewControl::slot_recordingActivating(MediaObject *object) {
    recordingNotice(object, "recording.starting.title", "recording.starting.description", false);
}

void TvViewControl::slot_recordingActive(MediaObject *object) {
    recordingNotice(object, "recording.started.title", "recording.started.description", true);
}

void TvViewControl::slot_recordingDeactivating(MediaObject *object) {
    recordingNotice(object, "recording.finished.title", "recording.finished.description", true);
}

void TvViewControl::slot_schedulingRemoved(MediaObject *object) {
    recordingNotice(object, "scheduling.removed.title", "scheduling.removed.description", true);
}

void TvViewControl::slot_reminderEvent(MediaObject *object) {
    if (!object)
        return;
    const QString title = object->getTitle();
    notify(tr("reminder.title"), title, CtxNotificationCard::messageFromOutsideText(tr("reminder.starts%1").arg(title)),
           60000, false);
    if (nonComposite_)
        handleMask();
}

void TvViewControl::slot_updateStateChanged() {
    if (started_)
        view_control::showUpdateCard(cardHub_, updateNotifier_, "TvViewControl");
}

void TvViewControl::slot_notificationResponse(bool response) {
    cardHub_->hideCard(Kind::Notification);
    view_control::answerUpdateCard(updateNotifier_, response);
}

void TvViewControl::slot_statisticsUpdate(quint32, quint32, bool, quint32 signalQuality, quint32 batteryLevel) {
    averageSignal_ = quint32((quint32(averageSignal_) + signalQuality) / 2.0);
    averageBattery_ = quint32((quint32(averageBattery_) + batteryLevel) / 2.0);
    const int64_t now = UiClock::nowMs();
    constexpr int64_t repeatMs = 300000;

    if (averageBattery_ < quint32(batteryWarningLevel_)) {
        if (started_ && (lastBatteryWarning_ < 0 || olderThan(lastBatteryWarning_, repeatMs))) {
            lastBatteryWarning_ = now;
            notify(tr("batterylevel.info.title"), tr("batterylevel.info.heading"),
                   tr("batterylevel.info.text%1").arg(batteryLevel), -2, true);
            if (nonComposite_)
                handleMask();
        }
    } else if (lastBatteryWarning_ >= 0 && cardHub_->isAnyCardVisible() &&
               olderThan(lastBatteryWarning_, minimumNotifyTimeMs_)) {
        cardHub_->hideCards();
        lastBatteryWarning_ = -1;
    }

    if (averageSignal_ < quint32(signalWarningLevel_)) {
        if (started_ && serviceShown_ >= 0 && olderThan(serviceShown_, signalWarningDelayMs_) &&
            (lastSignalWarning_ < 0 || olderThan(lastSignalWarning_, repeatMs))) {
            lastSignalWarning_ = now;
            notify(tr("lowsignal.info.title"), tr("lowsignal.info.heading"), tr("lowsignal.info.text"), -2, true);
            if (nonComposite_)
                handleMask();
        }
    } else if (lastSignalWarning_ >= 0 && cardHub_->isAnyCardVisible() &&
               olderThan(lastSignalWarning_, minimumNotifyTimeMs_)) {
        cardHub_->hideCards();
        lastSignalWarning_ = -1;
    }
}

void TvViewControl::slot_playbackStarted(bool status) {
    if (status) {
        serviceShown_ = UiClock::nowMs();
        playing_ = true;
        background_->disableBusyWheel();
        background_->clearBackGround();
        if (nonComposite_) {
            if (background_->scene() == scene_)
                scene_->removeItem(background_);
            handleMask();
            if (started_)
                visibilityTimer_->start();
        }
        if (started_) {
            background_->update();
            mouseHider_->stop();
            mouseHider_->start();
            if (playbackWidget_) {
                playbackWidget_->show();
                playbackWidget_->raise();
            }
        }
        return;
    }
    playing_ = false;
    if (nonComposite_) {
        ensureBackgroundInScene();
        handleMask();
    }
    background_->setScanningBackground();
    background_->enableBusyWheel();
    background_->update();
}

void TvViewControl::slot_mutedStatusChanged(bool muted) { volumeBar_->setMuteVolume(muted); }
