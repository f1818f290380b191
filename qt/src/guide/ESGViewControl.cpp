/*
 * Runs the programme guide screen: it puts the guide grid, the card views and the time selector
 * into one graphics scene and passes control between them. Incoming actions reach the cards, then
 * an open time selector, then the grid, and the codes handled here are set to NONE; requests to
 * other views leave as new actions through signal_handleAction. A find goes out and its answer
 * comes back over queued signals, so two counters tell a current answer from an outdated one.
 * initView builds what the constructor leaves out, the time selector and the signal wiring, and
 * start then puts the scene into the graphics view.
 */
#include "guide/ESGViewControl.h"

#include <QGraphicsScene>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/UiClock.h"
#include "bridge/AbstractNotifier.h"
#include "bridge/AbstractPluginCfgObject.h"
#include "bridge/NtfBroadcastFind.h"
#include "cards/CtxCardFactory.h"
#include "cards/CtxContextCard.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxMediaCard.h"
#include "guide/ESGView.h"
#include "guide/TimeSelectorView.h"
#include "model/MediaObject.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "widgets/Action.h"
#include "widgets/SwipeGestureRecognizer.h"
#include "widgets/ViewFiles.h"

namespace {

using Kind = CtxMainCardControl::CardWidgets;
// The card views that share the guide's scene. initView adds them and the destructor takes them
// out again by this same list, so a kind added to the scene must also stand here.
constexpr Kind kCardKinds[] = {Kind::InfoAndMenu, Kind::Recommendation, Kind::Notification};

} // namespace

ESGViewControl::ESGViewControl(QObject *parent) : AbstractViewControl(parent) {
    setObjectName(QStringLiteral("zorbi-program-guide-view-control"));
    cardControl_ = new CtxMainCardControl;
    ThemeHandler *themes = ThemeHandler::getInstance();
    esgProperties_ = themes->getPropertiesFile(ESG_PROPERTIES_FILENAME);
    if (Properties *general = themes->getPropertiesFile(QStringLiteral("general.properties")))
        compositeRendering_ = general->getInt("composite_rendering", 0, theme_range::flag) != 0;
    esgView_ = new ESGView;
    scene_ = new QGraphicsScene;
    // Without an index the scene keeps no search tree up to date, which suits few items that move
    // and scroll often.
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
    swipeRecognizer_ = new SwipeGestureRecognizer(this);
}

// Takes things apart in order: the graphics view lets go of the scene, the swipe filter comes off
// the guide, the items leave the scene, and only then are the objects deleted, the scene last.
ESGViewControl::~ESGViewControl() {
    if (graphicsView_ && graphicsView_->scene() == scene_)
        graphicsView_->setScene(nullptr);
    esgView_->removeEventFilter(swipeRecognizer_);
    disconnect(swipeRecognizer_, nullptr, esgView_, nullptr);
    // The scene holds items that are not its to delete.
    for (Kind kind : kCardKinds)
        if (CtxContextCard *card = cardControl_->getCardView(int(kind)); card && card->scene() == scene_)
            scene_->removeItem(card);
    // A QGraphicsScene deletes the items still in it, so anything left here would be deleted a
    // second time. The casts give both pointers one type for the list; a time selector that
    // initView never created stays null and is skipped.
    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(esgView_), static_cast<QGraphicsItem *>(timeSelector_)})
        if (item && item->scene() == scene_)
            scene_->removeItem(item);
    delete esgView_;
    delete cardControl_;
    delete timeSelector_;
    delete swipeRecognizer_;
    delete scene_;
}

