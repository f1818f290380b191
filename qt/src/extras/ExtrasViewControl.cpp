/*
 * Runs the extras screen: setMediaObject() picks a view and fills its pages, start() puts that
 * view into the single scene, and stop() takes it out and turns both views back to their
 * information tab. Related clips arrive through slot_relatedContentUpdated() and go to the strip,
 * whose selection fills the related page; recommendations arrive on their own and are matched to
 * pages by media object. The started_ flag gates key handling, strip selections and the window
 * mask, so its place within start() and stop() matters. Playing and closing leave as actions.
 */
#include "extras/ExtrasViewControl.h"

#include <QGraphicsScene>
#include <QGraphicsView>

#define VEMO_LOG_SOURCE "src/ExtrasViewControl"
#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "Utils/UiClock.h"
#include "bridge/AbstractPluginCfgObject.h"
#include "bridge/NtfSocialMediaStatus.h"
#include "bridge/NtfStreaming.h"
#include "extras/ExtrMediaInfoPage.h"
#include "extras/ExtrRelatedVideosPage.h"
#include "extras/ExtrasView.h"
#include "model/MediaList.h"
#include "model/MediaObject.h"
#include "model/PlaylistObject.h"
#include "strip/MediaObjectBar.h"
#include "widgets/Action.h"
#include "widgets/ViewFiles.h"

// The order counts: the strip needs its layout before its height is read, and the band must be set
// before the page height is. View and strip signals are connected after the tabs are added, so
// page changes raised by adding them do not reach the slots. Views, strip and pages get no parent;
// the destructor deletes them.
ExtrasViewControl::ExtrasViewControl(QObject *parent)
    : AbstractViewControl(parent),
      visibilityTimer_(new UiTimer(this)),
      scene_(new QGraphicsScene) {
    ThemeHandler *themes = ThemeHandler::getInstance();
    properties_ = themes->getPropertiesFile(EXTRAS_VIEW_PROPERTIES_FILENAME);
    if (Properties *general = themes->getPropertiesFile(QStringLiteral("general.properties")))
        compositeRendering_ = general->getInt("composite_rendering", 0, theme_range::flag) == 1;
    visibilityTimer_->setInterval(200);
    visibilityTimer_->setSingleShot(true);
    connect(visibilityTimer_, &UiTimer::timeout, this, &ExtrasViewControl::slot_visibilityChanged);

    programView_ = new ExtrasView(properties_);
    clipView_ = new ExtrasView(properties_);
    programInfoPage_ = new ExtrMediaInfoPage(properties_);
    clipInfoPage_ = new ExtrMediaInfoPage(properties_);
    relatedVideosPage_ = new ExtrRelatedVideosPage(properties_);
    mediaBar_ = new MediaObjectBar;
    mediaBar_->initializeLayout();

    // The strip's height plus 10 pixels, cut to a whole number: a strip 96.5 high gives 106.5 and
    // so a band of 106.
    const int band = int(mediaBar_->geometry().height() + 10);
    programView_->addBottomMarginWidget(band);
    programView_->addTab(tr("extras.tab.programinfo"), programInfoPage_);
    programView_->addTab(tr("extras.tab.relatedvideos"), relatedVideosPage_);
    clipView_->addBottomMarginWidget(band);
    clipView_->addTab(tr("extras.tab.clipinfo"), clipInfoPage_);
    clipView_->addTab(tr("extras.tab.relatedvideos"), relatedVideosPage_);

    const int pageHeight = programView_->getPageHeight();
    programInfoPage_->setPreferredPageHeight(pageHeight);
    clipInfoPage_->setPreferredPageHeight(pageHeight);
    clipInfoPage_->showPreviewImageWidget(true);
    relatedVideosPage_->setPreferredPageHeight(pageHeight);
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    programView_->resize(screen);
    clipView_->resize(screen);
    mediaBar_->useTapAndHoldForSelect(false);

    for (ExtrasView *view : {programView_, clipView_}) {
        connect(view, &ExtrasView::signal_closeButtonClicked, this, &ExtrasViewControl::slot_closeButtonClicked);
        connect(view, &ExtrasView::signal_pageChanged, this, &ExtrasViewControl::slot_pageChanged);
    }
    connect(mediaBar_, &MediaObjectBar::signal_selectedItemEnterAction, this,
            &ExtrasViewControl::slot_selectedItemClicked);
    connect(mediaBar_, &MediaObjectBar::signal_itemSelected, this, &ExtrasViewControl::slot_itemSelected);
    connect(relatedVideosPage_, &ExtrRelatedVideosPage::signal_selectPrevious, this,
            &ExtrasViewControl::slot_selectPrevious);
    connect(relatedVideosPage_, &ExtrRelatedVideosPage::signal_selectNext, this, &ExtrasViewControl::slot_selectNext);
    connect(relatedVideosPage_, &ExtrRelatedVideosPage::signal_previewImageClicked, this,
            &ExtrasViewControl::slot_selectedItemClicked);
    setObjectName(QStringLiteral("zorbi-extras-view-control"));
}

