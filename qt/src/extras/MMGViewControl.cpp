/*
 * Joins the catalogue view, the graphics scene that shows it and the hub that manages the cards.
 * initView() fills the scene and connects the signals once; initContent() and
 * configurationUpdated() supply the streaming group and the notifiers. Updates of that group
 * rebuild or refill the view's columns. While started, it turns incoming actions into calls on the
 * view, and the view's signals come back as new actions or as cards.
 */
#include "extras/MMGViewControl.h"

#include <QGraphicsScene>
#include <QGraphicsView>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "bridge/AbstractPluginCfgObject.h"
#include "bridge/NtfPlayerStatus.h"
#include "bridge/NtfStreaming.h"
#include "cards/CtxCardFactory.h"
#include "cards/CtxContextCard.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxMediaCard.h"
#include "extras/MMGView.h"
#include "model/ClipObject.h"
#include "model/PlaylistGroup.h"
#include "model/PlaylistObject.h"
#include "widgets/Action.h"
#include "widgets/ViewFiles.h"

#define VEMO_LOG_SOURCE "src/MMGViewControl"
#include "Utils/ErrorLog.h"

namespace {

using Kind = CtxMainCardControl::CardWidgets;
// Both initView() and the destructor walk this list, so a card added to the scene is also taken
// out again.
constexpr Kind kSceneCards[] = {Kind::InfoAndMenu, Kind::Recommendation, Kind::Notification};

} // namespace

// The view is not in the scene until initView(), so the destructor checks for that. NoIndex spares
// the scene the upkeep of a lookup tree, which suits a few large items that move.
MMGViewControl::MMGViewControl(QObject *parent) : AbstractViewControl(parent) {
    view_ = new MMGView;
    scene_ = new QGraphicsScene;
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
    cardControl_ = new CtxMainCardControl;
    properties_ = ThemeHandler::getInstance()->getPropertiesFile(MMG_PROPERTIES_FILENAME);
    blurEnabled_ = properties_->getInt("enable-blur-effect", 0, theme_range::flag) != 0;
    setObjectName(QStringLiteral("zorbi-video-catalog-view-control"));
}

// A scene deletes the items it still holds. Cards and view are therefore taken out first, so the
// view is deleted once, here, and the cards remain with the hub. The graphics view lets go of the
// scene only if it is still showing this one.
MMGViewControl::~MMGViewControl() {
    if (graphicsView_ && graphicsView_->scene() == scene_)
        graphicsView_->setScene(nullptr);
    // The scene holds the view and the hub's card views, which are not its to delete.
    for (Kind kind : kSceneCards)
        if (CtxContextCard *card = cardControl_->getCardView(int(kind)); card && card->scene() == scene_)
            scene_->removeItem(card);
    if (view_->scene() == scene_)
        scene_->removeItem(view_);
    delete view_;
    view_ = nullptr;
    delete scene_;
    delete cardControl_;
}

// Call it once: these connections are not unique, and a second call would run the slots twice. The
// hub is initialized first because the cards are fetched from it afterwards.
void MMGViewControl::initView() {
    cardControl_->initialize(true);
    cardControl_->setBackgroundColor(ScreenGeometryUtils::createColorFromRGBHex(
        QString::fromStdString(properties_->getString("infocard-background-color", "666666FF")), QColor(0, 0, 0)));
    setMenuCardButtons();
    scene_->addItem(view_);
    for (Kind kind : kSceneCards)
        if (CtxContextCard *card = cardControl_->getCardView(int(kind)))
            scene_->addItem(card);

    connect(cardControl_, &CtxMainCardControl::signal_extrasButtonPressed, this, &MMGViewControl::slot_showExtrasView);
    connect(cardControl_, &CtxMainCardControl::signal_handleAction, this, &MMGViewControl::slot_actionReceived);
    connect(view_, qOverload<PlaylistObject *>(&MMGView::signal_play), this,
            qOverload<PlaylistObject *>(&MMGViewControl::slot_play));
    connect(view_, qOverload<ClipObject *>(&MMGView::signal_play), this,
            qOverload<ClipObject *>(&MMGViewControl::slot_play));
    connect(view_, &MMGView::signal_backButtonClicked, this, &MMGViewControl::slot_backButtonClicked);
    connect(view_, &MMGView::signal_showCard, this, &MMGViewControl::slot_showCard);
    // Queued, so the search request goes out from the event loop after the button's click handling
    // has returned.
    connect(view_, &MMGView::signal_searchButtonClicked, this, &MMGViewControl::slot_showSearchClicked,
            Qt::QueuedConnection);
    connect(view_, &MMGView::signal_hideCard, this, &MMGViewControl::slot_hideCard);
    connect(view_, &MMGView::signal_saveSettings, this, &MMGViewControl::slot_saveSettings);
}

