#include "tv/PlaybackViewControl.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMouseEvent>

#include "Utils/ScreenGeometryUtils.h"
#include "Utils/UiClock.h"
#include "bridge/AbstractPluginCfgObject.h"
#include "bridge/NtfPlayerStatus.h"
#include "bridge/NtfScan.h"
#include "bridge/NtfStreaming.h"
#include "bridge/NtfUpdate.h"
#include "bridge/PlaybackWidget.h"
#include "cards/CtxCardFactory.h"
#include "cards/CtxContextCard.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxMediaCard.h"
#include "cards/CtxRelatedContentCardCtrl.h"
#include "cards/ViewBarButtonFactory.h"
#include "input/MouseHider.h"
#include "input/MouseWheelFilter.h"
#include "model/ClipObject.h"
#include "model/PlaylistGroup.h"
#include "model/PlaylistObject.h"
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
constexpr int kMaskSettleMs = 200;
constexpr int kEdgeMargin = 10;
constexpr int kFocusDelayMs = 115;
constexpr double kBackgroundZ = -100;
// A media type with this bit set is a list (channel, playlist, scheduling list).
constexpr int kListTypeBit = 0x100;
} // namespace

PlaybackViewControl::PlaybackViewControl(QObject *parent) : AbstractViewControl(parent) {
    maskTimer_ = new UiTimer(this);
    toasts_ = new ToastCtrl;
    wheelFilter_ = new MouseWheelFilter;
    const ThemeValues general = view_control::generalValues();
    maskMode_ = general.number("composite_rendering", 0, theme_range::flag) != 1;
    tapAndHold_ = general.number("use_tap_and_hold_trigger", 0, theme_range::flag) == 1;
    barsWithCursor_ = general.number("show_bars_with_cursor", 0, theme_range::flag) == 1;
    initialHideTimeoutMs_ = general.number("initial_hide_timeout", 5, theme_range::seconds) * 1000;
    mouseHider_ = new MouseHider;
    swipeRecognizer_ = new SwipeGestureRecognizer(this);
    if (maskMode_) {
        maskTimer_->setInterval(kMaskSettleMs);
        maskTimer_->setSingleShot(true);
        connect(maskTimer_, &UiTimer::timeout, this, &PlaybackViewControl::slot_visibilityChanged);
    }
    setObjectName(QStringLiteral("zorbi-video-playback-view-control"));
}

PlaybackViewControl::~PlaybackViewControl() {
    mouseHider_->stopLimits();
    view_control::disconnectPlaybackWidget(playbackWidget_, this, swipeRecognizer_);
    if (background_)
        background_->removeEventFilter(swipeRecognizer_);
    disconnect(swipeRecognizer_, nullptr, this, nullptr);
    if (strip_)
        strip_->stop();
    delete wheelFilter_;
    // The scene deletes the items it holds; the others go here.
    if (scene_) {
        const QList<QGraphicsItem *> inScene = scene_->items();
        for (QGraphicsItem *item :
             {static_cast<QGraphicsItem *>(background_), static_cast<QGraphicsItem *>(viewBar_),
              static_cast<QGraphicsItem *>(volumeBar_), static_cast<QGraphicsItem *>(strip_),
              static_cast<QGraphicsItem *>(playerBar_), static_cast<QGraphicsItem *>(infoDialog_)})
            if (!inScene.contains(item) && !item->parentItem())
                delete item;
    }
    delete toasts_;
    delete scene_;
    delete related_;
    delete cardHub_;
    delete mouseHider_;
}