ExtrasViewControl::~ExtrasViewControl() {
    // The pointer reads as null when the graphics view has gone first, and the scene test leaves
    // alone a view that shows another scene by now.
    if (graphicsView_ && graphicsView_->scene() == scene_)
        graphicsView_->setScene(nullptr);
    // The pages are the control's, the related page a tab of both views: out of both tab
    // widgets before the views go, then deleted once.
    for (ExtrasView *view : {programView_, clipView_}) {
        view->releasePages();
        if (view->scene() == scene_)
            scene_->removeItem(view);
    }
    if (mediaBar_->scene() == scene_)
        scene_->removeItem(mediaBar_);
    delete programView_;
    delete clipView_;
    delete mediaBar_;
    delete scene_;
    delete programInfoPage_;
    delete clipInfoPage_;
    delete relatedVideosPage_;
}

void ExtrasViewControl::initView() {
    if (compositeRendering_)
        mediaBar_->enableAnimations(true);
}

void ExtrasViewControl::initContent(QList<MediaListGroup *> *) {}

void ExtrasViewControl::connectSocialMedia(AbstractNotifier *notifier) {
    auto *social = qobject_cast<NtfSocialMediaStatus *>(notifier);
    if (!social)
        return;
    using Recommendations = QList<SocialMediaRecommendation>;
    // Drops the links of an earlier call in both directions, so connecting a notifier twice does
    // not double requests or answers. Every connected notifier hears the one request signal, so an
    // item can get several answers.
    disconnect(this, &ExtrasViewControl::signal_getSocialMediaRecommendationsForProgram, social, nullptr);
    disconnect(social, nullptr, this, nullptr);
    connect(this, &ExtrasViewControl::signal_getSocialMediaRecommendationsForProgram, social,
            &NtfSocialMediaStatus::slot_getSocialMediaRecommendationsForProgram);
    connect(social, &NtfSocialMediaStatus::signal_loginFirstStepCompleted, this,
            &ExtrasViewControl::slot_loginFirstStepCompleted);
    connect(social,
            qOverload<MediaList *, MediaObject *, Recommendations>(
                &NtfSocialMediaStatus::signal_notifySocialMediaRecommendations),
            this, &ExtrasViewControl::slot_notifySocialMediaRecommendations);
    connect(social, &NtfSocialMediaStatus::signal_recommendationMessageReceived, this,
            &ExtrasViewControl::slot_recommendationMessageReceived);
    connect(social, &NtfSocialMediaStatus::signal_socialMediaPluginLoaded, this,
            &ExtrasViewControl::slot_socialMediaPluginLoaded);
    connect(social, &NtfSocialMediaStatus::signal_userLoggedIn, this, &ExtrasViewControl::slot_userLoggedIn);
    connect(social, &NtfSocialMediaStatus::signal_userLoggedOut, this, &ExtrasViewControl::slot_userLoggedOut);
    socialMediaNotifiers_.append(social);
}