// Needs the hub's info and menu view and does nothing without it. The menu becomes the front of
// the card and the info its back.
void MMGViewControl::setMenuCardButtons() {
    CtxContextCard *menuInfo = cardControl_->getCardView(int(Kind::InfoAndMenu));
    if (!menuInfo)
        return;
    // Every configuration update comes here again: the cards made the first time serve on.
    if (!menuCard_) {
        menuCard_ = CtxCardFactory::createClipMenuCard(cardControl_, menuInfo);
        infoCard_ = CtxCardFactory::createClipInfoCard(cardControl_, menuInfo);
    }
    cardControl_->setFrontCard(menuCard_, false);
    cardControl_->setBackCard(infoCard_, false);
}

// If several playlist groups are passed, the last one stays and the earlier ones are disconnected.
// A null list keeps the group already known and merely confirms its connections.
void MMGViewControl::initContent(QList<MediaListGroup *> *groups) {
    if (groups) {
        for (MediaListGroup *group : *groups) {
            if (!group || group->getType() != MediaObject::TYPE_GROUP_PLAYLISTS)
                continue;
            if (streamingGroup_)
                disconnect(streamingGroup_, nullptr, this, nullptr);
            streamingGroup_ = qobject_cast<PlaylistGroup *>(group);
        }
        cardControl_->initContent(groups);
    }
    if (streamingGroup_) {
        // UniqueConnection lets this run again for the same group without a list update being
        // handled twice.
        connect(streamingGroup_, &MediaList::signal_listUpdated, this, &MMGViewControl::slot_streamingPlaylistUpdated,
                Qt::UniqueConnection);
        connect(streamingGroup_, &MediaListGroup::signal_containedListUpdated, this,
                &MMGViewControl::slot_containedListUpdated, Qt::UniqueConnection);
        cardControl_->setCurrentMediaListGroup(streamingGroup_);
    }
}

void MMGViewControl::configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) {
    if (!configurations)
        return;
    for (AbstractPluginCfgObject *configuration : *configurations) {
        if (!configuration || configuration->getPluginType() != AbstractPluginCfgObject::STREAMING)
            continue;
        if (auto *streaming = qobject_cast<NtfStreaming *>(configuration->getNotifier(AbstractNotifier::STREAMING)))
            streamingNotifiers_.append(streaming);
        if (AbstractNotifier *status = configuration->getNotifier(AbstractNotifier::PLAYER_STATUS)) {
            // Only the latest player status stays connected, so one playback start is not reported
            // by an older one as well.
            if (playerStatus_)
                disconnect(playerStatus_, &NtfPlayerStatus::signal_playbackStarted, this,
                           &MMGViewControl::slot_playbackStarted);
            playerStatus_ = qobject_cast<NtfPlayerStatus *>(status);
            if (playerStatus_)
                connect(playerStatus_, &NtfPlayerStatus::signal_playbackStarted, this,
                        &MMGViewControl::slot_playbackStarted);
        }
    }
    cardControl_->configurationUpdated(configurations);
    // Runs after the hub has taken the configuration, and sets the existing menu and info cards
    // again.
    setMenuCardButtons();
}