void PlaybackViewControl::initView() {
    if (scene_)
        return;
    scene_ = new QGraphicsScene;
    cardHub_ = new CtxMainCardControl;
    cardHub_->initialize(!maskMode_);
    cardHub_->setVerticalScrollDirection(true);
    setMenuCardButtons();
    toasts_->initialize(!maskMode_);
    background_ = new BackGroundGraphicsWidget;
    background_->setAcceptTouchEvents(true);
    mouseHider_->setListenedObject(background_);
    mouseHider_->sendMessageOnLimits(barsWithCursor_, kEdgeMargin, kEdgeMargin);
    connect(mouseHider_, &MouseHider::signal_mouseIdleTimeout, this, &PlaybackViewControl::slot_mouseIdleTimeout);
    connect(mouseHider_, &MouseHider::signal_mouseInLimit, this, &PlaybackViewControl::slot_mouseInLimit);
    related_ = new CtxRelatedContentCardCtrl;
    related_->initialize();
    strip_ = new MediaObjectBar;
    strip_->initializeLayout();
    playerBar_ = new PlayerControlBar;
    playerBar_->createAndSetDefaultButtons();
    viewBar_ = new ViewBarView;
    volumeBar_ = new VolumeBarView;
    volumeBar_->initLayout();
    infoDialog_ = new InformationDialogView;
    if (!maskMode_) {
        viewBar_->enableAnimations(true);
        volumeBar_->enableAnimations(true);
        infoDialog_->enableAnimations(true);
        related_->enableAnimations(true);
        strip_->enableAnimations(true);
        playerBar_->enableAnimations(true);
    }
    hideableViews_ = {related_->getCardWidget(), strip_, playerBar_};
    for (int kind = 0; kind <= 5; ++kind)
        if (CtxContextCard *card = cardHub_->getCardView(kind))
            hideableViews_ << card;
    hideableViews_ << viewBar_ << volumeBar_;

    connect(playerBar_, &PlayerControlBar::signal_handleAction, this, &PlaybackViewControl::slot_handle_action);
    connect(this, &PlaybackViewControl::signal_playbackStarted, playerBar_, &PlayerControlBar::slot_playbackStarted);
    setButtons();
    view_control::connectSharedWidgets(this, strip_, volumeBar_, background_, cardHub_);
    connect(cardHub_, &CtxMainCardControl::signal_extrasButtonPressed, this,
            &PlaybackViewControl::slot_extrasButtonPressed);
    connect(related_, &CtxBaseCardControl::signal_visibilityChanged, this,
            &PlaybackViewControl::slot_visibilityChanged);
    connect(related_, &CtxRelatedContentCardCtrl::signal_clipClicked, this,
            &PlaybackViewControl::slot_relatedClipClicked);
    connect(toasts_, &ToastCtrl::signal_visibilityChanged, this, &PlaybackViewControl::slot_visibilityChanged);
    scene_->addItem(infoDialog_);
    connect(wheelFilter_, &MouseWheelFilter::signal_swipeTriggered, this, &PlaybackViewControl::slot_swipeEvent);
    if (CtxContextCard *card = related_->getCardWidget())
        scene_->addItem(card);
    for (Kind kind : {Kind::InfoAndMenu, Kind::Recommendation, Kind::Notification})
        if (CtxContextCard *card = cardHub_->getCardView(int(kind)))
            scene_->addItem(card);
    if (toasts_->getView())
        scene_->addItem(toasts_->getView());
    background_->installEventFilter(swipeRecognizer_);
    connect(swipeRecognizer_, &SwipeGestureRecognizer::signal_swipeTriggered, this,
            &PlaybackViewControl::slot_swipeEvent);
    showWindow(cardHub_->getCardView(int(Kind::InfoAndMenu)), false);
}

void PlaybackViewControl::setMenuCardButtons() {
    view_control::renewMenuCards(cardHub_, menuCard_, &CtxCardFactory::createClipMenuCard, infoCard_,
                                 &CtxCardFactory::createClipInfoCard);
}