// Second stage of construction. The card control is initialised before its views are fetched, and
// everything is in the scene before the signals are connected.
void ESGViewControl::initView() {
    timeSelector_ = new TimeSelectorView;
    cardControl_->initialize(compositeRendering_);
    setMenuCardButtons();

    scene_->addItem(esgView_);
    for (Kind kind : kCardKinds)
        if (CtxContextCard *card = cardControl_->getCardView(int(kind)))
            scene_->addItem(card);
    // Items with equal z values stack in the order they were added, so the selector comes after
    // the guide and the cards.
    scene_->addItem(timeSelector_);

    connect(esgView_, &ESGView::signal_play, this, &ESGViewControl::slot_play);
    connect(esgView_, &ESGView::signal_backButtonClicked, this, &ESGViewControl::slot_backButtonClicked);
    connect(esgView_, &ESGView::signal_showProgramInfoCard, this, &ESGViewControl::slot_showProgramInfoCard);
    connect(esgView_, &ESGView::signal_hideProgramInfoCard, this, &ESGViewControl::slot_hideProgramInfoCard);
    connect(esgView_, &ESGView::signal_showTimeSelector, this, &ESGViewControl::slot_showTimeSelector);
    connect(esgView_, &ESGView::signal_primeTimeDateChanged, this, &ESGViewControl::slot_primeTimeDateChanged);
    connect(timeSelector_, &TimeSelectorView::signal_timeSelected, this, &ESGViewControl::slot_timeSelected);
    connect(cardControl_, &CtxMainCardControl::signal_extrasButtonPressed, this,
            &ESGViewControl::slot_menucard_extras_btn_pressed);
    connect(cardControl_, &CtxMainCardControl::signal_cardVisibilityStateChanged, this,
            &ESGViewControl::slot_controlCardVisibilityStateChanged);
    connect(esgView_, &ESGView::signal_newFind, this, &ESGViewControl::slot_newFind);
    connect(esgView_, &ESGView::signal_previousFindClicked, this, &ESGViewControl::slot_previousFind);
    connect(esgView_, &ESGView::signal_nextFindClicked, this, &ESGViewControl::slot_nextFind);
    connect(esgView_, &ESGView::signal_closeFindClicked, this, &ESGViewControl::slot_closeFind);
    connect(cardControl_, &CtxMainCardControl::signal_handleAction, this, &ESGViewControl::slot_actionReceived);

    esgView_->scrollToCurrentService();
    esgView_->scrollToCurrentlyPlayingProgram();
    esgView_->installEventFilter(swipeRecognizer_);
    connect(swipeRecognizer_, &SwipeGestureRecognizer::signal_swipeTriggered, esgView_, &ESGView::slot_swipeEvent);
    timeSelector_->createLayout();
    timeSelector_->initLayout();
}

// Builds a fresh menu card and info card and makes them the front and back of one card view. It
// runs from initView and again after each configuration update, so the new cards take their places
// before the old ones are deleted.
void ESGViewControl::setMenuCardButtons() {
    CtxContextCard *view = cardControl_->getCardView(int(Kind::InfoAndMenu));
    CtxMediaCard *oldMenu = menuCard_;
    CtxMediaCard *oldInfo = infoCard_;
    menuCard_ = CtxCardFactory::createProgramMenuCard(cardControl_, view);
    infoCard_ = CtxCardFactory::createProgramInfoCard(cardControl_, view);
    cardControl_->setFrontCard(menuCard_, false);
    cardControl_->setBackCard(infoCard_, false);
    // The hub holds its sides guarded; the cards of an earlier configuration go.
    delete oldMenu;
    delete oldInfo;
}

void ESGViewControl::initContent(QList<MediaListGroup *> *groups) {
    if (!groups)
        return;
    // With several channel groups the last one counts. Without one, services_ keeps what it held
    // and is handed on again below.
    for (MediaListGroup *group : *groups)
        if (group && group->getType() == MediaObject::TYPE_GROUP_CHANNELS)
            services_ = qobject_cast<ZRServices *>(group);
    if (services_) {
        esgView_->setServices(services_);
        cardControl_->setCurrentMediaListGroup(services_);
    }
    cardControl_->initContent(groups);
}

void ESGViewControl::configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) {
    if (!configurations)
        return;
    for (AbstractPluginCfgObject *configuration : *configurations) {
        if (!configuration)
            continue;
        if (configuration->getPluginType() == AbstractPluginCfgObject::STREAMING) {
            youTubePluginExists_ = true;
            esgView_->setYouTubePluginExists(true);
        } else if (configuration->getPluginType() == AbstractPluginCfgObject::SYSTEM) {
            QList<AbstractNotifier *> *notifiers = configuration->getNotifiers();
            if (!notifiers)
                continue;
            for (AbstractNotifier *notifier : *notifiers) {
                // Only the first broadcast-find notifier of a configuration is wired up; the loop
                // over its notifiers ends there, while the loop over the configurations goes on.
                if (!notifier || notifier->getType() != AbstractNotifier::BROADCAST_FIND)
                    continue;
                auto *find = qobject_cast<NtfBroadcastFind *>(notifier);
                if (!find)
                    break;
                findNotifier_ = find;
                // Queued both ways: the search starts from the event loop after slot_newFind has
                // returned, and an answer never arrives in the middle of the code that asked for
                // it.
                connect(this, &ESGViewControl::signal_newProgramsFind, find, &NtfBroadcastFind::slot_findPrograms,
                        Qt::QueuedConnection);
                connect(find, &NtfBroadcastFind::signal_programsFound, this, &ESGViewControl::slot_programsFound,
                        Qt::QueuedConnection);
                break;
            }
        }
    }
    cardControl_->configurationUpdated(configurations);
    setMenuCardButtons();
}