// Social media and streaming are worked out afresh on each call, so a null list means neither is
// available. The pages are told only after the whole list has been read, because the entries may
// come in any order.
void ExtrasViewControl::configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) {
    socialMediaAvailable_ = false;
    bool streaming = false;
    for (AbstractPluginCfgObject *configuration :
         configurations ? *configurations : QList<AbstractPluginCfgObject *>()) {
        if (!configuration)
            continue;
        switch (configuration->getPluginType()) {
        case AbstractPluginCfgObject::BROADCAST:
            broadcastAvailable_ = true;
            break;
        case AbstractPluginCfgObject::SOCIAL_MEDIA: {
            AbstractNotifier *notifier = configuration->getNotifier(AbstractNotifier::SOCIAL_MEDIA_STATUS);
            // The break leaves only the switch: an entry without a usable notifier is passed over
            // and does not count as social media.
            if (!notifier || notifier->getType() != AbstractNotifier::SOCIAL_MEDIA_STATUS ||
                !qobject_cast<NtfSocialMediaStatus *>(notifier))
                break;
            if (!socialMediaNotifiers_.contains(notifier))
                connectSocialMedia(notifier);
            socialMediaAvailable_ = true;
            break;
        }
        case AbstractPluginCfgObject::STREAMING: {
            auto *notifier = qobject_cast<NtfStreaming *>(configuration->getNotifier(AbstractNotifier::STREAMING));
            if (!notifier)
                break;
            // Cuts the old link even when the same notifier comes again, so one connection
            // remains. With several streaming plug-ins the last one that has a notifier is used.
            if (streamingNotifier_)
                disconnect(streamingNotifier_, &NtfStreaming::signal_relatedContentUpdated, this,
                           &ExtrasViewControl::slot_relatedContentUpdated);
            streamingNotifier_ = notifier;
            connect(notifier, &NtfStreaming::signal_relatedContentUpdated, this,
                    &ExtrasViewControl::slot_relatedContentUpdated);
            streaming = true;
            break;
        }
        default:
            break;
        }
    }
    programInfoPage_->streamingServicesAvailable(streaming);
    clipInfoPage_->streamingServicesAvailable(streaming);
    if (!streaming) {
        programView_->removeTab(relatedVideosPage_);
        clipView_->removeTab(relatedVideosPage_);
    }
    relatedVideosPage_->streamingServicesAvailable(streaming);
    programInfoPage_->broadcastServicesAvailable(broadcastAvailable_);
    clipInfoPage_->broadcastServicesAvailable(broadcastAvailable_);
    relatedVideosPage_->broadcastServicesAvailable(broadcastAvailable_);
    programInfoPage_->socialMediaAvailable(socialMediaAvailable_);
    clipInfoPage_->socialMediaAvailable(socialMediaAvailable_);
    relatedVideosPage_->socialMediaAvailable(socialMediaAvailable_);
}

// The answer may come before the emit returns. Callers therefore put the object on a page and
// clear old recommenders first; otherwise the answer would match no page or be wiped.
void ExtrasViewControl::requestRecommendations(MediaList *list, MediaObject *object) {
    if (socialMediaAvailable_)
        emit signal_getSocialMediaRecommendationsForProgram(list, object);
}

// Null is logged and changes nothing. Otherwise all pages are emptied first, so nothing of the
// last object remains; an object without a parent list still chooses the view, but its pages stay
// empty.
void ExtrasViewControl::setMediaObject(MediaObject *object) {
    if (!object) {
        VEMO_ERR("setMediaObject() - invalid media object");
        return;
    }
    auto *list = qobject_cast<MediaList *>(object->getParent());
    programInfoPage_->reset();
    clipInfoPage_->reset();
    relatedVideosPage_->reset();
    switch (object->getType()) {
    case MediaObject::TYPE_PROGRAM:
    case MediaObject::TYPE_AUDIO_PROGRAM:
    case MediaObject::TYPE_SCHEDULING:
        currentView_ = programView_;
        currentInfoPage_ = programInfoPage_;
        break;
    case MediaObject::TYPE_CLIP:
    case MediaObject::TYPE_PLAYLIST:
        currentView_ = clipView_;
        currentInfoPage_ = clipInfoPage_;
        break;
    default:
        VEMO_ERR("setMediaObject() - got unknown object: %d", object->getType());
        currentView_ = clipView_;
        currentInfoPage_ = clipInfoPage_;
        break;
    }
    if (!list)
        return;
    currentInfoPage_->setMediaContent(list, object);
    requestRecommendations(list, object);
    if (!streamingNotifier_)
        return;
    // Results arrive later, through the related-content signal.
    PlaylistObject *playlist = streamingNotifier_->searchClips(list, object, PlaylistObject::ROLE_RELATED);
    // Stored even when null, so that slot_relatedContentUpdated() falls back to the first playlist
    // of the role and not to the search for an earlier object.
    relatedSearch_ = playlist;
    if (playlist)
        relatedVideosPage_->setMediaContent(playlist, playlist->at(0));
}