void PlaybackViewControl::setButtons() {
    if (!viewBar_)
        return;
    viewBar_->reset();
    QList<ButtonBase *> list;
    auto add = [&](ButtonBase::ButtonType type, void (PlaybackViewControl::*slot)(bool)) {
        TextIconButton *button = ViewBarButtonFactory::getButton(type, viewBar_);
        connect(button, &ButtonBase::clicked, this, slot);
        list << button;
    };
    add(ButtonBase::BUTTON_VIDEO_TO_TV, &PlaybackViewControl::slot_modeButtonClicked);
    if (TextIconButton *button = view_control::externalApplicationButton(viewBar_, &externalAppUrl_)) {
        connect(button, &ButtonBase::clicked, this, &PlaybackViewControl::slot_launchAppButtonClicked);
        list << button;
    }
    add(ButtonBase::BUTTON_PROGRAMGUIDE, &PlaybackViewControl::slot_esgButtonClicked);
    if (streamingAvailable_)
        add(ButtonBase::BUTTON_SEARCH, &PlaybackViewControl::slot_searchButtonClicked);
    add(ButtonBase::BUTTON_RECORDINGS, &PlaybackViewControl::slot_recordingsButtonClicked);
    add(ButtonBase::BUTTON_SETTINGS, &PlaybackViewControl::slot_settingsButtonClicked);
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    if (screen.width() >= 1024 && screen.height() >= 600)
        add(ButtonBase::BUTTON_VOLUME, &PlaybackViewControl::slot_volumeButtonClicked);
    add(ButtonBase::BUTTON_WINDOWMODE, &PlaybackViewControl::slot_windowButtonClicked);
    add(ButtonBase::BUTTON_EXIT, &PlaybackViewControl::slot_exitButtonClicked);
    viewBar_->setButtons(list);
}

bool PlaybackViewControl::firstConnection(QObject *notifier) {
    for (const QPointer<QObject> &known : connectedNotifiers_)
        if (known == notifier)
            return false;
    connectedNotifiers_ << notifier;
    return true;
}

void PlaybackViewControl::configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) {
    if (!configurations || !cardHub_)
        return;
    bool streaming = false;
    for (AbstractPluginCfgObject *configuration : *configurations) {
        if (!configuration)
            continue;
        const auto type = configuration->getPluginType();
        if (type != AbstractPluginCfgObject::STREAMING && type != AbstractPluginCfgObject::BROADCAST)
            continue;
        if (type == AbstractPluginCfgObject::STREAMING) {
            if (auto *notifier =
                    qobject_cast<NtfStreaming *>(configuration->getNotifier(AbstractNotifier::STREAMING))) {
                streaming = true;
                related_->setNotifier(notifier);
                streamingNotifier_ = notifier;
            }
        } else if (auto *scan = qobject_cast<NtfScan *>(configuration->getNotifier(AbstractNotifier::SCAN));
                   scan && firstConnection(scan)) {
            connect(scan, &NtfScan::signal_scanStatusUpdate, this, &PlaybackViewControl::slot_scanStatusUpdate);
        }
        auto *player = qobject_cast<NtfPlayerStatus *>(configuration->getNotifier(AbstractNotifier::PLAYER_STATUS));
        if (!player || !firstConnection(player))
            continue;
        connect(player, &NtfPlayerStatus::signal_muteStatusChanged, this,
                &PlaybackViewControl::slot_mutedStatusChanged);
        connect(player, &NtfPlayerStatus::signal_playbackStarted, this, &PlaybackViewControl::slot_playbackStarted);
        connect(player, &NtfPlayerStatus::signal_playbackStatus, playerBar_,
                &PlayerControlBar::slot_updatePlayerControl);
        if (type == AbstractPluginCfgObject::BROADCAST)
            connect(player, &NtfPlayerStatus::signal_pauseStateChanged, playerBar_,
                    &PlayerControlBar::slot_pauseStateChanged);
    }
    streamingAvailable_ = streaming;
    toasts_->configurationUpdated(configurations);
    cardHub_->configurationUpdated(configurations);
    setButtons();
    setMenuCardButtons();
}