// Returns the same action, with its code set to NONE if it was handled here and unchanged if not,
// so the caller can tell whether to pass it on.
Action *ESGViewControl::handleAction(Action *action) {
    if (!action)
        return action;
    cardControl_->handleAction(action);
    if (timeSelector_ && timeSelector_->isVisible())
        timeSelector_->handleAction(action);
    esgView_->handleAction(action, cardControl_->isAnyCardVisible());
    // Actions that emitAction made carry this object as sender. If one comes back round, it is
    // used up without being carried out a second time.
    const bool own = action->getSender() == this;
    // Read only after the cards, the selector and the view have had the action, so a code that one
    // of them changed is what the switch sees.
    const Action::Actions code = action->getAction();
    switch (code) {
    case Action::ACTION1:
        if (!own)
            esgView_->toggleTimeSelector();
        break;
    case Action::ACTION2:
        if (!own)
            esgView_->toggleView();
        break;
    case Action::ACTION3:
        if (!own)
            esgView_->findOpenByKeyboard();
        break;
    case Action::ACTION4:
        if (!own)
            esgView_->playFocused();
        break;
    case Action::BACK:
        if (!own) {
            // BACK closes one layer at a time: with a card showing it hides the card, and only
            // without one does it close the guide.
            if (cardControl_->isAnyCardVisible())
                slot_hideProgramInfoCard();
            else
                esgView_->closeView();
        }
        break;
    case Action::UP:
    case Action::DOWN:
    case Action::LEFT:
    case Action::RIGHT:
    case Action::NEXT_CHANNEL:
    case Action::PREV_CHANNEL:
    case Action::NEXT_GROUP:
    case Action::PREV_GROUP:
        if (!own)
            esgView_->moveFocus(code);
        break;
    case Action::SHOW_MMG:
    case Action::SHOW_SETTINGS:
        break;
    case Action::ENTER:
        if (!own)
            esgView_->showFocused();
        break;
    default:
        return action;
    }
    action->setAction(Action::NONE);
    return action;
}

void ESGViewControl::start(QGraphicsView *view, bool) {
    graphicsView_ = view;
    esgView_->show();
    esgView_->setFocus(Qt::OtherFocusReason);
    esgView_->update();
    if (view) {
        view->update();
        view->setScene(scene_);
    }
    if (!cardControl_->isAnyCardVisible())
        esgView_->disableBlurEffect();
    if (timeSelector_ && timeSelector_->isVisible())
        timeSelector_->hide();
    esgView_->updateVisibleColumnsDirectly();
    esgView_->updateLayout();
    esgView_->setAllowMouseClicks(true);
    // Coming back from the extras, the grid returns to where the user left it. Any other start
    // goes to the current channel and the present time. The flag is cleared at the end, so it
    // counts for one start only.
    if (returnFromExtras_) {
        esgView_->scrollToCurrentToLastShownItemWidget();
    } else {
        esgView_->scrollToCurrentService();
        esgView_->scrollToCurrentlyPlayingProgram();
        if (timeSelector_)
            timeSelector_->reset();
        esgView_->setPrimeTime(UiClock::now());
    }
    slot_hideProgramInfoCard();
    returnFromExtras_ = false;
}

void ESGViewControl::stop() { cardControl_->hideCards(); }

void ESGViewControl::updateContent() {}

void ESGViewControl::clearContent() {
    esgView_->clearContent();
    cardControl_->setCurrentMediaObject(nullptr, nullptr);
    cardControl_->setCurrentMediaListGroup(nullptr);
    foundPrograms_.clear();
    findIndex_ = -1;
    playService_ = nullptr;
    services_ = nullptr;
    // Answers to the searches sent so far carry programmes of the list that goes now.
    staleFinds_ += pendingFinds_;
    pendingFinds_ = 0;
}