// Actions this control sent itself come back untouched, which prevents a loop, and so do those
// arriving while it is stopped. A handled action is returned with its code set to NONE, telling
// later handlers that it is used up.
Action *MMGViewControl::handleAction(Action *action) {
    if (!action || action->getSender() == this || !active_)
        return action;
    // Noted before the hub gets the action, because the hub may close the card. Asking afterwards
    // could make one press of back close both the card and the view.
    const bool cardShown = cardControl_->isAnyCardVisible();
    if (cardShown)
        cardControl_->handleAction(action);
    switch (action->getAction()) {
    case Action::ACTION1:
        view_->toggleView();
        break;
    case Action::ACTION2:
        view_->openSearchView();
        break;
    case Action::ACTION3:
    case Action::BACK:
        if (cardShown)
            cardControl_->hideCards();
        else
            view_->closeView();
        break;
    case Action::ACTION4:
        // With a card open, the action belongs to the card and is returned without being marked as
        // used here.
        if (cardShown)
            return action;
        view_->itemSelected();
        break;
    case Action::UP:
    case Action::FOCUS_PREVIOUS:
        view_->focusPrevious();
        break;
    case Action::DOWN:
    case Action::FOCUS_NEXT:
        view_->focusNext();
        break;
    case Action::LEFT:
        view_->moveLeft();
        break;
    case Action::RIGHT:
        view_->moveRight();
        break;
    case Action::NEXT_CHANNEL:
        view_->pageUp();
        break;
    case Action::PREV_CHANNEL:
        view_->pageDown();
        break;
    // Swallowed: nothing happens, but the code still becomes NONE, so these requests go no further
    // while the catalogue is active.
    case Action::SHOW_ESG:
    case Action::SHOW_SETTINGS:
        break;
    case Action::ENTER:
        view_->invokeActionOnSelectedItem();
        break;
    default:
        return action;
    }
    action->setAction(Action::NONE);
    return action;
}

// starting_ keeps slot_hideCard() quiet, since refreshing playlists and restoring the focus can
// both emit the hide signal. active_ is set last, so actions are not handled until the view is
// ready.
void MMGViewControl::start(QGraphicsView *view, bool) {
    starting_ = true;
    // Loops over a copy, because updatePlaylists() may call back and alter the list; notifiers
    // that have been deleted meanwhile read as null and are passed over.
    for (const QPointer<NtfStreaming> &notifier : QList<QPointer<NtfStreaming>>(streamingNotifiers_))
        if (notifier)
            notifier->updatePlaylists();
    graphicsView_ = view;
    view_->show();
    if (view) {
        view->update();
        view->setScene(scene_);
    }
    view_->restoreFocus();
    active_ = true;
    starting_ = false;
}

// Stopping is also the moment the view mode is saved: the view emits it, and slot_saveSettings()
// passes it on.
void MMGViewControl::stop() {
    active_ = false;
    view_->saveSettings();
}

void MMGViewControl::updateContent() {}

// Once the group is dropped, the update and playback slots that need it return early.
void MMGViewControl::clearContent() {
    if (!streamingGroup_)
        return;
    disconnect(streamingGroup_, nullptr, this, nullptr);
    streamingGroup_ = nullptr;
}

void MMGViewControl::setPlaybackWidget(PlaybackWidget *) {}

// Only brings the focus back; the playing marker is set by slot_playbackStarted().
void MMGViewControl::handlePlaybackStart(MediaObject *, int) {
    if (active_)
        view_->restoreFocus();
}

void MMGViewControl::handlePlaybackStop() { view_->handlePlaybackStop(); }

// The requested size is ignored, as the view covers the whole screen.
void MMGViewControl::resize(QSize) { view_->resize(QSizeF(ScreenGeometryUtils::getScreenSize())); }

void MMGViewControl::restoreSettings(QSettings *settings) { view_->restoreSettings(settings); }

void MMGViewControl::setThemeConf(ThemeConf *conf) {
    if (conf)
        view_->setThemeConf(conf);
}

// Names this control as the sender, which is how handleAction() recognises its own actions. No
// pointer to the new action is kept here.
void MMGViewControl::emitAction(int code, MediaObject *object) {
    auto *action = new Action(this, Action::Actions(code));
    action->setMediaObject(object);
    emit signal_handleAction(action);
}

void MMGViewControl::slot_backButtonClicked() { emitAction(Action::PREVIOUS_VIEW); }

void MMGViewControl::slot_showSearchClicked() { emitAction(Action::SHOW_SEARCH); }

void MMGViewControl::slot_showExtrasView(MediaList *, MediaObject *object) {
    if (!object) {
        VEMO_ERR("slot_play() - null clip");
        return;
    }
    emitAction(Action::SHOW_EXTRAS, object);
}