void PlaybackViewControl::initContent(QList<MediaListGroup *> *groups) {
    if (!groups || !cardHub_)
        return;
    for (MediaListGroup *group : *groups)
        if (group && group->getType() == MediaObject::TYPE_GROUP_PLAYLISTS)
            if (auto *playlists = qobject_cast<PlaylistGroup *>(group))
                playlistGroup_ = playlists;
    cardHub_->initContent(groups);
    if (playlistGroup_) {
        toasts_->setCurrentMediaListGroup(playlistGroup_);
        cardHub_->setCurrentMediaListGroup(playlistGroup_);
    }
}

void PlaybackViewControl::clearContent() {
    if (!cardHub_)
        return;
    strip_->stop();
    playlistGroup_ = nullptr;
    strip_->addMediaList(nullptr);
    cardHub_->setCurrentMediaObject(nullptr, nullptr);
    cardHub_->setCurrentMediaListGroup(nullptr);
    cardHub_->clearContent();
}

void PlaybackViewControl::setUpdateNotifier(NtfUpdate *notifier) {
    if (!notifier || notifier == updateNotifier_)
        return;
    if (updateNotifier_)
        disconnect(updateNotifier_, nullptr, this, nullptr);
    updateNotifier_ = notifier;
    connect(notifier, &NtfUpdate::signal_stateChanged, this, &PlaybackViewControl::slot_updateStateChanged);
}

void PlaybackViewControl::setPlaybackWidget(PlaybackWidget *widget) {
    view_control::setPlaybackWidget(playbackWidget_, widget, this, swipeRecognizer_, mouseHider_, view_, false);
}

MediaList *PlaybackViewControl::currentList() const {
    return playlistGroup_ ? qobject_cast<MediaList *>(playlistGroup_->getCurrentObject()) : nullptr;
}

PlaylistObject *PlaybackViewControl::currentPlaylist() const {
    return playlistGroup_ ? qobject_cast<PlaylistObject *>(playlistGroup_->getCurrentObject()) : nullptr;
}

void PlaybackViewControl::start(QGraphicsView *view, bool playing) {
    if (!scene_)
        return;
    playing_ = playing;
    view_ = view;
    if (view_)
        mouseHider_->setListenedObject(view_);
    strip_->start();
    if (background_->scene() != scene_)
        scene_->addItem(background_);
    background_->setZValue(kBackgroundZ);
    started_ = true;
    mouseHider_->startLimits();
    PlaylistObject *playlist = currentPlaylist();
    if (playing_) {
        mouseHider_->stop();
        if (playlist) {
            cardHub_->setCurrentMediaObject(playlist, playlist->getCurrentObject());
            cardHub_->showCard(Kind::InfoAndMenu, 0);
        }
        if (maskMode_) {
            scene_->removeItem(background_);
            handleMask();
        }
    } else {
        if (!playlist || !playlist->getCurrentObject()) {
            cardHub_->showCard(Kind::Notification, 0);
            cardHub_->notify(tr("videocatalog.noclip.header"), tr("videocatalog.noclip.title"),
                             tr("videocatalog.noclip.text"), -1, false, false, true, QString(), QString());
        }
        handleMask();
        background_->setDefaultBackground();
        background_->update();
        if (playlist) {
            strip_->addMediaList(playlist);
            strip_->scrollToPlaying();
        }
    }
    if (view_)
        view_->setScene(scene_);
    infoDialog_->show(QStringLiteral("Video"), initialHideTimeoutMs_);
    repaintView();
    if (streamingNotifier_)
        streamingNotifier_->updatePlaylists();
    toasts_->start();
}

void PlaybackViewControl::stop() {
    mouseHider_->stop();
    mouseHider_->stopLimits();
    view_control::releasePlaybackWidget(playbackWidget_, this, swipeRecognizer_, mouseHider_);
    playbackWidget_ = nullptr;
    if (started_ && scene_) {
        if (view_)
            mouseHider_->unsetListenedObject(view_);
        toggleViewsAndCard();
        // The mask and its timer rest until the next start.
        started_ = false;
        if (maskMode_ && view_)
            view_->clearMask();
        maskTimer_->stop();
        if (background_->scene() == scene_)
            scene_->removeItem(background_);
    }
    started_ = false;
    maskTimer_->stop();
    mouseHider_->stop();
    toasts_->stop();
}