void ESGViewControl::setPlaybackWidget(PlaybackWidget *) {}

void ESGViewControl::handlePlaybackStart(MediaObject *, int) {}

void ESGViewControl::resize(QSize size) { esgView_->resizeLayout(QSizeF(size)); }

void ESGViewControl::restoreSettings(QSettings *) {}

bool ESGViewControl::blurEnabled() const {
    return esgProperties_ && esgProperties_->getInt("enable-blur-effect", 0, theme_range::flag) != 0;
}

// Wraps a request to the rest of the program in an action. The sender is set to this object, which
// handleAction checks to leave its own actions alone.
void ESGViewControl::emitAction(int code, MediaObject *object) {
    auto *action = new Action(this, Action::Actions(code), QVariant());
    if (object)
        action->setMediaObject(object);
    emit signal_handleAction(action);
}

// Hides the cards at once and sends PLAY only after kPlayDelay. The channel is stored in
// playService_ instead of the timer's lambda, so that clearContent can withdraw it in between.
void ESGViewControl::slot_play(ZRService *service) {
    UiTimer::singleShot(kPlayDelay, this, [this] { slot_esgCardControlHideTimeOut(); });
    cardControl_->hideCards();
    playService_ = service;
}

void ESGViewControl::slot_esgCardControlHideTimeOut() {
    // A content clear in between took the channel away: nothing to play.
    if (playService_)
        emitAction(Action::PLAY, playService_);
    cardControl_->hideCards();
}

void ESGViewControl::slot_backButtonClicked() {
    cardControl_->hideCards();
    returnFromExtras_ = false;
    emitAction(Action::PREVIOUS_VIEW);
}

void ESGViewControl::slot_searchButtonClicked() { emitAction(Action::SHOW_SEARCH); }

// A false status closes the selector without moving the grid. Either way the blur and the mouse
// block that slot_showTimeSelector put on are taken back.
void ESGViewControl::slot_timeSelected(bool status) {
    if (status)
        esgView_->setPrimeTime(timeSelector_->getSelectedTime());
    timeSelector_->hide();
    if (blurEnabled())
        esgView_->disableBlurEffect();
    esgView_->setAllowMouseClicks(true);
}

void ESGViewControl::slot_showProgramInfoCard(ZRService *service, ZRProgram *program, QRectF cell) {
    cardControl_->setCurrentMediaObject(service, program);
    CtxContextCard *card = cardControl_->getCardView(int(Kind::InfoAndMenu));
    const int cardWidth = card ? int(card->geometry().width()) : 0;
    const int cardHeight = card ? int(card->geometry().height()) : 0;
    const QRectF guide = esgView_->geometry();
    const int y = int((int(guide.height()) - cardHeight) / 2);
    const int offset = esgView_->getChannelsViewOffset();
    const int room = int(guide.width()) - 2 * offset;
    const int right = int(cell.left() + cell.width());
    // The card goes right of the cell if it fits there, otherwise left of it. With a guide 1920
    // wide, an offset of 20 and a card 400 wide, room is 1880: a cell ending at 1200 needs 1600,
    // so x is 1220; a cell from 1500 to 1800 would need 2200, so x is 1500 + 20 - 400 = 1120.
    const int x = room > right + cardWidth ? right + offset : int(cell.left()) + offset - cardWidth;
    if (blurEnabled())
        esgView_->enableBlurEffect();
    // The position was worked out from where the cell is now; a grid that went on moving would
    // leave the card beside another cell.
    esgView_->stopScrolling();
    cardControl_->setCardPosition(x, y);
    cardControl_->setCurrentMediaObject(service, program);
    cardControl_->showCard(Kind::InfoAndMenu, -1);
}

void ESGViewControl::slot_hideProgramInfoCard() {
    // Leaving early also leaves the blur alone, which an open time selector may have switched on.
    if (!cardControl_->isAnyCardVisible())
        return;
    cardControl_->hideCards();
    if (blurEnabled())
        esgView_->disableBlurEffect();
}