void MMGViewControl::slot_play(ClipObject *clip) {
    if (!clip) {
        VEMO_ERR("slot_play() - null clip");
        return;
    }
    // A tap while a card shows only closes the card.
    if (cardControl_->isAnyCardVisible()) {
        cardControl_->hideCards();
        return;
    }
    emitAction(Action::PLAY, clip);
}

// Plays the first entry. An empty playlist does nothing and leaves an open card alone; otherwise,
// unlike for a clip, the card is closed and playback still starts.
void MMGViewControl::slot_play(PlaylistObject *playlist) {
    if (!playlist) {
        VEMO_ERR("slot_play() - null playlist");
        return;
    }
    MediaObject *first = playlist->getObjectAt(0);
    if (!first)
        return;
    cardControl_->hideCards();
    emitAction(Action::PLAY, first);
}

void MMGViewControl::slot_showCard(MediaList *list, MediaObject *object, QRectF rect) {
    cardControl_->setCurrentMediaObject(list, object);
    CtxContextCard *card = cardControl_->getCardView(int(Kind::InfoAndMenu));
    const QRectF cardGeometry = card ? card->geometry() : QRectF();
    const QRectF viewGeometry = view_->geometry();
    // Centres the card vertically: a view 720 high and a card 400 high give 160. Without a card
    // view the sizes are 0.
    const int y = int((viewGeometry.height() - cardGeometry.height()) / 2);
    const int w = int(cardGeometry.width());
    const int offset = view_->getMarginWidth() + 3;
    const int limit = int(viewGeometry.width() - 2 * offset);
    // With a view 1280 wide and a margin of 47, offset is 50 and limit 1180. For a card 220 wide,
    // a column from 220 to 440 needs 660, which fits, so x is 490. A column from 880 to 1100 would
    // need 1320, so the card goes to the left at 880 + 50 - 220 = 710.
    const int x = limit > rect.right() + w ? int(rect.right() + offset) : int(rect.left() + offset - rect.width());
    if (blurEnabled_)
        view_->enableBlurEffect();
    // Calls the hub directly, since slot_hideCard() would switch off the blur that was just
    // enabled.
    cardControl_->hideCards();
    cardControl_->setCardPosition(x, y);
    cardControl_->setCurrentMediaObject(list, object);
    cardControl_->showCard(Kind::InfoAndMenu, -1);
}

void MMGViewControl::slot_hideCard() {
    if (starting_)
        return;
    cardControl_->hideCards();
    if (blurEnabled_)
        view_->disableBlurEffect();
}

void MMGViewControl::slot_saveSettings(const QString &key, const QVariant &value) {
    emit signal_saveSettings(key, value);
}

// Rebuilds the columns, focuses the first and then refills them one by one. The group is tested on
// each pass because a refill may lead to clearContent(), which sets it to null.
void MMGViewControl::slot_streamingPlaylistUpdated(MediaList *) {
    if (!streamingGroup_)
        return;
    view_->setPlaylistGroup(streamingGroup_);
    view_->setInitialFocus();
    for (int i = 0; streamingGroup_ && i < streamingGroup_->getSize(); ++i)
        if (auto *playlist = qobject_cast<PlaylistObject *>(streamingGroup_->getObjectAt(i)))
            view_->playlistUpdated(playlist);
}

// A change inside one playlist refills its column only, without a rebuild that would reset the
// focus.
void MMGViewControl::slot_containedListUpdated(MediaListGroup *, MediaList *list) {
    if (auto *playlist = qobject_cast<PlaylistObject *>(list))
        view_->playlistUpdated(playlist);
}

// A report that playback has not started is ignored. The marker follows the group's current
// playlist and that playlist's current clip; if the latter is no clip, the view refuses the null
// and keeps its old marker.
void MMGViewControl::slot_playbackStarted(bool started) {
    if (!streamingGroup_) {
        VEMO_ERR("slot_playbackStarted() - no content");
        return;
    }
    if (!started)
        return;
    if (auto *playlist = qobject_cast<PlaylistObject *>(streamingGroup_->getCurrentObject()))
        view_->setPlayingObject(playlist, qobject_cast<ClipObject *>(playlist->getCurrentObject()));
}

// Passes the hub's action on as it is, with its sender unchanged, unlike emitAction(), which
// creates a new one.
void MMGViewControl::slot_actionReceived(Action *action) { emit signal_handleAction(action); }