void PlaybackViewControl::handlePlaybackStart(MediaObject *, int volume) {
    if (!scene_)
        return;
    playing_ = true;
    background_->clearBackGround();
    background_->update();
    hideViews();
    cardHub_->hideCard(Kind::Notification);
    if (MediaList *list = currentList())
        strip_->addMediaList(list);
    if (PlaylistObject *playlist = currentPlaylist()) {
        strip_->setPlayingObject(playlist, playlist->getCurrentObject());
        cardHub_->setCurrentMediaObject(playlist, playlist->getCurrentObject());
        cardHub_->showCard(Kind::InfoAndMenu, 0);
    }
    if (maskMode_) {
        if (background_->scene() == scene_)
            scene_->removeItem(background_);
        handleMask();
    }
    volumeBar_->setVolume(volume, true);
    if (view_)
        view_->activateWindow();
}

void PlaybackViewControl::slot_playbackStarted(bool status) {
    playing_ = status;
    if (status) {
        handleMask();
        if (started_) {
            mouseHider_->stop();
            mouseHider_->start();
        }
    }
    emit signal_playbackStarted(playing_);
}

void PlaybackViewControl::resize(QSize size) {
    if (!scene_)
        return;
    strip_->updatePosition(size);
    strip_->setOrientation(BasicBar::BasicBar_Bottom);
    viewBar_->updatePosition(size);
    viewBar_->setOrientation(BasicBar::BasicBar_Top);
    playerBar_->updatePosition(size);
    playerBar_->setOrientation(BasicBar::BasicBar_Bottom);
    setButtons();
    toasts_->initialize(!maskMode_);
    cardHub_->updatePositions();
    background_->initializeLayout();
    background_->updateLayout();
}

bool PlaybackViewControl::isMaskTimerActive() const { return maskTimer_->isActive(); }

void PlaybackViewControl::handleMask() {
    // The view's mask is this control's only while it shows its scene there.
    if (!maskMode_ || !started_ || !view_)
        return;
    QMetaObject::invokeMethod(view_, "slot_handleMask", Qt::DirectConnection, Q_ARG(bool, playing_));
    maskTimer_->start();
}

void PlaybackViewControl::slot_visibilityChanged() {
    if (scene_)
        scene_->update();
    if (maskMode_)
        handleMask();
}

void PlaybackViewControl::repaintView() {
    if (view_)
        view_->update();
}

// ---- overlays

bool PlaybackViewControl::showWindow(View *view, bool show) {
    if (!view)
        return true;
    if (show)
        view->show();
    else
        view->hide();
    if (view->scene() != scene_ && !view->parent() && !view->parentItem())
        scene_->addItem(view);
    if (maskMode_)
        handleMask();
    return true;
}

void PlaybackViewControl::hideViews() {
    if (!scene_)
        return;
    for (View *view : {static_cast<View *>(volumeBar_), static_cast<View *>(viewBar_), static_cast<View *>(strip_),
                       static_cast<View *>(playerBar_)})
        showWindow(view, false);
    cardHub_->hideCards();
    repaintView();
}

void PlaybackViewControl::slot_mouseIdleTimeout() {
    if (!scene_)
        return;
    for (View *view : {static_cast<View *>(volumeBar_), static_cast<View *>(viewBar_), static_cast<View *>(strip_),
                       static_cast<View *>(playerBar_)})
        showWindow(view, false);
    if (playbackWidget_)
        playbackWidget_->update();
}