// Works as a toggle: a second request while the selector is open closes it and undoes the blur and
// the mouse block.
void ESGViewControl::slot_showTimeSelector() {
    if (timeSelector_->isVisible()) {
        timeSelector_->hide();
        if (blurEnabled())
            esgView_->disableBlurEffect();
        esgView_->setAllowMouseClicks(true);
        return;
    }
    if (services_)
        services_->clearSelectedPrograms();
    cardControl_->hideCards();
    const QRectF guide = esgView_->geometry();
    const QRectF selector = timeSelector_->geometry();
    timeSelector_->setPos(guide.width() / 2 - selector.width() / 2, guide.height() / 2 - selector.height() / 2);
    timeSelector_->show();
    if (blurEnabled())
        esgView_->enableBlurEffect();
    esgView_->setAllowMouseClicks(false);
}

void ESGViewControl::slot_newFind(QString text) {
    ++pendingFinds_;
    // The old matches lose their highlight before the list is emptied, since the list is the only
    // record here of which programmes were marked.
    esgView_->highlightProgramText(foundPrograms_, QString(), false);
    foundPrograms_.clear();
    findIndex_ = -1;
    if (findNotifier_)
        emit signal_newProgramsFind(text);
}

void ESGViewControl::slot_programsFound(QList<ZRProgram *> programs, QString findWords) {
    // Answers from before a content clear are counted off first and their programmes are not
    // touched, as the list they belonged to is gone.
    if (staleFinds_ > 0) {
        --staleFinds_;
        return;
    }
    if (pendingFinds_ > 0)
        --pendingFinds_;
    // Only the answer to the latest search is shown. After three quick searches the count goes
    // from 3 to 2 to 1 with the first two answers dropped, and the third brings it to 0 and is
    // used.
    if (pendingFinds_ > 0)
        return;
    foundPrograms_.append(programs);
    esgView_->highlightProgramText(programs, findWords, true);
    slot_nextFind();
}

// Moves to the next match (step above 0) or the previous one, wrapping at both ends, and skips
// matches the view cannot scroll to. With 3 matches and the index on 2, a forward step tries 0,
// then 1, then 2.
void ESGViewControl::stepFind(int step) {
    const int count = int(foundPrograms_.size());
    if (count == 0) {
        findIndex_ = -1;
        // An empty result is passed to the view on a forward step only; slot_programsFound ends in
        // one, so a search without matches gets there too.
        if (step > 0)
            esgView_->scrollToProgram(nullptr, true, -1);
        return;
    }
    // Each match is tried at most once; when none can be shown the index stays on the first
    // one tried after the last.
    int firstMiss = -1;
    for (int tried = 0; tried < count; ++tried) {
        if (step > 0)
            findIndex_ = findIndex_ < count - 1 ? findIndex_ + 1 : 0;
        else
            findIndex_ = findIndex_ > 0 ? findIndex_ - 1 : count - 1;
        if (esgView_->scrollToProgram(foundPrograms_[findIndex_], true, findIndex_))
            return;
        if (firstMiss < 0)
            firstMiss = findIndex_;
    }
    // Reached when no match could be shown: with 3 matches and the index on 0, a forward step
    // tries 1, 2 and 0 and leaves the index on 1.
    findIndex_ = firstMiss;
}

void ESGViewControl::slot_nextFind() {
    // A step asked for while the grid is still scrolling is dropped, not saved for later.
    if (esgView_->isScrolling())
        return;
    stepFind(1);
}

void ESGViewControl::slot_previousFind() { stepFind(-1); }

// Removes the highlight but keeps the matches and the index; slot_newFind or clearContent empties
// them.
void ESGViewControl::slot_closeFind() { esgView_->highlightProgramText(foundPrograms_, QString(), false); }

void ESGViewControl::slot_actionReceived(Action *action) { emit signal_handleAction(action); }

void ESGViewControl::slot_controlCardVisibilityStateChanged() {
    if (!cardControl_->getVisibilityState())
        esgView_->setAllowButtonClicks(true);
}

void ESGViewControl::slot_primeTimeDateChanged() {
    if (timeSelector_)
        timeSelector_->reset();
}

void ESGViewControl::slot_menucard_extras_btn_pressed(MediaList *, MediaObject *obj) {
    // Set before the action goes out, so that the next start finds it and restores the grid's
    // position.
    returnFromExtras_ = true;
    emitAction(Action::SHOW_EXTRAS, obj);
}