void ExtrasViewControl::start(QGraphicsView *view, bool) {
    // Only a FullScreenView is kept, since handleMask() calls a slot on it by name. Any other view
    // still gets the scene below, but no mask calls.
    graphicsView_ = view && view->inherits("FullScreenView") ? view : nullptr;
    // Without an earlier setMediaObject() the services at hand decide, broadcast before streaming.
    // With neither, the method returns before the scene is handed over or started_ is set.
    if (!currentView_) {
        if (broadcastAvailable_) {
            currentView_ = programView_;
            currentInfoPage_ = programInfoPage_;
        } else if (streamingNotifier_) {
            currentView_ = clipView_;
            currentInfoPage_ = clipInfoPage_;
        } else {
            VEMO_ERR("start() - nothing to display");
            return;
        }
    }
    for (ExtrasView *other : {programView_, clipView_})
        if (other != currentView_ && other->scene() == scene_)
            scene_->removeItem(other);
    if (currentView_->scene() != scene_)
        scene_->addItem(currentView_);
    if (view) {
        view->setScene(scene_);
        view->update();
    }
    started_ = true;
    // The page is on show already, but setPage() reports it again and slot_pageChanged() then
    // brings up the strip. This has to follow started_, because handleMask() does nothing without
    // it.
    if (currentView_->getCurrentPage() == relatedVideosPage_)
        currentView_->setPage(relatedVideosPage_);
}

void ExtrasViewControl::stop() {
    if (currentView_ && currentView_->scene() == scene_)
        scene_->removeItem(currentView_);
    // Cleared before the calls below: setPage() makes slot_pageChanged() hide the strip, and with
    // the flag down handleMask() leaves the graphics view alone. Hiding can also start the
    // visibility timer, so that is stopped last. currentView_ is kept, and another start() shows
    // the same view.
    started_ = false;
    mediaBar_->clearList();
    programView_->setPage(programInfoPage_);
    clipView_->setPage(clipInfoPage_);
    // The full-screen view belongs to the next control now.
    visibilityTimer_->stop();
}

// Returns the same action, untouched while stopped and as Action::NONE once consumed. The
// control's own actions pass, or its PLAY and PREVIOUS_VIEW would be swallowed if they came by
// here.
Action *ExtrasViewControl::handleAction(Action *action) {
    if (!action || action->getSender() == this || !started_ || !currentView_)
        return action;
    // The focused strip goes first; the switch reads the code afterwards, so a change made by the
    // strip counts.
    if (mediaBar_->isVisible() && mediaBar_->hasFocus())
        mediaBar_->handleAction(action);
    switch (action->getAction()) {
    case Action::BACK:
        currentView_->closeView();
        break;
    case Action::LEFT:
        currentView_->prevPage();
        break;
    case Action::RIGHT:
        currentView_->nextPage();
        break;
    case Action::CLOSE_ZORBI:
        return action;
    case Action::ENTER:
        currentView_->handleAction(action);
        break;
    case Action::FOCUS_NEXT:
    case Action::FOCUS_PREVIOUS:
        // There are two stops, strip and tabs, so next and previous make the same swap. With the
        // strip hidden the focus stays, yet the action is consumed.
        if (mediaBar_->isVisible()) {
            if (mediaBar_->hasFocus())
                currentView_->focusCurrent();
            else
                mediaBar_->setFocus(Qt::TabFocusReason);
        }
        break;
    default:
        break;
    }
    action->setAction(Action::NONE);
    return action;
}

void ExtrasViewControl::updateContent() {}

void ExtrasViewControl::clearContent() {
    programInfoPage_->reset();
    clipInfoPage_->reset();
    relatedVideosPage_->reset();
}

void ExtrasViewControl::setPlaybackWidget(PlaybackWidget *) {}

void ExtrasViewControl::handlePlaybackStart(MediaObject *, int) {}

// The views come first because the related page takes its height from the resized programme view.
void ExtrasViewControl::resize(QSize size) {
    programView_->resize(size);
    clipView_->resize(size);
    relatedVideosPage_->setPreferredPageHeight(programView_->getPageHeight());
    relatedVideosPage_->update();
    mediaBar_->updatePosition(size);
    mediaBar_->setOrientation(BasicBar::BasicBar_Bottom);
}

void ExtrasViewControl::restoreSettings(QSettings *) {}

// An item without a parent that the scene lacks is added after showing or hiding. This is how the
// strip enters the scene at its first use, even when that use is to hide it.
void ExtrasViewControl::showWindow(View *view, bool show) {
    if (show)
        view->show();
    else
        view->hide();
    if (!scene_->items().contains(view) && !view->parent())
        scene_->addItem(view);
    // Without compositing the mask is renewed at once and again when the 200 ms timer fires.
    if (!compositeRendering_) {
        handleMask();
        visibilityTimer_->start();
    }
}

// The slot is called by name, so no FullScreenView type is needed here, and directly, so it has
// run on return. Nothing happens while stopped or once the view is gone.
void ExtrasViewControl::handleMask() {
    if (!compositeRendering_ && started_ && graphicsView_)
        QMetaObject::invokeMethod(graphicsView_, "slot_handleMask", Qt::DirectConnection, Q_ARG(bool, false));
}