void PlaybackViewControl::toggleClipBar() {
    if (!scene_)
        return;
    if (!playing_) {
        const bool wasShown = strip_->isShown();
        hideViews();
        if (!wasShown)
            showWindow(strip_, true);
    } else {
        const bool playerBar = !playerBar_->isShown() && (strip_->isShown() || playerBarPreferred_);
        hideViews();
        showWindow(playerBar ? static_cast<View *>(playerBar_) : static_cast<View *>(strip_), true);
        playerBarPreferred_ = playerBar;
    }
    if (maskMode_)
        handleMask();
}

void PlaybackViewControl::toggleViewBar() {
    if (!scene_)
        return;
    const bool wasVisible = viewBar_->isVisible();
    hideViews();
    if (!wasVisible)
        showWindow(viewBar_, true);
}

void PlaybackViewControl::toggleViewsAndCard() {
    if (!scene_)
        return;
    for (const QPointer<QGraphicsObject> &view : hideableViews_)
        if (view && view->isVisible()) {
            hideViews();
            return;
        }
    cardHub_->hideCard(Kind::Notification);
    cardHub_->showCard(Kind::InfoAndMenu, -1);
    repaintView();
    if (maskMode_)
        handleMask();
}

void PlaybackViewControl::slot_mouseInLimit(bool atTop) {
    if (!scene_)
        return;
    if (atTop) {
        if (!viewBar_->isVisible()) {
            hideViews();
            showWindow(viewBar_, true);
        }
    } else if (!playerBar_->isVisible() && !strip_->isVisible()) {
        toggleClipBar();
    }
}

void PlaybackViewControl::showVolumeBar(QPointF point) {
    if (!scene_ || volumeBar_->isVisible())
        return;
    hideViews();
    volumeBar_->setTapAndHoldPos(QPoint(int(point.x()), int(point.y())));
    showWindow(volumeBar_, true);
}

// ---- user input

void PlaybackViewControl::emitAction(int code, QVariant param, MediaObject *object) {
    auto *action = new Action(this, Action::Actions(code), std::move(param));
    action->setMediaObject(object);
    emit signal_handleAction(action);
}

void PlaybackViewControl::slot_actionReceived(Action *action) { emit signal_handleAction(action); }
void PlaybackViewControl::slot_handle_action(Action *action) { emit signal_handleAction(action); }

void PlaybackViewControl::listStep() {
    if (MediaList *list = currentList()) {
        strip_->addMediaList(list);
        cardHub_->setCurrentMediaObject(list, list->getCurrentObject());
    }
}

void PlaybackViewControl::mouseReleased(Qt::MouseButton button, QPointF pos) {
    if (!scene_)
        return;
    if (button == Qt::LeftButton) {
        if (tapAndHold_) {
            hideViews();
        } else {
            listStep();
            toggleViewsAndCard();
        }
    } else if (button == Qt::RightButton) {
        if (tapAndHold_) {
            listStep();
            toggleViewsAndCard();
        } else {
            showVolumeBar(pos);
        }
    }
}

void PlaybackViewControl::slot_mouseReleaseEvent(QMouseEvent *event) {
    if (event)
        mouseReleased(event->button(), event->position());
}

void PlaybackViewControl::slot_mouseReleaseSceneEvent(QGraphicsSceneMouseEvent *event) {
    if (event)
        mouseReleased(event->button(), event->pos());
}

void PlaybackViewControl::slot_wheelEvent(QWheelEvent *event, QObject *target) {
    if (event)
        wheelFilter_->filterMouseWheelEvent(event, target);
}

void PlaybackViewControl::slot_touchEvent(QTouchEvent *event, QObject *target) {
    if (event)
        wheelFilter_->registerTouchEvent(event, target);
}

void PlaybackViewControl::slot_swipeEvent(SwipeGesture *swipe, QObject *) { swipeTriggered(swipe); }

void PlaybackViewControl::swipeTriggered(SwipeGesture *swipe) {
    if (!swipe || swipe->state() != Qt::GestureFinished || !scene_)
        return;
    const bool leftNext = ScreenGeometryUtils::getSwipeChannelsMode() == QLatin1String("LEFTNEXT");
    const bool rightNext = ScreenGeometryUtils::getSwipeChannelsMode() == QLatin1String("RIGHTNEXT");
    switch (swipe->getSwipeDirection()) {
    case SwipeGesture::Up:
        toggleClipBar();
        break;
    case SwipeGesture::Down:
        toggleViewBar();
        viewBar_->clearButtonFocuses();
        break;
    case SwipeGesture::Left:
        if (playerBarPreferred_)
            emitAction(leftNext ? Action::FAST_FORWARD : Action::REWIND);
        else
            emitAction(leftNext ? Action::NEXT_CHANNEL : Action::PREV_CHANNEL);
        break;
    case SwipeGesture::Right:
        if (playerBarPreferred_)
            emitAction(leftNext ? Action::REWIND : Action::FAST_FORWARD);
        else
            emitAction(rightNext ? Action::NEXT_CHANNEL : Action::PREV_CHANNEL);
        break;
    default:
        break;
    }
}

Action *PlaybackViewControl::handleAction(Action *action) {
    if (!action || !scene_)
        return action;
    mouseHider_->reset();
    const bool own = action->parent() == this;
    if (viewBar_->isVisible())
        viewBar_->handleAction(action);
    CtxContextCard *flipCard = cardHub_->getCardView(int(Kind::InfoAndMenu));
    if (strip_->isVisible() && !own && !(flipCard && flipCard->focusWidget()))
        strip_->handleAction(action);
    if (playerBar_->isVisible() && !own)
        playerBar_->handleAction(action);
    if (related_->getCardWidget() && related_->getCardWidget()->isVisible())
        related_->handleAction(action);
    if (cardHub_->isAnyCardVisible())
        cardHub_->handleAction(action);
    if (own)
        return action;

    switch (action->getAction()) {
    case Action::BACK:
        hideViews();
        action->setAction(Action::NONE);
        break;
    case Action::UP:
    case Action::SHOW_CHANNELBAR:
        toggleClipBar();
        UiTimer::singleShot(kFocusDelayMs, playerBar_, [bar = playerBar_] { bar->slot_setInitialFocusedButton(); });
        action->setAction(Action::NONE);
        break;
    case Action::DOWN:
    case Action::SHOW_VIEWBAR:
        toggleViewBar();
        viewBar_->setInitialFocusedButton(ButtonBase::BUTTON_PROGRAMGUIDE);
        break;
    case Action::INCREASE_VOLUME:
        showVolumeBar(QPointF());
        volumeBar_->volumeUp();
        action->setAction(Action::NONE);
        break;
    case Action::DECREASE_VOLUME:
        showVolumeBar(QPointF());
        volumeBar_->volumeDown();
        action->setAction(Action::NONE);
        break;
    case Action::MUTE:
        showVolumeBar(QPointF());
        volumeBar_->setMuteVolume(action->getParam().toBool());
        break;
    case Action::SHOW_PLAYERCONTROLS:
        if (!playerBar_->isVisible()) {
            hideViews();
            showWindow(playerBar_, true);
            playerBarPreferred_ = true;
        }
        action->setAction(Action::NONE);
        break;
    case Action::ENTER:
        toggleViewsAndCard();
        action->setAction(Action::NONE);
        break;
    case Action::PAUSE:
        hideViews();
        showWindow(playerBar_, true);
        playerBarPreferred_ = true;
        break;
    default:
        break;
    }
    return action;
}

void PlaybackViewControl::slot_volumeSliderChanged(int volume) {
    emitAction(Action::SET_VOLUME, QVariant(volume));
    volumeBar_->setVolume(volume, false);
}

void PlaybackViewControl::slot_mute(bool) { emitAction(Action::MUTE); }

void PlaybackViewControl::slot_mutedStatusChanged(bool status) {
    if (volumeBar_)
        volumeBar_->setMuteVolume(status);
}