// Strip and view are items of one scene, so one step higher is enough: a view at 0 puts the strip
// at 1.
void ExtrasViewControl::raiseStrip() {
    if (currentView_)
        mediaBar_->setZValue(currentView_->zValue() + 1);
}

void ExtrasViewControl::slot_visibilityChanged() { handleMask(); }

void ExtrasViewControl::slot_closeButtonClicked() {
    showWindow(mediaBar_, false);
    emitAction(Action::PREVIOUS_VIEW, nullptr);
}

void ExtrasViewControl::slot_pageChanged(QWidget *page) {
    if (page == relatedVideosPage_) {
        showWindow(mediaBar_, true);
        raiseStrip();
    } else {
        showWindow(mediaBar_, false);
    }
}

// Ignored while stopped, so a selection raised as stop() clears the strip would not fill the page
// again.
void ExtrasViewControl::slot_itemSelected(MediaList *list, MediaObject *object) {
    if (!started_)
        return;
    relatedVideosPage_->setMediaContent(list, object);
    raiseStrip();
    if (socialMediaAvailable_) {
        relatedVideosPage_->resetRecommenders();
        requestRecommendations(list, object);
    }
}

void ExtrasViewControl::slot_selectedItemClicked(MediaList *, MediaObject *object) {
    if (object)
        emitAction(Action::PLAY, object);
}

// Moves only the strip; the page is filled in slot_itemSelected(), when the strip reports a
// selection.
void ExtrasViewControl::slot_selectNext() { mediaBar_->focusForward(1); }

void ExtrasViewControl::slot_selectPrevious() { mediaBar_->focusBackward(1); }

// Picks one playlist for the strip. With A and B listed and B the one searched for, B is taken; if
// B has been deleted or is not listed, A is.
void ExtrasViewControl::slot_relatedContentUpdated() {
    if (!streamingNotifier_)
        return;
    const QList<PlaylistObject *> playlists = streamingNotifier_->getPlaylistsWithRole(PlaylistObject::ROLE_RELATED);
    if (playlists.isEmpty())
        return;
    // Other playlists of the role (the portal's own) are not what was searched for this item.
    PlaylistObject *playlist =
        relatedSearch_ && playlists.contains(relatedSearch_.data()) ? relatedSearch_.data() : playlists.first();
    mediaBar_->addMediaList(playlist);
    if (playlist->getSize() <= 0)
        return;
    // A page that already shows a clip keeps it, so a later update does not replace the user's
    // selection.
    if (!relatedVideosPage_->hasMediaContent())
        relatedVideosPage_->setMediaContent(playlist, playlist->getObjectAt(0));
    if (!currentView_)
        return;
    if (currentView_->getCurrentPage() == relatedVideosPage_) {
        raiseStrip();
        if (socialMediaAvailable_) {
            relatedVideosPage_->resetRecommenders();
            requestRecommendations(relatedVideosPage_->getCurrentList(), relatedVideosPage_->getCurrentObject());
        }
    } else {
        // On another tab the strip is filled but kept hidden until slot_pageChanged() shows it.
        showWindow(mediaBar_, false);
    }
}

// Answers may come late, so each page takes them only while it still shows that very object, and
// others are dropped. An object on both an information page and the related page fills both.
void ExtrasViewControl::slot_notifySocialMediaRecommendations(MediaList *, MediaObject *object,
                                                              QList<SocialMediaRecommendation> recommendations) {
    if (!object)
        return;
    if (programInfoPage_->getCurrentObject() == object)
        programInfoPage_->setRecommenders(recommendations);
    if (clipInfoPage_->getCurrentObject() == object)
        clipInfoPage_->setRecommenders(recommendations);
    if (relatedVideosPage_->getCurrentObject() == object)
        relatedVideosPage_->setRecommenders(recommendations);
}

void ExtrasViewControl::slot_recommendationMessageReceived(QString, QString, QString) {}

void ExtrasViewControl::slot_loginFirstStepCompleted(void *, QString, QString, bool) {}

void ExtrasViewControl::slot_userLoggedIn(void *, QString, QString, QString) {}

void ExtrasViewControl::slot_userLoggedOut(void *, QString, QString) {}

void ExtrasViewControl::slot_socialMediaPluginLoaded(void *, QString, bool, QString, QString) {}

// The control names itself as sender, which is how handleAction() knows its own actions. A null
// object leaves the action without one, as when closing.
void ExtrasViewControl::emitAction(int code, MediaObject *object) {
    auto *action = new Action(this, Action::Actions(code));
    if (object)
        action->setMediaObject(object);
    emit signal_handleAction(action);
}