void PlaybackViewControl::slot_volumeButtonClicked(bool) {
    if (!scene_)
        return;
    if (volumeBar_->isVisible())
        showWindow(volumeBar_, false);
    else
        showVolumeBar(QPointF());
}

void PlaybackViewControl::slot_modeButtonClicked(bool) { emitAction(Action::PLAY_LAST_CONTENT, QVariant(0)); }
void PlaybackViewControl::slot_mmsButtonClicked(bool) { emitAction(Action::SHOW_MMG); }
void PlaybackViewControl::slot_esgButtonClicked(bool) { emitAction(Action::SHOW_ESG); }
void PlaybackViewControl::slot_channelsButtonClicked(bool) { toggleClipBar(); }
void PlaybackViewControl::slot_settingsButtonClicked(bool) { emitAction(Action::SHOW_SETTINGS); }
void PlaybackViewControl::slot_searchButtonClicked(bool) { emitAction(Action::SHOW_SEARCH); }
void PlaybackViewControl::slot_windowButtonClicked(bool) { emitAction(Action::SET_WINDOWED); }
void PlaybackViewControl::slot_exitButtonClicked(bool) { emitAction(Action::CLOSE_ZORBI); }
void PlaybackViewControl::slot_recordingsButtonClicked(bool) { emitAction(Action::SHOW_RECORDINGS); }

void PlaybackViewControl::slot_launchAppButtonClicked(bool) {
    const QUrl application = view_control::launchableApplication(externalAppUrl_);
    if (!application.isEmpty())
        emitAction(Action::LAUNCH_APPLICATION, QVariant(application));
}

void PlaybackViewControl::slot_itemSelected(MediaList *list, MediaObject *obj) {
    if (!obj || !cardHub_)
        return;
    if (cardSelectionEcho_) {
        const bool echo = obj == echoedObject_;
        cardSelectionEcho_ = false;
        echoedObject_ = nullptr;
        if (echo)
            return;
    }
    cardHub_->setCurrentMediaObject(list, obj);
    cardHub_->showCard(Kind::InfoAndMenu, -1);
}

void PlaybackViewControl::slot_cardSelectionChanged(MediaList *list, MediaObject *object) {
    if (!strip_ || !list)
        return;
    if (list != strip_->getCurrentList()) {
        strip_->addMediaList(list);
        return;
    }
    cardSelectionEcho_ = true;
    echoedObject_ = object;
    strip_->selectObject(list, object);
}

void PlaybackViewControl::slot_selectedItemClicked(MediaList *, MediaObject *obj) {
    if (!obj)
        return;
    if (obj->getType() & kListTypeBit) {
        auto *list = qobject_cast<MediaList *>(obj);
        if (!list || list->getSize() < 2)
            return;
    }
    emitAction(Action::PLAY, QVariant(), obj);
}

void PlaybackViewControl::slot_extrasButtonPressed(MediaList *, MediaObject *obj) {
    if (obj)
        emitAction(Action::SHOW_EXTRAS, QVariant(), obj);
}

void PlaybackViewControl::slot_relatedClipClicked(ClipObject *clip) {
    if (clip)
        emitAction(Action::PLAY, QVariant(), clip);
}

// ---- engine notifications

void PlaybackViewControl::slot_updateStateChanged() {
    if (started_)
        view_control::showUpdateCard(cardHub_, updateNotifier_, "PlaybackViewControl");
}

void PlaybackViewControl::slot_notificationResponse(bool response) {
    if (!cardHub_)
        return;
    cardHub_->hideCard(Kind::Notification);
    view_control::answerUpdateCard(updateNotifier_, response);
}

void PlaybackViewControl::slot_scanStatusUpdate(bool isFinished, bool isSuccessful, quint32, quint32 channelCount,
                                                quint32, QStringList) {
    if (!isFinished || !isSuccessful)
        return;
    view_control::showScanResultCard(cardHub_, channelCount, "PlaybackViewControl");
    handleMask();
}
